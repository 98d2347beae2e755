/*
 * Lets the user pick photos from a folder tree and hands the chosen paths on, either to the
 * new-work wizard or to a task that copies them. A folder made current in the tree reaches
 * ListFolder(), which fills the thumbnail model; marks in the list then pass through
 * SelectionChanged() to AddPhoto() and DeletePhoto(), which keep selection_ and SelectImageCount
 * in step. selection_ outlives a change of folder, so code that clears or refills the list sets
 * quiet_selection_ first. ShowFormType() sets the mode, and ShowType later decides what OK,
 * Cancel, Return and Escape do.
 */
#include "ui/panel/photo_chooser.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/document/photo_problems.h"
#include "engine/output/task_codes.h"
#include "imaging/colour_text.h"
#include "ui/controls/abutton.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/skin.h"
#include "ui/controls/stored_properties.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/thumbnail_sort_list.h"
#include "ui/controls/window_services.h"
#include "ui/panel/photo_chooser_steps.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr char kFormatList[] =
    "JPEG (*.jpg;*.jpeg)、TIFF (*.tif;*.tiff)、PNG (*.png)、GIF (*.gif)、BMP (*.bmp)。";
// Previous() compares the current product type with this to choose the page that it goes back to.
constexpr char kPhotoPrintType[] = "100000";
// Serves both as the list's object name and as the source that DragEvent() demands of a drag, so
// the two uses have to stay the same text.
constexpr char kListName[] = "PictureList";

// Caption lines of a list entry: 0 the colour sorts' key, 1 the date key, 2 the file name.
constexpr int kKeyLine = 0;
constexpr int kDateLine = 1;
constexpr int kNameLine = 2;
constexpr int kNameSize = 14;
// The date key is drawn at this size in the list's background colour, so it can sit in a caption
// line without being seen.
constexpr int kHiddenSize = 1;
constexpr char kCaptionFont[] = "Arial";

// The slider at design: 2 to 8, at 3.
constexpr int kSliderMin = 2;
constexpr int kSliderMax = 8;
constexpr int kSliderStart = 3;
constexpr int kListSpacing = 8;
// Lower bound of a thumbnail's side, for windows so narrow that the computed side would come close
// to zero or below it.
constexpr int kMinimumThumbnail = 16;
constexpr int kCellPadding = 4;  // the thumbnail list's padding around a picture, each side

constexpr int kHighlightMs = 500;
constexpr int kCountPx = 16;
constexpr int kCountHighlightPx = 22;

// Layout, in pixels: the design's spacing steps.
constexpr int kMargin = 12;
constexpr int kGap = 8;
constexpr int kTitleHeight = 52;
constexpr int kFolderLineHeight = 32;
constexpr int kFormatsHeight = 24;
constexpr int kButtonMinWidth = 96;
constexpr int kSliderWidth = 120;
constexpr int kSliderHeight = 24;
constexpr int kIconPx = 20;
constexpr int kTreeWidth = 240;
constexpr int kTreeIndent = 16;
constexpr int kComboMinWidth = 130;
constexpr int kIconBackColour = 0xFFFFFF;   // the title row's white
constexpr int kIconHoverColour = 0xF4F6F6;  // the window's #F6F6F4, red in the low byte

// The "#" target leads nowhere; it is there so that the label emits linkActivated. The text is
// escaped because a translation may hold & or <, and both values go in with one arg() call, so a
// %1 inside a translation is not replaced in turn.
QString LinkText(const QString& text) {
  return QStringLiteral("<a href=\"#\" style=\"color:%1; text-decoration:none\">%2</a>")
      .arg(SkinColours::kAccent.name(), text.toHtmlEscaped());
}

}  // namespace

// The widgets are children of the window or of one of its containers, so Qt destroys them with it.
// The signals are connected before the closing calls to Combo1_Click() and ShowFormType(), because
// the latter may select the last folder and relies on the tree's currentChanged signal to get it
// listed.
frmSelectPhoto::frmSelectPhoto(AppState& state, WindowServices& services, PhotoChooserSteps& steps,
                               QWidget* parent)
    : QWidget(parent),
      state_(state),
      services_(services),
      steps_(steps),
      container_(new QWidget(this)),
      title_row_(new QWidget(container_)),
      title_(new QLabel(title_row_)),
      theme_count_label_(new QLabel(title_row_)),
      theme_count_(new QLabel(title_row_)),
      theme_unit_(new QLabel(title_row_)),
      selected_label_(new QLabel(title_row_)),
      selected_count_(new QLabel(title_row_)),
      selected_unit_(new QLabel(title_row_)),
      smaller_(new AButton(title_row_)),
      larger_(new AButton(title_row_)),
      unused_icon_(new AButton(title_row_)),
      slider_(new RailSlider(title_row_)),
      sort_label_(new QLabel(title_row_)),
      combo_(new QComboBox(title_row_)),
      show_selected_(new QPushButton(title_row_)),
      splitter_(new QSplitter(Qt::Horizontal, container_)),
      tree_(new QTreeView(splitter_)),
      folders_(new QFileSystemModel(this)),
      list_side_(new QWidget(splitter_)),
      list_(new ThumbnailListView(list_side_)),
      model_(new ThumbnailListModel(state.DecodeMemory, this)),
      colour_sort_(new SortWhenLoaded(*model_, this)),
      folder_info_(new QWidget(list_side_)),
      folder_line_(new QLabel(folder_info_)),
      choose_label_(new QLabel(folder_info_)),
      select_all_(new QLabel(folder_info_)),
      bar_(new QLabel(folder_info_)),
      select_none_(new QLabel(folder_info_)),
      formats_(new SkinLabel(container_)),
      next_(new QPushButton(this)),
      ok_(new QPushButton(this)),
      previous_(new QPushButton(this)),
      home_(new QPushButton(this)),
      cancel_(new QPushButton(this)),
      highlight_timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("frmSelectPhoto"));
  container_->setObjectName(QStringLiteral("PictureContainer"));
  title_row_->setObjectName(QStringLiteral("PictureTitle"));
  title_->setObjectName(QStringLiteral("LabelInfo4"));
  theme_count_label_->setObjectName(QStringLiteral("LabelInfo7"));
  theme_count_->setObjectName(QStringLiteral("LabelInfo1"));
  theme_unit_->setObjectName(QStringLiteral("LabelInfo8"));
  selected_label_->setObjectName(QStringLiteral("LabelInfo5"));
  selected_count_->setObjectName(QStringLiteral("LabelInfo2"));
  selected_unit_->setObjectName(QStringLiteral("LabelInfo6"));
  smaller_->setObjectName(QStringLiteral("IconButton0"));
  larger_->setObjectName(QStringLiteral("IconButton1"));
  unused_icon_->setObjectName(QStringLiteral("IconButton2"));
  slider_->setObjectName(QStringLiteral("RailSlider1"));
  sort_label_->setObjectName(QStringLiteral("LabelInfo3"));
  combo_->setObjectName(QStringLiteral("Combo1"));
  show_selected_->setObjectName(QStringLiteral("Command6"));
  splitter_->setObjectName(QStringLiteral("VSplitterBar1"));
  tree_->setObjectName(QStringLiteral("FolderTreeview1"));
  list_->setObjectName(QString::fromLatin1(kListName));
  folder_info_->setObjectName(QStringLiteral("PictureFolderInfo"));
  folder_line_->setObjectName(QStringLiteral("LabelInfo0"));
  choose_label_->setObjectName(QStringLiteral("LabelInfo1Choose"));
  select_all_->setObjectName(QStringLiteral("LabelSelectAll"));
  bar_->setObjectName(QStringLiteral("LabelInfo2Bar"));
  select_none_->setObjectName(QStringLiteral("LabelSelectNothing"));
  formats_->setObjectName(QStringLiteral("SkinLabel1"));
  next_->setObjectName(QStringLiteral("Command1"));
  ok_->setObjectName(QStringLiteral("Command2"));
  previous_->setObjectName(QStringLiteral("Command3"));
  home_->setObjectName(QStringLiteral("Command4"));
  cancel_->setObjectName(QStringLiteral("Command5"));

  for (QWidget* widget : {static_cast<QWidget*>(this), container_, title_row_, folder_info_, list_side_})
    widget->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(this, QStringLiteral("clientform"));
  SetSkinPart(container_, QStringLiteral("clientarea"));
  SetSkinPart(title_row_, QStringLiteral("panel"));
  SetSkinPart(title_, QStringLiteral("heading"));
  SetSkinPart(folder_info_, QStringLiteral("panel"));
  SetSkinPart(formats_, QStringLiteral("muted"));
  SetSkinPart(next_, QStringLiteral("buttonhighlight"));
  SetSkinPart(ok_, QStringLiteral("buttonhighlight"));
  for (QLabel* label : {theme_count_label_, theme_unit_, selected_label_, selected_unit_, sort_label_,
                        choose_label_, bar_, folder_line_})
    SetSkinPart(label, QStringLiteral("Label"));
  SetSkinPart(folder_line_, QStringLiteral("muted"));

  // Each row pairs a widget with its language text number and the caption used when the language
  // has no such text.
  const struct {
    QWidget* widget;
    int text;
    const char16_t* caption;
  } captions[] = {
      {title_, Texts::kChoosePhotosTitle, u"選擇照片"},
      {theme_count_label_, Texts::kThemePhotoCount, u"主題照片數"},
      {theme_unit_, Texts::kPhotoUnit, u" 張"},
      {selected_label_, Texts::kPhotosSelected, u"已選擇照片"},
      {selected_unit_, Texts::kPhotoUnit, u" 張"},
      {sort_label_, Texts::kSortOrder, u"排序方式"},
      {show_selected_, Texts::kShowSelectedPhotos, u"查看已選照片"},
      {choose_label_, Texts::kSelectLabel, u"選擇："},
      {next_, Texts::kNextWorkSettings, u"下一步 作品設置"},
      {previous_, Texts::kPrevious, u"上一步"},
      {home_, Texts::kBackToHome, u"返回首頁"},
      {ok_, Texts::kOk, u"確定"},
      {cancel_, Texts::kCancel, u"取消"},
  };
  // Each widget in the table is either a QLabel or a QPushButton, so one of the two casts succeeds
  // and the other gives null.
  for (const auto& c : captions) {
    const QString text = Text(c.text, QString::fromUtf16(c.caption));
    if (auto* label = qobject_cast<QLabel*>(c.widget)) label->setText(text);
    if (auto* button = qobject_cast<QPushButton*>(c.widget)) button->setText(text);
  }
  theme_count_->setText(QStringLiteral("0"));
  selected_count_->setText(QStringLiteral("0"));
  bar_->setText(QStringLiteral("|"));
  select_all_->setText(LinkText(Text(Texts::kSelectAll, QStringLiteral("全選"))));
  select_none_->setText(LinkText(Text(Texts::kSelectNone, QStringLiteral("全不選"))));
  for (QLabel* link : {select_all_, select_none_}) {
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    link->setCursor(Qt::PointingHandCursor);
  }
  connect(select_all_, &QLabel::linkActivated, this, [this] { SelectAllPhotos(); });
  connect(select_none_, &QLabel::linkActivated, this, [this] { SelectNoPhotos(); });
  formats_->setText(Text(Texts::kPhotoFormats, QStringLiteral("可使用的照片格式：")) +
                    QString::fromUtf8(kFormatList));
  // Both counts get the bold font, but HighlightCount() enlarges just the selected one, so
  // kCountPx is also the size that EndHighlight() goes back to.
  QFont count_font = selected_count_->font();
  count_font.setBold(true);
  count_font.setPixelSize(kCountPx);
  selected_count_->setFont(count_font);
  theme_count_->setFont(count_font);
  show_selected_->hide();  // the selected-photos view is not offered in any mode
  connect(show_selected_, &QPushButton::clicked, this, [this] { ShowSelectedOnly(); });

  BuildTitleRow();
  BuildFolderLine();

  // The folder tree: folders only, no hidden ones, the file system's root at the top.
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  folders_->setRootPath(QDir::rootPath());
  tree_->setModel(folders_);
  // Column 0 is the name; the file system model's other columns, such as size and date, have no
  // use in a folder tree.
  for (int column = 1; column < folders_->columnCount(); ++column) tree_->hideColumn(column);
  tree_->header()->hide();
  tree_->setIndentation(kTreeIndent);
  tree_->setRootIsDecorated(true);
  tree_->setUniformRowHeights(true);
  tree_->setMinimumWidth(0);
  SetSkinPart(tree_, QStringLiteral("panel"));
  const QModelIndex home = folders_->index(QDir::homePath());
  tree_->expand(home);
  // scrollTo() also opens the folders above home, which expand() on home itself does not do.
  tree_->scrollTo(home);
  // An entry without a parent is the top of the file system, a drive or "/"; it is reported as
  // root_item, for which FolderSelected() lists the desktop. An invalid index arrives when
  // ShowFormType() clears the current entry, and is ignored.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!current.isValid()) return;
            FolderSelected(folders_->filePath(current), !current.parent().isValid());
          });

  // The list: several photos chosen at once, a click adding one or taking it out.
  list_->SetListModel(model_);
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  list_->SetSpacingPixels(kListSpacing);
  list_->SetInformationLineShown(false);  // the date key only sorts
  list_->setAcceptDrops(true);
  list_->viewport()->setAcceptDrops(true);
  model_->SetLoadThreads(QThread::idealThreadCount());  // many threads; the budget is what bounds them
  // A photo that cannot be read shows marked, why in its tip.
  model_->SetProblemTexts([this](PictureProblem problem) { return PhotoProblemText(state_, problem); });
  // The view reports just the rows whose state changed, so both lists are turned into row numbers
  // and the chosen paths are updated from the difference.
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this](const QItemSelection& selected, const QItemSelection& deselected) {
            QList<int> added, removed;
            for (const QModelIndex& i : selected.indexes()) added << i.row();
            for (const QModelIndex& i : deselected.indexes()) removed << i.row();
            SelectionChanged(added, removed);
          });
  connect(list_, &ThumbnailListView::EntryNotice, this, &frmSelectPhoto::PictureLoaded);
  connect(list_, &ThumbnailListView::Resized, this, [this] { SetRange(); });
  connect(
      list_, &ThumbnailListView::MousePressed, this,
      [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint point) { ListPressed(button, point); });
  connect(
      list_, &ThumbnailListView::MouseMoved, this,
      [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint point) { ListMoved(buttons, point); });
  connect(list_, &ThumbnailListView::MouseReleased, this, [this] { ListReleased(); });

  splitter_->setChildrenCollapsible(true);
  // The tree at index 0 may be dragged shut, but the list side at index 1 may not.
  splitter_->setCollapsible(1, false);
  splitter_->setHandleWidth(kGap);
  splitter_->setSizes({kTreeWidth, 1000});
  // The handle's width is left out of inner, so the two sizes passed to setSizes() add up to the
  // space there is. setSizes() does not emit splitterMoved, so correcting the position does not
  // call this handler again.
  connect(splitter_, &QSplitter::splitterMoved, this, [this](int position) {
    const int inner = splitter_->width() - splitter_->handleWidth();
    const int tree_width = SplitterTreeWidth(position, inner, kListSpacing);
    if (tree_width != position) splitter_->setSizes({tree_width, inner - tree_width});
  });

  highlight_timer_->setSingleShot(true);
  highlight_timer_->setInterval(kHighlightMs);
  connect(highlight_timer_, &QTimer::timeout, this, [this] { EndHighlight(); });

  for (QPushButton* button : {next_, ok_, previous_, home_, cancel_}) {
    button->setMinimumSize(kButtonMinWidth, kToolbarButtonPx);
    // An auto-default button takes Return as a click on itself. With that off, a Return that the
    // focused button leaves alone goes up to keyPressEvent(), where it means Next or OK.
    button->setAutoDefault(false);
  }
  connect(next_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(previous_, &QPushButton::clicked, this, [this] { Previous(); });
  connect(home_, &QPushButton::clicked, this, [this] { Home(); });
  connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });

  // Key events go to the focused child before the window and drag events go to the list's
  // viewport, so eventFilter() has to sit on these objects to see them in time.
  for (QObject* watched : {static_cast<QObject*>(list_), static_cast<QObject*>(list_->viewport()),
                           static_cast<QObject*>(tree_), static_cast<QObject*>(combo_)})
    watched->installEventFilter(this);

  combo_->addItems({Text(Texts::kSortByName, QStringLiteral("依名稱")),
                    Text(Texts::kSortByDate, QStringLiteral("依拍攝日期")),
                    Text(Texts::kSortByHue, QStringLiteral("依色調")),
                    Text(Texts::kSortBySimilarity, QStringLiteral("依相似度"))});
  combo_->setCurrentIndex(kSortByName);
  // activated comes from a choice by the user and not from setCurrentIndex(), which is why the
  // handler is called by hand below. It also comes when the same order is picked again, which
  // sorts the list once more.
  connect(combo_, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
  Combo1_Click();
  remember_folder_ = false;
  // The window starts as the wizard's step; calling ShowFormType() later with another mode
  // switches the buttons and resets the count.
  ShowFormType(kNewWork);
}

// Muted before the model is emptied, so that no selection change caused by it writes to selection_
// while the window is being taken down.
frmSelectPhoto::~frmSelectPhoto() {
  quiet_selection_ = true;
  model_->Clear();
}

void frmSelectPhoto::BuildTitleRow() {
  auto* row = new QHBoxLayout(title_row_);
  row->setContentsMargins(kMargin + kCellPadding, 0, kMargin, 0);
  row->setSpacing(kGap / 2);
  row->addWidget(title_);
  row->addSpacing(3 * kGap);
  row->addWidget(theme_count_label_);
  row->addWidget(theme_count_);
  row->addWidget(theme_unit_);
  row->addSpacing(3 * kGap);
  row->addWidget(selected_label_);
  row->addWidget(selected_count_);
  row->addWidget(selected_unit_);
  row->addStretch(1);
  row->addWidget(show_selected_);
  const struct {
    AButton* button;
    const char* icon;
  } icons[] = {{smaller_, "minus"}, {larger_, "plus"}, {unused_icon_, "photo"}};
  // The buttons take their look from a property store, so the icon is first turned into bytes and
  // written under PICPNG beside the colours. If the icon cannot be loaded, picture stays empty and
  // the other properties are still applied.
  for (const auto& i : icons) {
    // The program's flat picture button on the white title row, faintly grey under the pointer.
    AlphaBitmap bitmap;
    QByteArray picture;
    if (bitmap.LoadPicture_StdPicture(
            SkinIconImage(QString::fromLatin1(i.icon), kIconPx, SkinColours::kText)))
      bitmap.SaveToStream(picture);
    StoredProperties store;
    store.Write("BTYPE", int(AButton::kLookFlatPicture));
    store.Write("COLTYPE", int(AButton::kSchemeCustom));
    store.Write("BCOL", kIconBackColour);
    store.Write("BCOLO", kIconHoverColour);
    store.Write("PICPNG", picture);
    i.button->ReadProperties(store);
    i.button->SetHandPointer(true);
    i.button->setFixedSize(kToolbarButtonPx, kToolbarButtonPx);
  }
  unused_icon_->hide();
  row->addWidget(smaller_);
  slider_->SetOrientation(RailSlider::kHorizontal);
  slider_->SetBackColor(OleColour(kIconBackColour));
  // The maximum comes first in this call. The range is set before the value, so that the start
  // value 3 already lies within 2 to 8.
  slider_->SetMax_Min(kSliderMax, kSliderMin);
  slider_->SetValue(kSliderStart);
  slider_->setFixedSize(kSliderWidth, kSliderHeight);
  row->addWidget(slider_);
  row->addWidget(larger_);
  row->addSpacing(2 * kGap);
  row->addWidget(sort_label_);
  combo_->setMinimumWidth(kComboMinWidth);
  row->addWidget(combo_);
  // Connected after the start value is set, so building the row does not yet run
  // ThumbnailSizeChanged().
  connect(slider_, &RailSlider::ValueChanged, this, [this] { ThumbnailSizeChanged(); });
  // The two buttons just step the slider, whose signal does the rest. From 3 with a minimum of 2,
  // one press gives 2 and the next does nothing.
  connect(smaller_, &AButton::Click, this, [this] {
    if (slider_->Value() > slider_->Min()) slider_->SetValue(slider_->Value() - 1);
  });
  connect(larger_, &AButton::Click, this, [this] {
    if (slider_->Value() < slider_->Max()) slider_->SetValue(slider_->Value() + 1);
  });
}

void frmSelectPhoto::BuildFolderLine() {
  auto* line = new QHBoxLayout(folder_info_);
  line->setContentsMargins(kMargin, 0, kMargin, 0);
  line->setSpacing(kGap / 2);
  line->addWidget(choose_label_);
  line->addWidget(select_all_);
  line->addWidget(bar_);
  line->addWidget(select_none_);
  line->addStretch(1);
  line->addWidget(folder_line_);
  auto* side = new QVBoxLayout(list_side_);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(kGap);
  side->addWidget(list_, 1);
  folder_info_->setFixedHeight(kFolderLineHeight);
  side->addWidget(folder_info_);
  list_->setMinimumWidth(2 * kListSpacing + 300);
}

// Falls back to the built-in caption when the language has no text for the number. Next() calls
// LanguageText() directly, so its message has no such fallback.
QString frmSelectPhoto::Text(int number, const QString& built_in) const {
  const QString text = LanguageText(state_, number);
  return text.isEmpty() ? built_in : text;
}

AButton* frmSelectPhoto::IconButton(int index) const {
  switch (index) {
    case 0:
      return smaller_;
    case 1:
      return larger_;
    case 2:
      return unused_icon_;
    default:
      return nullptr;
  }
}

// These indexes do not match the object names throughout: index 1 gives choose_label_ and index 2
// gives bar_, while the objects named LabelInfo1 and LabelInfo2 are the two count labels. Looking
// a label up by name and by index can therefore give different widgets. An unknown index gives
// null.
QLabel* frmSelectPhoto::LabelInfo(int index) const {
  switch (index) {
    case 0:
      return folder_line_;
    case 1:
      return choose_label_;
    case 2:
      return bar_;
    case 3:
      return sort_label_;
    case 4:
      return title_;
    case 5:
      return selected_label_;
    case 6:
      return selected_unit_;
    case 7:
      return theme_count_label_;
    case 8:
      return theme_unit_;
    default:
      return nullptr;
  }
}

// Numbered from 1, in step with the object names Command1 to Command6; 0 and other numbers give
// null, which a caller has to expect.
QPushButton* frmSelectPhoto::Command(int index) const {
  switch (index) {
    case 1:
      return next_;
    case 2:
      return ok_;
    case 3:
      return previous_;
    case 4:
      return home_;
    case 5:
      return cancel_;
    case 6:
      return show_selected_;
    default:
      return nullptr;
  }
}

// Qt returns an empty string when the location cannot be determined; FolderSelected() then finds
// no folder there and leaves the list as it is.
QString frmSelectPhoto::GetDesktopPath() {
  return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void frmSelectPhoto::SetThemePhotoCount(int count) { theme_count_->setText(QString::number(count)); }

// ---- modes ----

void frmSelectPhoto::ShowFormType(std::int32_t FormType) {
  const bool wizard = FormType == kNewWork;
  // Just these modes empty the chosen photos and switch the buttons: Next, Previous and Home for
  // the wizard, OK and Cancel for the other two. The selection is cleared before a folder is
  // selected below, because ListFolder() marks the photos it still holds.
  if (FormType == kNewWork || FormType == kImport || FormType == kPrints) {
    selection_.Clear();
    for (QPushButton* button : {next_, previous_, home_}) button->setVisible(wizard);
    for (QPushButton* button : {ok_, cancel_}) button->setVisible(!wizard);
  }
  // Off while the last folder is restored, so that FolderSelected() does not write this automatic
  // choice back to LastPhotoFolder.
  remember_folder_ = false;
  if (!state_.LastPhotoFolder.isEmpty() && QFileInfo(state_.LastPhotoFolder).isDir()) {
    // The tree signals a change of the current entry, not a repeated choice, so it is cleared
    // first to make SelectFolder() count as a change even for the same folder.
    tree_->setCurrentIndex(QModelIndex());
    SelectFolder(state_.LastPhotoFolder);
  }
  remember_folder_ = true;
  SelectImageCount = 0;
  // SelectImageCount has just been set to 0; without the mute, the rows being deselected would go
  // through DeletePhoto() one by one.
  quiet_selection_ = true;
  list_->ClearSelection();
  quiet_selection_ = false;
  DeletePhoto(QString());  // rewrites the count
  ShowType = FormType;
  LayOut();
}

// Making the entry current is what lists the folder, by way of currentChanged and
// FolderSelected(). A path that the model does not know leaves both the tree and the list
// untouched.
void frmSelectPhoto::SelectFolder(const QString& path) {
  const QModelIndex index = folders_->index(QDir::cleanPath(path));
  if (!index.isValid()) return;
  tree_->scrollTo(index);
  tree_->setCurrentIndex(index);
}

// ---- listing ----

void frmSelectPhoto::FolderSelected(const QString& tree_path, bool root_item) {
  // The tree's own path is remembered, even when the desktop is listed in its place, so that
  // SelectFolder() finds the same entry next time.
  if (remember_folder_) state_.LastPhotoFolder = tree_path;
  const QString path = root_item ? GetDesktopPath() : tree_path;
  // A folder that is already listed is not read again, so its thumbnails and their order stay.
  if (path == listed_folder_ || !QFileInfo(path).isDir()) return;
  ListFolder(path);
}

// Replaces the list's content with the photos of path. While it runs, list_ready_ makes
// PictureLoaded() ignore notices, quiet_selection_ keeps the clearing and marking away from the
// count, and a colour sort still waiting is dropped because its photos are about to go. The sets
// trimmed_ and dated_ describe entries of the old list and are emptied with it.
void frmSelectPhoto::ListFolder(const QString& path) {
  list_ready_ = false;
  quiet_selection_ = true;
  colour_sort_->Drop();
  model_->Clear();
  trimmed_.clear();
  dated_.clear();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  list_->setUpdatesEnabled(false);
  const FolderListing listing = ListFolderPhotos(path);
  // The number shown is files_by_pattern, which the listing reports apart from the photos that are
  // put into the list.
  folder_tag_ = Text(Texts::kFolderFiles, QStringLiteral("此資料夾共有 ")) +
                QString::number(listing.files_by_pattern) +
                Text(Texts::kFolderPhotos, QStringLiteral(" 張照片"));
  // The entries are added in one go and filled afterwards: photo i belongs to entry first + i.
  const int first = model_->AppendMany(int(listing.photos.size()));
  for (int i = 0; i < listing.photos.size(); ++i) {
    const int index = first + i;
    const QString& photo = listing.photos[i];
    model_->SetCaptionFont(index, kNameLine, QStringLiteral("0,0,0"), kNameSize,
                           QString::fromLatin1(kCaptionFont), QString());
    model_->SetCaptionText(index, kNameLine, QFileInfo(photo).fileName());
    model_->LoadFile(index, photo);
  }
  // Photos chosen on an earlier visit keep their marks.
  list_->ClearSelection();
  // Select adds to the marks instead of replacing them. The change stays muted because these
  // photos are already in selection_ and counted.
  for (int i = 0; i < model_->Count(); ++i)
    if (selection_.Contains(model_->FileName(i)))
      list_->selectionModel()->select(model_->index(i), QItemSelectionModel::Select);
  quiet_selection_ = false;
  list_->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  list_ready_ = true;
  listed_folder_ = path;
  // Comes after the marks are set, since the line tells how many entries are marked.
  UpdateFolderLine();
}

void frmSelectPhoto::ShowSelectedOnly() {
  tree_->collapseAll();
  list_ready_ = false;
  quiet_selection_ = true;
  colour_sort_->Drop();
  model_->Clear();
  trimmed_.clear();
  dated_.clear();
  // This is a reference into selection_, not a copy, so nothing may add or remove photos while the
  // loop runs; the mute set above keeps selection changes from doing so.
  const QStringList& paths = selection_.Paths();
  const int first = model_->AppendMany(int(paths.size()));
  for (int i = 0; i < paths.size(); ++i) {
    model_->SetCaptionText(first + i, kNameLine, QFileInfo(paths[i]).fileName());
    model_->LoadFile(first + i, paths[i]);
  }
  // Every photo shown is a chosen one; the folder listed before stays the tree's.
  list_->selectAll();
  quiet_selection_ = false;
  list_ready_ = true;
  const QString count = QString::number(model_->Count());
  folder_tag_ = Text(Texts::kFolderFiles, QStringLiteral("此資料夾共有 ")) + count +
                Text(Texts::kFolderPhotos, QStringLiteral(" 張照片"));
  UpdateFolderLine();
  // No highlight is shown here; the timer is used to run EndHighlight(), which writes the folder
  // line once more after half a second.
  highlight_timer_->start();
}

// Finishes an entry once its picture is there: writes its date key if it has none and cuts the
// thumbnail to the photo's shape. The two sets hold what is done, so a repeated notice for the
// same file does not repeat the work.
void frmSelectPhoto::PictureLoaded(int index, bool loaded) {
  if (!loaded || !list_ready_) return;
  const ThumbnailEntry* entry = model_->Entry(index);
  if (!entry) return;
  const QString key = SelectionList::KeyOf(entry->file_name);
  if (!dated_.contains(key)) WriteDateKey(index);
  if (trimmed_.contains(key)) return;
  // A thumbnail takes its photo's proportions.
  const QSize thumbnail = entry->picture.deviceIndependentSize().toSize();
  const std::optional<QRect> band = ThumbnailTrim(thumbnail, model_->ThumbnailSize(), entry->source_size);
  if (band) {
    // The band is in device-independent pixels, while copy() counts real ones. At a ratio of 2, a
    // band of 100 x 80 at (0, 10) becomes 200 x 160 at (0, 20). The cut picture gets the same
    // ratio, so that it is drawn at the size of the band.
    const qreal ratio = entry->picture.devicePixelRatio();
    const QRect pixels(int(band->x() * ratio), int(band->y() * ratio), int(band->width() * ratio),
                       int(band->height() * ratio));
    QImage cut = entry->picture.copy(pixels);
    cut.setDevicePixelRatio(ratio);
    model_->SetPicture(index, cut);
  }
  // Also entered when no cut was needed, so the shape is not checked again until the list or the
  // thumbnail size changes.
  trimmed_.insert(key);
}

// Uses the date that came with the loaded picture. An entry without a picture has its date read
// from the file here and now, which lets the date sort work before the thumbnails have arrived.
void frmSelectPhoto::WriteDateKey(int index) {
  const ThumbnailEntry* entry = model_->Entry(index);
  if (!entry) return;
  QString taken = entry->source_date_taken;
  if (entry->picture.isNull()) {
    taken = ReadPhotoDateTaken(entry->file_name);
  }
  // Copied because entry points into the model, which the next two calls write to.
  const QString file = entry->file_name;
  model_->SetCaptionFont(index, kDateLine, ColourText(list_->BackgroundColour()), kHiddenSize,
                         QString::fromLatin1(kCaptionFont), QString());
  model_->SetCaptionText(index, kDateLine, PhotoDateKey(taken, file));
  dated_.insert(SelectionList::KeyOf(file));
}

// ---- selection ----

std::int32_t frmSelectPhoto::AddPhoto(const QString& FileName) {
  // Counts a photo just when selection_ took it as new. Choosing a whole folder of 5 in which 2
  // are already chosen raises the count by 3.
  if (selection_.Add(FileName)) ++SelectImageCount;
  selected_count_->setText(QString::number(SelectImageCount));
  HighlightCount();
  UpdateFolderLine();
  return SelectImageCount;
}

// The count falls just when the photo was really among the chosen ones, so removing an unchosen
// one leaves it alone. The folder line is not rewritten here; callers do that, or EndHighlight()
// does when the timer started here runs out.
std::int32_t frmSelectPhoto::DeletePhoto(const QString& FileName) {
  if (selection_.Remove(FileName)) --SelectImageCount;
  selected_count_->setText(QString::number(SelectImageCount));
  HighlightCount();
  return SelectImageCount;
}

void frmSelectPhoto::SelectionChanged(const QList<int>& selected, const QList<int>& deselected) {
  if (quiet_selection_) return;
  for (const int row : selected) AddPhoto(model_->FileName(row));
  for (const int row : deselected) DeletePhoto(model_->FileName(row));
}

// The view's signal is muted and the rows are walked instead, so each photo passes through
// AddPhoto() once, whether its row was marked before or not.
void frmSelectPhoto::SelectAllPhotos() {
  quiet_selection_ = true;
  list_->selectAll();
  quiet_selection_ = false;
  for (int i = 0; i < model_->Count(); ++i) AddPhoto(model_->FileName(i));
  UpdateFolderLine();
}

// Takes out the photos of the current list and no others. With 2 chosen here and 3 in another
// folder, the count goes from 5 to 3.
void frmSelectPhoto::SelectNoPhotos() {
  quiet_selection_ = true;
  list_->ClearSelection();
  quiet_selection_ = false;
  for (int i = 0; i < model_->Count(); ++i) DeletePhoto(model_->FileName(i));
  UpdateFolderLine();
}

// Counts the marks in the current list, which can be fewer than SelectImageCount when photos from
// other folders are chosen.
int frmSelectPhoto::SelectedInList() const {
  return list_->selectionModel() ? int(list_->selectionModel()->selectedIndexes().size()) : 0;
}

void frmSelectPhoto::UpdateFolderLine() {
  folder_line_->setText(folder_tag_ + Text(Texts::kFolderSelected, QStringLiteral("，已選擇 ")) +
                        QString::number(SelectedInList()) + Text(Texts::kPhotoUnit, QStringLiteral(" 張")));
}

// Starting a running timer restarts it, so a quick series of changes keeps the number large until
// 500 ms after the last one.
void frmSelectPhoto::HighlightCount() {
  QFont font = selected_count_->font();
  font.setPixelSize(kCountHighlightPx);
  selected_count_->setFont(font);
  highlight_timer_->start();
}

void frmSelectPhoto::EndHighlight() {
  QFont font = selected_count_->font();
  font.setPixelSize(kCountPx);
  selected_count_->setFont(font);
  UpdateFolderLine();
}

// The modifiers must be exactly Ctrl, so Ctrl+Shift+A is left to others. True tells the caller
// that the key is used up.
bool frmSelectPhoto::HandleSelectAllKey(QKeyEvent* event) {
  if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
    SelectAllPhotos();
    return true;
  }
  return false;
}

// ---- sorting ----

void frmSelectPhoto::Combo1_Click() {
  // Choosing an order also drops the marks in the current list, and with them those photos from
  // selection_.
  SelectNoPhotos();
  colour_sort_->Drop();  // the order chosen last is the one that holds
  switch (combo_->currentIndex()) {
    case kSortByName:
      model_->SortByCaption(kNameLine, true);
      break;
    case kSortByDate:
      // The sort compares the date lines, so entries still without one get it first. Photos that
      // have not loaded are read from disk in this loop, which can take time in a large folder.
      for (int i = 0; i < model_->Count(); ++i) {
        const QString file = model_->FileName(i);
        if (dated_.contains(SelectionList::KeyOf(file))) continue;
        if (!HasPhotoExtension(file)) return;
        WriteDateKey(i);
      }
      model_->SortByCaption(kDateLine, true);
      break;
    case kSortByHue:
    case kSortBySimilarity:
      // On the thumbnails the list loads, once they are all there; the window waits for none.
      colour_sort_->Ask([this, order = combo_->currentIndex()] { SortByColour(order); });
      // Leaves without a refresh, because SortByColour() refreshes the list itself once it has
      // run.
      return;
    default:
      break;
  }
  list_->Refresh();
}

// Runs when the thumbnails are there. The comparison works on the model through the sort list; the
// entries are then put in order by the text of line kKeyLine, as the other sorts do with their own
// lines.
void frmSelectPhoto::SortByColour(int order) {
  ThumbnailSortList list(*model_, list_);
  if (order == kSortByHue)
    ModuleComparePhoto::SortPhotosByHue(list, kDateLine);
  else
    ModuleComparePhoto::SortPhotosBySimilarity(list, kDateLine);
  model_->SortByCaption(kKeyLine, true);
  list_->Refresh();
}

// ---- thumbnail size ----

void frmSelectPhoto::SetRange() {
  // The range follows the width of the list, so a value may fall outside it after a resize: 8 in a
  // new range of 2 to 5 becomes 5.
  const SliderRange range = ThumbnailSliderRange(list_->viewport()->width(), kListSpacing);
  slider_->SetMax_Min(range.max, range.min);
  slider_->SetValue(std::clamp(slider_->Value(), range.min, range.max));
  // Called directly because the slider's value may be unchanged while the width, and with it the
  // thumbnail's side, is not.
  ThumbnailSizeChanged();
}

void frmSelectPhoto::ThumbnailSizeChanged() {
  const SliderRange range{slider_->Min(), slider_->Max()};
  const int columns = ColumnsForValue(range, slider_->Value());
  // The list's own padding lies inside the cell.
  const int side = std::max(
      kMinimumThumbnail, ThumbnailSide(list_->viewport()->width(), kListSpacing, columns) - 2 * kCellPadding);
  const QSize cell(side, side);
  // Many resizes end with the same side; leaving here spares the list a new layout and the photos
  // another load.
  if (cell == model_->ThumbnailSize()) return;
  list_->SetThumbnailSize(cell);
  // The cut depends on the cell's size, so thumbnails that load again have to be measured anew by
  // PictureLoaded().
  trimmed_.clear();
  // A thumbnail smaller than its new cell is read again when its photo has more to show.
  for (int i = 0; i < model_->Count(); ++i) {
    const ThumbnailEntry* entry = model_->Entry(i);
    // An entry without a picture has nothing to compare with the new cell.
    if (!entry || entry->picture.isNull()) continue;
    if (ThumbnailNeedsReload(entry->picture.deviceIndependentSize().toSize(), cell, entry->source_size))
      model_->LoadFile(i, entry->file_name);
  }
  list_->Refresh();
}

// ---- reordering ----

void frmSelectPhoto::ListPressed(Qt::MouseButton button, QPoint point) {
  const int index = list_->IndexAt(point);
  if (button != Qt::LeftButton || index < 0) return;
  // A press just notes where it began; ListMoved() decides whether it becomes a drag, so a plain
  // click still marks the photo.
  drag_armed_ = true;
  drag_index_ = index;
  drag_start_ = point;
}

void frmSelectPhoto::ListMoved(Qt::MouseButtons buttons, QPoint point) {
  if (!drag_armed_ || !(buttons & Qt::LeftButton)) return;
  const QPoint moved = point - drag_start_;
  if (!PressBecomesDrag(moved.x(), moved.y())) return;
  // Disarmed before the drag starts, so that further moves of the same press do not start a second
  // one.
  drag_armed_ = false;
  const QImage icon = model_->Picture(drag_index_);
  list_->StartEntryDrag(
      drag_index_, icon.isNull() ? QPixmap() : QPixmap::fromImage(icon.scaled(64, 64, Qt::KeepAspectRatio)));
  list_->SetInsertionMarker(ThumbnailListModel::kNone);
}

void frmSelectPhoto::ListReleased() {
  drag_armed_ = false;
  list_->SetInsertionMarker(ThumbnailListModel::kNone);
}

// Handles entering, moving and dropping alike, since Qt derives the events for the first two from
// QDropEvent. Drags that do not come from this list give false, which leaves the event to the
// view.
bool frmSelectPhoto::DragEvent(QEvent* event) {
  auto* drag = static_cast<QDropEvent*>(event);
  const std::optional<ThumbnailDrag> item = ReadThumbnailDrag(drag->mimeData());
  if (!item || item->source != QLatin1String(kListName)) return false;
  const int target = list_->IndexAt(drag->position().toPoint());
  const bool moves = DropMovesEntry(item->index, target, model_->Count());
  if (event->type() == QEvent::Drop) {
    list_->SetInsertionMarker(ThumbnailListModel::kNone);
    if (moves) model_->Move(item->index, target);
    // Accepted even when the drop moves nothing, so that it counts as dealt with and does not go
    // on to the view.
    drag->acceptProposedAction();
    return true;
  }
  // Dropping on itself or on the one after it changes nothing: the marker stays where it was.
  if (moves) list_->SetInsertionMarker(target);
  drag->acceptProposedAction();
  return true;
}

// ---- buttons ----

void frmSelectPhoto::Command1_Click() { Next(); }

void frmSelectPhoto::HideForWizard() {
  // A wizard step hides the chooser for a while: its loads stop, and load again when it is shown.
  model_->StopLoads();
  hide();
}

// Starts the loads that HideForWizard() stopped. It runs whenever the window is shown, so the
// wizard has nothing to call when it returns here.
void frmSelectPhoto::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  model_->ResumeLoads();
}

void frmSelectPhoto::Next() {
  // Stored before the settings step opens, so the chosen photos are already in the shared state
  // when it runs.
  state_.NewWorkPhotoList = selection_.Paths();
  HideForWizard();
  steps_.ShowWorkSettings();
  // Asked after ShowWorkSettings(), so the notice is decided on the work as that step leaves it.
  const ChooserWork work = steps_.CurrentWork();
  if (ProductNoticeApplies(work.pro_type, work.pro_id)) {
    steps_.ShowInformation(LanguageText(state_, Texts::kNoticeStart) + work.product_name +
                               LanguageText(state_, Texts::kNoticeMiddle) + QLatin1Char('\n') +
                               LanguageText(state_, Texts::kNoticeBleed),
                           LanguageText(state_, Texts::kTipTitle));
  }
}

// The chooser is hidden and not deleted, so its list and chosen photos are still there if the
// wizard shows it again.
void frmSelectPhoto::Previous() {
  HideForWizard();
  if (services_.CurrentProductType() == QLatin1String(kPhotoPrintType)) {
    steps_.ShowProductCategoryPage();
  } else {
    steps_.RestoreMainCaption();
    steps_.ShowThemePage();
  }
}

void frmSelectPhoto::Home() {
  steps_.RestoreMainCaption();
  HideForWizard();
  services_.ShowProductHome();
}

void frmSelectPhoto::Ok() {
  // Path list and mode are copied first, so the task below works with fixed values whatever the
  // clean-up does to the window.
  const QStringList paths = selection_.Paths();
  const std::int32_t mode = ShowType;
  // The list's loads stop before the task that copies the chosen photos runs, not after it.
  quiet_selection_ = true;
  colour_sort_->Drop();
  model_->Clear();
  hide();
  services_.ShowModalForm(mode != kImport, nullptr, false);
  steps_.RunPhotoTask(QString::fromLatin1(mode == kImport ? kTaskCopyPicture : kTaskCopyPrintPicture), paths);
  // Deferred, because this runs inside a click or key handler of the window itself; deleting at
  // once would destroy objects that are still in use.
  deleteLater();
}

// Takes the same clean-up steps as Ok() but starts no task; an import returns to the work, and
// other modes show the photo print list.
void frmSelectPhoto::Cancel() {
  quiet_selection_ = true;
  colour_sort_->Drop();
  model_->Clear();
  hide();
  if (ShowType == kImport) {
    services_.ShowModalForm(false, nullptr, false);
  } else {
    services_.ShowPhotoPrintList();
  }
  deleteLater();
}

// ---- events and layout ----

void frmSelectPhoto::keyPressEvent(QKeyEvent* event) {
  if (HandleSelectAllKey(event)) return;
  const bool wizard = ShowType == kNewWork;
  // The wizard has no Cancel button, so Escape does nothing special there and goes on to the base
  // class.
  if (event->key() == Qt::Key_Escape && !wizard && cancel_->isVisible()) {
    Cancel();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      event->modifiers() == Qt::NoModifier) {
    if (wizard) {
      Next();
    } else {
      Ok();
    }
    return;
  }
  QWidget::keyPressEvent(event);
}

bool frmSelectPhoto::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      // The window sees keys before its controls: Ctrl+A chooses every photo wherever the focus is.
      auto* key = static_cast<QKeyEvent*>(event);
      if (HandleSelectAllKey(key)) return true;
      break;
    }
    // Qt asks with this event before it tries shortcuts. Accepting it makes Ctrl+A arrive as an
    // ordinary key press, handled by the case above, instead of setting off a shortcut.
    case QEvent::ShortcutOverride: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
        key->accept();
        return true;
      }
      break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      // The filter also sits on the tree and the combo box; drags over those are not for the photo
      // list.
      if (watched == list_->viewport() && DragEvent(event)) return true;
      break;
    case QEvent::DragLeave:
      if (watched == list_->viewport()) list_->SetInsertionMarker(ThumbnailListModel::kNone);
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void frmSelectPhoto::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

void frmSelectPhoto::LayOut() {
  const int w = width();
  const int h = height();
  // Hidden buttons are sized too, as the positions below are computed for both sets. resize()
  // keeps to the minimum size set in the constructor, so short texts still give a button of
  // kButtonMinWidth.
  for (QPushButton* button : {next_, ok_, previous_, home_, cancel_}) button->resize(button->sizeHint());
  const int button_top = h - kMargin - next_->height();
  cancel_->move(w - kMargin - cancel_->width(), button_top);
  ok_->move(cancel_->x() - kGap - ok_->width(), button_top);
  // Takes the same right-hand corner as cancel_; ShowFormType() shows one of the two sets, so they
  // do not overlap on screen.
  next_->move(w - kMargin - next_->width(), button_top);
  home_->move(kMargin, button_top);
  previous_->move(home_->x() + home_->width() + kGap, button_top);
  // With a height of 600 and buttons 32 high, button_top is 600 - 12 - 32 = 556 and the container
  // is 556 - 24 = 532 high, ending at 544, one margin above the buttons.
  container_->setGeometry(kMargin, kMargin, w - 2 * kMargin, button_top - 2 * kMargin);
  const int cw = container_->width();
  const int ch = container_->height();
  title_row_->setGeometry(0, 0, cw, kTitleHeight);
  const int body_top = kTitleHeight + kMargin;
  // A very low window would give a negative height, hence the 0. In a container 532 high, the body
  // starts at 64 and the splitter gets 532 - 64 - 24 - 8 = 436, which leaves room for the formats
  // line and its gap.
  splitter_->setGeometry(0, body_top, cw, std::max(0, ch - body_top - kFormatsHeight - kGap));
  formats_->setGeometry(kMargin, splitter_->geometry().bottom() + kGap, cw - 2 * kMargin, kFormatsHeight);
}
