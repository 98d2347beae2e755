/*
 * Reads a category file into a column of tabs and runs the page that browses them. InitForm fills
 * the tabs and ends in SelectTab, which reloads the strip for the chosen category; from there the
 * timer, the mouse and a selection in the strip lead to ShowThumbnail, which decodes the large
 * picture, and to LayOut, which scales it. Command2_Click leaves the page with the file's product
 * type and the tab's product id, or with the id that frmWedding wrote into WeddingProID. A tab and
 * its category share one index, but tab 0 also stays when there are no categories.
 */
#include "ui/shell/category_page.h"

#include "engine/core/language_texts.h"
#include "ui/shell/product_page_steps.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "platform/paths.h"
#include "platform/read_gate.h"
#include "platform/rounding.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/window_services.h"
#include "ui/templates/template_view.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include <pugixml.hpp>

#include <algorithm>

namespace {

// Layout, in pixels.
constexpr int kTabTop = 10;  // 150 twips
constexpr int kTabLeft = 12;
constexpr int kTabGap = 4;  // 54 twips
constexpr QSize kTabSize{188, 40};
constexpr int kEdge = 12;     // the page's margin (90 twips, widened to the design's spacing)
constexpr int kAreaTop = 12;  // 180 twips
constexpr int kButtonWidth = 128;
constexpr double kPreviewShrink = 1.14;

constexpr char16_t kPhotoBookType[] = u"2400000";
constexpr char16_t kWeddingProductId[] = u"24x";
constexpr char16_t kPhotoPrintType[] = u"100000";

// A showpicture url is joined below data\flash only when each of its parts is a plain name.
bool IsPlainRelativePath(const QString& path) {
  // Both kinds of slash separate parts, so a\b/c.jpg is tested as a, b and c.jpg, and one refused
  // part refuses the whole path.
  const QStringList parts =
      QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
  return std::all_of(parts.begin(), parts.end(), [](const QString& part) { return IsPlainFileName(part); });
}

// One button of the wedding chooser: its caption, its skin part and the product id that a click
// stores in the page's WeddingProID.
struct WeddingFormat {
  const char16_t* caption;
  const char* part;
  const char* product_id;
};
// The size of frmWedding's buttons_ and the factor 3 in its fixed width count on three entries; a
// further one needs both changed.
constexpr std::array<WeddingFormat, 3> kWeddingFormats = {{
    {u"橫式", "PB01", "41"},
    {u"方形", "PB02", "40"},
    {u"直式", "PB03", "39"},
}};

}  // namespace

Result<CategoryFileContent> ReadCategoryFile(const QString& path) {
  const Result<QByteArray> read = ReadRegularFile(ResolvePath(path), ReadLimits::kTextFile);
  if (!read) return Fail(QStringLiteral("%1 cannot be read").arg(path));
  const QByteArray& bytes = *read;
  pugi::xml_document document;
  if (!document.load_buffer(bytes.constData(), size_t(bytes.size())))
    return Fail(QStringLiteral("%1 is no XML document").arg(path));
  CategoryFileContent content;
  // pugixml answers a missing element or attribute with an empty handle whose value is an empty
  // string. An XML file with another root is therefore a success with no protype and no
  // categories, not a failure.
  const pugi::xml_node root = document.child("products");
  content.protype = QString::fromUtf8(root.attribute("protype").value());
  for (pugi::xml_node entry : root.children("productCategory")) {
    ProductCategory category;
    category.proid = QString::fromUtf8(entry.attribute("proid").value());
    category.name = QString::fromUtf8(entry.attribute("name").value());
    for (pugi::xml_node picture : entry.children("showpicture"))
      category.pictures << QString::fromUtf8(picture.attribute("url").value());
    content.categories.push_back(std::move(category));
  }
  return content;
}

// For the page's tabs, 40 pixels high, tab 2 starts at 10 + 2 * (40 + 4) = 98.
QRect CategoryTabRect(int index, QSize tab_size) {
  return QRect(QPoint(kTabLeft, kTabTop + index * (tab_size.height() + kTabGap)), tab_size);
}

frmProductType::frmProductType(AppState& state, WindowServices& services, ProductPageSteps& steps,
                               QWidget* parent)
    : QWidget(parent),
      state_(state),
      services_(services),
      steps_(steps),
      back_(new QPushButton(this)),
      next_(new QPushButton(this)),
      strip_model_(new ThumbnailListModel(state.DecodeMemory, this)),
      strip_(new ThumbnailListView(this)),
      frame_(new QWidget(this)),
      preview_(new QLabel(frame_)) {
  setObjectName(QStringLiteral("frmProductType"));
  setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(this, QStringLiteral("form"));
  back_->setObjectName(QStringLiteral("Command1"));
  next_->setObjectName(QStringLiteral("Command2"));
  strip_->setObjectName(QStringLiteral("ImageView"));
  frame_->setObjectName(QStringLiteral("Picture1"));
  preview_->setObjectName(QStringLiteral("ImageEnX1"));
  frame_->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(frame_, QStringLiteral("panel"));
  SetSkinPart(next_, QStringLiteral("buttonhighlight"));
  back_->setText(QStringLiteral("返回首頁"));
  back_->setProperty(kLanguageTagProperty, Texts::kBackToHome);
  back_->setIcon(SkinIcon(QStringLiteral("home")));
  next_->setText(QStringLiteral("下一步 選擇模板"));
  next_->setProperty(kLanguageTagProperty, Texts::kNextChooseTemplate);
  for (QPushButton* button : {back_, next_}) {
    button->setMinimumSize(kButtonWidth, kToolbarButtonPx);
    button->setAutoDefault(false);
  }
  preview_->setAlignment(Qt::AlignCenter);

  tabs_.push_back(MakeTab());
  ApplyLanguage(this, state_);
  tabs_[0]->hide();  // after the texts, which leave every push button shown

  strip_model_->SetThumbnailSize({kThumbSide, kThumbSide});
  strip_->SetListModel(strip_model_);
  strip_->SetThumbnailSize({kThumbSide, kThumbSide});
  strip_->SetHorizontal(false);
  strip_->setMouseTracking(true);
  strip_->viewport()->setMouseTracking(true);
  // Qt delivers the mouse events of a scroll area to its viewport, so the filter that notices the
  // pointer leaving has to sit there and not on the strip.
  strip_->viewport()->installEventFilter(this);
  strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip_->SetShowCaptions(false);

  timer_.setInterval(kStepMs);
  connect(&timer_, &QTimer::timeout, this, &frmProductType::Step);
  connect(strip_, &ThumbnailListView::EntrySelected, this, &frmProductType::ShowThumbnail);
  connect(strip_, &ThumbnailListView::MouseMoved, this,
          [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPoint point) { StripMouseMoved(point); });
  // A preview picture whose decoding ends after it was asked for is shown as it comes.
  connect(back_, &QPushButton::clicked, this, &frmProductType::Back);
  connect(next_, &QPushButton::clicked, this, &frmProductType::Command2_Click);
}

frmProductType::~frmProductType() = default;

QPushButton* frmProductType::MakeTab() {
  auto* tab = new QPushButton(this);
  // Read before the caller appends the tab, so the count is the new tab's own index.
  const int index = int(tabs_.size());
  tab->setObjectName(QStringLiteral("CommandTab%1").arg(index));
  tab->setCheckable(true);
  tab->setAutoDefault(false);
  tab->setCursor(Qt::PointingHandCursor);
  SetSkinPart(tab, QStringLiteral("ButtonTab"));
  // The tab is looked up by its pointer at the time of the click, so the handler carries no index
  // that could go stale when tabs are removed.
  connect(tab, &QPushButton::clicked, this, [this, tab] {
    const auto found = std::find(tabs_.begin(), tabs_.end(), tab);
    if (found != tabs_.end()) SelectTab(int(found - tabs_.begin()));
  });
  return tab;
}

QPushButton* frmProductType::CommandTab(int index) const {
  return index >= 0 && index < TabCount() ? tabs_[size_t(index)] : nullptr;
}

// Bounded by the categories and not by the tabs: without categories tab 0 still exists, and its id
// is empty.
QString frmProductType::TabProductId(int index) const {
  return index >= 0 && index < int(categories_.size()) ? categories_[size_t(index)].proid : QString();
}

// Tab 0 must survive, since InitForm reuses it and indexes it without a test. The others are
// deleted at once, so this must not run from inside the click of one of them.
void frmProductType::RemoveRunTimeTabs() {
  while (tabs_.size() > 1) {
    delete tabs_.back();
    tabs_.pop_back();
  }
}

// A file that cannot be read leaves the product type, the categories and the tabs as they were,
// and tab 0 is selected all the same. SelectTab has to come last: it reads the type and the
// categories, and for the wedding category it does not return before the modal chooser has closed.
void frmProductType::InitForm(const QString& path) {
  Result<CategoryFileContent> content = ReadCategoryFile(path);
  if (content) {
    product_type_ = content->protype;
    if (!content->categories.empty()) {
      categories_ = std::move(content->categories);
      // Back to tab 0 alone, so that the loop reuses it and makes one tab for each further
      // category: four categories give three new tabs.
      RemoveRunTimeTabs();
      for (size_t i = 0; i < categories_.size(); ++i) {
        if (i > 0) tabs_.push_back(MakeTab());
        QPushButton* tab = tabs_[i];
        tab->setText(categories_[i].name);
        tab->setGeometry(CategoryTabRect(int(i), kTabSize));
        tab->show();
      }
      // OpenWeddingChooser leaves a tab's caption in this filter; it is dropped here, before
      // SelectTab may set it again.
      steps_.TemplateView().FilterStr.clear();
      timer_.start();
    } else {
      // A file without categories: the run-time tabs go, and tab 0 has nothing to show.
      categories_.clear();
      RemoveRunTimeTabs();
      tabs_[0]->hide();
    }
  }
  LayOut();
  update();
  SelectTab(0);
}

// Stops the stepping and empties the strip and the preview before anything is loaded, so an index
// without a category leaves the page blank and still. The timer starts again only when the strip
// has received a picture.
void frmProductType::SelectTab(int index) {
  timer_.stop();
  for (int i = 0; i < TabCount(); ++i) {
    QPushButton* tab = tabs_[size_t(i)];
    tab->setChecked(i == index);
    // The chosen tab is disabled, so another click on it neither reloads the strip nor opens the
    // wedding chooser again.
    tab->setEnabled(i != index);
    if (i == index)
      tab->raise();
    else
      tab->lower();
  }
  // Set before the chooser can open, because OpenWeddingChooser takes its title and the template
  // filter from this tab.
  selected_tab_ = index;
  strip_->ClearSelection();
  strip_model_->Clear();
  preview_image_ = QImage();
  shown_picture_.clear();
  preview_->clear();
  if (index < 0 || index >= int(categories_.size())) return;
  const ProductCategory& category = categories_[size_t(index)];
  // Urls that are not plain or whose file does not exist are skipped, so an index in the strip is
  // not an index into the category's pictures.
  for (const QString& url : category.pictures) {
    if (!IsPlainRelativePath(url)) continue;
    const QString file = ResolveIn(state_.AppFolder, QStringLiteral("data\\flash\\") + url);
    if (!QFileInfo::exists(file)) continue;
    strip_model_->LoadFile(strip_model_->Append(), file);
  }
  if (strip_model_->Count() > 0) {
    strip_->setFocus();
    strip_->SetSelectedIndex(0);
    ShowThumbnail(0);
    timer_.start();
  }
  paused_ = false;
  // Within the photo book, the wedding category asks for a format, and any other category drops a
  // format chosen earlier; otherwise Command2_Click would use that format in place of the tab's
  // own id.
  if (product_type_ == QString::fromUtf16(kPhotoBookType)) {
    if (category.proid == QString::fromUtf16(kWeddingProductId))
      OpenWeddingChooser();
    else
      WeddingProID.clear();
  }
}

// The old picture is cleared first and the file name is set only after a successful decode. A file
// that cannot be opened or decoded thus leaves an empty preview and an empty ShownPicture.
void frmProductType::ShowThumbnail(int k) {
  preview_image_ = QImage();
  shown_picture_.clear();
  preview_->clear();
  const QString file = strip_model_->FileName(k);
  if (file.isEmpty()) return;
  QFile opened;
  if (!OpenRegularFile(opened, file)) return;
  QImageReader reader(&opened);
  // Applies the orientation stored in the picture; without it, photos taken upright could lie on
  // their side.
  reader.setAutoTransform(true);
  preview_image_ = reader.read();
  if (preview_image_.isNull()) return;
  shown_picture_ = file;
  // LayOut puts the scaled copy into the label. The decoded image is kept at full size so that
  // each resize scales from the original.
  LayOut();
}

void frmProductType::Step() {
  const int count = strip_model_->Count();
  // The test for an empty strip also keeps the remainder below from dividing by zero. With three
  // entries the selection runs 0, 1, 2, 0.
  if (paused_ || count == 0) return;
  const int next = (strip_->SelectedIndex() + 1) % count;
  strip_->SetSelectedIndex(next);
  ShowThumbnail(next);
}

// An entry under the pointer is selected and holds the stepping; a point between entries releases
// it. Moves within the selected entry do not decode its picture again.
void frmProductType::StripMouseMoved(QPoint point) {
  if (!strip_->hasFocus()) strip_->setFocus();
  const int index = strip_->IndexAt(point);
  if (index < 0) {
    paused_ = false;
    return;
  }
  if (strip_->SelectedIndex() != index) {
    strip_->SetSelectedIndex(index);
    ShowThumbnail(index);
  }
  paused_ = true;
}

bool frmProductType::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the strip lets the stepping go on.
  if (watched == strip_->viewport() && event->type() == QEvent::Leave) paused_ = false;
  return QWidget::eventFilter(watched, event);
}

void frmProductType::OpenWeddingChooser() {
  if (choosing_wedding_) return;
  choosing_wedding_ = true;
  // exec runs its own event loop, in which the page can be destroyed or a tab selected again. The
  // flag keeps a second chooser from opening, and no member may be touched after exec until this
  // pointer has been tested.
  const QPointer<frmProductType> alive(this);
  frmWedding chooser(state_, *this, window());
  chooser.setWindowTitle(CommandTab(selected_tab_) ? CommandTab(selected_tab_)->text() : QString());
  chooser.exec();
  if (!alive) return;
  choosing_wedding_ = false;
  if (QPushButton* tab = CommandTab(selected_tab_)) steps_.TemplateView().FilterStr = tab->text();
  if (!WeddingProID.isEmpty()) Command2_Click();
}

void frmProductType::Command2_Click() {
  timer_.stop();
  if (product_type_ == QString::fromUtf16(kPhotoPrintType)) {
    hide();
    steps_.ShowPhotoChooser();
    return;
  }
  QString product_id = TabProductId(selected_tab_);
  // Comes before hide, so that a failure leaves the page visible; its stepping, stopped above,
  // then goes on if there are pictures.
  if (!steps_.CreateProductByType(product_type_)) {
    // No product of this code can be made: the page stays, and nothing goes on with a stale work.
    QString title = LanguageText(state_, Texts::kMessageTitle);
    QString text = LanguageText(state_, Texts::kProductUnavailable);
    QMessageBox::information(
        this, title.isEmpty() ? QStringLiteral("提示") : title,
        text.isEmpty() ? QStringLiteral("這項產品目前無法製作，請選擇其他產品。") : text);
    if (strip_model_->Count() > 0) timer_.start();
    return;
  }
  frmTemplateView& view = steps_.TemplateView();
  hide();
  // The chosen format replaces the tab's id, for instance 41 instead of 24x. It is copied before
  // SelectTab, which clears WeddingProID when tab 0 is another category of the photo book.
  if (!WeddingProID.isEmpty()) {
    product_id = WeddingProID;
    if (TabCount() > 0) SelectTab(0);
    // SelectTab has started the timer again if tab 0 has pictures, and the hidden page would go on
    // decoding them.
    timer_.stop();
  }
  view.ShowFormType(frmTemplateView::kWizardMode);
  services_.ShowModalForm(true, &view, false);
  view.LoadTemplateList(product_type_, product_id, false);
}

void frmProductType::Back() {
  timer_.stop();
  hide();
  update();
  services_.ShowProductHome();
}

void frmProductType::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the layout: selecting the tab again here would reopen the wedding chooser from a resize.
  LayOut();
}

// Works from the outside in: buttons, tabs, the strip at the right edge, the frame in the space
// left between, then the label in the frame. Later steps read sizes set by earlier ones, so the
// order matters.
void frmProductType::LayOut() {
  const int w = width();
  const int h = height();
  // A button grows beyond its minimum when its text in the loaded language needs more room.
  for (QPushButton* button : {back_, next_})
    button->resize(std::max(kButtonWidth, button->sizeHint().width()),
                   std::max(kToolbarButtonPx, button->sizeHint().height()));
  next_->move(w - kEdge - next_->width(), h - kEdge - next_->height());
  back_->move(kEdge, h - kEdge - back_->height());
  for (int i = 0; i < TabCount(); ++i) tabs_[size_t(i)]->setGeometry(CategoryTabRect(i, kTabSize));

  // With a page 600 high and buttons 40 high this gives 600 - 40 - 12 - 12 - 24 = 512; a very low
  // page gives 0 instead of a negative height.
  const int area_height = std::max(0, h - next_->height() - kEdge - kAreaTop - 2 * kEdge);
  const int strip_width = kThumbSide + 32 + strip_->verticalScrollBar()->sizeHint().width();
  strip_->setGeometry(w - kEdge - strip_width, kAreaTop, strip_width, area_height);
  // QRect::right() is the last pixel inside the tab, 12 + 188 - 1 = 199, hence the extra 1; the
  // frame starts at 212.
  const int frame_left = CategoryTabRect(0, kTabSize).right() + 1 + kEdge;
  frame_->setGeometry(frame_left, kAreaTop, std::max(0, strip_->x() - kEdge - frame_left), area_height);
  // A frame of 570 by 570 gives a label of 500 by 500. It stands 35 from the left, but 70 / 3 = 23
  // from the top, a little above the middle.
  const int pw = int(RoundHalfEven(frame_->width() / kPreviewShrink));
  const int ph = int(RoundHalfEven(frame_->height() / kPreviewShrink));
  preview_->setGeometry((frame_->width() - pw) / 2, (frame_->height() - ph) / 3, pw, ph);
  if (!preview_image_.isNull() && pw > 0 && ph > 0) {
    // Scaled in device pixels and then marked with the ratio: at ratio 2 a label of 500 by 400
    // gets up to 1000 by 800 pixels, drawn sharp at the label's size.
    const qreal ratio = devicePixelRatioF();
    QImage shown =
        preview_image_.scaled(QSize(pw, ph) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(ratio);
    preview_->setPixmap(QPixmap::fromImage(shown));
  }
}

frmWedding::frmWedding(const AppState& state, frmProductType& page, QWidget* parent)
    : QDialog(parent), page_(page), shadow_(std::make_unique<clsShadow>()) {
  setObjectName(QStringLiteral("frmWedding"));
  SetSkinPart(this, QStringLiteral("form"));
  setModal(true);
  ApplyLanguage(this, state);
  constexpr int kSide = 132;
  constexpr int kGap = 12;
  for (size_t i = 0; i < kWeddingFormats.size(); ++i) {
    auto* button = new QPushButton(QString::fromUtf16(kWeddingFormats[i].caption), this);
    button->setObjectName(QStringLiteral("ProductBT%1").arg(i));
    SetSkinPart(button, QLatin1String(kWeddingFormats[i].part));
    button->setAutoDefault(false);
    // The buttons stand at x = 12, 156 and 300, each 132 by 66.
    button->setGeometry(kGap + int(i) * (kSide + kGap), kGap, kSide, kSide / 2);
    const QString product_id = QLatin1String(kWeddingFormats[i].product_id);
    connect(button, &QPushButton::clicked, this, [this, product_id] {
      // Stored before accept ends the exec in OpenWeddingChooser, which reads the id right after
      // it.
      page_.WeddingProID = product_id;
      accept();
    });
    buttons_[i] = button;
  }
  // Comes to 444 by 90: the last button ends at 432, which leaves the same gap of 12 on the right.
  setFixedSize(kGap + 3 * (kSide + kGap), kSide / 2 + 2 * kGap);
  shadow_->SetTransparency(80);
  shadow_->SetDepth(6);
  AttachShadow(*shadow_, this);
  // An earlier format is dropped here, so closing the dialog without a choice leaves the id empty
  // and the page does not go on.
  page_.WeddingProID.clear();
}

frmWedding::~frmWedding() = default;
