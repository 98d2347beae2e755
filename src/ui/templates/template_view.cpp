/*
 * Lists a product's themes as thumbnails beside a large preview and carries the chosen theme on
 * into the work. LoadTemplateList fills theme_nodes_ and the list rows; selecting a row runs
 * SelectTheme, which writes the description and starts LoadPreview. A row keeps its theme's index
 * as text, and ThemeOfItem leads back from the row to the theme. Command2_Click finishes the
 * choice in the wizard, Command3_Click in the dialog. Loading and downloading let events run,
 * during which the page may be deleted, so those methods test a QPointer before touching a member
 * again.
 */
#include "ui/templates/template_view.h"

#include "engine/core/language_texts.h"
#include "ui/templates/theme_rules.h"
#include "ui/templates/theme_wizard_steps.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/numbers.h"
#include "engine/document/product_document.h"
#include "engine/online/download_jobs.h"
#include "engine/online/file_downloader.h"
#include "engine/templates/theme_list.h"
#include "platform/paths.h"
#include "platform/read_gate.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/busy_pointer.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/window_services.h"
#include "ui/online/busy_indicator.h"
#include "ui/online/download_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>

namespace {

// Layout, in pixels (5 px is the 75 twips of the page's margins).
constexpr int kMargin = 8;
constexpr int kInset = 1;
constexpr int kTitleHeight = 40;
constexpr int kButtonWidth = 112;
constexpr int kThumbSide = 150;
// 174 px, the column width that LayOutContainer divides the list's share of the container by.
constexpr int kListCellWidth = kThumbSide + 24;
constexpr int kLabelGap = 8;
constexpr qint64 kMaxPreviewBytes = 32 << 20;

constexpr char16_t kCountPrefix[] = u"Counts：";
constexpr char16_t kHomeProductId[] = u"1106";
const QString kTenBlanks = QString(10, QLatin1Char(' '));

// A path that the theme list stores (below data\flash) is joined only when each of its parts is a
// plain name: a list from elsewhere cannot reach outside the folder.
bool IsPlainRelativePath(const QString& path) {
  // Both separators split the path: "12\a/b.jpg" gives the parts "12", "a" and "b.jpg", and a
  // single part that fails the test refuses the whole path.
  const QStringList parts =
      QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
  if (parts.isEmpty()) return false;
  return std::all_of(parts.begin(), parts.end(), [](const QString& part) { return IsPlainFileName(part); });
}

void Inform(QWidget* parent, const AppState& state, const QString& text) {
  QString title = LanguageText(state, Texts::kMessageTitle);
  if (title.isEmpty()) title = QStringLiteral("提示");
  QMessageBox::information(parent, title, text);
}

}  // namespace

// Members are initialised in the order of their declaration, not of this list, so container_,
// title_strip_, preview_frame_ and picture1_ must be declared before the widgets that take them as
// parents. The references are kept, not copied: state, services and steps must outlive the page.
frmTemplateView::frmTemplateView(AppState& state, WindowServices& services, ThemeWizardSteps& steps,
                                 QWidget* parent)
    : QWidget(parent),
      state_(state),
      services_(services),
      steps_(steps),
      container_(new QWidget(this)),
      title_strip_(new QWidget(container_)),
      title_(new QLabel(title_strip_)),
      shape_label_(new QLabel(title_strip_)),
      filter_label_(new QLabel(title_strip_)),
      combo_filter_(new QComboBox(title_strip_)),
      count_lab_(new QLabel(title_strip_)),
      image_model_(new ThumbnailListModel(state.DecodeMemory, this)),
      image_view_(new ThumbnailListView(container_)),
      preview_frame_(new QWidget(container_)),
      preview_(new QLabel(preview_frame_)),
      picture1_(new QWidget(container_)),
      label1_(new QLabel(picture1_)),
      busy_(new Dunmorelle(this)),
      preview_cover_(new QWidget(this)),
      tpt_model_(new ThumbnailListModel(state.DecodeMemory, this)),
      tpt_viewer_(new ThumbnailListView(this)),
      hide_tpt_(new QPushButton(this)),
      previous_(new QPushButton(this)),
      home_(new QPushButton(this)),
      preview_button_(new QPushButton(this)),
      next_(new QPushButton(this)),
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)),
      network_(new QNetworkAccessManager(this)) {
  setObjectName(QStringLiteral("frmTemplateView"));
  container_->setObjectName(QStringLiteral("PictureContainer"));
  title_strip_->setObjectName(QStringLiteral("PictureTitle"));
  title_->setObjectName(QStringLiteral("LabelInfo4"));
  shape_label_->setObjectName(QStringLiteral("LabelInfo0"));
  filter_label_->setObjectName(QStringLiteral("LabelInfo1"));
  combo_filter_->setObjectName(QStringLiteral("ComboFilter"));
  count_lab_->setObjectName(QStringLiteral("CountLab"));
  image_view_->setObjectName(QStringLiteral("ImageView"));
  preview_frame_->setObjectName(QStringLiteral("ImageEnX1Frame"));
  preview_->setObjectName(QStringLiteral("ImageEnX1"));
  picture1_->setObjectName(QStringLiteral("Picture1"));
  label1_->setObjectName(QStringLiteral("Label1"));
  busy_->setObjectName(QStringLiteral("dunmorelleFlash"));
  tpt_viewer_->setObjectName(QStringLiteral("tptViewer"));
  hide_tpt_->setObjectName(QStringLiteral("HideTpt"));
  previous_->setObjectName(QStringLiteral("Command4"));
  home_->setObjectName(QStringLiteral("Command6"));
  preview_button_->setObjectName(QStringLiteral("Command1"));
  next_->setObjectName(QStringLiteral("Command2"));
  ok_->setObjectName(QStringLiteral("Command3"));
  cancel_->setObjectName(QStringLiteral("Command5"));

  // A QWidget subclass such as this page does not draw a style sheet's background by itself; the
  // attribute asks the style to draw it.
  for (QWidget* widget : {static_cast<QWidget*>(this), container_, title_strip_, preview_frame_, picture1_})
    widget->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(this, QStringLiteral("form"));
  SetSkinPart(container_, QStringLiteral("clientarea"));
  SetSkinPart(title_strip_, QStringLiteral("toolbar"));
  SetSkinPart(title_, QStringLiteral("heading"));
  SetSkinPart(shape_label_, QStringLiteral("muted"));
  SetSkinPart(count_lab_, QStringLiteral("muted"));
  SetSkinPart(preview_frame_, QStringLiteral("panel"));
  SetSkinPart(picture1_, QStringLiteral("panel"));
  SetSkinPart(label1_, QStringLiteral("Label"));
  SetSkinPart(next_, QStringLiteral("buttonhighlight"));
  SetSkinPart(preview_button_, QStringLiteral("buttonhighlight"));

  const struct {
    QWidget* widget;
    int number;
    const char16_t* caption;
  } texts[] = {
      {title_, Texts::kChooseTemplateTitle, u"選擇模板"},
      {filter_label_, Texts::kFilter, u"篩選"},
      {hide_tpt_, Texts::kBack, u"返回"},
      {previous_, Texts::kPrevious, u"上一步"},
      {home_, Texts::kBackToHome, u"返回首頁"},
      {preview_button_, Texts::kThemePreview, u"主題預覽"},
      {next_, Texts::kNextChoosePhotos, u"下一步 選擇照片"},
      {ok_, Texts::kOk, u"確定"},
      {cancel_, Texts::kCancel, u"取消"},
  };
  // The table mixes labels and buttons behind QWidget pointers, so both casts are tried and the
  // one that fits sets the caption. Tags and captions are in place before ApplyLanguage goes over
  // the page.
  for (const auto& item : texts) {
    item.widget->setProperty(kLanguageTagProperty, item.number);
    if (auto* label = qobject_cast<QLabel*>(item.widget)) label->setText(QString::fromUtf16(item.caption));
    if (auto* button = qobject_cast<QPushButton*>(item.widget))
      button->setText(QString::fromUtf16(item.caption));
  }
  ApplyLanguage(this, state_);
  for (QPushButton* button : {hide_tpt_, previous_, home_, preview_button_, next_, ok_, cancel_}) {
    button->setMinimumSize(kButtonWidth, kToolbarButtonPx);
    // Inside a QDialog an auto-default button can be pressed by Enter while another control has
    // the focus; these buttons stay out of that.
    button->setAutoDefault(false);
  }
  shape_label_->setText(QStringLiteral("形狀：XX 樣式：XX"));
  count_lab_->setText(QStringLiteral("0"));
  count_lab_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label1_->setAlignment(Qt::AlignCenter);
  preview_->setAlignment(Qt::AlignCenter);
  preview_frame_->setStyleSheet(QString());
  // These three appear only after a load that found themes; the closing steps of LoadTemplateList
  // decide which of them.
  shape_label_->hide();
  filter_label_->hide();
  combo_filter_->hide();
  combo_filter_->setMinimumWidth(160);

  image_model_->SetThumbnailSize({kThumbSide, kThumbSide});
  image_model_->SetAllowedHost(QUrl(state_.Build.ServiceAddress).host());
  image_view_->SetListModel(image_model_);
  image_view_->SetThumbnailSize({kThumbSide, kThumbSide});
  image_view_->SetHorizontal(false);
  tpt_model_->SetAllowedHost(QUrl(state_.Build.ServiceAddress).host());
  tpt_viewer_->SetListModel(tpt_model_);
  tpt_viewer_->SetHorizontal(true);
  tpt_viewer_->SetBackgroundColour(SkinColours::kDesk);
  tpt_viewer_->SetShowCaptions(false);

  preview_cover_->setObjectName(QStringLiteral("PreviewCover"));
  preview_cover_->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(preview_cover_, QStringLiteral("form"));
  // The page starts with the wizard's buttons: the preview parts, OK and Cancel are hidden here,
  // and ShowFormType changes the set for the dialog.
  preview_cover_->hide();
  busy_->hide();
  tpt_viewer_->hide();
  hide_tpt_->hide();
  ok_->hide();
  cancel_->hide();

  connect(image_view_, &ThumbnailListView::EntrySelected, this, &frmTemplateView::SelectTheme);
  // A double click stands for the confirming button of the current mode. The row number is not
  // passed on, because both handlers read the selected row themselves.
  connect(image_view_, &ThumbnailListView::EntryDoubleClicked, this, [this](int) {
    if (form_mode_ == kWizardMode)
      Command2_Click();
    else if (form_mode_ == kDialogMode)
      Command3_Click();
  });
  // Item notice: once a thumbnail has come, its loading line goes.
  connect(image_view_, &ThumbnailListView::EntryNotice, this, [this](int index, bool) {
    if (!image_model_->CaptionText(index, 2).isEmpty()) image_model_->SetCaptionText(index, 2, QString());
  });
  // The signal also comes when the code changes the entry, as it does while filling the box;
  // FilterClicked drops those calls by testing loading_list_.
  connect(combo_filter_, &QComboBox::currentIndexChanged, this, &frmTemplateView::FilterClicked);
  connect(previous_, &QPushButton::clicked, this, &frmTemplateView::Previous);
  connect(home_, &QPushButton::clicked, this, &frmTemplateView::Home);
  connect(cancel_, &QPushButton::clicked, this, &frmTemplateView::Cancel);
  connect(preview_button_, &QPushButton::clicked, this, &frmTemplateView::Command1_Click);
  connect(next_, &QPushButton::clicked, this, &frmTemplateView::Command2_Click);
  connect(ok_, &QPushButton::clicked, this, &frmTemplateView::Command3_Click);
  connect(hide_tpt_, &QPushButton::clicked, this, &frmTemplateView::HideThemePreview);
}

frmTemplateView::~frmTemplateView() {
  // Aborting a running request emits finished at once, so the handler set in LoadPreview still
  // runs here; it sees the error and returns without touching the picture.
  if (preview_reply_) preview_reply_->abort();
  // A page that goes while its list is on its way ends the request that the load waits for.
  if (fetching_list_) steps_.SharedDownloader().Cancel();
}

// An empty language text counts as missing and gives way to the fallback, which is decoded as
// UTF-8.
QString frmTemplateView::Text(int number, const char* fallback) const {
  const QString text = LanguageText(state_, number);
  return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

// The index is the number at the end of the object name given in the constructor. The numbering
// has gaps, and any other index gives null, which callers must expect.
QLabel* frmTemplateView::LabelInfo(int index) const {
  switch (index) {
    case 0:
      return shape_label_;
    case 1:
      return filter_label_;
    case 4:
      return title_;
    default:
      return nullptr;
  }
}

// Numbered like the object names Command1 to Command6, which do not follow the order on the
// screen.
QPushButton* frmTemplateView::Command(int index) const {
  switch (index) {
    case 1:
      return preview_button_;
    case 2:
      return next_;
    case 3:
      return ok_;
    case 4:
      return previous_;
    case 5:
      return cancel_;
    case 6:
      return home_;
    default:
      return nullptr;
  }
}

// The mode is stored before LayOut, which reads it to place the preview button. A value that is
// neither mode leaves the buttons' visibility alone, is laid out like the wizard and makes a
// double click do nothing.
void frmTemplateView::ShowFormType(std::int16_t mode) {
  if (mode == kWizardMode) {
    for (QPushButton* button : {preview_button_, next_, previous_, home_}) button->show();
    ok_->hide();
    cancel_->hide();
  } else if (mode == kDialogMode) {
    for (QPushButton* button : {preview_button_, ok_, cancel_}) button->show();
    for (QPushButton* button : {next_, previous_, home_}) button->hide();
  }
  form_mode_ = mode;
  LayOut();
}

void frmTemplateView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void frmTemplateView::keyPressEvent(QKeyEvent* event) {
  // Escape closes the page preview only while its back button shows; otherwise the key goes on to
  // the base class, so that a surrounding window can still use it.
  if (event->key() == Qt::Key_Escape && hide_tpt_->isVisible()) {
    hide_tpt_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Places everything by hand from the page's current size. The order matters: buttons get their
// sizes first, their row gives the container its height, and the back button gives the preview
// area its height. With w = 1000 and buttons 112 px wide, the next button stands at x = 880 and
// the preview button at 760.
void frmTemplateView::LayOut() {
  const int w = width();
  const int h = height();
  for (QPushButton* button : {hide_tpt_, previous_, home_, preview_button_, next_, ok_, cancel_})
    button->resize(std::max(kButtonWidth, button->sizeHint().width()),
                   std::max(kToolbarButtonPx, button->sizeHint().height()));
  const int top = h - next_->height() - kMargin;
  next_->move(w - next_->width() - kMargin, top);
  home_->move(kMargin, top);
  previous_->move(home_->x() + home_->width() + kMargin, top);
  cancel_->move(w - cancel_->width() - kMargin, top);
  ok_->move(cancel_->x() - ok_->width() - kMargin, top);
  const bool dialog = form_mode_ == kDialogMode;
  // The preview button stands left of whichever confirming button the mode shows, so ok_ and next_
  // must have been moved before it.
  preview_button_->move((dialog ? ok_->x() : next_->x()) - preview_button_->width() - kMargin, top);
  const QString part = dialog ? QStringLiteral("button") : QStringLiteral("buttonhighlight");
  // LayOut runs at every resize, so the skin part is set only when it differs from the present
  // one.
  if (preview_button_->property(kSkinPartProperty).toString() != part) SetSkinPart(preview_button_, part);
  container_->setGeometry(kMargin, kMargin, w - 2 * kMargin, top - 2 * kMargin);
  // The preview pages: one spread at a time, whole, in a band centred above the back button.
  hide_tpt_->move(w - hide_tpt_->width() - kMargin, h - hide_tpt_->height() - kMargin);
  preview_area_ = QRect(kMargin, kMargin, w - 2 * kMargin, hide_tpt_->y() - 2 * kMargin);
  preview_cover_->setGeometry(rect());
  constexpr int kBandExtra = 56;  // the cell's padding and the scroll bar
  // A spread is twice as wide as high, so half the width limits the cell as well as the height. An
  // area of 1000 by 600 allows 544 by height and 472 by width: the cell is 472, the spread 944 by
  // 472, the band 528 high and 36 px below the area's top. The lower limit of 60 also catches the
  // negative sizes of a very small page.
  const int cell = std::clamp(
      std::min(preview_area_.height() - kBandExtra, (preview_area_.width() - kBandExtra) / 2), 60, 1400);
  const int band = std::min(preview_area_.height(), cell + kBandExtra);
  tpt_viewer_->setGeometry(preview_area_.x(), preview_area_.y() + (preview_area_.height() - band) / 2,
                           preview_area_.width(), band);
  tpt_model_->SetThumbnailSize({cell * 2, cell});
  tpt_viewer_->SetThumbnailSize({cell * 2, cell});
  LayOutContainer();
  // The indicator follows a resize while it shows; busy_over_list_ remembers which of the two
  // areas it covers.
  if (busy_->isVisible()) busy_->setGeometry(busy_over_list_ ? container_->geometry() : preview_area_);
}

// Runs at a resize and also after a selection or a load, because new texts and a shown or hidden
// filter change the sizes it works from.
void frmTemplateView::LayOutContainer() {
  const int cw = container_->width();
  const int ch = container_->height();
  title_strip_->setGeometry(kInset, kInset, cw - 2 * kInset, kTitleHeight);
  const int sw = title_strip_->width();
  title_->adjustSize();
  title_->move(kMargin + 4, (kTitleHeight - title_->height()) / 2);
  count_lab_->adjustSize();
  count_lab_->move(sw - count_lab_->width() - kMargin - 4, (kTitleHeight - count_lab_->height()) / 2);

  // The list: whole columns of thumbnails at the right, about two fifths of the container.
  const int columns = std::clamp((cw * 2 / 5) / kListCellWidth, 2, 5);
  // A container 1600 px wide gives the list 640 px, which holds three columns of 174 px. The
  // scroll bar and 12 px are added on top, so that they do not take the room of a column.
  const int list_width = columns * kListCellWidth + image_view_->verticalScrollBar()->sizeHint().width() + 12;
  const int body_top = kInset + kTitleHeight + kInset;
  image_view_->setGeometry(cw - list_width - kInset, body_top, list_width, ch - body_top - kInset);

  const int left_width = image_view_->x() - kInset;
  shape_label_->adjustSize();
  filter_label_->adjustSize();
  combo_filter_->adjustSize();
  // The shape label and the filter sit above the list, in the title strip.
  const int list_left = image_view_->x() - kInset;
  filter_label_->move(list_left + kMargin, (kTitleHeight - filter_label_->height()) / 2);
  combo_filter_->move(filter_label_->x() + filter_label_->width() + kLabelGap,
                      (kTitleHeight - combo_filter_->height()) / 2);
  // With the filter on show the shape label follows it; without it the label takes the filter's
  // place. The filter must therefore be placed first.
  const int shape_left = combo_filter_->isVisible()
                             ? combo_filter_->x() + combo_filter_->width() + 2 * kLabelGap
                             : list_left + kMargin;
  shape_label_->move(shape_left, (kTitleHeight - shape_label_->height()) / 2);

  label1_->adjustSize();
  const int label_height = label1_->sizeHint().height() + 2 * kMargin;
  // The description strip is placed from the bottom up, and the preview frame then fills what is
  // left between the title strip and it.
  picture1_->setGeometry(kInset, ch - label_height - kInset, left_width - kInset, label_height);
  label1_->setGeometry(0, 0, picture1_->width(), picture1_->height());
  preview_frame_->setGeometry(kInset, body_top, left_width - kInset, picture1_->y() - body_top);
  preview_->setGeometry(0, 0, preview_frame_->width(), preview_frame_->height());
  // Last, because the picture is scaled to the size that preview_ has just been given.
  ShowPreviewPicture();
}

// When show is true, over must not be null and must be a child of this page, since its geometry is
// used as the indicator's own.
void frmTemplateView::ShowBusy(bool show, QWidget* over) {
  busy_over_list_ = over == container_;
  if (!show) {
    busy_->SetAnimate(false);
    busy_->hide();
    return;
  }
  busy_->setGeometry(over->geometry());
  busy_->SetCaption(Text(Texts::kFetching, "資訊取得中，請稍候..."));
  busy_->show();
  busy_->raise();
  busy_->SetAnimate(true);
  // Painted at once: the work that follows may keep the event loop from painting for a while.
  busy_->repaint();
}

// Turns a path stored in the theme list into an address or a local file. An empty result means no
// picture, and callers test for it. Online, "a\b.jpg" becomes the service address followed by
// "/a/b.jpg", and the result must still pass as an address of the service; offline it is looked up
// below data\flash.
QString frmTemplateView::PictureLocation(const QString& stored, bool online) const {
  if (stored.isEmpty()) return {};
  if (online) {
    const QString address = state_.Build.ServiceAddress + QLatin1Char('/') +
                            QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return IsServiceAddress(address, state_.Build.ServiceAddress) ? address : QString();
  }
  if (!IsPlainRelativePath(stored)) return {};
  return ResolveIn(state_.AppFolder, QStringLiteral("data\\flash\\") +
                                         QString(stored).replace(QLatin1Char('/'), QLatin1Char('\\')));
}

void frmTemplateView::LoadTemplateList(const QString& pType, const QString& PId, bool IsSelect) {
  // Every wait below lets events run: Cancel, or the page's holder, may let the page go meanwhile.
  const QPointer<frmTemplateView> alive(this);
  const bool filter_product = IsFilterProduct(pType);
  // A re-filter reuses the themes already loaded and asks neither the service nor the cache. It
  // needs a filled filter box; a call with IsSelect set but an empty box loads afresh.
  const bool refilter = filter_product && IsSelect && combo_filter_->count() > 0;
  if (!refilter) ShowBusy(true, container_);
  const BusyPointer busy;  // however the load ends

  image_model_->SetAllowedHost(QUrl(state_.Build.ServiceAddress).host());
  // The rows go before theme_nodes_ can change, because their stored indexes would point into the
  // new list.
  image_view_->ClearSelection();
  image_model_->Clear();
  preview_image_ = QImage();
  preview_loaded_ = false;
  // A picture still on its way belongs to the old selection and must not appear beside the new
  // one.
  if (preview_reply_) preview_reply_->abort();
  preview_->clear();
  count_lab_->clear();
  label1_->clear();

  int n = 0;
  if (!refilter) {
    repaint();
    // Set before events run and before the filter box is filled, so that neither a click nor the
    // box's own signals start a second load through FilterClicked.
    loading_list_ = true;
    QApplication::processEvents();
    if (!alive) return;
    fetching_list_ = true;
    Result<ThemeList> list = LoadThemeList(steps_.SharedDownloader(), state_, pType, PId);
    // The result is a local variable, but fetching_list_ and all that follows are members, so the
    // test must come before the first of them is touched.
    if (!alive) return;
    fetching_list_ = false;
    if (list) {
      // The nodes are handles into the document, not copies. Both are replaced together, and
      // document_ must be kept for as long as theme_nodes_ is used.
      document_ = std::move(list->document);
      theme_nodes_ = std::move(list->themes);
      list_is_online_ = list->online;
      // FilterClicked repeats the load with this type and number, and the loops below compare each
      // theme's proid with the number, so both are set before the filter box is filled.
      list_pro_type_ = pType;
      list_pro_id_ = PId;
      n = int(theme_nodes_.size());
      if (filter_product && n > 0) {
        combo_filter_->clear();
        combo_filter_->addItem(Text(Texts::kAllThemes, "全部主題"));
        for (pugi::xml_node theme : theme_nodes_) {
          if (ThemeText(theme, "proid") != list_pro_id_) continue;
          const QString key = FilterKey(ThemeText(theme, "Caption"));
          // Each key is entered once. Keys that differ only in case get entries of their own, in
          // line with the case-sensitive test that picks the rows below.
          if (combo_filter_->findText(key, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            combo_filter_->addItem(key);
        }
        combo_filter_->setCurrentIndex(0);
      }
    } else {
      // Neither the service nor the cache: the list stays empty, without a message.
      qWarning("theme list: %s", qPrintable(list.error()));
    }
  } else {
    // Counts the loaded themes, not the rows that pass the filter, so the filter box stays visible
    // even when its entry matches nothing.
    n = int(theme_nodes_.size());
  }

  if (n > 0 && (refilter || document_)) {
    for (int i = 0; i < n; ++i) {
      const pugi::xml_node theme = theme_nodes_[size_t(i)];
      if (ThemeText(theme, "proid") != list_pro_id_) continue;
      const QString caption = ThemeText(theme, "Caption");
      // Entry 0 stands for all themes; any other entry lets through the captions that contain its
      // text.
      if (filter_product && IsSelect && combo_filter_->currentIndex() > 0 &&
          !caption.contains(combo_filter_->currentText(), Qt::CaseSensitive))
        continue;
      const int item = image_model_->Append();
      // Caption 0 holds the index into theme_nodes_, which differs from the row number once themes
      // are skipped: if themes 0 and 2 pass, row 1 stores "2". Caption 1 is the name and caption 2
      // the loading line.
      image_model_->SetCaptionText(item, 0, QString::number(i));
      image_model_->SetCaptionText(item, 1, caption);
      image_model_->SetCaptionText(item, 2, Text(Texts::kLoadingNote, "載入中..."));
      const QString location = PictureLocation(ThemeText(theme, "ThumbPic"), list_is_online_);
      // No thumbnail will be asked for, so no notice would come to remove the loading line; it is
      // cleared here.
      if (location.isEmpty())
        image_model_->SetCaptionText(item, 2, QString());
      else if (list_is_online_)
        image_model_->LoadAddress(item, QUrl(location));
      else
        image_model_->LoadFile(item, location);
    }
  }
  count_lab_->setText(QString::fromUtf16(kCountPrefix) + QString::number(image_model_->Count()));
  QApplication::processEvents();
  if (!alive) return;
  if (image_model_->Count() > 0) {
    image_view_->SetSelectedIndex(0);
    SelectTheme(0);
  }

  // The closing steps.
  shape_label_->setVisible(pType == QString::fromUtf16(kCanvasType) && n > 0);
  filter_label_->setVisible(filter_product && n > 0);
  combo_filter_->setVisible(filter_product && n > 0);
  // Cleared before the wanted filter is applied, since FilterClicked does nothing while it is set.
  loading_list_ = false;
  // FilterStr asks once for a filter to be chosen after the load. It is taken and emptied first,
  // because choosing the entry comes back into this function, which would otherwise apply it
  // again. The first entry containing the text in any case wins, and no match leaves the list as
  // it is.
  if (!FilterStr.isEmpty()) {
    const QString wanted = FilterStr.toUpper();
    FilterStr.clear();
    for (int entry = 0; entry < combo_filter_->count(); ++entry) {
      if (combo_filter_->itemText(entry).toUpper().contains(wanted)) {
        // Setting the entry that is already current sends no signal, so the filter is run
        // directly.
        if (combo_filter_->currentIndex() == entry)
          FilterClicked();
        else
          combo_filter_->setCurrentIndex(entry);  // its change re-filters the list
        // The filtering just done lets events run too.
        if (!alive) return;
        break;
      }
    }
  }
  ShowBusy(false, container_);
  LayOutContainer();
}

void frmTemplateView::FilterClicked() {
  // The load lets events run, so a change of the box can arrive while one is being handled;
  // in_filter_ keeps it from entering the load again. The flag is a member and is reset only if
  // the page is still there.
  if (loading_list_ || in_filter_) return;
  const QPointer<frmTemplateView> alive(this);
  in_filter_ = true;
  LoadTemplateList(list_pro_type_, list_pro_id_, true);
  if (alive) in_filter_ = false;
}

// Gives an empty node for a row out of range or an index that does not convert or fit, so callers
// need only test the node.
pugi::xml_node frmTemplateView::ThemeOfItem(int item) const {
  if (item < 0 || item >= image_model_->Count()) return {};
  bool ok = false;
  const int index = image_model_->CaptionText(item, 0).toInt(&ok);
  if (!ok || index < 0 || index >= int(theme_nodes_.size())) return {};
  return theme_nodes_[size_t(index)];
}

void frmTemplateView::SelectTheme(int item) {
  const pugi::xml_node theme = ThemeOfItem(item);
  if (!theme) return;
  const QString caption = ThemeText(theme, "Caption");
  const QString pages =
      ThemePageText(ThemeText(theme, "PageCount"), list_pro_type_, Text(Texts::kFrontCover, "封面"));
  // Kept in a member because Command2_Click hands it on to the photo chooser.
  PhotoCount = ThemePhotoCount(ThemeText(theme, "PhotoCount"));
  label1_->setText(Text(Texts::kThemeName, "主題：") + caption + kTenBlanks +
                   Text(Texts::kPageCount, "頁數：") + pages + kTenBlanks +
                   Text(Texts::kPhotoCount, "照片數：") + QString::number(PhotoCount));
  if (list_pro_type_ == QString::fromUtf16(kCanvasType))
    shape_label_->setText(ShapeStyleLabel(caption, shape_label_->text(),
                                          [this](int number) { return LanguageText(state_, number); }));
  LoadPreview(PictureLocation(ThemeText(theme, "BigThumbPic"), list_is_online_), list_is_online_);
  // The new description may change the strip's height, and with it the room for the picture.
  LayOutContainer();
}

// Drops the old picture and its request first, so an empty location leaves the frame blank. A
// local file is shown before the call returns; an online one appears when its reply finishes.
void frmTemplateView::LoadPreview(const QString& location, bool online) {
  if (preview_reply_) preview_reply_->abort();
  preview_image_ = QImage();
  preview_loaded_ = false;
  preview_->clear();
  if (location.isEmpty()) return;
  if (!online) {
    QFile file;
    if (OpenRegularFile(file, location)) {
      QImageReader reader(&file);
      // Applies the orientation stored in the file, so that a photo taken sideways stands upright.
      reader.setAutoTransform(true);
      preview_image_ = reader.read();
    }
    preview_loaded_ = !preview_image_.isNull();
    ShowPreviewPicture();
    return;
  }
  QNetworkRequest request{QUrl(location)};
  // With this header set by hand Qt does not unpack a compressed answer, so the picture is asked
  // for unencoded and its bytes can go straight to the decoder.
  request.setRawHeader("Accept-Encoding", "identity");
  // Redirects are followed, but not from https to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = network_->get(request);
  preview_reply_ = reply;
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    reply->deleteLater();
    // Only the newest request may set the picture. An overtaken or aborted reply ends here,
    // already queued for deletion by the line above.
    if (reply != preview_reply_ || reply->error() != QNetworkReply::NoError) return;
    const QByteArray bytes = reply->read(kMaxPreviewBytes);
    preview_image_ = QImage::fromData(bytes);
    preview_loaded_ = !preview_image_.isNull();
    ShowPreviewPicture();
  });
}

// Scales to device pixels and then marks the ratio, so that the picture stays sharp on a dense
// screen. A label of 632 by 432 leaves a box of 600 by 400; at ratio 1.5 a square picture is
// scaled to 600 by 600 pixels and takes 400 by 400 on the page.
void frmTemplateView::ShowPreviewPicture() {
  if (preview_image_.isNull()) {
    preview_->clear();
    return;
  }
  const qreal ratio = devicePixelRatioF();
  const QSize box = preview_->size() - QSize(4 * kMargin, 4 * kMargin);
  if (box.width() < 1 || box.height() < 1) return;
  QImage shown = preview_image_.scaled(box * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  shown.setDevicePixelRatio(ratio);
  preview_->setPixmap(QPixmap::fromImage(shown));
}

// Needs no preview to be open, so Command3_Click calls it without asking.
void frmTemplateView::HideThemePreview() {
  busy_->SetAnimate(false);
  preview_cover_->setObjectName(QStringLiteral("PreviewCover"));
  preview_cover_->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(preview_cover_, QStringLiteral("form"));
  preview_cover_->hide();
  busy_->hide();
  tpt_viewer_->hide();
  hide_tpt_->hide();
}

void frmTemplateView::Previous() {
  steps_.SetMainCaption(steps_.MainCaptionBase());
  hide();
  // The way back depends on the product whose list was last loaded: this one returns to the
  // product home, the others to their category page.
  if (list_pro_id_ == QString::fromUtf16(kHomeProductId))
    services_.ShowProductHome();
  else
    steps_.ShowProductCategoryPage();
}

void frmTemplateView::Home() {
  steps_.SetMainCaption(steps_.MainCaptionBase());
  hide();
  repaint();
  services_.ShowProductHome();
}

void frmTemplateView::Cancel() {
  // A list still on its way is not waited for: its request ends now, and the load that waits for it
  // finds the page gone.
  if (fetching_list_) steps_.SharedDownloader().Cancel();
  image_view_->ClearSelection();
  image_model_->Clear();
  services_.ShowModalForm(false, nullptr, false);
  hide();
  // Deleted later, not now: the clicked button is a child of the page and is still sending its
  // signal.
  deleteLater();
}

// Runs a modal dialog with its own event loop, so callers must test that the page still exists
// afterwards. It reports no outcome; they look for the theme's index file instead.
void frmTemplateView::DownloadThemeSet(const QString& request) {
  frmDownload dialog(state_, window());
  dialog.AlbumUrl = state_.Build.ServiceAddress + QStringLiteral("/SfHandler.ashx?m=GetTemplate");
  dialog.PostData = request;
  dialog.WorkProductType = state_.CurrentWork ? state_.CurrentWork->ProType : list_pro_type_;
  dialog.Fn = frmDownload::kTemplateJob;
  dialog.exec();
}

void frmTemplateView::Command2_Click() {
  // The download below lets events run, so a second click could arrive in the middle of the step.
  // Each way out that leaves the page alive must reset the flag.
  if (busy_with_step_) return;
  const pugi::xml_node theme = ThemeOfItem(image_view_->SelectedIndex());
  if (!theme || !state_.CurrentWork) return;
  busy_with_step_ = true;
  const QString caption = ThemeText(theme, "Caption");
  const QString request =
      ThemeRequest(ThemeText(theme, "Data"), list_pro_type_, list_pro_id_, state_.Build.EditionID, true);
  const ThemeSettings settings = ReadThemeSettings(request);
  ProductDocument& work = *state_.CurrentWork;
  const Result<std::int32_t> default_page = ApplyThemeToWork(state_, work, settings, caption);
  if (!default_page) {
    // The work stays as it was; the log keeps which value was wrong.
    qWarning("theme set-up of %s: %s", qPrintable(settings.uwid), qPrintable(default_page.error()));
    // Reset before the message, which runs its own event loop until it is closed.
    busy_with_step_ = false;
    Inform(
        this, state_,
        Text(Texts::kThemeSetupRefused, "這個主題的頁數或尺寸設定有誤，無法用來建立作品，請選擇其他主題。"));
    return;
  }
  steps_.SetWorkSettingsDefaultPage(std::int16_t(*default_page));
  // A list from the cache starts no download; its theme can be used only if its files are already
  // on disk.
  if (list_is_online_) {
    const QPointer<frmTemplateView> alive(this);
    DownloadThemeSet(request);
    if (!alive) return;
  }
  const QString index = ThemeIndexPath(state_, work.ProType, settings.uwid);
  if (index.isEmpty() || !QFileInfo::exists(index)) {
    // The set never came (the service failed, the download was cancelled, or the list came from the
    // cache for a theme never fetched): the page stays, and the customer is told.
    busy_with_step_ = false;
    Inform(this, state_, Text(Texts::kNoAnswer, "無法取得網路資料，請檢查網路連線後再試一次。"));
    return;
  }
  if (form_mode_ == kWizardMode)
    steps_.SetMainCaption(steps_.MainCaptionBase() + QStringLiteral("   ") +
                          Text(Texts::kCaptionTheme, "主題：") + caption);
  hide();
  busy_with_step_ = false;
  // The count belongs to the row last selected. A count of 0 passes false as the second argument.
  steps_.ShowPhotoChooser(QString::number(PhotoCount), PhotoCount != 0);
}

// Puts another theme into the open work. Unlike the wizard's step it does not apply the theme's
// settings, and it takes the product type and number from the work, not from the loaded list; of
// the request only uwid is used afterwards.
void frmTemplateView::Command3_Click() {
  if (busy_with_step_) return;
  const pugi::xml_node theme = ThemeOfItem(image_view_->SelectedIndex());
  if (!theme || !state_.CurrentWork) return;
  busy_with_step_ = true;
  ProductDocument& work = *state_.CurrentWork;
  const QString caption = ThemeText(theme, "Caption");
  const QString request =
      ThemeRequest(ThemeText(theme, "Data"), work.ProType, work.ProID, state_.Build.EditionID, true);
  const QString uwid = ReadThemeSettings(request).uwid;
  if (list_is_online_) {
    const QPointer<frmTemplateView> alive(this);
    DownloadThemeSet(request);
    if (!alive) return;
  }
  const QString index = ThemeIndexPath(state_, work.ProType, uwid);
  busy_with_step_ = false;
  if (index.isEmpty() || !QFileInfo::exists(index)) {
    Inform(this, state_, Text(Texts::kNoAnswer, "無法取得網路資料，請檢查網路連線後再試一次。"));
    return;
  }
  HideThemePreview();
  services_.ShowModalForm(false, nullptr, false);
  hide();
  // The rows can go now, because caption and uwid were copied earlier. The page is only hidden,
  // not deleted as in Cancel.
  image_view_->ClearSelection();
  image_model_->Clear();
  // Stays true through both calls below; a return added between them would leave it set.
  state_.FillingTemplateCombo = true;
  if (work.ProType == QLatin1String("2400000") || work.ProType == QLatin1String("200000") ||
      work.ProType == QLatin1String("700000"))
    steps_.AddTemplateComboEntry(caption, std::int32_t(ValLeadingNumber(uwid)));
  work.OpenTemplateList(uwid);
  state_.FillingTemplateCombo = false;
}
