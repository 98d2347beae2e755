/*
 * Turns mouse, wheel, button and drag events on the strip into scrolling and into page moves, adds
 * and removes on the current work. The thumbnail model and view are tied to the shared ThumbList
 * by the binding, so the code here reads the selection from strip_ and leaves page data to
 * ProductDocument. A page move runs from Pressed through Moved and start_drag into RunDrag, whose
 * drop comes back through eventFilter to DragEvent, where the work is changed and saved. There may
 * be no current work, so the handlers that change it fetch it afresh and check it first.
 */
#include "ui/panel/page_strip_box.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/document/product_document.h"
#include "platform/paths.h"
#include "ui/controls/mouse_wheel.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/tooltip_window.h"
#include "ui/panel/panel_windows.h"
#include "ui/panel/thumb_list_binding.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QMimeData>
#include <QScrollBar>
#include <QToolButton>

namespace {
constexpr int kRepeatDelayMs = 500;
constexpr int kRepeatIntervalMs = 100;
const QColor kStripBackground(220, 220, 220);
const QColor kStripSelection(121, 226, 255);
const QColor kMarkerFill(255, 128, 0);
constexpr int kBalloonIcon = 1;
constexpr int kBalloonAlpha = 255;
}  // namespace

PageStripBox::PageStripBox(AppState& state, ThumbList& strip, PanelWindows& windows, QWidget* parent)
    : QWidget(parent), state_(state), strip_(strip), windows_(windows) {
  setObjectName(QStringLiteral("AlbumContainer"));
  SetSkinPart(this, QStringLiteral("albumpanel"));
  // A plain QWidget subclass draws a style sheet background only with this attribute set.
  setAttribute(Qt::WA_StyledBackground, true);
  resize(229, kAlbumContainerHeight);
  const auto button = [this](const char* name, const char* part, const QString& text, const char* icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    SetSkinPart(b, QLatin1String(part));
    b->setText(text);
    if (icon) b->setIcon(SkinIcon(QLatin1String(icon)));
    b->setToolButtonStyle(!icon            ? Qt::ToolButtonTextOnly
                          : text.isEmpty() ? Qt::ToolButtonIconOnly
                                           : Qt::ToolButtonTextBesideIcon);
    return b;
  };
  add_ = button("Addpage", "addpage", LanguageText(state_, Texts::kAddPage), "file-plus");
  remove_ = button("Subpage", "delpage", LanguageText(state_, Texts::kRemovePage), "file-minus");
  left_ = button("CommandLeft", "left", QString(), "chevron-left");
  right_ = button("CommandRight", "right", QString(), "chevron-right");
  for (QToolButton* b : {add_, remove_}) b->setToolTip(b->text());
  for (QToolButton* b : {left_, right_}) {
    b->resize(kScrollButtonSize);
    b->setAutoRepeat(true);
    b->setAutoRepeatDelay(kRepeatDelayMs);
    b->setAutoRepeatInterval(kRepeatIntervalMs);
  }
  // A press scrolls at once; the repeat presses again after the delay and at each interval, so that
  // a short click scrolls exactly one thumbnail.
  connect(left_, &QToolButton::pressed, this, [this] { Scroll(-1); });
  connect(right_, &QToolButton::pressed, this, [this] { Scroll(1); });
  connect(add_, &QToolButton::clicked, this, &PageStripBox::AddPageClicked);
  connect(remove_, &QToolButton::clicked, this, &PageStripBox::RemovePageClicked);

  model_ = new ThumbnailListModel(state_.DecodeMemory, this);
  view_ = new ThumbnailListView(this);
  view_->setObjectName(kStripSourceName);
  view_->SetListModel(model_);
  view_->SetHorizontal(true);
  view_->SetShowCaptions(false);
  view_->SetCellPadding(kStripCellPadding);
  view_->SetThumbnailSize(kStripThumbSize);
  view_->SetBackgroundColour(kStripBackground);
  view_->SetSelectionColour(kStripSelection);
  model_->SetMarkingColour(kStripSelection);
  view_->SetSpacingPixels(kStripSpacing);
  // Hiding the bars does not disable them: the horizontal bar still holds the range and position
  // that Scroll moves.
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view_->setAcceptDrops(true);
  view_->viewport()->setAcceptDrops(true);
  // Drag and wheel events reach the viewport, not the view, and the filter installed last runs
  // first, so this box sees them before the view does.
  view_->viewport()->installEventFilter(this);
  binding_ = new ThumbListBinding(strip_, *model_, view_, this);
  // A cleared selection (negative index) and selections that arrive while the binding reports
  // Applying are held back, because listeners take EntryChosen as the user's own choice.
  connect(view_, &ThumbnailListView::EntrySelected, this, [this](int index) {
    if (index >= 0 && !binding_->Applying()) emit EntryChosen();
  });
  connect(view_, &ThumbnailListView::MousePressed, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint point) { Pressed(button, point); });
  connect(view_, &ThumbnailListView::MouseMoved, this,
          [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint point) { Moved(buttons, point); });
  connect(view_, &ThumbnailListView::MouseReleased, this, [this] { HideMarker(); });

  // The marker pieces are children of the viewport, so PlaceMarker can use the view's item
  // rectangles without converting coordinates.
  const auto shape = [this](QSize size, bool bar) {
    auto* f = new QFrame(view_->viewport());
    f->setObjectName(bar ? QStringLiteral("Shape1") : QStringLiteral("ShapeCap"));
    f->resize(size);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, bar ? QColor(Qt::black) : kMarkerFill);
    f->setPalette(p);
    f->hide();
    return f;
  };
  bar_ = shape(QSize(2, kStripThumbSize.height()), true);
  cap_top_ = shape(QSize(6, 2), false);
  cap_bottom_ = shape(QSize(6, 2), false);
  start_drag = [this](int index) { RunDrag(index); };
}

PageStripBox::~PageStripBox() = default;

// Measures with the text style switched on for a moment and then puts the old style back. Without
// the switch, a button that the last LayOut left as icon only would report its narrow width, and
// the row could not tell whether the texts fit again.
int PageStripBox::PageButtonTextWidth(bool add) const {
  QToolButton* b = add ? add_ : remove_;
  const Qt::ToolButtonStyle style = b->toolButtonStyle();
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  const int width = b->sizeHint().width();
  b->setToolButtonStyle(style);
  return width;
}

// Padding counts on both sides: a thumbnail 60 wide with a padding of 4 would make a cell of 68.
// The spacing between cells is not included; Scroll adds it.
int PageStripBox::CellWidth() const { return model_->ThumbnailSize().width() + 2 * kStripCellPadding; }

void PageStripBox::SetThumbnailSize(QSize size) {
  if (size == model_->ThumbnailSize()) return;
  view_->SetThumbnailSize(size);
}

void PageStripBox::LayOut(const PanelGeometry& g) {
  for (QToolButton* b : {add_, remove_})
    b->setToolButtonStyle(g.page_button_texts ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
  add_->setGeometry(g.add);
  remove_->setGeometry(g.remove);
  left_->setGeometry(g.left);
  right_->setGeometry(g.right);
  view_->setGeometry(g.strip);
  // Kept as well as passed to the view, because Scroll needs the same spacing to step by exactly
  // one cell.
  spacing_ = g.strip_spacing;
  view_->SetSpacingPixels(spacing_);
}

void PageStripBox::SetPageButtonsVisible(bool visible) {
  // The wish is stored because isVisible() on the buttons also answers false whenever a parent
  // window is hidden.
  page_buttons_ = visible;
  add_->setVisible(visible);
  remove_->setVisible(visible);
}

bool PageStripBox::PageButtonsVisible() const { return page_buttons_; }

bool PageStripBox::MarkerVisible() const { return bar_->isVisible(); }
QRect PageStripBox::MarkerRect() const { return bar_->geometry(); }

void PageStripBox::Scroll(int by) {
  // QScrollBar clamps its value to its range, so a held button or a wheel step at either end of
  // the strip does nothing and needs no check here.
  QScrollBar* bar = view_->horizontalScrollBar();
  // One cell and its spacing a step, so that the strip keeps showing whole pages.
  bar->setValue(bar->value() + by * (CellWidth() + spacing_));
}

// Any button arms a drag and records where it began; Moved is the one that insists on the left
// button.
void PageStripBox::Pressed(Qt::MouseButton, QPoint point) {
  can_drag_ = true;
  drag_start_ = point;
}

void PageStripBox::Moved(Qt::MouseButtons buttons, QPoint point) {
  ProductDocument* work = state_.CurrentWork.get();
  // The tip belongs to plain hovering in this one product type, so a move with any button held,
  // such as the start of a drag, does not show it.
  if (work && work->ProType == QLatin1String("2400000") && buttons == Qt::NoButton && state_.AppToolTip)
    state_.AppToolTip->ShowToolTip(view_, LanguageText(state_, Texts::kTipTitle),
                                   LanguageText(state_, Texts::kPageStripTip), kBalloonIcon, kBalloonAlpha);
  // Focus follows the pointer here, without a click, and the wheel is then hooked for the strip
  // unless the strip already holds it. Both happen even when there is no work.
  if (!view_->hasFocus()) view_->setFocus(Qt::MouseFocusReason);
  // The wheel scrolls the strip while the focus stays in it, one thumbnail a step.
  if (state_.MouseWheel && state_.MouseWheel->Hooked() != view_)
    state_.MouseWheel->HookMouseWheel(view_, WheelTarget::PageStrip,
                                      [this](WheelStep step) { Scroll(step == WheelStep::Back ? -1 : 1); });
  if (!(buttons & Qt::LeftButton) || !work) return;
  const int selected = strip_.Selected();
  // Having no selection gives a negative index, which is below the first movable entry, so this
  // one comparison rejects both that case and the fixed entries at the front. The distance is
  // measured from the press, not from the last move, so a slow drag still starts.
  if (selected < FirstMovableEntry(work->ProType) || !can_drag_ || !StripDragStarts(drag_start_, point))
    return;
  // Cleared before the drag starts, because RunDrag stays inside exec until the drop. One press
  // thus starts at most one drag, and the next press arms it again.
  can_drag_ = false;
  start_drag(selected);
}

QMimeData* PageStripBox::DragData(int index, const QString& file_name) {
  return ThumbnailDragData(ThumbnailDrag{kStripSourceName, index, file_name});
}

// The QDrag takes ownership of the mime data, and Qt deletes the QDrag itself once the drag is
// over, so nothing is freed here. A null picture only means a drag without a pixmap.
void PageStripBox::RunDrag(int index) {
  auto* drag = new QDrag(view_);
  drag->setMimeData(DragData(index, strip_.FileName(index)));
  const QImage picture = model_->Picture(index);
  if (!picture.isNull()) drag->setPixmap(QPixmap::fromImage(picture));
  drag->exec(Qt::MoveAction);
  // Covers drags that end without a drop on the strip, for example when cancelled with Escape.
  HideMarker();
}

// Returning true ends the event here. DragEvent does so in every case, so the view's own drop
// handling never runs, while a leave passes on after the marker is hidden.
bool PageStripBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != view_->viewport()) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return DragEvent(event);
    case QEvent::DragLeave:
      HideMarker();
      return false;
    case QEvent::Wheel:
      // The strip scrolls only through the wheel routing, which has the wheel first while it holds
      // the strip; the list's own scrolling by pixels never runs.
      return true;
    default:
      return false;
  }
}

bool PageStripBox::DragEvent(QEvent* event) {
  // Enter and move events derive from QDropEvent, so one cast serves all three kinds; the event
  // type tells them apart further down.
  auto* drag = static_cast<QDropEvent*>(event);
  const std::optional<ThumbnailDrag> item = ReadThumbnailDrag(drag->mimeData());
  ProductDocument* work = state_.CurrentWork.get();
  // A refused drag is ignored but still consumed, so that the view cannot accept it in turn.
  if (!item || item->source != kStripSourceName || strip_.Selected() < 0 || !work) {
    drag->ignore();
    return true;
  }
  const int target = view_->IndexAt(drag->position().toPoint());
  // The page to move is the strip's selected entry; the index carried in the drag data is not read
  // here.
  const int source = qint16(strip_.Selected());
  const bool moves = PageDropMoves(source, target, FirstMovableEntry(work->ProType));
  if (event->type() != QEvent::Drop) {
    // Over an entry where a drop would change nothing the marker is not moved, yet the drag stays
    // accepted so that further moves keep arriving.
    if (moves) PlaceMarker(target);
    drag->setDropAction(Qt::MoveAction);
    drag->accept();
    return true;
  }
  HideMarker();
  drag->setDropAction(Qt::MoveAction);
  drag->accept();
  if (!moves) return true;
  work->MovePage(source, target);
  // The moved entry's selection follows the current page, which the move kept.
  strip_.Select(state_.CurrentPageIndex);
  // The new order is written at once. If saving fails the user is told, but the move is not
  // undone: the work in memory keeps the new order.
  const QString path = state_.CurrentWorkFolder + QLatin1Char('\\') + work->name + QStringLiteral(".wrk");
  if (const Result<void> saved = work->SaveAlbum(path); !saved)
    windows_.ShowInformation(
        FailureText(state_, Texts::kCouldNotSave, "saving the moved page order", saved.error()),
        LanguageText(state_, Texts::kPageMessageTitle));
  return true;
}

// Puts the bar just left of the target's thumbnail, which is centred in its cell. With a cell at
// 100 that is 80 wide and a thumbnail 70 wide, the thumbnail starts at 105 and the 2 pixel bar at
// 105 - 4 = 101. The 6 pixel caps start at 99 and so stick out 2 pixels on each side.
void PageStripBox::PlaceMarker(int target) {
  const QRect item = view_->visualRect(model_->index(target, 0));
  const int h = model_->ThumbnailSize().height();
  const int left = item.left() + (item.width() - model_->ThumbnailSize().width()) / 2 - 2 * bar_->width();
  const int top = item.top() + (item.height() - h) / 2;
  bar_->setGeometry(left, top, bar_->width(), h);
  cap_top_->move(left - 2, top);
  cap_bottom_->move(left - 2, top + h - cap_bottom_->height());
  for (QFrame* f : {bar_, cap_top_, cap_bottom_}) {
    f->show();
    f->raise();
  }
}

void PageStripBox::HideMarker() {
  for (QFrame* f : {bar_, cap_top_, cap_bottom_}) f->hide();
}

void PageStripBox::AddPageClicked() {
  ProductDocument* work = state_.CurrentWork.get();
  if (!work) return;
  // The rules are asked before the work is touched, so a refusal shows its reason and leaves the
  // work as it was.
  const AddPageAnswer answer =
      DecideAddPage(work->ProType, work->PagesCount(), work->Maxpage, state_.CurrentPageIndex);
  if (answer != AddPageAnswer::Add) {
    windows_.ShowInformation(AddPageRefusalText(work->ProType, answer, state_.LanguageTexts),
                             LanguageText(state_, Texts::kPageMessageTitle));
    return;
  }
  if (const Result<void> added = work->AddBlankPage(); !added)
    windows_.ShowInformation(FailureText(state_, Texts::kCouldNotSave, "adding a page", added.error()),
                             LanguageText(state_, Texts::kPageMessageTitle));
}

void PageStripBox::RemovePageClicked() {
  ProductDocument* work = state_.CurrentWork.get();
  if (!work || !work->HasPage(state_.CurrentPageIndex)) return;
  // The removal comes first so that the used marks and counts are worked out afterwards, and the
  // signal goes last so that its listeners run after both.
  work->RemovePage(state_.CurrentPageIndex);
  work->MarkUsedImage();
  work->ImageUsedCount();
  emit PageRemoved();
}
