/*
 * Shows the work's pages as panels with a photo list on each side, beside a list of the tray's
 * photos, and lets the user arrange photos by dragging, double-clicking and the delete keys. The
 * arrangement lives in lists_.storyboard; a change goes there first, then ShowSide redraws the
 * side from it and CountUsedPhoto renews the marks of used photos. Panels are numbered k from 1
 * and page entries from 0, so k - 1 is the entry throughout. Adding or removing a page changes the
 * work, then the plan, and then BuildPanels makes all panels anew.
 */
#include "ui/arrange/storyboard_window.h"

#include "engine/core/language_texts.h"
#include "ui/arrange/arrange_services.h"
#include "ui/arrange/storyboard_plan.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/document/document_services.h"
#include "engine/document/page_file.h"
#include "engine/document/product_document.h"
#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/mouse_wheel.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/window_services.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace {

constexpr int kMargin = 12;
constexpr int kGap = 8;
constexpr int kTitleHeight = 56;
constexpr int kPhotoPanelWidth = 268;
constexpr int kPhotoWidth = 96;
constexpr int kPhotoHeight = 72;
constexpr int kCaptionHeight = 24;
constexpr int kSideListHeight = 150;
// 24 + 150 + 3 * 8 = 198: a gap above the caption, one between caption and lists, and one below
// the lists.
constexpr int kPanelHeight = kCaptionHeight + kSideListHeight + 3 * kGap;
constexpr int kPagePictureWidth = 168;
constexpr int kWidestPanel = 620;  // wider than this, the spreads stand two to a row
constexpr int kButtonWidth = 104;

// These object names also tell where a drag came from: HandleDrop compares them with the source
// named in the drag, so a renamed list would no longer be recognised.
const QString kPhotoListName = QStringLiteral("PictureList");
const QString kLeftListName = QStringLiteral("PageImagesLeft");
const QString kRightListName = QStringLiteral("PageImagesRight");

// The entry's picture in the page strip: the one it holds, or the one stored in its page file.
QImage StripPagePicture(const ThumbList& strip, int entry) {
  const ThumbItem& item = strip.Item(entry);
  // The page file is read only when the strip holds no picture. A block that cannot be read gives
  // a null image, and BuildPanels then leaves the page picture out.
  if (!item.picture.isNull() || item.page_file.isEmpty()) return item.picture;
  const Result<QByteArray> stored = ReadPageBlock(item.page_file, item.page_sign, PageBlock::Thumb);
  return stored ? QImage::fromData(*stored) : QImage();
}

// The built-in text stands in where the language has none for this number, so that a button or
// label is not left blank.
QString Text(const AppState& state, int number, const char16_t* fallback) {
  const QString text = LanguageText(state, number);
  return text.isEmpty() ? QString::fromUtf16(fallback) : text;
}

}  // namespace

frmStoryBoard::frmStoryBoard(AppState& state, EditorLists& lists, DocumentWindows& windows,
                             WindowServices& services, ArrangeServices& tasks, QWidget* parent)
    : QWidget(parent),
      state_(state),
      lists_(lists),
      windows_(windows),
      services_(services),
      tasks_(tasks),
      title_bar_(new QWidget(this)),
      title_(new QLabel(title_bar_)),
      hint_(new QLabel(title_bar_)),
      page_area_(new QWidget(this)),
      page_content_(new QWidget(page_area_)),
      scroll_(new QScrollBar(Qt::Vertical, this)),
      photo_panel_(new QWidget(this)),
      photo_heading_(new QLabel(photo_panel_)),
      photo_model_(new ThumbnailListModel(state.DecodeMemory, this)),
      photos_(new ThumbnailListView(photo_panel_)),
      add_(new QPushButton(this)),
      remove_(new QPushButton(this)),
      fill_(new QPushButton(this)),
      return_(new QPushButton(this)) {
  setObjectName(QStringLiteral("frmStoryBoard"));
  title_bar_->setObjectName(QStringLiteral("PictureTitle"));
  title_->setObjectName(QStringLiteral("LabelTitle"));
  hint_->setObjectName(QStringLiteral("LabelHint"));
  page_area_->setObjectName(QStringLiteral("PicturePages"));
  page_content_->setObjectName(QStringLiteral("PicturePage"));
  scroll_->setObjectName(QStringLiteral("VScrollPanel"));
  photo_panel_->setObjectName(QStringLiteral("PicturePhotos"));
  photos_->setObjectName(kPhotoListName);
  add_->setObjectName(QStringLiteral("CommandAdd"));
  remove_->setObjectName(QStringLiteral("CommandRemove"));
  fill_->setObjectName(QStringLiteral("Command4"));
  return_->setObjectName(QStringLiteral("Command1"));
  for (QWidget* widget : {static_cast<QWidget*>(this), title_bar_, page_area_, page_content_, photo_panel_})
    widget->setAttribute(Qt::WA_StyledBackground);
  SetSkinPart(this, QStringLiteral("clientform"));
  SetSkinPart(title_bar_, QStringLiteral("toolbar"));
  SetSkinPart(title_, QStringLiteral("heading"));
  SetSkinPart(hint_, QStringLiteral("muted"));
  SetSkinPart(page_area_, QStringLiteral("clientarea"));
  SetSkinPart(page_content_, QStringLiteral("clientarea"));
  SetSkinPart(photo_panel_, QStringLiteral("panel"));
  SetSkinPart(photo_heading_, QStringLiteral("heading"));
  SetSkinPart(fill_, QStringLiteral("buttonhighlight"));

  title_->setText(Text(state_, Texts::kToolStoryboard, u"頁面編排"));
  hint_->setText(Text(state_, Texts::kStoryboardHint, u"把照片拖曳到各頁，安排好後按「自動填充」放進作品。"));
  photo_heading_->setText(Text(state_, Texts::kStoryboardPhotos, u"作品照片"));
  add_->setText(Text(state_, Texts::kStoryboardAddPage, u"新增頁面"));
  remove_->setText(Text(state_, Texts::kStoryboardRemovePage, u"刪除頁面"));
  fill_->setText(Text(state_, Texts::kToolAutoFill, u"自動填充"));
  return_->setText(Text(state_, Texts::kPreviewBackToEditor, u"返回編輯"));
  for (QPushButton* button : {add_, remove_, fill_, return_}) {
    button->setAutoDefault(false);
    button->setMinimumSize(kButtonWidth, kToolbarButtonPx);
  }

  photo_model_->SetThumbnailSize(QSize(kPhotoWidth, kPhotoHeight));
  photos_->SetListModel(photo_model_);
  photos_->SetThumbnailSize(QSize(kPhotoWidth, kPhotoHeight));
  // The photo list takes drops too: a photo dragged back from a page side is taken off that side.
  // Drag events arrive at the viewport, which is why the filter sits there and not on the list
  // alone.
  photos_->viewport()->setAcceptDrops(true);
  photos_->viewport()->installEventFilter(this);
  page_area_->installEventFilter(this);
  // The page panel takes the focus when it is clicked or the pointer moves over it, and with the
  // focus the wheel (HookWheel).
  page_area_->setFocusPolicy(Qt::ClickFocus);
  // Without tracking, move events come only while a button is held, and the wheel would not be
  // hooked by the pointer passing over the pages.
  page_area_->setMouseTracking(true);

  // The content slides under the fixed page area: a value of 206 puts its top at -206.
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) { page_content_->move(0, -value); });
  // A press only notes its point and list. The drag starts in the move handler, once the pointer
  // is far enough from that point, so a plain click or double click does not turn into a drag.
  connect(photos_, &ThumbnailListView::MousePressed, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint point) {
            if (button == Qt::LeftButton) {
              press_point_ = point;
              press_list_ = photos_;
            }
          });
  // The drag is started with the point of the press and not the present one, so that the photo
  // that was pressed is dragged even if the pointer has reached its neighbour. Comparing
  // press_list_ leaves out a press that began in another list.
  connect(photos_, &ThumbnailListView::MouseMoved, this,
          [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint point) {
            if ((buttons & Qt::LeftButton) && press_list_ == photos_ &&
                (point - press_point_).manhattanLength() >= QApplication::startDragDistance())
              StartDragFrom(photos_, press_point_);
          });
  // The side -1 lets PutPhoto pick one on the chosen spread. With no spread chosen, chosen_ is out
  // of range and nothing is placed.
  connect(photos_, &ThumbnailListView::EntryDoubleClicked, this,
          [this](int index) { PutPhoto(index, chosen_, -1); });
  connect(add_, &QPushButton::clicked, this, &frmStoryBoard::AddPage);
  connect(remove_, &QPushButton::clicked, this, &frmStoryBoard::RemovePage);
  connect(fill_, &QPushButton::clicked, this, &frmStoryBoard::Fill);
  connect(return_, &QPushButton::clicked, this, &frmStoryBoard::Return);

  // The photos come first, because BuildPanels ends by marking the used ones and needs master_
  // filled for that.
  LoadPhotos();
  BuildPanels();
  // Entry 3 chooses panel 4, and an index of -1 (no page) panel 1. The count is tested first
  // because std::clamp needs its lower bound not above its upper one.
  if (PageCount() > 0) ChooseSpread(std::clamp(state_.CurrentPageIndex + 1, 1, PageCount()));
}

frmStoryBoard::~frmStoryBoard() = default;

bool frmStoryBoard::HasTitlePage() const { return state_.CurrentWork && state_.CurrentWork->HasTitlePage(); }

// Like the three getters below, gives null for a k outside 1 to PageCount(). The pointers last
// only until the next BuildPanels, which deletes the widgets.
QWidget* frmStoryBoard::Page(int k) const {
  return k >= 1 && k <= PageCount() ? pages_[std::size_t(k)].panel : nullptr;
}
QLabel* frmStoryBoard::PageCaption(int k) const {
  return k >= 1 && k <= PageCount() ? pages_[std::size_t(k)].caption : nullptr;
}
ThumbnailListView* frmStoryBoard::PageImagesLeft(int k) const {
  return k >= 1 && k <= PageCount() ? pages_[std::size_t(k)].sides[kLeftSide] : nullptr;
}
ThumbnailListView* frmStoryBoard::PageImagesRight(int k) const {
  return k >= 1 && k <= PageCount() ? pages_[std::size_t(k)].sides[kRightSide] : nullptr;
}

// Fills master_ and photo_model_ in step, so that one index means the same photo in both; PutPhoto
// and CountUsedPhoto rely on this.
void frmStoryBoard::LoadPhotos() {
  photo_model_->Clear();
  master_.clear();
  const ThumbList& all = lists_.tray.all;
  for (int i = 0; i < all.Count(); ++i) {
    const ThumbItem& item = all.Item(i);
    QSize size = item.picture_size;
    // The file is read only when the tray does not know the size. If that fails the photo is
    // listed all the same, with the empty size it had.
    if (size.isEmpty()) {
      const Result<PictureInfo> info = ReadPictureFileInfo(ResolvePath(item.file_name));
      if (info) size = QSize(info->width, info->height);
    }
    master_.push_back({item.file_name, size.width(), size.height()});
    const int at = photo_model_->Append();
    photo_model_->LoadFile(at, item.file_name);
    QString name = all.CaptionText(i, kNameCaption);
    if (name.isEmpty()) name = QFileInfo(ToSlashPath(item.file_name)).fileName();
    photo_model_->SetCaptionText(at, kNameCaption, name);
  }
}

// Makes every panel anew from the work, the page strip and the plan. The old panels are deleted at
// once, so this must not be called from a handler of a list inside one of them; the add and remove
// buttons lie outside.
void frmStoryBoard::BuildPanels() {
  for (SpreadPanel& spread : pages_) delete spread.panel;
  pages_.clear();
  Storyboard& board = lists_.storyboard;
  const int entries = state_.CurrentWork ? state_.CurrentWork->PagesCount() : 0;
  // Gives each page entry its spread before any side is shown. It adds and drops only at the end,
  // so a page put in or removed further forward must already have been carried over by
  // InsertSpread or EraseSpread.
  FitStoryboard(board, entries);
  // Slot 0 stays empty so that k itself is the index. The vector gets its full size here, because
  // the references to its elements taken below would not survive a later growth.
  pages_.resize(std::size_t(entries) + 1);
  for (int k = 1; k <= entries; ++k) {
    SpreadPanel& spread = pages_[std::size_t(k)];
    spread.panel = new QWidget(page_content_);
    spread.panel->setObjectName(QStringLiteral("Page%1").arg(k));
    spread.panel->setAttribute(Qt::WA_StyledBackground);
    SetSkinPart(spread.panel, QStringLiteral("panel"));
    spread.panel->installEventFilter(this);
    spread.caption = new QLabel(spread.panel);
    spread.caption->setObjectName(QStringLiteral("LabelPage%1").arg(k));
    QString caption = lists_.page_strip.CaptionText(k - 1, kNameCaption);
    // Without a caption in the strip the entry's number is shown, so the first panel reads 0.
    if (caption.isEmpty()) caption = QString::number(k - 1);
    spread.caption->setText(caption);
    SetSkinPart(spread.caption, QStringLiteral("name"));
    const QImage page = StripPagePicture(lists_.page_strip, k - 1);
    if (!page.isNull()) {
      spread.page_picture = new QLabel(spread.panel);
      spread.page_picture->setObjectName(QStringLiteral("PicturePage%1").arg(k));
      spread.page_picture->setAlignment(Qt::AlignCenter);
      SetSkinPart(spread.page_picture, QStringLiteral("pagethumb"));
      // Scaled to device pixels and then marked with the ratio: at a ratio of 2 the picture is
      // fitted into 336 x 300 pixels and shown within 168 x 150, which keeps it sharp.
      const qreal ratio = devicePixelRatioF();
      QPixmap shown = QPixmap::fromImage(page.scaled(QSize(kPagePictureWidth, kSideListHeight) * ratio,
                                                     Qt::KeepAspectRatio, Qt::SmoothTransformation));
      shown.setDevicePixelRatio(ratio);
      spread.page_picture->setPixmap(shown);
    }
    for (int side : {kLeftSide, kRightSide}) {
      // Owned by the panel like the list, so that both go when the panel is deleted.
      auto* model = new ThumbnailListModel(state_.DecodeMemory, spread.panel);
      model->SetThumbnailSize(QSize(kSidePhotoWidth, kSidePhotoHeight));
      auto* list = new ThumbnailListView(spread.panel);
      // The number makes the name unique, for example PageImagesLeft3, and HandleDrop finds the
      // source side of a drag by it.
      list->setObjectName((side == kLeftSide ? kLeftListName : kRightListName) + QString::number(k));
      list->SetListModel(model);
      list->SetThumbnailSize(QSize(kSidePhotoWidth, kSidePhotoHeight));
      list->viewport()->setAcceptDrops(true);
      list->viewport()->installEventFilter(this);
      // Filtered besides its viewport: key presses come to the list itself, drag events to the
      // viewport.
      list->installEventFilter(this);
      spread.sides[side] = list;
      spread.models[side] = model;
      connect(list, &ThumbnailListView::MousePressed, this,
              [this, list, k](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint point) {
                ChooseSpread(k);
                if (button == Qt::LeftButton) {
                  press_point_ = point;
                  press_list_ = list;
                }
              });
      connect(list, &ThumbnailListView::MouseMoved, this,
              [this, list](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint point) {
                if ((buttons & Qt::LeftButton) && press_list_ == list &&
                    (point - press_point_).manhattanLength() >= QApplication::startDragDistance())
                  StartDragFrom(list, press_point_);
              });
      connect(list, &ThumbnailListView::EntryDoubleClicked, this,
              [this, k, side](int index) { TakeOffPhoto(k, side, index); });
      // Only the left side of a title spread is refused, so one title_note per spread is enough.
      // That side gets no empty note, and its pointer stays null, which ShowSide and LayOutPanels
      // test for.
      if (!SideTakesPhotos(HasTitlePage(), k - 1, side)) {
        list->setEnabled(false);
        spread.title_note =
            new QLabel(Text(state_, Texts::kStoryboardTitleSide, u"扉頁（不可放照片）"), spread.panel);
        spread.title_note->setObjectName(QStringLiteral("LabelTitleSide%1").arg(k));
        spread.title_note->setAlignment(Qt::AlignCenter);
        SetSkinPart(spread.title_note, QStringLiteral("muted"));
      } else {
        // An empty side says what it is for; the note lets the pointer and drops through to the list.
        auto* note = new QLabel(Text(state_, Texts::kEmptyPhotoHint, u"拖曳照片到這裡"), spread.panel);
        note->setAlignment(Qt::AlignCenter);
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        SetSkinPart(note, QStringLiteral("muted"));
        spread.empty_notes[side] = note;
      }
      // Comes after the list, model and notes are stored in the spread, since ShowSide takes them
      // from there.
      ShowSide(k, side);
    }
    // A child added to a parent that is already visible stays hidden until it is shown.
    spread.panel->show();
  }
  // After a removal the old number can lie past the end: 10 chosen with 9 pages left becomes 9.
  // The new panels do not carry the chosen mark yet, so the choice is made again even when the
  // number stays.
  if (chosen_ > PageCount()) chosen_ = PageCount();
  if (chosen_ > 0) ChooseSpread(chosen_);
  CountUsedPhoto();
  LayOut();
}

// Redraws one side from the plan and is to be called after each change to that side. Entries are
// appended in the plan's order, so an index in the list is also the place in the plan, which
// taking off and moving rely on. side indexes the arrays unchecked and must be kLeftSide or
// kRightSide.
void frmStoryBoard::ShowSide(int k, int side) {
  if (k < 1 || k > PageCount()) return;
  SpreadPanel& spread = pages_[std::size_t(k)];
  ThumbnailListModel* model = spread.models[side];
  model->Clear();
  const std::vector<StoryboardPhoto>* photos = SidePhotos(lists_.storyboard, k - 1, side);
  if (photos) {
    for (const StoryboardPhoto& photo : *photos) model->LoadFile(model->Append(), photo.path);
  }
  // The list's Tag: its used-photo list, rebuilt whenever the list changes.
  spread.sides[side]->setProperty("Tag", photos ? SideTag(*photos) : QString());
  if (spread.empty_notes[side]) spread.empty_notes[side]->setVisible(model->Count() == 0);
}

// Looks at the whole plan and not just at the changed side: a photo placed twice keeps its mark
// until the last of its places is cleared. Paths that differ only in case count as one photo.
void frmStoryBoard::CountUsedPhoto() {
  const QSet<QString> placed = PlacedPhotoKeys(lists_.storyboard);
  for (int i = 0; i < int(master_.size()); ++i)
    photo_model_->SetMarked(i, placed.contains(PhotoKey(master_[std::size_t(i)].path)));
}

void frmStoryBoard::ChooseSpread(int k) {
  if (k < 1 || k > PageCount()) return;
  chosen_ = k;
  for (int i = 1; i <= PageCount(); ++i) {
    QWidget* panel = pages_[std::size_t(i)].panel;
    panel->setProperty("chosen", i == k);
    // A changed property does not restyle a widget by itself; taking the style off and putting it
    // on again makes the new value of "chosen" show.
    panel->style()->unpolish(panel);
    panel->style()->polish(panel);
  }
}

// Puts a photo of the photo list on spread k. A negative side leaves the choice to
// SideForNewPhoto, and a negative place means the end. The photo stays in the photo list and can
// be placed again elsewhere.
bool frmStoryBoard::PutPhoto(int photo, int k, int side, int at) {
  if (photo < 0 || photo >= int(master_.size()) || k < 1 || k > PageCount()) return false;
  const int entry = k - 1;
  if (side < 0) side = SideForNewPhoto(lists_.storyboard, HasTitlePage(), entry);
  if (side < 0 || !SideTakesPhotos(HasTitlePage(), entry, side)) return false;
  const std::vector<StoryboardPhoto>* photos = SidePhotos(lists_.storyboard, entry, side);
  // The end is passed as the size, because PlacePhoto would clamp -1 to 0 and put the photo in
  // front.
  if (!PlacePhoto(lists_.storyboard, entry, side, at < 0 ? int(photos->size()) : at,
                  master_[std::size_t(photo)]))
    return false;
  ShowSide(k, side);
  CountUsedPhoto();
  return true;
}

// The screen is touched only after the plan has given the photo up, so a place that does not exist
// changes nothing.
bool frmStoryBoard::TakeOffPhoto(int k, int side, int at) {
  if (!TakePhoto(lists_.storyboard, k - 1, side, at)) return false;
  ShowSide(k, side);
  CountUsedPhoto();
  return true;
}

// Moves a photo between sides or within one. Source and target are both checked before anything is
// taken off, because a refusal after that would lose the photo.
bool frmStoryBoard::MovePhoto(int from_k, int from_side, int from_at, int to_k, int to_side, int to_at) {
  const std::vector<StoryboardPhoto>* from = SidePhotos(lists_.storyboard, from_k - 1, from_side);
  if (!from || from_at < 0 || from_at >= int(from->size())) return false;
  if (!SideTakesPhotos(HasTitlePage(), to_k - 1, to_side) ||
      !SidePhotos(lists_.storyboard, to_k - 1, to_side))
    return false;
  // A copy, since TakePhoto erases the element that a reference would point to.
  const StoryboardPhoto photo = (*from)[std::size_t(from_at)];
  if (!TakePhoto(lists_.storyboard, from_k - 1, from_side, from_at)) return false;
  // Within one side, the place counted before the photo was taken off moves up by one behind it.
  if (from_k == to_k && from_side == to_side && to_at > from_at) --to_at;
  // Counted after the removal. In A, B, C, moving A onto C turns place 2 into 1 and gives B, A, C;
  // dropping A on empty space (-1) uses the count 2 and gives B, C, A.
  const int count = int(SidePhotos(lists_.storyboard, to_k - 1, to_side)->size());
  SkipFailedStep(PlacePhoto(lists_.storyboard, to_k - 1, to_side, to_at < 0 ? count : to_at, photo),
                 "the side that takes the photo was checked above");
  ShowSide(from_k, from_side);
  ShowSide(to_k, to_side);
  CountUsedPhoto();
  return true;
}

// Accepts a list or its viewport, because keys are seen on the one and drops on the other. k and
// side are left as they were when nothing matches.
bool frmStoryBoard::FindSide(const QObject* list, int& k, int& side) const {
  for (int i = 1; i <= PageCount(); ++i) {
    for (int s : {kLeftSide, kRightSide}) {
      const ThumbnailListView* view = pages_[std::size_t(i)].sides[s];
      if (view == list || view->viewport() == list) {
        k = i;
        side = s;
        return true;
      }
    }
  }
  return false;
}

void frmStoryBoard::StartDragFrom(ThumbnailListView* list, QPoint point) {
  // Cleared first, so that one press starts at most one drag; otherwise further moves with the
  // button held would start more.
  press_list_ = nullptr;
  const int index = list->IndexAt(point);
  // The press was on empty space between or below the photos.
  if (index < 0) return;
  const QImage picture = list->ListModel()->Picture(index);
  QPixmap icon;
  if (!picture.isNull())
    icon = QPixmap::fromImage(picture.scaled(QSize(kSidePhotoWidth, kSidePhotoHeight), Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
  list->StartEntryDrag(index, icon, QPoint(icon.width() / 2, icon.height() / 2));
}

// Serves the enter, move and drop events of a drag. False means that the drag does not carry one
// of our entries and the event takes its usual way; true means that it was dealt with here,
// refusals included.
bool frmStoryBoard::HandleDrop(QObject* target, QEvent* event) {
  // Enter and move events derive from QDropEvent in Qt, so the cast holds for all three kinds that
  // eventFilter sends here.
  auto* drop = static_cast<QDropEvent*>(event);
  const std::optional<ThumbnailDrag> drag = ReadThumbnailDrag(drop->mimeData());
  if (!drag) return false;
  int to_k = 0, to_side = 0;
  const bool onto_side = FindSide(target, to_k, to_side);
  const bool onto_photos = target == photos_->viewport();
  int from_k = 0, from_side = 0;
  bool from_side_list = false;
  // Looks for the side whose list has the name given in the drag. If none has it, the drag came
  // from the photo list or from a list that is not on this window.
  for (int i = 1; i <= PageCount() && !from_side_list; ++i) {
    for (int s : {kLeftSide, kRightSide}) {
      if (pages_[std::size_t(i)].sides[s]->objectName() == drag->source) {
        from_k = i;
        from_side = s;
        from_side_list = true;
      }
    }
  }
  const bool from_photos = drag->source == kPhotoListName;
  // A side that may hold photos takes them from the photo list or from any side. The photo list
  // takes only what comes from a side, so a photo dropped back where it started does nothing.
  const bool takes =
      onto_side ? SideTakesPhotos(HasTitlePage(), to_k - 1, to_side) && (from_photos || from_side_list)
                : onto_photos && from_side_list;
  if (event->type() != QEvent::Drop) {
    if (takes) {
      drop->acceptProposedAction();
    } else {
      drop->ignore();
    }
    return true;
  }
  if (!takes) return true;
  drop->acceptProposedAction();
  if (onto_photos) {
    TakeOffPhoto(from_k, from_side, drag->index);
    return true;
  }
  ThumbnailListView* list = pages_[std::size_t(to_k)].sides[to_side];
  // Over a photo this is its place, and the dropped one goes in there; over empty space it is -1,
  // which PutPhoto and MovePhoto take as the end.
  const int at = list->IndexAt(drop->position().toPoint());
  ChooseSpread(to_k);
  if (from_photos) {
    PutPhoto(drag->index, to_k, to_side, at);
  } else {
    MovePhoto(from_k, from_side, drag->index, to_k, to_side, at);
  }
  return true;
}

bool frmStoryBoard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      if (HandleDrop(watched, event)) return true;
      break;
    case QEvent::MouseMove:
    case QEvent::FocusIn:
      // Several watched widgets send moves and focus changes; only those of the page area take the
      // wheel.
      if (watched == page_area_) HookWheel();
      break;
    case QEvent::Wheel:
      // The pages scroll only through the wheel routing, which has the wheel first while it holds
      // the page panel.
      if (watched == page_area_) return true;
      break;
    case QEvent::MouseButtonPress:
      // Catches presses on a panel's own surface. Presses inside the photo lists choose the spread
      // through their MousePressed signal instead.
      for (int k = 1; k <= PageCount(); ++k) {
        if (watched == pages_[std::size_t(k)].panel) ChooseSpread(k);
      }
      break;
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      int k = 0, side = 0;
      // Both keys take the selected photo off its side. The key counts as used even when nothing
      // is selected, so it goes no further.
      if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) && FindSide(watched, k, side)) {
        const int selected = pages_[std::size_t(k)].sides[side]->SelectedIndex();
        if (selected >= 0) TakeOffPhoto(k, side, selected);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

// Runs at every pointer move over the pages, so the routing is set up only when it does not
// already hold the page area.
void frmStoryBoard::HookWheel() {
  // One spread's height a step; turning back at the top stays at the top.
  if (state_.MouseWheel && state_.MouseWheel->Hooked() != page_area_)
    state_.MouseWheel->HookMouseWheel(page_area_, WheelTarget::Storyboard, [this](WheelStep step) {
      ScrollTo(scroll_->value() + (step == WheelStep::Back ? -1 : 1) * scroll_->singleStep());
    });
}

void frmStoryBoard::ScrollTo(int value) {
  scroll_->setValue(std::clamp(value, scroll_->minimum(), scroll_->maximum()));
}

// Makes the chosen spread's page the current one, because AddPage and RemovePage work on the
// current page. Opening may not succeed, so both read CurrentPageIndex again afterwards instead of
// relying on chosen_.
void frmStoryBoard::OpenChosenEntry() {
  const int entry = chosen_ - 1;
  ThumbList& strip = lists_.page_strip;
  if (entry < 0 || !strip.Has(entry) || entry == state_.CurrentPageIndex) return;
  strip.Select(entry);
  windows_.ShowPage(true);
}

void frmStoryBoard::AddPage() {
  if (!state_.CurrentWork) return;
  ProductDocument& work = *state_.CurrentWork;
  const int entry = chosen_ - 1;
  // A page is added before the chosen one; nothing goes before the cover or the title spread.
  if (entry == 0 || (HasTitlePage() && entry == kTitleSpreadEntry)) {
    QMessageBox::information(this, LanguageText(state_, Texts::kMessageTitle),
                             LanguageText(state_, Texts::kNoPageOnCover));
    return;
  }
  OpenChosenEntry();
  const int before = work.PagesCount();
  const int current = state_.CurrentPageIndex;
  // The place of the new spread in the plan. With 10 pages, a current page of 4 gives 4, while -1
  // or 11 gives 10, the end.
  const int at = current < 0 || current > before ? before : current;
  const Result<void> added = work.AddBlankPage();
  // The page count decides, not the result: a page can have been added although the call reports a
  // failure. The plan and panels then still follow the work, and the message comes as well.
  if (work.PagesCount() > before) {
    // Has to come before BuildPanels, whose FitStoryboard would otherwise add the missing spread
    // at the end and leave the later photos one page too early.
    InsertSpread(lists_.storyboard, at);
    work.ImageUsedCount();
    BuildPanels();
    ChooseSpread(at + 1);
  }
  if (!added)
    QMessageBox::warning(
        this, LanguageText(state_, Texts::kMessageTitle),
        FailureText(state_, Texts::kCouldNotSave, "adding a page in the storyboard", added.error()));
}

void frmStoryBoard::RemovePage() {
  if (!state_.CurrentWork || chosen_ < 1) return;
  ProductDocument& work = *state_.CurrentWork;
  const int entry = chosen_ - 1;
  // Asked before the page is opened, so a refusal leaves the editor on the page it was on.
  if (const int refusal = RemovePageRefusal(entry, work.PagesCount(), work.Minpage); refusal != 0) {
    QMessageBox::information(this, LanguageText(state_, Texts::kMessageTitle), LanguageText(state_, refusal));
    return;
  }
  OpenChosenEntry();
  if (state_.CurrentPageIndex != entry) return;  // the page could not be opened
  const int before = work.PagesCount();
  work.RemovePage(state_.CurrentPageIndex);
  // The plan loses its spread only if the work really lost a page.
  if (work.PagesCount() < before) {
    // Taken out before BuildPanels fits the plan, which would otherwise drop the last spread and
    // keep the photos of the removed page.
    EraseSpread(lists_.storyboard, entry);
    work.MarkUsedImage();
    work.ImageUsedCount();
    BuildPanels();
    ChooseSpread(std::min(chosen_, PageCount()));
  }
}

// RunWorkTask comes back only when the task is over, so the window stays in place until then and
// closes afterwards.
void frmStoryBoard::Fill() {
  tasks_.RunWorkTask(QString::fromLatin1(kFillTask));
  Return();
}

void frmStoryBoard::Return() {
  hide();
  services_.ShowModalForm(false, nullptr, false);
  // Deferred, because this runs inside the click signal of one of the window's own buttons.
  deleteLater();
}

void frmStoryBoard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// Places the title bar at the top, the buttons at the bottom and the photo panel at the right; the
// scroll bar and the page area share what is left. The order matters, as each step reads the
// position of the one before. Heights and widths are held at 0 or more for a window too small for
// it all.
void frmStoryBoard::LayOut() {
  const int w = width();
  const int h = height();
  title_bar_->setGeometry(0, 0, w, kTitleHeight);
  // Sized to its text first, since the hint starts where the title ends.
  title_->adjustSize();
  title_->move(kMargin + 4, (kTitleHeight - title_->height()) / 2);
  hint_->setGeometry(title_->geometry().right() + 2 * kMargin, 0,
                     std::max(0, w - title_->geometry().right() - 3 * kMargin), kTitleHeight);

  for (QPushButton* button : {add_, remove_, fill_, return_})
    button->resize(button->sizeHint().expandedTo(button->minimumSize()));
  const int buttons_top = h - kMargin - return_->height();
  return_->move(w - kMargin - return_->width(), buttons_top);
  fill_->move(return_->x() - kGap - fill_->width(), buttons_top);
  add_->move(kMargin, buttons_top);
  // right() is the last pixel inside a Qt rectangle, so 1 is added to make the gap its full width.
  remove_->move(add_->geometry().right() + 1 + kGap, buttons_top);

  const int body_top = kTitleHeight + kMargin;
  const int body_height = std::max(0, buttons_top - kMargin - body_top);
  photo_panel_->setGeometry(w - kMargin - kPhotoPanelWidth, body_top, kPhotoPanelWidth, body_height);
  photo_heading_->setGeometry(kMargin, kGap, kPhotoPanelWidth - 2 * kMargin, kCaptionHeight);
  photos_->setGeometry(1, kCaptionHeight + 2 * kGap, kPhotoPanelWidth - 2,
                       std::max(0, body_height - kCaptionHeight - 2 * kGap - 1));

  const int scroll_width = scroll_->sizeHint().width();
  const int area_right = photo_panel_->x() - kGap;
  scroll_->setGeometry(area_right - scroll_width, body_top, scroll_width, body_height);
  page_area_->setGeometry(kMargin, body_top, std::max(0, scroll_->x() - kGap - kMargin), body_height);
  LayOutPanels();
}

void frmStoryBoard::LayOutPanels() {
  const int area_width = page_area_->width();
  // Two columns need 2 * 620 + 8 = 1248 pixels, which gives panels of 620; at 1247 there is one
  // column with a panel of 1247.
  const int columns = area_width >= 2 * kWidestPanel + kGap ? 2 : 1;
  const int panel_width = std::max(0, (area_width - (columns - 1) * kGap) / columns);
  // Rounded up: 5 pages in 2 columns make 3 rows, and the content is then 3 * 198 + 2 * 8 = 610
  // high.
  const int rows = (PageCount() + columns - 1) / columns;
  const int content_height = rows > 0 ? rows * kPanelHeight + (rows - 1) * kGap : 0;
  // At least as tall as the visible area, so that a few pages do not leave part of it uncovered.
  page_content_->resize(area_width, std::max(content_height, page_area_->height()));
  for (int k = 1; k <= PageCount(); ++k) {
    const SpreadPanel& spread = pages_[std::size_t(k)];
    const int row = (k - 1) / columns;
    const int column = (k - 1) % columns;
    spread.panel->setGeometry(column * (panel_width + kGap), row * (kPanelHeight + kGap), panel_width,
                              kPanelHeight);
    spread.caption->setGeometry(kMargin, kGap, panel_width - 2 * kMargin, kCaptionHeight);
    int sides_left = kMargin;
    if (spread.page_picture) {
      // The logical size: counted in device pixels, a picture on a screen with a ratio of 2 would
      // be laid out twice as large.
      const QSize shown = spread.page_picture->pixmap().deviceIndependentSize().toSize() + QSize(2, 2);
      spread.page_picture->setGeometry(kMargin + (kPagePictureWidth - shown.width()) / 2,
                                       kCaptionHeight + 2 * kGap, shown.width(), shown.height());
      sides_left += kPagePictureWidth + kGap;
    }
    // A panel of 620 with a page picture has its lists start at 12 + 168 + 8 = 188, and each gets
    // (620 - 188 - 12 - 8) / 2 = 206.
    const int side_width = std::max(0, (panel_width - sides_left - kMargin - kGap) / 2);
    for (int side : {kLeftSide, kRightSide}) {
      // The side's number serves as a factor: 0 leaves the left list at the start, 1 moves the
      // right one past it and the gap.
      const QRect place(sides_left + side * (side_width + kGap), kCaptionHeight + 2 * kGap, side_width,
                        kSideListHeight);
      spread.sides[side]->setGeometry(place);
      if (spread.title_note && side == kLeftSide) spread.title_note->setGeometry(place);
      if (spread.empty_notes[side]) {
        spread.empty_notes[side]->setGeometry(place);
        // The note shares the list's rectangle and has to lie above it to be seen.
        spread.empty_notes[side]->raise();
      }
    }
    if (spread.title_note) spread.title_note->raise();
  }
  // Content of 610 in an area of 400 scrolls from 0 to 210; content that fits gives 0 to 0.
  scroll_->setRange(0, std::max(0, content_height - page_area_->height()));
  scroll_->setVisible(scroll_->maximum() > 0);  // a bar with nothing to scroll would only be in the way
  scroll_->setPageStep(std::max(1, page_area_->height()));
  // The height of one row with its gap, 198 + 8 = 206, so that a wheel step brings the next row to
  // where the last one was.
  scroll_->setSingleStep(kPanelHeight + kGap);
  // Set from the bar's value after the new range, which may have cut it down when the content
  // became shorter or the area taller.
  page_content_->move(0, -scroll_->value());
}
