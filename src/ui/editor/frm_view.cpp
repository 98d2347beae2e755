/*
 * Builds the page canvas window and joins the surface view, the tool boxes, the selection frame's
 * handles and the hint to one shared CanvasContext. Input comes in through the view's signals or
 * through eventFilter and goes on, with context_, to functions such as CanvasPress, CanvasMove and
 * ToolButtonClick. Those act back on the window through the LayerCanvas and CanvasView members.
 * Layout is worked out in twips and turned into pixels by Px when a widget is placed. SetWork
 * supplies the open work; without one, FitView and StepPage do nothing.
 */
#include "ui/editor/frm_view.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_selection.h"
#include "imaging/page_surface.h"
#include "platform/rounding.h"
#include "ui/controls/drag_thumbnail.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/skin.h"
#include "ui/controls/surface_view.h"
#include "ui/controls/tooltip_window.h"
#include "ui/editor/canvas_rules.h"
#include "ui/editor/page_canvas_view.h"
#include "ui/editor/page_drops.h"
#include "ui/editor/page_grid.h"
#include "ui/editor/pointer_editing.h"
#include "ui/editor/tool_actions.h"
#include "ui/editor/zoom_repeat.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

namespace {

constexpr int kTpp = kTwipsPerPixel;
constexpr int kToolBoxHeightTwips = 480;
constexpr int kToolButtonTwips = 360;
constexpr int kToolButtonTopTwips = 45;
constexpr QRect kSliderTwips{420, 105, 1680, 255};
constexpr QSize kDragHandleTwips{360, 360};
constexpr int kDragThumbSide = 120;  // the longer side of the dragged photo's thumbnail
constexpr int kTipOpacity = 100;     // per cent

int Px(int twips) { return int(RoundHalfEven(double(twips) / kTpp)); }
QPoint Px(QPoint twips) { return QPoint(Px(twips.x()), Px(twips.y())); }
// The corner and the size are converted separately, so rectangles of equal width in twips stay
// equally wide in pixels wherever they start.
QRect Px(const QRect& twips) {
  return QRect(Px(twips.topLeft()), QSize(Px(twips.width()), Px(twips.height())));
}

const QColor kDarkToolBox(50, 50, 50);  // the photo and adornment boxes (the skin's "toolbox")

// The zoom sliders' rail: a thin light line across the slider; and their thumb, a white disc ringed
// in the accent.
struct ToolLook {
  int index;
  int left;  // twips
  const char* icon;
  const char* skin;
  // Read with fromUtf8, as the tips are Chinese text; the icon and skin names go through
  // fromLatin1 and have to stay within Latin-1.
  const char* tip;
};

// The buttons of the three boxes, their places and looks.
const std::vector<ToolLook>& PhotoTools() {
  // Zoom-out ends at 45 + 360 = 405, the slider fills 420 to 2100 and zoom-in starts at 2130. The
  // other buttons follow 360 apart, and the last ends at 6090 in a box 6135 wide. A button added
  // here needs a wider box in BuildToolBoxes.
  static const std::vector<ToolLook> tools = {
      {kToolZoomOutPhoto, 45, "zoom-out", "tool_zoomout", "縮小照片"},
      {kToolZoomInPhoto, 2130, "zoom-in", "tool_zoomin", "放大照片"},
      {kToolRotatePhoto, 2490, "rotate", "tool_rotate", "旋轉照片"},
      {kToolCropPhoto, 2850, "crop", "tool_crop", "裁切照片"},
      {kToolPhotoUp, 3210, "arrow-up", "tool_up", "左鍵：圖層上移一層  右鍵：移至最上層"},
      {kToolPhotoDown, 3570, "arrow-down", "tool_down", "左鍵：圖層下移一層  右鍵：移至最下層"},
      {kToolFindPhoto, 3930, "photo-search", "tool_find", "在照片清單中選取照片"},
      {kToolEditPhoto, 4290, "adjustments", "tool_edit", "色彩調整"},
      {kToolDeletePhoto, 4650, "photo-x", "tool_deletePhoto", "刪除照片"},
      {kToolDeleteFrame, 5010, "frame-off", "tool_deleteFrame", "刪除邊框"},
      {kToolDeleteMask, 5370, "mask-off", "tool_deleteMask", "刪除遮罩(一併刪除邊框)"},
      {kToolDeletePhotoLayer, 5730, "trash", "tool_deleteLayer", "刪除圖層"}};
  return tools;
}
const std::vector<ToolLook>& AdornTools() {
  // The zoom buttons stand where the photo box has them, so both sliders can share kSliderTwips.
  // The last button ends at 3570 in a box of 3615.
  static const std::vector<ToolLook> tools = {
      {kToolZoomOutAdorn, 45, "zoom-out", "tool_zoomout", "縮小"},
      {kToolZoomInAdorn, 2130, "zoom-in", "tool_zoomin", "放大"},
      {kToolAdornUp, 2490, "arrow-up", "tool_up", "左鍵：圖層上移一層  右鍵：移至最上層"},
      {kToolAdornDown, 2850, "arrow-down", "tool_down", "左鍵：圖層下移一層  右鍵：移至最下層"},
      {kToolDeleteAdorn, 3210, "trash", "tool_deleteLayer", "刪除"}};
  return tools;
}
const std::vector<ToolLook>& TextTools() {
  // This box has no slider, so its buttons follow one another from the left edge, and the last
  // ends at 1470 in a box of 1515.
  static const std::vector<ToolLook> tools = {
      {kToolTextUp, 30, "arrow-up", "tool_up", "左鍵：圖層上移一層  右鍵：移至最上層"},
      {kToolTextDown, 390, "arrow-down", "tool_down", "左鍵：圖層下移一層  右鍵：移至最下層"},
      {kToolEditText, 750, "pencil", "tool_textedit", "編輯文字"},
      {kToolDeleteText, 1110, "trash", "tool_deleteLayer", "刪除"}};
  return tools;
}

// The pointer leads into one of the static tables and stays valid for the rest of the run. An
// index that no table holds gives nullptr.
const ToolLook* LookOf(int index) {
  for (const auto* list : {&PhotoTools(), &AdornTools(), &TextTools()})
    for (const ToolLook& look : *list)
      if (look.index == index) return &look;
  return nullptr;
}

// These buttons act on the press, because the right button has a meaning of its own and
// QToolButton::clicked comes only for the left one.
bool IsOrderButton(int index) {
  return index == kToolAdornUp || index == kToolAdornDown || index == kToolTextUp || index == kToolTextDown ||
         index == kToolPhotoUp || index == kToolPhotoDown;
}

// The values add up, so Ctrl+Shift gives 3 and no longer equals kCtrlMask. Other modifiers, such
// as the keypad flag, are left out.
int ModifierMask(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? kShiftMask : 0) | (m & Qt::ControlModifier ? kCtrlMask : 0) |
         (m & Qt::AltModifier ? kAltMask : 0);
}

// A corner handle of the selection frame: a small white square with a thin dark edge.
class HandleWidget : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0x22, 0x25, 0x2A));
    // A one-pixel outline reaches one pixel past the rectangle's size at the right and bottom. In
    // a 10 x 10 widget the 9 x 9 rectangle therefore covers pixels 0 to 9, where the full one
    // would lose two edges.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// The cursor of a colour pick: the picker icon with its tip as the hot spot.
QCursor PickerCursor(const QColor& colour) {
  constexpr int kSize = 24;
  const QImage icon = SkinIconImage(QStringLiteral("color-picker"), kSize, colour);
  // Without the icon a pick still needs a precise pointer, so the cross stands in.
  if (icon.isNull()) return QCursor(Qt::CrossCursor);
  // The hot spot is (2, 21) in the 24 pixel icon, near its lower left corner.
  return QCursor(QPixmap::fromImage(icon), 2, kSize - 3);
}

}  // namespace

frmView::frmView(AppState& state, PageSurface& surface, CanvasPanel& panel, CanvasDialogs& dialogs,
                 QWidget* parent)
    : QWidget(parent),
      state_(state),
      surface_(surface),
      panel_(panel),
      dialogs_(dialogs),
      layers_{surface, state, *this, panel, nullptr, nullptr, &canvas_.zoom_picture},
      context_{layers_, panel, dialogs, *this, canvas_, nullptr} {
  setObjectName(QStringLiteral("frmView"));
  setWindowFlag(Qt::FramelessWindowHint);
  SetSkinPart(this, QStringLiteral("clientform"));
  setAttribute(Qt::WA_StyledBackground);
  // Qt holds back the resize event of a widget that is not yet shown. resizeEvent uses the child
  // widgets made below, so it must not run before they exist.
  resize(Px(kDesignSize.width()), Px(kDesignSize.height()));

  container_ = new QWidget(this);
  container_->setObjectName(QStringLiteral("PreviewContainer"));
  SetSkinPart(container_, QStringLiteral("picturecontainer"));
  container_->setAttribute(Qt::WA_StyledBackground);
  view_ = new PageCanvasView(container_);
  view_->setObjectName(QStringLiteral("PicPreview"));

  auto page_button = [this](const char* name, const char* skin, const char* icon, const char* tip) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    SetSkinPart(b, QString::fromLatin1(skin));
    b->setIcon(SkinIcon(QString::fromLatin1(icon)));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(QString::fromUtf8(tip));
    // A click must not take the focus from the view: its FocusOut runs CanvasKeysLost and stops
    // the zoom repeat in eventFilter.
    b->setFocusPolicy(Qt::NoFocus);
    b->resize(Px(kPageButtonSize.width()), Px(kPageButtonSize.height()));
    // Hidden until InitAppearanceByProType decides for the product.
    b->hide();
    return b;
  };
  page_left_ = page_button("Pageleft", "pageleft", "chevron-left", "上一頁");
  page_right_ = page_button("PageRight", "pageright", "chevron-right", "下一頁");
  connect(page_left_, &QToolButton::clicked, this, [this] { StepPage(-1); });
  connect(page_right_, &QToolButton::clicked, this, [this] { StepPage(+1); });

  hint_icon_ = new QLabel(this);
  hint_icon_->setObjectName(QStringLiteral("Picture3"));
  hint_icon_->resize(Px(kHintIconSize.width()), Px(kHintIconSize.height()));
  hint_icon_->setAlignment(Qt::AlignCenter);
  // With tracking on, moves arrive without a pressed button, and eventFilter takes a move as a
  // sign of hovering just as it does Enter.
  hint_icon_->setMouseTracking(true);
  hint_icon_->installEventFilter(this);
  hint_timer_.setObjectName(QStringLiteral("Timer1"));
  hint_timer_.setInterval(kHintBlinkMs);
  connect(&hint_timer_, &QTimer::timeout, this, &frmView::HintTick);

  // The program's tooltip window is borrowed when there is one, and then it has to outlive this
  // window. Otherwise own_tips_ holds a private one, and tips_ is only a plain pointer to either.
  if (state_.AppToolTip) {
    tips_ = state_.AppToolTip;
  } else {
    own_tips_ = std::make_unique<TooltipWindow>();
    tips_ = own_tips_.get();
  }
  tips_->ToolTipStyle = TooltipWindow::kBalloon;

  BuildToolBoxes();
  BuildFrameHandles();
  ConnectSurface();
  zoom_repeat_ = std::make_unique<ZoomRepeat>(
      [this] {
        // zoom_button_ is set by ToolButtonEvent before the repeat starts. It chooses both the
        // step and the slider that shows the result.
        const int value = ZoomButtonStep(context_, zoom_button_);
        const CanvasTool tool = zoom_button_ == kToolZoomInAdorn || zoom_button_ == kToolZoomOutAdorn
                                    ? CanvasTool::Adorn
                                    : CanvasTool::Picture;
        SetZoomSliderValue(tool, value);
      },
      [] { return QGuiApplication::mouseButtons() != Qt::NoButton; });

  // Load: an empty page surface (no layer, no page picture, none of their vector objects), then the
  // appearance without a product.
  surface_.RemoveAllObjects();
  surface_.RemoveAllVectors();
  surface_.ClearPicture(surface_.CurrentObject());
  InitAppearanceByProType(QString());
}

frmView::~frmView() {
  // The surface outlives the window: it is emptied as the form's unload does, with nothing listening.
  view_->disconnect(this);
  // The view is a child widget and is destroyed only later, by the QWidget base, so it lets go of
  // the surface before the surface is emptied.
  view_->SetSurface(nullptr);
  surface_.RemoveAllObjects();
  surface_.RemoveAllVectors();
}

void frmView::SetWork(CanvasWork* work) {
  // Both contexts must name the same work, so they change together; null means that no work is
  // open. The work is not owned here.
  layers_.work = work;
  context_.work = work;
}

// ---- building ----

void frmView::BuildToolBoxes() {
  // The boxes lie on the view's viewport, over the page, and AddToolButton fills each one from its
  // table.
  QWidget* photo = BuildToolBox(CanvasTool::Picture, "PictureToolBox", 6135);
  for (const ToolLook& look : PhotoTools()) AddToolButton(photo, look.index, look.left);
  QWidget* adorn = BuildToolBox(CanvasTool::Adorn, "AdornToolBox", 3615);
  for (const ToolLook& look : AdornTools()) AddToolButton(adorn, look.index, look.left);
  QWidget* text = BuildToolBox(CanvasTool::Text, "TextToolBox", 1515);
  for (const ToolLook& look : TextTools()) AddToolButton(text, look.index, look.left);

  auto slider = [this](QWidget* box, const char* name, const char* tip) {
    auto* s = new RailSlider(box);
    s->setObjectName(QString::fromLatin1(name));
    s->setToolTip(QString::fromUtf8(tip));
    s->setGeometry(Px(kSliderTwips));
    UsePlainSliderLook(*s, kDarkToolBox);
    connect(s, &RailSlider::ValueChangedByMouse, this, [this, s] {
      // An index below 1 means that no layer is selected, so there is nothing to zoom and the
      // slider's change is dropped.
      if (state_.CurrentLayerIndex >= 1) ZoomSliderChanged(context_, s->Value());
    });
    return s;
  };
  photo_slider_ = slider(photo, "RailSlider1", "縮放照片");
  adorn_slider_ = slider(adorn, "RailSlider2", "縮放");

  auto* drag = new QLabel(view_->viewport());
  drag->setObjectName(QStringLiteral("PictureDrag"));
  SetSkinPart(drag, QStringLiteral("draghand"));
  drag->setToolTip(QStringLiteral("拖曳照片到其他圖框"));
  drag->resize(Px(kDragHandleTwips.width()), Px(kDragHandleTwips.height()));
  drag->setAlignment(Qt::AlignCenter);
  drag->setPixmap(SkinIcon(QStringLiteral("hand-grab")).pixmap(QSize(18, 18)));
  drag->setCursor(Qt::OpenHandCursor);
  drag->installEventFilter(this);
  drag->hide();
  // Kept among the tools although it is a label, so that MoveTool, ShowTool and ToolVisible serve
  // it like the boxes.
  tools_[CanvasTool::Drag] = drag;
}

QWidget* frmView::BuildToolBox(CanvasTool tool, const char* name, int width_twips) {
  auto* box = new QWidget(view_->viewport());
  box->setObjectName(QString::fromLatin1(name));
  SetSkinPart(box, QStringLiteral("toolbox"));
  box->setAttribute(Qt::WA_StyledBackground);
  box->resize(Px(width_twips), Px(kToolBoxHeightTwips));
  // Lets eventFilter see the box being hidden, which has to end a running zoom repeat.
  box->installEventFilter(this);
  box->hide();
  tools_[tool] = box;
  return box;
}

void frmView::AddToolButton(QWidget* box, int index, int left_twips) {
  // The look is used unchecked, so the index must come from one of the three tables, as it does in
  // BuildToolBoxes.
  const ToolLook* look = LookOf(index);
  auto* b = new QToolButton(box);
  b->setObjectName(QStringLiteral("ToolButton%1").arg(index));
  // eventFilter recognises a tool button by this property; without it presses would never reach
  // ToolButtonEvent.
  b->setProperty("toolIndex", index);
  SetSkinPart(b, QString::fromLatin1(look->skin));
  b->setIcon(SkinIcon(QString::fromLatin1(look->icon)));
  b->setIconSize(QSize(16, 16));
  b->setToolTip(QString::fromUtf8(look->tip));
  b->setFocusPolicy(Qt::NoFocus);
  b->setGeometry(Px(left_twips), Px(kToolButtonTopTwips), Px(kToolButtonTwips), Px(kToolButtonTwips));
  b->installEventFilter(this);
  connect(b, &QToolButton::clicked, this, [this, index] {
    // Zoom and order buttons have already acted on the press in ToolButtonEvent, so a click on
    // them must not act a second time.
    if (!IsZoomButton(index) && !IsOrderButton(index)) ToolButtonClick(context_, index);
  });
  buttons_[index] = b;
}

void frmView::BuildFrameHandles() {
  // Only the corners get a widget. The other entries of handles_ stay null, which is why
  // ShowResizeBorder tests each one before hiding it. Handle 0 has to be among the corners, as its
  // size is used for the whole frame.
  for (int i : kCornerHandles) {
    auto* h = new HandleWidget(view_->viewport());
    h->setObjectName(QStringLiteral("PictureCrop%1").arg(i));
    h->resize(Px(kHandleTwips), Px(kHandleTwips));
    // Handles 0 and 4 take the falling diagonal's cursor and the other corners the rising one's.
    h->setCursor(i == 0 || i == 4 ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    h->installEventFilter(this);
    h->hide();
    handles_[i] = h;
  }
}

void frmView::ConnectSurface() {
  view_->SetSurface(&surface_);
  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
  // The window filters itself too, so a key that reaches the form instead of the view takes the
  // same way through KeyEvent.
  installEventFilter(this);
  connect(view_, &SurfaceView::MousePressed, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers m, QPoint p) {
            // CtrlDown is brought up to date before the press is handled, because the canvas's
            // parts read it from the shared state; the other pointer signals keep this order.
            SyncCtrl(m);
            CanvasPress(context_, button, p);
          });
  connect(view_, &SurfaceView::MouseMoved, this,
          [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers m, QPoint p) {
            SyncCtrl(m);
            CanvasMove(context_, buttons, p);
          });
  connect(view_, &SurfaceView::MouseReleased, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers m, QPoint p) {
            SyncCtrl(m);
            CanvasRelease(context_, p);
          });
  connect(view_, &SurfaceView::DoubleClicked, this, [this](QPoint) { DoubleClickAction(context_); });
  connect(view_, &SurfaceView::Wheel, this, [this](int delta, Qt::KeyboardModifiers m, QPoint p) {
    SyncCtrl(m);
    // The wheel gets Ctrl straight from the event, so Ctrl+Shift counts here although SyncCtrl
    // would not set CtrlDown for it.
    CanvasWheel(context_, delta, m.testFlag(Qt::ControlModifier), p, view_->size());
  });
  connect(view_, &SurfaceView::ViewChanged, this, [this] { CanvasViewChanged(context_); });
}

// The Ctrl key as the event says it is held: a key release that went to another window cannot leave
// it held, and it counts only as Ctrl alone, as the key handling sets it.
void frmView::SyncCtrl(Qt::KeyboardModifiers m) {
  // There are three outcomes: without Ctrl the flag is cleared, with Ctrl alone it is set, and
  // with a mix such as Ctrl+Shift it keeps the value it had.
  if (!m.testFlag(Qt::ControlModifier))
    canvas_.CtrlDown = false;
  else if (ModifierMask(m) == kCtrlMask)
    canvas_.CtrlDown = true;
}

// ---- the form ----

void frmView::InitAppearanceByProType(const QString& pro_type) {
  // The first tick then shows the bulb and does not clear it.
  hint_blink_phase_ = true;
  const CanvasAppearance a = AppearanceByProType(pro_type);
  page_left_->setVisible(a.page_buttons);
  page_right_->setVisible(a.page_buttons);
  // Remembered for HintHover, which may restart the timer only for a product whose hint blinks.
  hint_enabled_ = a.hint_blinks;
  if (a.hint_blinks)
    hint_timer_.start();
  else
    hint_timer_.stop();
}

void frmView::FitView() {
  // The page's size comes from the work, so without one the zoom stays as it is.
  if (!context_.work) return;
  surface_.SetZoom(
      FittedZoom(view_->size(), context_.work->GetalbumWidth(), context_.work->GetalbumHeight()));
}

void frmView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout rules count in twips, so the pixel size is scaled up here and each rectangle is
  // brought back by Px.
  const CanvasLayout l = LayOutCanvas(size() * kTpp, kPageButtonSize, kHintIconSize);
  page_left_->setGeometry(Px(l.page_left));
  page_right_->setGeometry(Px(l.page_right));
  hint_icon_->setGeometry(Px(l.hint_icon));
  container_->setGeometry(Px(l.container));
  // The view fills its container, so the container has to be placed first.
  view_->setGeometry(QRect(QPoint(0, 0), container_->size()));
  // The fit reads the view's new size and so comes after the geometry. While a work is open, a
  // resize thus replaces a zoom the user had chosen.
  FitView();
  container_->update();
}

void frmView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The event comes on gaining and on losing activation; only the loss matters. Keys and buttons
  // let go in another window send no release here, so held keys and the zoom repeat are ended now.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
    CanvasKeysLost(context_);
    zoom_repeat_->Stop();
  }
}

void frmView::StepPage(int by) {
  if (!context_.work) return;
  const int count = panel_.PageStripCount();
  const int next = state_.CurrentPageIndex + by;
  // The strip does not wrap round: with 10 entries, a step of +1 from entry 9 gives 10, which is
  // above 9, and nothing happens.
  if (count < 1 || next < 0 || next > count - 1) return;
  // The order matters: ShowPage makes the strip's selected entry the current page, so the entry is
  // selected first. The true asks for the page being left to be saved.
  panel_.SelectPageStripEntry(next);
  panel_.ShowPage(true);
}

void frmView::HintTick() {
  // The phase says what this tick draws and is flipped afterwards, so the bulb and the empty label
  // alternate.
  if (hint_blink_phase_)
    hint_icon_->setPixmap(SkinIcon(QStringLiteral("bulb")).pixmap(hint_icon_->size() * 3 / 4));
  else
    hint_icon_->clear();
  hint_blink_phase_ = !hint_blink_phase_;
}

void frmView::HintHover(bool inside) {
  // Enter and each mouse move come here, so repeated calls are stopped; otherwise the tip would be
  // armed anew with each move.
  if (inside == hint_hovered_) return;
  hint_hovered_ = inside;
  if (inside) {
    hint_timer_.stop();
  } else {
    // The bulb is drawn again below, so the first tick after the pointer leaves has to be one that
    // clears it.
    hint_blink_phase_ = false;
    if (hint_enabled_) hint_timer_.start();
  }
  hint_icon_->setPixmap(SkinIcon(QStringLiteral("bulb")).pixmap(hint_icon_->size() * 3 / 4));
  if (inside)
    ArmTip(hint_icon_, LanguageText(state_, Texts::kTipTitle), LanguageText(state_, Texts::kEditorHint),
           TooltipWindow::kInfoIcon);
}

// The leading :: picks the free function; the plain name would find this member.
void frmView::ShowGrid(bool show) { ::ShowGrid(surface_, show); }

void frmView::GetLayerSizeXY_Pic(int index, int& x, int& y, int& width, int& height) const {
  const LayerSize s = PictureSizeOf(ModuleLayer::GetLayerInfo(surface_, index));
  x = s.x, y = s.y, width = s.width, height = s.height;
}

void frmView::GetLayerSizeXY_Mask(int index, int& x, int& y, int& width, int& height) const {
  const LayerSize s = MaskSizeOf(ModuleLayer::GetLayerInfo(surface_, index));
  x = s.x, y = s.y, width = s.width, height = s.height;
}

void frmView::GetLayerSizeXY_BackupMask(int index, int& x, int& y, int& width, int& height, int& backup_width,
                                        int& backup_height) const {
  const LayerSize s =
      BackupMaskSizeOf(ModuleLayer::GetLayerInfo(surface_, index), backup_width, backup_height);
  x = s.x, y = s.y, width = s.width, height = s.height;
}

void frmView::GetLayerSizeXY_Frame(int index, int& x, int& y, int& width, int& height) const {
  // FrameSizeOf works on s in place, so it starts from the caller's values, unlike the other
  // getters, which take over a returned size.
  LayerSize s{x, y, width, height};
  FrameSizeOf(ModuleLayer::GetLayerInfo(surface_, index), s);
  x = s.x, y = s.y, width = s.width, height = s.height;
}

void frmView::ShowLayerBox(bool show, int layer, bool rotate) {
  const LayerInfo info = ModuleLayer::GetLayerInfo(surface_, layer);
  const int base = ModuleLayer::FindPageBaseGroupOrFirst(surface_, state_.CurrentPageSide);
  // FrameShown decides from the wish, the layer, the page's base group and the edit mode, so a
  // call with show set can still end in hiding the frame.
  if (FrameShown(show, info, layer, base, ModuleLayer::IsLayerEditMode(layers_, info)))
    ShowResizeBorder(true, layer, rotate);
  else
    ShowResizeBorder(false, 0, false);
}

void frmView::ShowResizeBorder(bool, int index, bool rotate) {
  // The index alone decides: 0 hides the handles, and any other value lays the frame out for that
  // layer.
  if (index == 0) {
    for (QWidget* h : handles_)
      if (h) h->hide();
    return;
  }
  const LayerInfo info = ModuleLayer::GetLayerInfo(surface_, index);
  const QSize handle = handles_[0]->size() * kTpp;
  // The result is kept in frame_, as the pointer handling needs the controls where they were last
  // laid out. Hiding the handles leaves it unchanged.
  frame_ = LayOutFrame(FollowedSizeOf(info), surface_.Zoom(), surface_.SurfaceToControl(QPointF(0, 0)),
                       handle, QSize(kCornerMarkerTwips, kCornerMarkerTwips), kTpp);
  for (int i : kCornerHandles) {
    handles_[i]->move(Px(frame_.handles[i]));
    handles_[i]->raise();
    // While the layer is rotated the handles are still placed but stay hidden.
    handles_[i]->setVisible(!rotate);
    handles_[i]->update();
  }
}

void frmView::ShowSpaceDownCursor() { SetSurfacePointer(SurfacePointer::Pan); }

void frmView::CheckMarginXY(int x, int y) { ::CheckMarginXY(context_, QPoint(x, y)); }

// at() throws for a tool that was never registered; BuildToolBoxes registers Picture, Adorn, Text
// and Drag, so it has to run before any of these calls.
QWidget* frmView::Tool(CanvasTool tool) const { return tools_.at(tool); }

QToolButton* frmView::ToolButton(int index) const {
  auto it = buttons_.find(index);
  return it == buttons_.end() ? nullptr : it->second;
}

RailSlider* frmView::ZoomSlider(CanvasTool tool) const {
  // The text box and the drag handle have no slider and give nullptr, which the slider members
  // below check.
  return tool == CanvasTool::Adorn ? adorn_slider_ : tool == CanvasTool::Picture ? photo_slider_ : nullptr;
}

QWidget* frmView::ResizeHandle(int index) const {
  // The result can be nullptr for a valid index as well, since only the corners have widgets.
  return index >= 0 && index < kHandleCount ? handles_[index] : nullptr;
}

bool frmView::ZoomRepeating() const { return zoom_repeat_->Running(); }

// ---- LayerCanvas ----

QSize frmView::ToolSize(CanvasTool tool) const { return tools_.at(tool)->size() * kTpp; }

void frmView::MoveTool(CanvasTool tool, QPoint top_left) { tools_.at(tool)->move(Px(top_left)); }

void frmView::ShowTool(CanvasTool tool, bool show) {
  QWidget* w = tools_.at(tool);
  w->setVisible(show);
  // Raised when shown, so that the tool is not covered by frame handles that were raised earlier.
  if (show) w->raise();
}

bool frmView::ToolVisible(CanvasTool tool) const { return tools_.at(tool)->isVisible(); }

void frmView::RedrawTool(CanvasTool tool) {
  tools_.at(tool)->raise();
  tools_.at(tool)->update();
}

void frmView::SetZoomSlider(CanvasTool tool, int maximum, int minimum, int value) {
  RailSlider* s = ZoomSlider(tool);
  if (!s) return;
  // The range goes first: the slider does not take a value outside its range, and the new value
  // may lie outside the old one.
  s->SetMax_Min(maximum, minimum);
  s->SetValue(value);
}

QSize frmView::SurfaceSizeTwips() const { return view_->viewport()->size() * kTpp; }

int frmView::ResizeHandleWidthTwips() const { return handles_[0]->width() * kTpp; }

void frmView::SetBusyPointer(bool busy) {
  // Qt keeps override cursors on a stack. This test keeps one push to one pop, so two busy calls
  // in a row need only one call to end them.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

// ---- CanvasView ----

void frmView::SetSurfacePointer(SurfacePointer pointer) {
  // The cursor is set on the viewport, the widget that is really under the pointer.
  QWidget* v = view_->viewport();
  switch (pointer) {
    case SurfacePointer::Default:
      v->setCursor(Qt::ArrowCursor);
      break;
    case SurfacePointer::Move:
      v->setCursor(Qt::SizeAllCursor);
      break;
    case SurfacePointer::Pan:
      v->setCursor(Qt::OpenHandCursor);
      break;
    case SurfacePointer::FirstPick:
      // The two picks differ only in the icon's colour: text colour for the first, accent for the
      // second.
      v->setCursor(PickerCursor(SkinColours::kText));
      break;
    case SurfacePointer::SecondPick:
      v->setCursor(PickerCursor(SkinColours::kAccent));
      break;
  }
}

QRect frmView::SurfaceScreenRect() const { return QRect(view_->mapToGlobal(QPoint(0, 0)), view_->size()); }

void frmView::ShowTip(CanvasTip tip) {
  // A tip is armed once for a place; it goes when the pointer moves on.
  const QPoint at = QCursor::pos();
  if (tip == last_tip_ && at == last_tip_at_) return;
  last_tip_ = tip;
  last_tip_at_ = at;
  QString title, text;
  int icon = TooltipWindow::kInfoIcon;
  switch (tip) {
    case CanvasTip::PhotoAbove:
      title = LanguageText(state_, Texts::kTipTitle);
      text = LanguageText(state_, Texts::kLayerBelow);
      break;
    case CanvasTip::LowResolution:
      title = LanguageText(state_, Texts::kLowResolutionTitle);
      text = LanguageText(state_, Texts::kLowResolutionLine1) + QLatin1Char('\n') +
             LanguageText(state_, Texts::kLowResolutionLine2);
      break;
    case CanvasTip::Margin:
      title = LanguageText(state_, Texts::kWarningTitle);
      text = LanguageText(state_, Texts::kMarginTip);
      icon = TooltipWindow::kWarningIcon;
      break;
  }
  if (text.isEmpty()) return;
  ArmTip(view_->viewport(), title, text, icon);
}

// The canvas's tips are the skin's: light text on the dark tip colour, whatever another window set.
void frmView::ArmTip(QWidget* target, const QString& title, const QString& text, int icon) {
  tips_->ToolTipStyle = TooltipWindow::kBalloon;
  tips_->BackStyleValue = TooltipWindow::kSolid;
  tips_->BackColor = SystemColourValue(kSysTooltipBack);
  tips_->TextColor = SystemColourValue(kSysTooltipText);
  tips_->ShowToolTip(target, title, text, icon, kTipOpacity);
}

void frmView::BeginLayerDrag(int layer) {
  const Result<ModuleLayer::LayerObjectIndexes> o = ModuleLayer::GetLayerObjectIndexes(layer);
  // The drag begins only if the layer number gives valid object indexes and the surface really
  // holds the layer. Its picture and frame objects are what the view is told to follow.
  if (o && ModuleLayer::HasLayer(surface_, layer)) view_->BeginObjectDrag(o->picture, o->frame);
}

void frmView::EndLayerDrag() { view_->EndObjectDrag(); }

void frmView::FocusSurface() {
  if (!view_->hasFocus()) view_->setFocus(Qt::MouseFocusReason);
}

int frmView::ZoomSliderValue(CanvasTool tool) const {
  const RailSlider* s = ZoomSlider(tool);
  return s ? s->Value() : 0;
}

void frmView::SetZoomSliderValue(CanvasTool tool, int value) {
  if (RailSlider* s = ZoomSlider(tool)) s->SetValue(value);
}

// ---- events ----

bool frmView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Keys are taken first, whichever filtered widget received them, and go no further along their
  // normal way.
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) return KeyEvent(event);
  // The event is not consumed: the view still has to handle its own loss of focus.
  if (watched == view_ && type == QEvent::FocusOut) {
    CanvasKeysLost(context_);
    zoom_repeat_->Stop();
  }
  if (watched == view_->viewport() && (type == QEvent::DragEnter || type == QEvent::DragMove ||
                                       type == QEvent::Drop || type == QEvent::DragLeave))
    return DragEvent(event);
  if (watched == hint_icon_) {
    if (type == QEvent::Enter || type == QEvent::MouseMove) HintHover(true);
    if (type == QEvent::Leave) HintHover(false);
    return false;
  }
  if (watched == tools_[CanvasTool::Drag]) {
    if (type == QEvent::MouseButtonPress) {
      drag_press_ = static_cast<QMouseEvent*>(event)->position().toPoint();
      // The drag runs until the photo is dropped or the drag is cancelled, so this call returns
      // only then. The press is consumed afterwards.
      StartPhotoDrag();
      return true;
    }
    return false;
  }
  for (int i : kCornerHandles)
    if (watched == handles_[i]) return HandleEvent(i, event);
  if (const QVariant index = watched->property("toolIndex"); index.isValid())
    return ToolButtonEvent(index.toInt(), event);
  // A box hidden under a held zoom button may leave no release to stop the repeat, so the hiding
  // itself does it.
  for (const auto& [tool, box] : tools_)
    if (watched == box && type == QEvent::Hide) zoom_repeat_->Stop();
  return false;
}

bool frmView::KeyEvent(QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  if (event->type() == QEvent::KeyRelease) {
    // A held key can send automatic releases between its repeats. Passing them on would end the
    // pan mode while Space is still down.
    if (!key->isAutoRepeat()) CanvasKeyUp(context_, key->key());
    return true;
  }
  if (CanvasKeyDown(context_, key->key(), ModifierMask(key->modifiers()))) return true;
  // Not the canvas's key: the window around the editor may take it.
  if (parentWidget()) QCoreApplication::sendEvent(parentWidget(), event);
  // The parent has already been given the event by hand, so it is reported as handled; otherwise
  // Qt's own propagation could deliver it there twice.
  return true;
}

bool frmView::DragEvent(QEvent* event) {
  // This has to come before the cast: enter, move and drop events derive from QDropEvent, but a
  // leave event does not.
  if (event->type() == QEvent::DragLeave) return true;
  auto* drag = static_cast<QDropEvent*>(event);
  const std::optional<CanvasDragItem> item = DragItemOf(drag->mimeData());
  // A drag that carries no canvas item, such as one from another program, is refused.
  if (!item) {
    drag->ignore();
    return true;
  }
  const QPoint at = drag->position().toPoint();
  if (event->type() == QEvent::Drop) {
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    DropOnPage(context_, *item, at);
    return true;
  }
  if (event->type() == QEvent::DragEnter) {
    // Entering is always taken, so that the moves that follow (the first comes at once) can tell.
    drag->acceptProposedAction();
    return true;
  }
  // The action set here picks the cursor the user sees. accept() keeps it, whereas
  // acceptProposedAction() would put the proposed action back.
  switch (DragOverPage(context_, *item, at)) {
    case DropCursor::Acts:
    case DropCursor::None:
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      break;
    case DropCursor::OverSource:
      // Move can be shown over the source because StartPhotoDrag offers both copy and move.
      drag->setDropAction(Qt::MoveAction);
      drag->accept();
      break;
    case DropCursor::Refused:
      drag->ignore();
      break;
  }
  return true;
}

bool frmView::ToolButtonEvent(int index, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
      if (IsOrderButton(index)) {
        LayerOrderPress(context_, index, button == Qt::RightButton);
        // A left press goes on to the button, so that it looks pressed; any other button is
        // consumed.
        return button != Qt::LeftButton;
      }
      if (IsZoomButton(index) && ZoomButtonApplies(context_, index)) {
        // Set before the start, because the repeat's step reads it to know which button is held.
        zoom_button_ = index;
        zoom_repeat_->Start();
        return button != Qt::LeftButton;
      }
      return false;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::Hide:
    case QEvent::FocusOut:
      // Letting go, hiding the button and losing the focus each end the repeat.
      if (IsZoomButton(index)) zoom_repeat_->Stop();
      return false;
    default:
      return false;
  }
}

bool frmView::HandleEvent(int handle, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint local = mouse->position().toPoint();
  // CanvasMove and CanvasRelease expect positions in the viewport, as the view's signals give
  // them, while the event's position is relative to the handle.
  const QPoint in_view = handles_[handle]->mapTo(view_->viewport(), local);
  SyncCtrl(mouse->modifiers());
  // The press gets the point inside the handle, in twips. After it Qt sends the moves and the
  // release to the same handle, even outside its bounds, so the whole resize passes through here.
  if (type == QEvent::MouseButtonPress)
    PressResizeHandle(context_, handle, mouse->button(), local * kTpp);
  else if (type == QEvent::MouseMove)
    CanvasMove(context_, mouse->buttons(), in_view);
  else
    CanvasRelease(context_, in_view);
  return true;
}

void frmView::StartPhotoDrag() {
  const int layer = state_.CurrentLayerIndex;
  if (layer <= 0) return;
  const LayerInfo info = ModuleLayer::GetLayerInfo(surface_, layer);
  // A masked layer without a picture is an empty photo place, with nothing to drag.
  if (info.has_picture == 0 && info.has_mask == kYes) return;
  const int picture = ModuleLayer::GetLayerObjectIndexes(layer)->picture;
  surface_.SetCurrentObject(picture);
  const QImage photo = surface_.PictureWithAlpha(picture);
  auto* data = new QMimeData;
  // Index and item are both 0: the data names the kind of source but not the layer.
  data->setData(QString::fromLatin1(kCanvasDragMimeType),
                EncodeDragItem(CanvasDragItem{kDragLayerPhoto, 0, 0}));
  QDrag drag(this);
  // The drag takes ownership of the data, so it is not deleted here.
  drag.setMimeData(data);
  // Without a picture the drag still runs, only with no pixmap of its own.
  if (!photo.isNull()) {
    const QPixmap thumb = QPixmap::fromImage(
        photo.scaled(kDragThumbSide, kDragThumbSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    drag.setPixmap(thumb);
    // The pointer holds the thumbnail at the middle of its lower edge: a 4000 x 3000 photo becomes
    // 120 x 90, with the hot spot at (60, 90).
    drag.setHotSpot(QPoint(thumb.width() / 2, thumb.height()));
  }
  // The drag thumbnail shows the layer's picture, its longer side 120 pixels.
  ExecWithDragThumb(drag, state_.DragThumb, QPixmap::fromImage(photo), true, Qt::CopyAction | Qt::MoveAction,
                    Qt::CopyAction);
}
