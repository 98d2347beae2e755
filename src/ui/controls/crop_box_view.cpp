/*
 * Paints a picture with its crop box and turns pointer input into changes of that box. A left
 * press picks a handle or the box itself, each move passes the pointer to the crop box model and
 * stores and reports the result, and the release ends the drag and reports the box once more.
 * Painting and hit testing share PictureOrigin and HandleRect, so what is drawn is what can be
 * grabbed. While a border paper is set, the box is kept but neither drawn nor draggable.
 */
#include "ui/controls/crop_box_view.h"

#include "platform/rounding.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace {

// The box is moved and resized at the view's own zoom: one widget pixel to a picture pixel.
constexpr double kViewZoomPercent = 100;
constexpr int kHandleCount = 8;
// Everything outside the box is darkened by a near-black veil.
const QColor kShading(2, 2, 2, 150);
const QColor kBoxLine(255, 255, 255);
const QColor kBoxUnderline(0, 0, 0, 110);
const QColor kHandleFill(255, 255, 255);
const QColor kHandleLine(0x22, 0x25, 0x2A);
const QColor kPaper(255, 255, 255);
const QColor kPaperOutline(128, 128, 128);
// The paper rectangle fills this share of the view in the white-border mode.
constexpr double kBorderFit = 0.98;

int Round(double value) { return static_cast<int>(RoundHalfEven(value)); }

}  // namespace

CropBoxView::CropBoxView(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt sends moves only while a button is held, and the hover cursor,
  // PointerMoved and the warning's hover would stop working.
  setMouseTracking(true);
  // Tells Qt not to clear the background, so paintEvent has to fill the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent, true);
}

// Box, ratio and warning stay as they were, still counted in picture pixels; a caller whose new
// picture differs in size sets them again.
void CropBoxView::SetPicture(const QImage& picture, const QImage& sharp) {
  picture_ = picture;
  sharp_ = sharp;
  EndDrag();
  update();
}

// The warning's icon and its needs-box rule survive; only its place is dropped.
void CropBoxView::Clear() {
  picture_ = QImage();
  sharp_ = QImage();
  box_.reset();
  warning_.reset();
  border_.reset();
  crop_width_ = crop_height_ = 0;
  minimum_box_ = QSize();
  over_warning_ = false;
  EndDrag();
  unsetCursor();
  update();
}

// Does not reshape the current box: the ratio is read through Frame at the next drag step.
void CropBoxView::SetCropRatio(int crop_width, int crop_height) {
  crop_width_ = crop_width;
  crop_height_ = crop_height;
}

// An unset minimum is a default QSize of -1 x -1, which the model's own minimum overrides.
CropFrame CropBoxView::Frame() const {
  return CropFrame{crop_width_,       crop_height_,         picture_.width(),
                   picture_.height(), minimum_box_.width(), minimum_box_.height()};
}

// Emits no signal; BoxDragged and BoxReleased come from the pointer only. Removing the box ends a
// drag, replacing it does not.
void CropBoxView::SetBox(const std::optional<CropBox>& box) {
  box_ = box ? std::optional<CropBox>(RaiseCropBoxOrigin(*box)) : std::nullopt;
  if (!box_) EndDrag();
  update();
}

void CropBoxView::SetWarningPicture(const QImage& icon) {
  warning_picture_ = icon;
  update();
}

void CropBoxView::SetWarning(const std::optional<QRect>& rect) {
  warning_ = rect;
  // Forgets the hover, so an icon placed later under a resting pointer is reported at its next
  // move.
  if (!warning_) over_warning_ = false;
  update();
}

void CropBoxView::SetBorderPaper(const std::optional<QRect>& paper) {
  // An empty paper counts as none, which also keeps ZoomPercent from dividing by zero.
  border_ = paper && paper->width() > 0 && paper->height() > 0 ? paper : std::nullopt;
  if (border_) EndDrag();
  over_warning_ = false;
  update();
}

// The tighter direction decides: a 500 x 400 view and a 1000 x 1000 paper give a fit of 0.4 and a
// zoom of 39.2. A view without width or height falls back to 100.
double CropBoxView::ZoomPercent() const {
  if (!border_) return kViewZoomPercent;
  const double fit = std::min(double(width()) / border_->width(), double(height()) / border_->height());
  return fit > 0 ? 100.0 * kBorderFit * fit : kViewZoomPercent;
}

// Negative when the picture is larger than the view, which then shows its middle. The halves are
// cut to whole pixels: a 400 wide picture in a 501 wide view starts at 50.
QPoint CropBoxView::PictureOrigin() const {
  const double zoom = ZoomPercent() / 100.0;
  return QPoint(int((width() - picture_.width() * zoom) / 2), int((height() - picture_.height() * zoom) / 2));
}

// No zoom is applied because the box is shown at 100 per cent only. The empty rectangle contains
// no point, so hit tests fail without a box.
QRect CropBoxView::BoxRectInWidget() const {
  if (!box_ || border_) return QRect();
  return QRect(PictureOrigin() + QPoint(box_->left, box_->top), QSize(box_->width, box_->height));
}

// Reads box_ unchecked, so the caller must make sure there is a box; HandleRect does.
QPoint CropBoxView::HandleCentre(int handle) const {
  const QPoint o = PictureOrigin();
  const int left = o.x() + box_->left, top = o.y() + box_->top;
  const int right = left + box_->width, bottom = top + box_->height;
  const std::array<QPoint, 4> corners{QPoint(left, top), QPoint(right, top), QPoint(right, bottom),
                                      QPoint(left, bottom)};
  // Even handles are corners: 0, 2, 4 and 6 map to entries 0 to 3, clockwise from the top left.
  if (handle % 2 == 0) return corners[size_t(handle / 2)];
  // An edge handle sits between the corners on either side of it.
  const QPoint a = corners[size_t(handle / 2)];
  // The remainder closes the circle: handle 7 lies between corner 3, bottom left, and corner 0,
  // top left.
  const QPoint b = corners[size_t((handle / 2 + 1) % 4)];
  return QPoint(Round((a.x() + b.x()) / 2.0), Round((a.y() + b.y()) / 2.0));
}

QRect CropBoxView::HandleRect(int handle) const {
  if (!box_ || border_ || !HasPicture() || handle < 0 || handle >= kHandleCount) return QRect();
  const QPoint c = HandleCentre(handle);
  // With a side of 10, a centre at 50 covers pixels 45 to 54.
  return QRect(c.x() - kHandleSize / 2, c.y() - kHandleSize / 2, kHandleSize, kHandleSize);
}

// Without a picture or a box each HandleRect is empty, so the answer is -1.
int CropBoxView::HandleAt(QPoint point) const {
  if (border_) return -1;
  // The corners are drawn above the edge handles, so they win where a small box makes them overlap.
  for (int handle : {0, 2, 4, 6, 1, 3, 5, 7})
    if (HandleRect(handle).contains(point)) return handle;
  return -1;
}

Qt::CursorShape CropBoxView::CursorShapeAt(QPoint point) const {
  if (!HasPicture() || !box_ || border_) return Qt::ArrowCursor;
  // Handles are tested before the box because they reach half their size outside it and also cover
  // part of its inside.
  switch (HandleAt(point)) {
    case kCropHandleTopLeft:
    case kCropHandleBottomRight:
      return Qt::SizeFDiagCursor;
    case kCropHandleTopRight:
    case kCropHandleBottomLeft:
      return Qt::SizeBDiagCursor;
    case kCropHandleTop:
    case kCropHandleBottom:
      return Qt::SizeVerCursor;
    case kCropHandleRight:
    case kCropHandleLeft:
      return Qt::SizeHorCursor;
    default:
      break;
  }
  return BoxRectInWidget().contains(point) ? Qt::SizeAllCursor : Qt::ArrowCursor;
}

bool CropBoxView::OverWarning(QPoint point) const {
  // The tip belongs to the crop box: the white-border mode hides the box, and the tip with it.
  if (!warning_ || border_) return false;
  if (warning_needs_box_ && !BoxRectInWidget().contains(point)) return false;
  const QPoint p = point - PictureOrigin();
  // The margin extends the area up and to the left only: a 32 x 32 icon at (100, 100) is hovered
  // from 90 to 131 in both directions.
  const QRect area(warning_->left() - kWarningHoverMargin, warning_->top() - kWarningHoverMargin,
                   warning_->width() + kWarningHoverMargin, warning_->height() + kWarningHoverMargin);
  return area.contains(p);
}

// Emits nothing, so a drag cut short by a new picture, a removed box or the border mode ends
// without BoxReleased.
void CropBoxView::EndDrag() {
  moving_ = resizing_ = false;
  active_handle_ = -1;
}

void CropBoxView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (!HasPicture()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  if (border_) {
    // The paper behind the picture, then the picture and the warning at the fitted zoom.
    const double zoom = ZoomPercent() / 100.0;
    const QPointF o = PictureOrigin();
    auto scaled = [&](const QRect& r) {
      return QRectF(o.x() + r.left() * zoom, o.y() + r.top() * zoom, r.width() * zoom, r.height() * zoom);
    };
    p.fillRect(scaled(*border_), kPaper);
    // The sharp copy is scaled into the rectangle of picture_, so its own size never affects the
    // layout.
    p.drawImage(scaled(QRect(QPoint(0, 0), picture_.size())), sharp_.isNull() ? picture_ : sharp_);
    p.setPen(QPen(kPaperOutline, 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel inwards puts the one-pixel line on whole pixels just inside the paper.
    p.drawRect(scaled(*border_).adjusted(0.5, 0.5, -0.5, -0.5));
    if (warning_ && !warning_picture_.isNull()) {
      p.setOpacity(kWarningOpacity / 255.0);
      p.drawImage(scaled(*warning_), warning_picture_);
      p.setOpacity(1);
    }
    return;
  }
  const QRect shown(PictureOrigin(), picture_.size());
  p.drawImage(shown, sharp_.isNull() ? picture_ : sharp_);
  if (!box_) return;

  const QRect box = BoxRectInWidget();
  QPainterPath veil;
  veil.addRect(shown);
  QPainterPath cut;
  cut.addRect(box);
  // Only the part of the picture outside the box is veiled; the white margin around the picture
  // stays white.
  p.fillPath(veil.subtracted(cut), kShading);

  if (warning_ && !warning_picture_.isNull()) {
    p.setOpacity(kWarningOpacity / 255.0);
    p.drawImage(warning_->translated(shown.topLeft()), warning_picture_);
    // Without this reset the box's lines and handles would be drawn half transparent too.
    p.setOpacity(1);
  }

  // A dark line under the white dashes keeps the box visible over light parts of the photo.
  const QRectF line = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(kBoxUnderline, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(line);
  QPen dashes(kBoxLine, 1, Qt::DashLine);
  // Dash lengths are in pen widths, here 4 pixels drawn and 3 left open, where the dark line shows
  // through.
  dashes.setDashPattern({4, 3});
  p.setPen(dashes);
  p.drawRect(line);

  p.setPen(QPen(kHandleLine, 1));
  p.setBrush(kHandleFill);
  // Corners are drawn last and so lie on top, matching the preference in HandleAt.
  for (int handle : {1, 3, 5, 7, 0, 2, 4, 6})
    p.drawRect(QRectF(HandleRect(handle)).adjusted(0.5, 0.5, -0.5, -0.5));
}

void CropBoxView::mousePressEvent(QMouseEvent* event) {
  if (!HasPicture() || !box_ || border_ || event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const int handle = HandleAt(at);
  if (handle >= 0) {
    resizing_ = true;
    moving_ = false;
    active_handle_ = handle;
  } else if (BoxRectInWidget().contains(at)) {
    resizing_ = false;
    moving_ = true;
    setCursor(Qt::SizeAllCursor);
  }
  // Also stored for a press outside the box, but then neither drag flag is set and the moves that
  // follow are ignored.
  last_ = at;
}

void CropBoxView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (!HasPicture()) return;
  if (event->buttons() & Qt::LeftButton) {
    if (!Dragging() || at == last_) return;
    std::optional<CropBox> next;
    // A resize uses the pointer's place in the picture, a move only its travel since the last
    // event.
    if (resizing_) {
      const QPoint p = at - PictureOrigin();
      next = ResizeCropBoxByHandle(box_, Frame(), active_handle_, p.x(), p.y());
    } else {
      next = MoveCropBox(box_, Frame(), at.x(), at.y(), last_.x(), last_.y(), kViewZoomPercent);
    }
    // Advances even where the box is held at the picture's edge, so the box follows at once when
    // the pointer turns back: 30 pixels past the left edge and then 5 back puts it at left 5.
    last_ = at;
    if (!next) return;
    // Without a ratio, the model can return a negative origin for a box larger than the picture:
    // 120 wide in a 100 wide picture gives left -20, raised here to 0.
    box_ = RaiseCropBoxOrigin(*next);
    update();
    emit BoxDragged(*box_);
    return;
  }
  if (event->buttons() != Qt::NoButton) return;
  setCursor(CursorShapeAt(at));
  emit PointerMoved(at);
  const bool over = OverWarning(at);
  // Reported only on the change from outside to inside, not at each move over the icon.
  if (over && !over_warning_) emit WarningHovered(event->globalPosition().toPoint());
  over_warning_ = over;
}

void CropBoxView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Read before EndDrag clears the flags. The drag is over by the time BoxReleased is emitted, so
  // a slot sees Dragging() as false; a press and release without a move is reported too.
  const bool ended = Dragging() && box_.has_value();
  EndDrag();
  setCursor(CursorShapeAt(event->position().toPoint()));
  if (ended) emit BoxReleased(*box_);
}

void CropBoxView::leaveEvent(QEvent* event) {
  // Lets the warning be reported again when the pointer comes back straight onto it.
  over_warning_ = false;
  QWidget::leaveEvent(event);
}
