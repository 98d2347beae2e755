/*
 * Shows the photos of the open print order as thumbnails beside a batch panel and a price table,
 * and edits each photo's stored info text. The document's PrintList is the master; thumbs_ and the
 * list widget's entries run parallel to it by index, and SyncEntries brings them in line. Edits
 * rewrite a photo's text through SetInfo, and RefreshListView then recounts the prices and refills
 * the information boxes. Thumbnails are made on pool threads and return to the UI thread through
 * ThumbMade, matched by job number. NextStep waits for them, then saves and opens the print
 * preview.
 */
#include "ui/print/frm_photo_print.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/document/document_texts.h"
#include "engine/document/photo_problems.h"
#include "engine/variants/print/class_photo_print.h"
#include "imaging/decode_budget.h"
#include "imaging/imaging_ops.h"
#include "imaging/picture_file.h"
#include "imaging/picture_problem.h"
#include "platform/paths.h"
#include "ui/controls/abutton.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/skin.h"
#include "ui/controls/stored_properties.h"
#include "ui/print/ctl_picture_info.h"
#include "ui/print/print_texts.h"
#include "ui/print/print_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace {

constexpr int kGap = 4;           // horizontal gap between thumbnails
constexpr int kBoxRow = 30;       // the row under each thumbnail that holds its information box
constexpr int kThumbStore = 400;  // the longest side a thumbnail is kept at
const QColor kPanelColour(239, 246, 249);
const QColor kHeadingColour(56, 99, 128);
const QColor kStripeColour(238, 244, 247);
const QColor kPriceColour(0, 152, 0);
const QColor kTotalColour(253, 152, 0);
// The item role that carries the thumbnail as a QImage: SyncEntries and ApplyThumb write it, the
// delegate's paint reads it.
constexpr int kImageRole = Qt::UserRole + 1;

// Paints one item: the thumbnail centred in its square with a frame (accented when selected) and the
// caption on a light strip at the square's foot; the row below is the information box's.
class PrintItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Must equal the window's thumb_side_. UpdateThumbnailSize sets both; 200 is also what
  // PlaceInfoBoxes assumes until then.
  int side = 200;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The gap is split between both sides, so a cell 204 wide leaves a square of 200 that starts 2
    // pixels in. PlaceInfoBoxes uses the same offsets to put its box under the square.
    const QRect cell = option.rect.adjusted(kGap / 2, kGap / 2, -kGap / 2, 0);
    const QRect square(cell.left(), cell.top(), side, side);
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(square, selected ? QColor(214, 232, 246) : QColor(250, 250, 250));
    const QImage picture = index.data(kImageRole).value<QImage>();
    // An item whose thumbnail has not come yet has a null image; the picture part is then skipped
    // and just the ground, caption and frame are drawn.
    const PrintCellLayout layout = LayOutPrintCell(square, picture.size());
    if (!layout.picture.isEmpty()) {
      painter->drawImage(layout.picture, picture);
      painter->setPen(QColor(205, 205, 205));
      // A one pixel pen draws a rectangle one pixel wider and higher than its size, so the outline
      // is shrunk by 1 to stay on the picture's edge.
      painter->drawRect(layout.picture.adjusted(0, 0, -1, -1));
    }
    const QString caption = index.data(Qt::DisplayRole).toString();
    const QRect& strip = layout.caption;
    painter->fillRect(strip, Qt::white);
    painter->setPen(Qt::black);
    // Four pixels are kept free on both sides, hence width - 8 for the text. Cutting in the middle
    // keeps the start and the end of a long file name readable.
    painter->drawText(strip.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignHCenter,
                      painter->fontMetrics().elidedText(caption, Qt::ElideMiddle, strip.width() - 8));
    painter->setPen(QPen(selected ? QColor(0, 120, 215) : QColor(220, 226, 230), selected ? 2 : 1));
    painter->drawRect(square.adjusted(0, 0, -1, -1));
    painter->restore();
  }
  // For a side of 200 this is 204 x 230. The grid size set in UpdateThumbnailSize is 2 pixels
  // higher and decides the spacing of the items.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {side + kGap, side + kBoxRow};
  }
};

// What an item whose photo cannot be read shows in its thumbnail's place: the warning mark on the
// list's quiet ground.
QImage UnreadableTile() {
  // Drawn at the size thumbnails are stored at, so it scales like one: the mark is 400 / 4 = 100
  // pixels and starts at (400 - 100) / 2 = 150.
  QImage tile(kThumbStore, kThumbStore, QImage::Format_RGB32);
  tile.fill(SkinColours::kWindow);
  constexpr int kMarkPx = kThumbStore / 4;
  QPainter painter(&tile);
  painter.drawImage((kThumbStore - kMarkPx) / 2, (kThumbStore - kMarkPx) / 2,
                    SkinIconImage(QStringLiteral("alert-triangle"), kMarkPx, SkinColours::kWarning));
  return tile;
}

// An item's tip: its caption, and why its photo cannot be read when it cannot.
QString ItemTip(const AppState& state, const PrintItem& item) {
  if (item.problem == PictureProblem::kNone) return item.caption;
  return item.caption + QLatin1Char('\n') + PhotoProblemText(state, item.problem);
}

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPointSize(12);
  font.setBold(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kHeadingColour);
  label->setPalette(palette);
  return label;
}

QPushButton* Button(const QString& object_name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(object_name);
  // The button takes no focus when clicked, so the keyboard stays with the list, whose event
  // filter feeds the count being edited.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// The program's flat picture button with a drawn icon, on the panel's colour.
AButton* IconButton(const QString& object_name, const char* icon, QWidget* parent) {
  auto* button = new AButton(parent);
  button->setObjectName(object_name);
  AlphaBitmap bitmap;
  QByteArray picture;
  // If the icon cannot be loaded, picture stays empty and the button is still made, without an
  // image.
  if (bitmap.LoadPicture_StdPicture(SkinIconImage(QString::fromLatin1(icon), 18, SkinColours::kText)))
    bitmap.SaveToStream(picture);
  StoredProperties store;
  store.Write("BTYPE", int(AButton::kLookFlatPicture));
  store.Write("COLTYPE", int(AButton::kSchemeCustom));
  store.Write("BCOL", 0xF9F6EF);   // RGB(239, 246, 249), red in the low byte
  store.Write("BCOLO", 0xF3EDE6);  // a shade darker under the pointer
  store.Write("PICPNG", picture);
  button->ReadProperties(store);
  button->SetHandPointer(true);
  return button;
}

}  // namespace

// The order matters: InitListView fills the table that BuildControls made, and AttachToOpenWork
// writes into both. The stop object exists before the first thumbnail is queued. On a single core
// the pool still gets one thread.
frmPhotoPrint::frmPhotoPrint(AppState& state, PrintListShell& shell, QWidget* parent)
    : QWidget(parent), state_(state), shell_(shell), thumb_stop_(std::make_shared<DecodeStop>()) {
  setObjectName(QStringLiteral("frmPhotoPrint"));
  // The thumbnails decode on every core but one, which is left to the UI thread so that it answers.
  pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
  BuildControls();
  InitListView();
  AttachToOpenWork();
}

// Waiting for the pool is necessary because running jobs hold a plain pointer to the decode budget
// in state_.
frmPhotoPrint::~frmPhotoPrint() {
  // The thumbnails still waiting give up; only those begun are waited for, and their results dropped.
  StopThumbs();
  pool_.waitForDone();
  EndNextStepWait();
  // attached_ is a plain pointer into the document, so it is used only if the weak reference shows
  // that this document is still alive and still the open one.
  const std::shared_ptr<ProductDocument> held = attached_work_.lock();
  if (held && held == state_.CurrentWork && attached_) attached_->SetView(nullptr);
}

// Null when no work is open or the open work is not a print order. Methods ask anew each time
// instead of keeping the pointer, since the open work can change between two events.
PrintList* frmPhotoPrint::List() const {
  auto* work = dynamic_cast<ClassPhotoPrint*>(state_.CurrentWork.get());
  return work ? &work->PictureList() : nullptr;
}

// Forgetting what was attached makes SyncEntries take the open list for a new one, even if it is
// the same: the entries are rebuilt and all thumbnails queued again.
void frmPhotoPrint::AttachToOpenWork() {
  attached_ = nullptr;
  attached_work_.reset();
  RefreshListView();
}

// Creates the controls and fixes the batch panel's layout; the title row, list and panel get their
// places in resizeEvent. The signals are connected last, so filling the controls triggers no edit.
void frmPhotoPrint::BuildControls() {
  const auto text = [this](int number) { return LanguageText(state_, number); };
  // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent does not
  // run before the controls it places exist.
  resize(946, 630);
  setAutoFillBackground(true);
  container_ = new QWidget(this);
  container_->setObjectName(QStringLiteral("PictureContainer"));
  container_->setAutoFillBackground(true);
  QPalette palette = container_->palette();
  palette.setColor(QPalette::Window, kPanelColour);
  container_->setPalette(palette);

  title_ = new QWidget(container_);
  title_->setObjectName(QStringLiteral("PictureTitle"));
  heading_ = Heading(text(Texts::kPrintListHeading), title_);
  add_ = Button(QStringLiteral("Command3"), text(Texts::kPrintAddPhotos), title_);
  edit_ = Button(QStringLiteral("Command2"), text(Texts::kPrintEditPhoto), title_);
  copy_ = Button(QStringLiteral("Command6"), text(Texts::kPrintCopyPhotos), title_);
  remove_ = Button(QStringLiteral("Command4"), text(Texts::kPrintRemovePhotos), title_);
  smaller_ = IconButton(QStringLiteral("IconButton0"), "minus", title_);
  larger_ = IconButton(QStringLiteral("IconButton1"), "plus", title_);
  slider_ = new RailSlider(title_);
  slider_->setObjectName(QStringLiteral("RailSlider1"));
  slider_->SetOrientation(RailSlider::kHorizontal);
  UsePlainSliderLook(*slider_, kPanelColour);
  (void)slider_->SetMax_Min(400, 200);  // fixed bounds that always hold
  slider_->SetValue(200);
  sort_caption_ = new QLabel(text(Texts::kAutoFillOrder), title_);
  sort_ = new QComboBox(title_);
  sort_->setObjectName(QStringLiteral("Combo1"));
  // SortBy casts the chosen position to PrintSortOrder, so this order must match that enum.
  for (const int text : {Texts::kSortByName, Texts::kSortByDate, Texts::kSortBySize, Texts::kSortByCount})
    sort_->addItem(LanguageText(state_, text));

  list_ = new QListWidget(container_);
  list_->setObjectName(QStringLiteral("PictureList"));
  list_->setViewMode(QListView::IconMode);
  list_->setMovement(QListView::Static);
  list_->setResizeMode(QListView::Adjust);
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // No spacing here, because the grid size already includes the gap between the thumbnails.
  list_->setSpacing(0);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setItemDelegate(new PrintItemDelegate(list_));
  // Both need the filter: keys and input method events arrive at the list, mouse presses and the
  // resize at its viewport.
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);

  panel_ = new QWidget(container_);
  panel_->setObjectName(QStringLiteral("Panelsetting"));
  auto* batch = Heading(text(Texts::kPrintBatchHeading), panel_);
  batch->setObjectName(QStringLiteral("Label1"));
  auto* select_all = new QPushButton(text(Texts::kSelectAll), panel_);
  select_all->setObjectName(QStringLiteral("LabelSelectAll"));
  auto* select_none = new QPushButton(text(Texts::kSelectNone), panel_);
  select_none->setObjectName(QStringLiteral("LabelSelectNothing"));
  for (QPushButton* link : {select_all, select_none}) {
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setFocusPolicy(Qt::NoFocus);
    link->setStyleSheet(QStringLiteral("color: rgb(0,152,0); border: none; text-decoration: underline;"));
  }
  auto* size_label = new QLabel(text(Texts::kPrintSizeCaption), panel_);
  combo_size_ = new QComboBox(panel_);
  combo_size_->setObjectName(QStringLiteral("ComboSize"));
  for (int size = 0; size < kPrintSizeCount; ++size)
    combo_size_->addItem(PrintSizeName(state_, PrintSizeCaption::List, size));
  auto* count_label = new QLabel(text(Texts::kPrintCountCaption), panel_);
  info_count_ = NewInfoBox(panel_);
  info_count_->setObjectName(QStringLiteral("InfoCount"));
  info_count_->SetViewType(kPictureInfoCompact);
  info_count_->SetBackColor(OleColour(0xF9F6EF));
  check_auto_colour_ = new QCheckBox(text(Texts::kPrintAutoColour), panel_);
  check_auto_colour_->setObjectName(QStringLiteral("CheckAutoColor"));
  check_auto_light_ = new QCheckBox(text(Texts::kPrintAutoLight), panel_);
  check_auto_light_->setObjectName(QStringLiteral("CheckAutoLight"));
  check_border_ = new QCheckBox(text(Texts::kPrintWhiteBorder), panel_);
  check_border_->setObjectName(QStringLiteral("CheckBorder"));
  auto* line = new QFrame(panel_);
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("color: rgb(205,205,205);"));
  auto* prices = Heading(text(Texts::kPrintPriceHeading), panel_);
  price_list_ = new QTableWidget(panel_);
  price_list_->setObjectName(QStringLiteral("ListView1"));

  next_ = Button(QStringLiteral("Command1"), text(Texts::kPrintNextPreview), this);
  next_->setDefault(true);
  home_ = Button(QStringLiteral("Command10"), text(Texts::kBackToHome), this);

  // The batch panel's fixed layout (its width never changes).
  constexpr int kPanelWidth = 300;
  panel_->setFixedWidth(kPanelWidth);
  batch->setGeometry(10, 6, 150, 24);
  select_all->setGeometry(kPanelWidth - 120, 8, 50, 20);
  select_none->setGeometry(kPanelWidth - 66, 8, 60, 20);
  size_label->setGeometry(10, 44, 44, 24);
  combo_size_->setGeometry(56, 42, kPanelWidth - 66, 26);
  count_label->setGeometry(10, 80, 44, 24);
  info_count_->move(56, 78);
  check_auto_colour_->setGeometry(10, 116, kPanelWidth - 20, 24);
  check_auto_light_->setGeometry(10, 144, kPanelWidth - 20, 24);
  check_border_->setGeometry(10, 172, kPanelWidth - 20, 24);
  line->setGeometry(10, 206, kPanelWidth - 20, 2);
  prices->setGeometry(10, 214, 150, 24);
  price_list_->move(10, 244);

  connect(add_, &QPushButton::clicked, this, [this] { shell_.AddPrintPhotos(); });
  connect(edit_, &QPushButton::clicked, this, &frmPhotoPrint::EditPhoto);
  connect(copy_, &QPushButton::clicked, this, &frmPhotoPrint::CopySelected);
  connect(remove_, &QPushButton::clicked, this, &frmPhotoPrint::RemoveSelected);
  connect(next_, &QPushButton::clicked, this, &frmPhotoPrint::NextStep);
  connect(home_, &QPushButton::clicked, this, &frmPhotoPrint::GoHome);
  connect(select_all, &QPushButton::clicked, this, &frmPhotoPrint::SelectAll);
  connect(select_none, &QPushButton::clicked, this, &frmPhotoPrint::SelectNothing);
  // The buttons move the slider one step within its bounds; the thumbnails follow through the
  // slider's ValueChanged signal.
  connect(smaller_, &AButton::Click, this, [this] {
    if (slider_->Value() > slider_->Min()) slider_->SetValue(slider_->Value() - 1);
  });
  connect(larger_, &AButton::Click, this, [this] {
    if (slider_->Value() < slider_->Max()) slider_->SetValue(slider_->Value() + 1);
  });
  connect(slider_, &RailSlider::ValueChanged, this, &frmPhotoPrint::UpdateThumbnailSize);
  // activated comes for the user's choice alone, and also when the same entry is chosen again, so
  // a list can be sorted anew after photos were added.
  connect(sort_, qOverload<int>(&QComboBox::activated), this, &frmPhotoPrint::SortBy);
  connect(list_, &QListWidget::itemSelectionChanged, this, &frmPhotoPrint::MirrorSelection);
  // Scrolling hands the boxes to other photos, so the count being edited is stored and left before
  // they are placed.
  connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    LeavePhotoBox();
    PlaceInfoBoxes();
  });
  // stateChanged and currentIndexChanged also fire when the program sets the controls;
  // updating_controls_ is what keeps MirrorSelection from writing back into the records.
  connect(check_auto_colour_, &QCheckBox::stateChanged, this,
          [this] { ApplyCheck(check_auto_colour_, &PrintPhotoInfo::Autocolor); });
  connect(check_auto_light_, &QCheckBox::stateChanged, this,
          [this] { ApplyCheck(check_auto_light_, &PrintPhotoInfo::AutoLight); });
  connect(check_border_, &QCheckBox::stateChanged, this,
          [this] { ApplyCheck(check_border_, &PrintPhotoInfo::EnableBorder); });
  connect(combo_size_, qOverload<int>(&QComboBox::currentIndexChanged), this, &frmPhotoPrint::ApplyComboSize);
  connect(info_count_, &ctlPictureInfo::ValueChange, this, &frmPhotoPrint::ApplyInfoCount);
  connect(info_count_, &ctlPictureInfo::TextClick, this, [this] { MakeCurrent(info_count_); });
}

// Used for the batch panel's count and for the boxes under the thumbnails; the caller connects the
// signals, as the two write to different photos.
ctlPictureInfo* frmPhotoPrint::NewInfoBox(QWidget* parent) {
  auto* box = new ctlPictureInfo(parent);
  box->SetValue(QStringLiteral("1"));
  box->SetCurInterval(500);
  box->setFocusPolicy(Qt::NoFocus);  // the window routes the keys to the current box
  box->SetLanguageTexts([this](int n) { return LanguageText(state_, n); });
  return box;
}

// Seven fixed rows: 0 is the heading, 1 to 5 take the print sizes, so that size s stands in row s
// + 1, and 6 is the total. Unit prices are written once here, counts and amounts by
// RefreshListView.
void frmPhotoPrint::InitListView() {
  price_list_->setRowCount(7);
  price_list_->setColumnCount(4);
  price_list_->horizontalHeader()->hide();
  price_list_->verticalHeader()->hide();
  price_list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  price_list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  price_list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  price_list_->setSelectionMode(QAbstractItemView::NoSelection);
  price_list_->setFocusPolicy(Qt::NoFocus);
  price_list_->setShowGrid(false);
  price_list_->setFrameShape(QFrame::NoFrame);
  const int width = 280;
  const int row_height = 24;
  for (int c = 0; c < 4; ++c) price_list_->setColumnWidth(c, width / 4);
  for (int r = 0; r < 7; ++r) price_list_->setRowHeight(r, row_height);
  const QStringList heading = {
      LanguageText(state_, Texts::kPrintPriceSize), LanguageText(state_, Texts::kPrintPriceUnit),
      LanguageText(state_, Texts::kPrintPriceCount), LanguageText(state_, Texts::kPrintPriceAmount)};
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 4; ++c) {
      auto* cell = new QTableWidgetItem;
      cell->setTextAlignment(c == 0 ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                    : Qt::Alignment(Qt::AlignCenter));
      cell->setBackground(r % 2 == 0 ? kStripeColour : QColor(Qt::white));
      if (r == 0 || r == 6) {
        QFont font = cell->font();
        font.setBold(true);
        cell->setFont(font);
      }
      price_list_->setItem(r, c, cell);
    }
  }
  for (int c = 0; c < 4; ++c) price_list_->item(0, c)->setText(heading[c]);
  for (int size = 0; size < kPrintSizeCount; ++size) {
    // The result is used without a check, so every index below kPrintSizeCount must have an entry
    // in the size table.
    const PrintSize* row = ModulePhotoPrint::FindPrintSize(size);
    price_list_->item(size + 1, 0)->setText(PrintSizeName(state_, PrintSizeCaption::Short, size));
    price_list_->item(size + 1, 1)->setText(ModulePhotoPrint::FormatCents(row->unit_price_cents));
    price_list_->item(size + 1, 3)->setForeground(kPriceColour);
  }
  price_list_->item(6, 0)->setText(LanguageText(state_, Texts::kPrintPriceTotal));
  price_list_->item(6, 3)->setForeground(kTotalColour);
  // All rows fit without scrolling: 7 * 24 + 2 = 170 pixels high, and four columns of 280 / 4 = 70
  // across.
  price_list_->setFixedSize(width, 7 * row_height + 2);
  // The counts and prices come with the list, which the window attaches to once it is built.
}

// The one call that brings everything visible up to date after an edit. Entries are synchronised
// first, because the boxes placed at the end are laid out by them. Without a list the table shows
// zero counts.
void frmPhotoPrint::RefreshListView() {
  SyncEntries();
  PrintList* list = List();
  const PriceTable table =
      ComputePriceTable(list ? ModulePhotoPrint::SumPrintCountsBySize(*list) : PrintSizeTotals{});
  for (int size = 0; size < kPrintSizeCount; ++size) {
    price_list_->item(size + 1, 2)->setText(QString::number(table.sizes[std::size_t(size)].count));
    price_list_->item(size + 1, 3)
        ->setText(ModulePhotoPrint::FormatCents(table.sizes[std::size_t(size)].cents));
  }
  price_list_->item(6, 2)->setText(QString::number(table.total.count));
  price_list_->item(6, 3)->setText(ModulePhotoPrint::FormatCents(table.total.cents));
  PlaceInfoBoxes();
}

QString frmPhotoPrint::PriceText(int row, int column) const {
  const QTableWidgetItem* cell = price_list_->item(row, column);
  return cell ? cell->text() : QString();
}

// Brings the list widget's entries in line with the document's list (entries appended or dropped at
// the end; the window's own edits keep both in step).
void frmPhotoPrint::SyncEntries() {
  PrintList* list = List();
  // The document is held weakly, so that a new order made where the old one stood is still new.
  const std::shared_ptr<ProductDocument> held = attached_work_.lock();
  // No list matches only if none was attached. Otherwise the attached document must still live, be
  // the open one and own this very list.
  const bool same =
      list == nullptr ? attached_ == nullptr : held && held == state_.CurrentWork && list == attached_;
  const bool other_list = !same;
  if (other_list) {
    // Another order (a new one, or one reopened while this window looked elsewhere): the old
    // entries go, and the new list's items are drawn once.
    attached_ = list;
    attached_work_ = list ? state_.CurrentWork : std::shared_ptr<ProductDocument>();
    if (list) list->SetView(this);
    // Drops the current box without storing it: its count belongs to a photo of the old list, and
    // List() already returns the new one.
    ClearCurrent();
    // The old list's thumbnails are no longer wanted, waiting or begun.
    StopThumbs();
    // A step that waited for the old order's thumbnails must not carry the new order on to the
    // preview.
    EndNextStepWait();
    thumbs_.clear();
    list_->clear();
  }
  const int count = list ? list->Count() : 0;
  // Keeps thumbs_ as long as the list. Items added at the end get an empty slot here, without a
  // thumbnail being queued.
  thumbs_.resize(std::size_t(count));
  while (list_->count() > count) delete list_->takeItem(list_->count() - 1);
  // An entry is made where one is missing, and its text is set only when it differs. Picture and
  // tip are set each time, since a finished thumbnail may have changed them.
  for (int i = 0; i < count; ++i) {
    if (i >= list_->count()) list_->addItem(new QListWidgetItem);
    QListWidgetItem* entry = list_->item(i);
    if (entry->text() != list->Item(i).caption) entry->setText(list->Item(i).caption);
    entry->setData(kImageRole, thumbs_[std::size_t(i)].picture);
    entry->setToolTip(ItemTip(state_, list->Item(i)));
  }
  // Stands last because QueueThumb refuses an index that has no slot in thumbs_. For a list
  // already attached, the caller asks for single thumbnails itself.
  if (other_list) ShowAllCropThumbs();
}

int frmPhotoPrint::SelectedSize() const { return std::max(0, combo_size_->currentIndex()); }

// The batch controls serve as defaults for a new photo. A grey check box counts as off, and an
// index out of range is pulled to the nearest size.
QString frmPhotoPrint::NewPrintInfoXml(int size_index) {
  return ModulePhotoPrint::NewPrintInfoXml(std::clamp(size_index, 0, kPrintSizeCount - 1),
                                           check_auto_colour_->checkState() == Qt::Checked,
                                           check_auto_light_->checkState() == Qt::Checked);
}

// Returns the new item's index, or -1 without a print order. This method itself queues no
// thumbnail and does not recount the prices.
int frmPhotoPrint::Append(const QString& copy_path, const QString& info_xml, const QString& caption) {
  PrintList* list = List();
  if (!list) return -1;
  const int at = list->Append(PrintItem{copy_path, info_xml, QString(), caption});
  SyncEntries();
  return at;
}

// Gives a default record when there is no such item, so a caller that must tell the two apart has
// to ask Has first.
PrintPhotoInfo frmPhotoPrint::InfoOf(int index) const {
  PrintList* list = List();
  return list && list->Has(index) ? ModulePhotoPrint::ParsePrintInfo(list->Item(index).info)
                                  : PrintPhotoInfo{};
}

// Replaces the whole text, so callers start from InfoOf and change single fields. An index outside
// the list is ignored. New prices or a new thumbnail are left to the caller.
void frmPhotoPrint::SetInfo(int index, const PrintPhotoInfo& info) {
  PrintList* list = List();
  if (list && list->Has(index)) list->SetInfo(index, ModulePhotoPrint::BuildPrintInfoXml(info));
}

void frmPhotoPrint::ShowCropThumb(int index) {
  PrintList* list = List();
  if (!list || !list->Has(index)) return;
  // The item may just have been appended; this gives it the slot without which QueueThumb would
  // turn it down.
  SyncEntries();
  QueueThumb(index);
}

bool frmPhotoPrint::ThumbnailsPending() const {
  // An awaited number of 0 means that the item waits for no thumbnail.
  return std::any_of(thumbs_.begin(), thumbs_.end(), [](const Thumb& t) { return t.awaited != 0; });
}

// Removes the waiting jobs, calls off the running ones and makes a fresh stop object, as the old
// one stays called for good. The items' awaited numbers are not reset, so the caller must drop
// thumbs_ too, or ThumbnailsPending would stay true.
void frmPhotoPrint::StopThumbs() {
  pool_.clear();
  state_.DecodeMemory.CallOff(*thumb_stop_);
  thumb_stop_ = std::make_shared<DecodeStop>();
}

// An item's thumbnail is made on a worker thread, its decode within the program's budget; the item
// waits for that making's result, and a later one asked for it (another size, a crop) takes its place.
void frmPhotoPrint::QueueThumb(int index) {
  PrintList* list = List();
  if (!list || !list->Has(index) || std::size_t(index) >= thumbs_.size()) return;
  // The number ties the result to the latest request. If an item asked as job 7 is asked again as
  // job 8, result 7 finds nobody waiting and is dropped.
  const std::uint64_t job = ++last_thumb_job_;
  thumbs_[std::size_t(index)].awaited = job;
  const PrintItem& item = list->Item(index);
  const QPointer<frmPhotoPrint> self(this);
  // The job takes copies of path and record, so it does not touch the list, which may be edited or
  // replaced while it runs.
  pool_.start([self, job, photo = item.photo, info = ModulePhotoPrint::ParsePrintInfo(item.info),
               budget = &state_.DecodeMemory, stop = thumb_stop_] {
    if (stop->Called()) return;
    const Result<ListThumb> made = MakeListThumb(photo, info, kThumbStore, budget, stop.get());
    PictureProblem problem = PictureProblem::kNone;
    // A making that was called off also fails; that says nothing about the photo, so the cause is
    // looked for only when no stop was called.
    if (!made && !stop->Called()) {
      // Why it failed, when its photo is the reason: read and decoded again, within the budget too.
      const Result<QByteArray> bytes = ReadPictureFileBytes(ResolvePath(photo));
      // Bytes that cannot be read count as a missing file; bytes that can be read are examined for
      // the reason the decode failed.
      problem = bytes ? ProblemOfFailedDecode(*bytes, budget, stop.get()) : PictureProblem::kMissing;
    }
    // A stop called meanwhile leaves what was made unknown: nobody waits for it.
    if (stop->Called()) return;
    // Queued to the window's thread, because ThumbMade changes widgets. The pointer is tested
    // again when the call runs, as the window may have gone by then.
    QMetaObject::invokeMethod(
        self,
        [self, job, made, problem] {
          if (self) self->ThumbMade(job, made, problem);
        },
        Qt::QueuedConnection);
  });
}

void frmPhotoPrint::ThumbMade(std::uint64_t job, const Result<ListThumb>& made, PictureProblem problem) {
  // Every item that waits for this making takes it: a copy made while it ran waits for it too.
  for (std::size_t i = 0; i < thumbs_.size(); ++i) {
    if (thumbs_[i].awaited != job) continue;
    // Reset for a failed making too; otherwise ThumbnailsPending would stay true and NextStep
    // would wait without end.
    thumbs_[i].awaited = 0;
    ApplyThumb(int(i), made, problem);
  }
  // A photo found unreadable leaves the prices; its box shows the mark.
  RefreshListView();
  list_->viewport()->update();
  // Goes on with a step the customer asked for earlier. The wait is ended first, so the cursor is
  // back to normal before NextStep shows a message or saves.
  if (next_step_waits_ && !ThumbnailsPending()) {
    EndNextStepWait();
    NextStep();
  }
}

// Qt stacks override cursors, so each one set needs exactly one restore. The flag ensures that,
// however often this is called.
void frmPhotoPrint::EndNextStepWait() {
  if (!next_step_waits_) return;
  next_step_waits_ = false;
  QApplication::restoreOverrideCursor();
}

// The thumbnails of a whole list: each photo is decoded and cut on the worker threads, and each
// thumbnail shows as it comes, the window answering meanwhile.
void frmPhotoPrint::ShowAllCropThumbs() {
  PrintList* list = List();
  if (!list) return;
  for (int i = 0; i < list->Count(); ++i) QueueThumb(i);
}

void frmPhotoPrint::ApplyThumb(int index, const Result<ListThumb>& made, PictureProblem problem) {
  // Widget and thumbs_ are both checked, since the index must fit each of them.
  if (index < 0 || std::size_t(index) >= thumbs_.size() || index >= list_->count()) return;
  // A photo that cannot be read is marked, and so stays out of the price and the order.
  if (PrintList* list = List(); list && list->Has(index) && list->Item(index).problem != problem) {
    list->SetProblem(index, problem);
    list_->item(index)->setToolTip(ItemTip(state_, list->Item(index)));
  }
  if (!made) {
    qWarning().noquote()
        << QStringLiteral("print list: no thumbnail for item %1: %2").arg(index).arg(made.error());
    // The tile appears only when the photo itself is at fault. After another failure the item
    // keeps the picture it had.
    if (problem != PictureProblem::kNone) {
      thumbs_[std::size_t(index)].picture = UnreadableTile();
      list_->item(index)->setData(kImageRole, thumbs_[std::size_t(index)].picture);
    }
    return;
  }
  thumbs_[std::size_t(index)].picture = made->picture;
  // The flags go into the record as it stands now: the customer may have changed its count meanwhile.
  PrintPhotoInfo info = InfoOf(index);
  // Written only on a difference, which spares rebuilding the text. SetInfo queues no thumbnail,
  // so this does not start another making.
  if (info.Cutting != made->cutting || info.Warning != made->warning) {
    info.Cutting = made->cutting;
    info.Warning = made->warning;
    SetInfo(index, info);
  }
  list_->item(index)->setData(kImageRole, made->picture);
}

QImage frmPhotoPrint::ThumbnailOf(int index) const {
  return index >= 0 && index < int(thumbs_.size()) ? thumbs_[std::size_t(index)].picture : QImage();
}

// Returns 0 when the item is unknown, its header cannot be read or it is no JPEG. That is also the
// index of the first size, so the result alone does not show a failure.
int frmPhotoPrint::GetBestSize(int index) const {
  PrintList* list = List();
  if (!list || !list->Has(index)) return 0;
  const Result<PictureInfo> header = ReadPictureFileInfo(ResolvePath(list->Item(index).photo));
  if (!header || header->file_type != kFileTypeJpeg) return 0;
  return BestPrintSize(header->width, header->height);
}

// In rising order of position, which CopySelected and RemoveSelected rely on when they walk it
// backwards.
std::vector<int> frmPhotoPrint::SelectedIndexes() const {
  std::vector<int> out;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) out.push_back(i);
  return out;
}

void frmPhotoPrint::SelectAll() { list_->selectAll(); }

void frmPhotoPrint::SelectNothing() { list_->clearSelection(); }

// The batch controls show the values the selected items agree on: a check box grey and the size
// blank where they differ.
void frmPhotoPrint::MirrorSelection() {
  const std::vector<int> selected = SelectedIndexes();
  // With nothing selected the controls keep their values, which then serve as defaults for photos
  // added later.
  if (selected.empty()) return;
  // Setting the controls fires their change signals; under this flag the apply methods return at
  // once, so showing a selection edits nothing.
  updating_controls_ = true;
  const PrintPhotoInfo first = InfoOf(selected.front());
  // The pointer to member lets one routine serve three fields. Values are compared as on or off,
  // so 1 and 2 agree, while photos with 1, 1 and 0 turn the box grey.
  const auto mirror = [&](QCheckBox* box, std::int32_t PrintPhotoInfo::*field) {
    bool same = true;
    for (const int i : selected) same = same && (InfoOf(i).*field != 0) == (first.*field != 0);
    box->setTristate(!same);
    box->setCheckState(!same ? Qt::PartiallyChecked : first.*field != 0 ? Qt::Checked : Qt::Unchecked);
  };
  mirror(check_auto_colour_, &PrintPhotoInfo::Autocolor);
  mirror(check_auto_light_, &PrintPhotoInfo::AutoLight);
  mirror(check_border_, &PrintPhotoInfo::EnableBorder);
  bool same_size = true;
  for (const int i : selected) same_size = same_size && InfoOf(i).Size == first.Size;
  // Index -1 shows a blank combo box: when the sizes differ, or when the common size is not a
  // known one.
  combo_size_->setCurrentIndex(same_size && ModulePhotoPrint::IsPrintSize(first.Size) ? first.Size : -1);
  updating_controls_ = false;
}

// Writes the box's state into the chosen field of every selected photo. No prices are recounted,
// since they are summed from sizes and counts.
void frmPhotoPrint::ApplyCheck(QCheckBox* box, std::int32_t PrintPhotoInfo::*field) {
  if (updating_controls_) return;
  // A click on a grey box sets it; the grey state is only ever shown, never chosen.
  if (box->isTristate()) {
    // Both calls below may emit stateChanged and come back into this method; the flag makes such a
    // nested call return, and the outer one applies the value once.
    updating_controls_ = true;
    if (box->checkState() == Qt::PartiallyChecked) box->setCheckState(Qt::Checked);
    box->setTristate(false);
    updating_controls_ = false;
  }
  const std::int32_t value = box->checkState() == Qt::Checked ? 1 : 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const int i : SelectedIndexes()) {
    PrintPhotoInfo info = InfoOf(i);
    // Photos that already have the value are skipped, so their thumbnails are not made again.
    if (info.*field == value) continue;
    info.*field = value;
    // The text is stored before the thumbnail is asked for, because QueueThumb parses the stored
    // text.
    SetInfo(i, info);
    ShowCropThumb(i);
  }
  QApplication::restoreOverrideCursor();
  list_->viewport()->update();
}

void frmPhotoPrint::ApplyComboSize(int index) {
  // Also turns away -1, the blank state that stands for differing sizes.
  if (updating_controls_ || !ModulePhotoPrint::IsPrintSize(index)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const int i : SelectedIndexes()) {
    PrintPhotoInfo info = InfoOf(i);
    // The size decides both the crop and the price, so each selected photo gets a new thumbnail
    // and the table is recounted at the end.
    info.Size = index;
    SetInfo(i, info);
    ShowCropThumb(i);
  }
  QApplication::restoreOverrideCursor();
  RefreshListView();
}

// The count changes no picture, so prices and boxes are refreshed and no thumbnail is queued.
void frmPhotoPrint::ApplyInfoCount(std::int32_t count) {
  if (updating_controls_) return;
  for (const int i : SelectedIndexes()) {
    PrintPhotoInfo info = InfoOf(i);
    info.Count = count;
    SetInfo(i, info);
  }
  RefreshListView();
}

// Moves a box's count and size into its photo's record and keeps the other fields. A hidden box
// has index -1 and stores nothing; text that is no number is stored as 0.
void frmPhotoPrint::SaveInfoBoxValues(ctlPictureInfo* box) {
  if (!box) return;
  const int index = box->CorrespondIndex();
  PrintList* list = List();
  if (!list || !list->Has(index)) return;
  PrintPhotoInfo info = InfoOf(index);
  info.Count = box->Value().toInt();
  info.Size = box->sizeType();
  SetInfo(index, info);
}

void frmPhotoPrint::MakeCurrent(ctlPictureInfo* box) {
  // The keys reach the window's filter through the list, wherever the focus stood.
  list_->setFocus(Qt::OtherFocusReason);
  // Comes after the focus call, so a second click on the same box still brings the keyboard back
  // to the list.
  if (current_box_ == box) return;
  if (current_box_) current_box_->SetCurVisible(false);
  current_box_ = box;
  // A box under a thumbnail belongs to the photo it was clicked over, and to its place on the screen.
  const bool photo_box = box && box != info_count_;
  // A persistent index follows its entry when rows are inserted or removed before it and turns
  // invalid when the entry is deleted. PhotoBoxMoved compares it with the box to see whether the
  // two still belong together.
  current_entry_ = photo_box ? QPersistentModelIndex(list_->model()->index(box->CorrespondIndex(), 0))
                             : QPersistentModelIndex();
  current_place_ = photo_box ? box->geometry() : QRect();
  // The input method asks again what the focus takes: digits, while a count is edited.
  QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
}

// Ends the editing of a count without storing anything; LeavePhotoBox is the variant that stores
// first.
void frmPhotoPrint::ClearCurrent() {
  if (current_box_) current_box_->SetCurVisible(false);
  current_box_ = nullptr;
  current_entry_ = QPersistentModelIndex();
  current_place_ = QRect();
  QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
}

// The batch panel's count box is left current, as it does not move with the photos.
void frmPhotoPrint::LeavePhotoBox() {
  if (!current_box_ || current_box_ == info_count_) return;
  SaveInfoBoxValues(current_box_);
  ClearCurrent();
}

bool frmPhotoPrint::PhotoBoxMoved() const {
  if (!current_box_ || current_box_ == info_count_) return false;
  // The entry is gone (a sort makes the entries anew) or stands elsewhere in the list, or the box
  // was placed elsewhere on the screen.
  return !current_entry_.isValid() || current_entry_.row() != current_box_->CorrespondIndex() ||
         current_box_->geometry() != current_place_ || !current_box_->isVisible();
}

// Works from the box outward: the size goes into the box, from there into the record, then into
// prices and picture.
void frmPhotoPrint::SetCurrentInfoBoxSizeType(int size_type) {
  if (!current_box_ || !ModulePhotoPrint::IsPrintSize(size_type)) return;
  current_box_->SetsizeType(size_type);
  SaveInfoBoxValues(current_box_);
  RefreshListView();
  // current_box_ is tested again because RefreshListView places the boxes and may have cleared it.
  // The -1 passed in that case is ignored by ShowCropThumb.
  ShowCropThumb(current_box_ ? current_box_->CorrespondIndex() : -1);
}

void frmPhotoPrint::FillInfoBox(ctlPictureInfo* box, int index) {
  // The count is written into the box only when its text differs, so a refresh set off by typing
  // does not overwrite what is being typed.
  const PrintPhotoInfo info = InfoOf(index);
  box->SetCorrespondIndex(index);
  // The stored count as it stands, 0 included: what the box shows is what is priced and ordered.
  if (box->Value() != QString::number(info.Count)) box->SetRecordCount(info.Count);
  box->SetsizeType(info.Size);
  PrintList* list = List();
  const PictureProblem problem = list && list->Has(index) ? list->Item(index).problem : PictureProblem::kNone;
  box->SetProblemTip(PhotoProblemText(state_, problem));
  // One mark stands for low resolution and for an unreadable photo. The cut mark is held back for
  // an unreadable one, whose flag can stem from an earlier making.
  box->SetWarningIconVisible(info.Warning != 0 || problem != PictureProblem::kNone);
  box->SetCutIconVisible(info.Cutting != 0 && problem == PictureProblem::kNone);
}

ctlPictureInfo* frmPhotoPrint::CurrentInfoBox() const { return current_box_; }

// Finds a box only for a photo in view; a photo scrolled out has none and gives null.
ctlPictureInfo* frmPhotoPrint::InfoBoxOf(int index) const {
  for (ctlPictureInfo* box : info_boxes_)
    if (box->isVisible() && box->CorrespondIndex() == index) return box;
  return nullptr;
}

// One information box per visible item, under its thumbnail, reused as the list scrolls.
void frmPhotoPrint::PlaceInfoBoxes() {
  std::vector<int> visible;
  const QRect view = list_->viewport()->rect();
  for (int i = 0; i < list_->count(); ++i) {
    // The rectangle is in viewport coordinates, as are the boxes, which are children of the
    // viewport. A cell that is partly visible counts too.
    const QRect cell = list_->visualItemRect(list_->item(i));
    if (cell.isValid() && cell.intersects(view)) visible.push_back(i);
  }
  // The pool of boxes only grows here. With 15 boxes and 12 photos in view, the last three are
  // hidden and get index -1.
  while (info_boxes_.size() < visible.size()) {
    ctlPictureInfo* box = NewInfoBox(list_->viewport());
    box->SetBackColor(OleColour(0xF0F0F0));
    connect(box, &ctlPictureInfo::TextClick, this, [this, box] { MakeCurrent(box); });
    // Runs with each change of the count. RefreshListView leads back into PlaceInfoBoxes, which
    // finds the same value in the box and so leaves its text alone.
    connect(box, &ctlPictureInfo::ValueChange, this, [this, box](std::int32_t) {
      SaveInfoBoxValues(box);
      RefreshListView();
    });
    connect(box, &ctlPictureInfo::LabelClick, this, [this, box](int x, int y) {
      // Cleared first because MakeCurrent returns early for the box that is already current; this
      // way the entry and place it belongs to are recorded afresh.
      ClearCurrent();
      MakeCurrent(box);
      QMenu menu(this);
      menu.setObjectName(QStringLiteral("MenuPhotoPrint"));
      for (int size = 0; size < kPrintSizeCount; ++size)
        menu.addAction(PrintSizeName(state_, PrintSizeCaption::Group, size))->setData(size);
      // The menu runs its own event loop, in which the window can be destroyed, so the pointer is
      // checked before any member is used. If the box was cleared meanwhile, the choice is
      // ignored.
      QPointer<frmPhotoPrint> alive(this);
      QAction* chosen = menu.exec(QPoint(x, y));
      if (alive && chosen) SetCurrentInfoBoxSizeType(chosen->data().toInt());
    });
    info_boxes_.push_back(box);
  }
  const int side = thumb_side_ > 0 ? thumb_side_ : 200;
  for (std::size_t k = 0; k < info_boxes_.size(); ++k) {
    ctlPictureInfo* box = info_boxes_[k];
    if (k >= visible.size()) {
      if (box == current_box_) ClearCurrent();
      box->hide();
      box->SetCorrespondIndex(-1);
      continue;
    }
    const int index = visible[k];
    // The k-th box serves the k-th visible photo, so scrolling gives it another one. The current
    // state must not pass on to that photo; the count itself was stored as it changed.
    if (box->CorrespondIndex() != index && box == current_box_) ClearCurrent();
    FillInfoBox(box, index);
    const QRect cell = list_->visualItemRect(list_->item(index));
    // With a side of 200 the box starts 2 + 200 + 2 = 204 below the cell's top and is 26 high, so
    // it ends at 230 within a grid row of 232.
    box->setGeometry(cell.left() + kGap / 2, cell.top() + kGap / 2 + side + 2, side, kBoxRow - 4);
    box->show();
  }
  // Whatever moved the photos (the window's own commands store the box first; its value went into
  // the record with every change), the box no longer stands over the photo it was clicked on.
  if (PhotoBoxMoved()) ClearCurrent();
}

void frmPhotoPrint::UpdateThumbnailSize() {
  const std::optional<int> side = ListThumbnailSide(list_->width(), kGap, slider_->Value());
  // A resize that leaves the side unchanged costs no new layout. Callers that need the boxes moved
  // all the same call PlaceInfoBoxes themselves.
  if (!side || *side == thumb_side_) return;
  LeavePhotoBox();
  thumb_side_ = *side;
  // Delegate, grid and boxes must use the same side, or the boxes would not lie under their
  // thumbnails.
  static_cast<PrintItemDelegate*>(list_->itemDelegate())->side = thumb_side_;
  list_->setGridSize(QSize(thumb_side_ + kGap, thumb_side_ + kBoxRow + kGap / 2));
  // Lays the items out at once, where Qt would put it off, so that PlaceInfoBoxes reads the new
  // positions.
  list_->doItemsLayout();
  PlaceInfoBoxes();
}

void frmPhotoPrint::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = width();
  const int h = height();
  const QSize button(150, 30);
  next_->setGeometry(w - 7 - button.width() - 20, h - 7 - button.height(), button.width() + 20,
                     button.height());
  home_->setGeometry(7, h - 7 - button.height(), button.width(), button.height());
  // At 946 x 630 the next button starts at 769, 593; the container is then 936 x 583, the panel
  // starts at 635 and the list is 633 wide.
  container_->setGeometry(5, 5, w - 10, next_->y() - 10);
  const int cw = container_->width();
  const int ch = container_->height();
  title_->setGeometry(1, 1, cw - 2, 38);
  heading_->setGeometry(5, 7, 120, 24);
  int x = title_->width() - 5;
  // Places from right to left, so the calls below run from the rightmost control inward. With a
  // title 934 wide, x starts at 929: the sort box goes to 819, its caption to 819 - 5 - 60 = 754.
  const auto place = [&](QWidget* widget, int width, int gap_before) {
    x -= gap_before + width;
    widget->setGeometry(x, 6, width, 26);
  };
  place(sort_, 110, 0);
  place(sort_caption_, 60, 5);
  place(larger_, 26, 10);
  place(slider_, 120, 0);
  place(smaller_, 26, 0);
  place(remove_, 96, 20);
  place(copy_, 96, 10);
  place(edit_, 96, 10);
  place(add_, 96, 10);
  panel_->setGeometry(cw - 1 - panel_->width(), 40, panel_->width(), ch - 41);
  list_->setGeometry(1, 40, panel_->x() - 2, ch - 41);
  // The thumbnail side depends on the list's width and so is worked out after it. The boxes are
  // placed in any case, because the side may not have changed.
  UpdateThumbnailSize();
  PlaceInfoBoxes();
}

void frmPhotoPrint::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Put off to the next turn of the event loop, when the list has its final size. With this as
  // context the call lapses if the window is destroyed first.
  QTimer::singleShot(0, this, [this] {
    UpdateThumbnailSize();
    PlaceInfoBoxes();
  });
}

bool frmPhotoPrint::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Masks the modifiers to these three, so a digit from the number pad, which carries the keypad
    // modifier, still counts as a plain key.
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key->key() == Qt::Key_A && mods == Qt::ControlModifier) {
      SelectAll();
      return true;
    }
    // A plain key goes to the current count and is swallowed even if it is of no use there; else
    // the list would search or move its selection while a number is typed.
    if (mods == Qt::NoModifier && current_box_) {
      current_box_->SendKey(ctlPictureInfo::KeyCodeOf(*key));
      return true;
    }
  } else if (watched == list_ && event->type() == QEvent::InputMethod && current_box_) {
    // What an input method commits while a count is current is the count's: its digits are typed.
    (void)current_box_->SendCommitText(static_cast<QInputMethodEvent*>(event)->commitString());
    return true;  // a refused text is still the count's, as a refused key is
  } else if (watched == list_ && event->type() == QEvent::InputMethodQuery && current_box_) {
    // The input method is told of the count, not of the list: digits only, at the count's caret.
    auto* query = static_cast<QInputMethodQueryEvent*>(event);
    const quint32 queries = quint32(query->queries().toInt());
    // Visits each asked query bit by bit; after the 32nd shift the unsigned value becomes 0, which
    // ends the loop.
    for (quint32 bit = 1; bit != 0; bit <<= 1) {
      if (!(queries & bit)) continue;
      const auto asked = Qt::InputMethodQuery(bit);
      QVariant value = current_box_->inputMethodQuery(asked);
      // Rectangles come in the box's coordinates, but the question was put to the list, so they
      // are moved into the list's.
      if (value.typeId() == QMetaType::QRect || value.typeId() == QMetaType::QRectF) {
        const QRect rect = value.toRect();
        value = QRect(current_box_->mapTo(list_, rect.topLeft()), rect.size());
      }
      query->setValue(asked, value);
    }
    query->accept();
    return true;
  } else if (watched == list_->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A press on the thumbnails ends the editing of a count. Its value is already in the record,
    // and the event goes on to the list, which handles the selection.
    ClearCurrent();
    QListWidgetItem* hit = list_->itemAt(mouse->position().toPoint());
    pressed_index_ = hit ? list_->row(hit) : -1;
  } else if (watched == list_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    QListWidgetItem* hit = list_->itemAt(mouse->position().toPoint());
    pressed_index_ = hit ? list_->row(hit) : -1;
    if (pressed_index_ >= 0) {
      // The crop dialog runs modally; the press is handled once it has closed.
      const int index = pressed_index_;
      // The index is checked again when the call runs, since the list can change in between.
      QTimer::singleShot(0, this, [this, index] {
        if (List() && List()->Has(index)) shell_.EditPrintItem(index);
      });
      return true;
    }
  } else if (watched == list_->viewport() && event->type() == QEvent::Resize) {
    // Deferred so that the list has rearranged its items before their positions are read.
    QTimer::singleShot(0, this, [this] { PlaceInfoBoxes(); });
  }
  return QWidget::eventFilter(watched, event);
}

// Saves the open work under its own name in the work folder. On failure the message has been shown
// when this returns false, so callers just stay where they are.
bool frmPhotoPrint::SaveWork() {
  if (!state_.CurrentWork) return false;
  const QString path =
      state_.CurrentWorkFolder + QLatin1Char('\\') + state_.CurrentWork->name + QStringLiteral(".wrk");
  const Result<void> saved = state_.CurrentWork->SaveAlbum(path);
  if (saved) return true;
  shell_.ShowInformation(SaveFailedMessage(state_, saved.error()));
  return false;
}

// A row of checks, each of which can end the step: an empty list, thumbnails still being made,
// unreadable photos only, no print ordered, a failed save.
void frmPhotoPrint::NextStep() {
  PrintList* list = List();
  if (!list) return;
  if (list->Count() == 0) {
    shell_.ShowInformation(LanguageText(state_, Texts::kNoPrintPhotos));
    return;
  }
  // Which photos cannot be read is known once their thumbnails are made: the step goes on then.
  if (ThumbnailsPending()) {
    // Pressing the button again while waiting must not stack a second cursor, since the wait
    // restores just one.
    if (!next_step_waits_) QApplication::setOverrideCursor(Qt::BusyCursor);  // the window still answers
    next_step_waits_ = true;
    return;
  }
  // The photos that cannot be read are named before the order goes on without them.
  std::vector<LeftOutPhoto> unreadable;
  // With one of three photos unreadable, it is named and the step goes on with the other two; with
  // all three unreadable, it ends after the message.
  for (const PrintItem& item : list->Items())
    if (item.problem != PictureProblem::kNone) unreadable.push_back(LeftOutPhoto{item.photo, item.problem});
  if (!unreadable.empty()) {
    shell_.ShowInformation(LeftOutPhotosText(state_, Texts::kPhotosLeftOutOfOrder, unreadable));
    if (list->OrderedItems().empty()) return;
  }
  if (!ModulePhotoPrint::OrdersAnyPrint(*list)) {
    shell_.ShowInformation(LanguageText(state_, Texts::kPrintOrderOfNothing));
    return;
  }
  if (!SaveWork()) return;  // the customer has been told; the order stays here, unsaved
  shell_.ShowPrintPreview();
}

void frmPhotoPrint::GoHome() {
  if (!shell_.AskYesNo(LanguageText(state_, Texts::kAskPrintListHome))) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = SaveWork();
  QApplication::restoreOverrideCursor();
  // An order that could not be saved is not dropped: the customer stays with it.
  if (!saved) return;
  // The order is dropped with its list, so the next order starts with an empty one.
  if (attached_ && List() == attached_) attached_->SetView(nullptr);
  ClearCurrent();
  // With the work gone List() is null while attached_ is not, which SyncEntries takes as a change
  // of list: it empties the entries, stops the thumbnails and ends a waiting step.
  state_.CurrentWork.reset();
  SyncEntries();
  RefreshListView();
  shell_.ShowProductHome();
}

void frmPhotoPrint::RepaintThumbnails() { list_->viewport()->update(); }

void frmPhotoPrint::EditPhoto() {
  PrintList* list = List();
  if (!list || list->Count() == 0) return;
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  // Opens the current photo if it is selected, else the first one Qt reports as selected, else
  // photo 0.
  const int index = list_->currentItem() && list_->currentItem()->isSelected() ? list_->currentRow()
                    : selected.isEmpty()                                       ? 0
                                                                               : list_->row(selected.front());
  shell_.EditPrintItem(index);
}

void frmPhotoPrint::CopySelected() {
  PrintList* list = List();
  if (!list) return;
  std::vector<int> selected = SelectedIndexes();
  // Stores the count being edited first, so the copy gets it too.
  if (!selected.empty()) LeavePhotoBox();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Goes backwards so that inserting does not shift what is still to come: for 1 and 3, photo 3 is
  // copied to 4, then 1 to 2. List, thumbs_ and entries get each copy at the same place.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    const int i = *it;
    list->Insert(i + 1, list->Item(i));
    // The awaited number is copied as well, so a copy of a photo whose thumbnail is still being
    // made receives the same result.
    thumbs_.insert(thumbs_.begin() + i + 1, thumbs_[std::size_t(i)]);
    auto* entry = new QListWidgetItem(list->Item(i).caption);
    entry->setData(kImageRole, thumbs_[std::size_t(i)].picture);
    list_->insertItem(i + 1, entry);
  }
  QApplication::restoreOverrideCursor();
  RefreshListView();
}

void frmPhotoPrint::RemoveSelected() {
  PrintList* list = List();
  if (!list) return;
  const std::vector<int> selected = SelectedIndexes();
  if (selected.empty()) return;
  if (!shell_.AskYesNo(LanguageText(state_, Texts::kAskRemovePrints))) {
    RefreshListView();
    return;
  }
  // Stored before anything is removed, because the box knows its photo by index.
  LeavePhotoBox();
  // Backwards again, so the indexes still to be removed stay right. takeItem hands the entry over
  // to the caller, hence the delete.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    list->Remove(*it);
    thumbs_.erase(thumbs_.begin() + *it);
    delete list_->takeItem(*it);
  }
  RefreshListView();
}

void frmPhotoPrint::SortBy(int order) {
  PrintList* list = List();
  // Must store the box while its index still names the same photo; the order changes below.
  LeavePhotoBox();
  SelectNothing();
  if (!list || order < 0 || order > 3) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto sort_order = PrintSortOrder(order);
  // Works on a copy, as the list is emptied before it is filled in the new order.
  std::vector<PrintItem> items = list->Items();
  for (PrintItem& item : items) {
    const PrintPhotoInfo info = ModulePhotoPrint::ParsePrintInfo(item.info);
    switch (sort_order) {
      // No key is needed: the comparison below uses the captions directly.
      case PrintSortOrder::Name:
        break;
      case PrintSortOrder::Date: {
        // Dates are cached by upper-case path, so two items of the same file, or a second sort by
        // date, read its header once.
        const QString key = ResolvePath(item.photo).toUpper();
        auto found = dated_files_.find(key);
        if (found == dated_files_.end()) {
          const Result<PictureInfo> header = ReadPictureFileInfo(ResolvePath(item.photo));
          found = dated_files_
                      .emplace(key, PrintDateKey(header ? header->date_time_original : QString(),
                                                 ResolvePath(item.photo)))
                      .first;
        }
        item.sort_key = found->second;
        break;
      }
      case PrintSortOrder::Size:
        item.sort_key = QString::number(info.Size);
        break;
      case PrintSortOrder::Count:
        item.sort_key = QString::number(info.Count);
        break;
    }
  }
  // Sorts positions instead of items, so that thumbs_ can follow the same order: 2, 0, 1 means
  // that the old item 2 comes first.
  std::vector<int> order_of(items.size());
  std::iota(order_of.begin(), order_of.end(), 0);
  // The stable sort keeps equal photos in their present order, so sorting by name and then by size
  // leaves each size in name order.
  std::stable_sort(order_of.begin(), order_of.end(), [&](int a, int b) {
    const PrintItem& x = items[std::size_t(a)];
    const PrintItem& y = items[std::size_t(b)];
    return sort_order == PrintSortOrder::Name ? x.caption < y.caption
                                              : PrintSortsBefore(sort_order, x.sort_key, y.sort_key);
  });
  std::vector<Thumb> thumbs;
  list->Clear();
  for (const int i : order_of) {
    list->Append(items[std::size_t(i)]);
    // Thumbnails move along with their awaited numbers, so those still being made reach the right
    // photo after the sort.
    thumbs.push_back(thumbs_[std::size_t(i)]);
  }
  thumbs_ = std::move(thumbs);
  // All entries go and SyncEntries makes them anew from the sorted list and thumbs_. The list
  // object is the same one, so no thumbnail is queued again.
  list_->clear();
  SyncEntries();
  QApplication::restoreOverrideCursor();
  RefreshListView();
}
