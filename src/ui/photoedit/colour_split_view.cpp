/*
 * Paints a photo divided by a movable line, the original to its left and the corrected result from
 * it onwards, and lets the mouse drag the line, pan and zoom. The zoom in per cent, the scroll and
 * the line's place in view pixels are the state from which PictureOrigin, SplitColumn and the
 * control rectangles are worked out afresh at each use. The two pictures may cover only a part of
 * the photo, and part_ says where that part lies in the measure of picture_size_. SetPhoto comes
 * first; ViewChanged then announces that the visible part may differ, and SetPart followed by
 * SetResult replaces the pictures without moving the view.
 */
#include "ui/photoedit/colour_split_view.h"

#include "platform/rounding.h"
#include "ui/controls/skin.h"
#include "ui/photoedit/colour_dialog_rules.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>

namespace {

const QColor kLineColour(0xFF, 0x80, 0x00);  // the split line, its knob, triangles and captions
// The pixel values follow from 15 twips to a pixel: 420 give 28, and 100 give 6.67, rounded to 7.
constexpr int kGripWidth = 28;               // 420 twips
constexpr int kIconSide = 16;                // 240 twips
constexpr int kKnobTop = 2;                  // 30 twips
constexpr int kIconGap = 7;                  // 100 twips
constexpr int kCaptionPadding = 6;

}  // namespace

ColourSplitView::ColourSplitView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ImageEnX1"));
  // Without tracking, moves with no button held would not arrive, and the cursor could not change
  // over the controls.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the background, so paintEvent has to fill the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::OpenHandCursor);
}

void ColourSplitView::SetCaptions(const QString& original, const QString& result) {
  original_caption_ = original;
  result_caption_ = result;
  update();
}

void ColourSplitView::SetPhoto(const QImage& original, QSize picture_size) {
  original_ = original.isNull() ? QImage() : original.convertToFormat(QImage::Format_RGB32);
  // Until SetResult is called both sides of the line show the same picture.
  result_ = original_;
  // The measure for zoom and columns may differ from the picture's own pixel count; the latter is
  // used only when no size is given.
  picture_size_ = original_.isNull() ? QSize() : picture_size.isEmpty() ? original_.size() : picture_size;
  part_ = QRectF(QPointF(0, 0), QSizeF(picture_size_));
  scroll_ = {};
  // Fit reads picture_size_, so the size has to be set before this.
  zoom_ = Fit();
  line_shown_ = false;
  emit ViewChanged();
  update();
}

void ColourSplitView::SetPart(const QImage& original, const QRectF& part) {
  if (!HasPhoto() || original.isNull() || part.isEmpty()) return;
  original_ = original.convertToFormat(QImage::Format_RGB32);
  // The old result belongs to the former part; going back to the original keeps it from being
  // drawn in the wrong place.
  result_ = original_;
  part_ = part;
  update();
}

void ColourSplitView::SetResult(const QImage& result) {
  // The size is not checked here: paintEvent leaves out a result that differs in size from the
  // original.
  result_ = result;
  update();
}

void ColourSplitView::ClearPhoto() {
  original_ = QImage();
  result_ = QImage();
  picture_size_ = QSize();
  part_ = QRectF();
  line_shown_ = false;
  // Ends a drag in progress, so that further mouse moves act on nothing.
  dragging_line_ = panning_ = false;
  update();
}

double ColourSplitView::Fit() const { return ColourDialog::FitZoom(size(), picture_size_); }

QSizeF ColourSplitView::ShownSize() const {
  return QSizeF(picture_size_.width() * zoom_ / 100.0, picture_size_.height() * zoom_ / 100.0);
}

QPointF ColourSplitView::PictureOrigin() const {
  const QSizeF shown = ShownSize();
  // Each axis is centred when the picture is smaller than the view and scrolled otherwise. A 600 x
  // 400 picture at 117.83 per cent is 471.3 high, so in a view 547 high it starts at 37.8.
  const double a = shown.width() < width() ? (width() - shown.width()) / 2.0 : -scroll_.x();
  const double b = shown.height() < height() ? (height() - shown.height()) / 2.0 : -scroll_.y();
  return {a, b};
}

void ColourSplitView::ClampScroll() {
  const QSizeF shown = ShownSize();
  // A picture 1380 wide in a view of 707 scrolls from 0 to 673; one that fits has only 0.
  scroll_.setX(std::clamp(scroll_.x(), 0.0, std::max(0.0, shown.width() - width())));
  scroll_.setY(std::clamp(scroll_.y(), 0.0, std::max(0.0, shown.height() - height())));
}

int ColourSplitView::SplitColumn() const {
  return ColourDialog::SplitColumn(line_left_, PictureOrigin().x(), zoom_ / 100.0, picture_size_.width());
}

void ColourSplitView::ShowCenterLine(bool show) {
  // The line is centred only on its way from hidden to shown; asking again leaves a dragged line
  // where it is.
  if (show && !line_shown_) line_left_ = ColourDialog::CentredLineLeft(width());
  line_shown_ = show && HasPhoto();
  update();
}

void ColourSplitView::SendLineLeft() {
  if (!HasPhoto()) return;
  // With the line at the left edge the result fills the view; SendLineRight does the opposite and
  // brings out the original.
  line_left_ = 0;
  update();
}

void ColourSplitView::SendLineRight() {
  if (!HasPhoto()) return;
  line_left_ = std::max(0, width() - 1);
  update();
}

void ColourSplitView::SetZoom(double zoom) { ZoomAbout(zoom, QPointF(width() / 2.0, height() / 2.0)); }

void ColourSplitView::ZoomAbout(double zoom, QPointF at) {
  if (!HasPhoto()) return;
  const double z = ColourDialog::ClampZoom(zoom, Fit());
  // The origin depends on zoom_, so it and the picture point must be taken before zoom_ changes.
  // With `at` 350, origin -100 and zoom 200 the point is 225; at zoom 210 the scroll becomes 472.5
  // - 350 = 122.5, and 225 lies at 350 again.
  const QPointF origin = PictureOrigin();
  const QPointF picture_point = (at - origin) / (zoom_ / 100.0);
  zoom_ = z;
  // The scroll that keeps the picture point under `at`; a picture smaller than the view centres.
  scroll_ = picture_point * (zoom_ / 100.0) - at;
  ClampScroll();
  emit ViewChanged();
  update();
}

void ColourSplitView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A hidden line follows the middle; a shown one keeps its place and is only pulled inside a
  // narrower view.
  if (!line_shown_) line_left_ = ColourDialog::CentredLineLeft(width());
  line_left_ = std::min(line_left_, std::max(0, width() - 1));
  if (HasPhoto()) {
    // A larger view raises the fit, which may lift the zoom with it.
    zoom_ = ColourDialog::ClampZoom(zoom_, Fit());
    ClampScroll();
    // Sent even when the zoom stays, since another size of view shows another part.
    emit ViewChanged();
  }
}

QRect ColourSplitView::KnobRect() const {
  return QRect(line_left_ - kIconSide / 2, kKnobTop, kIconSide, kIconSide);
}
QRect ColourSplitView::GripRect() const {
  return QRect(line_left_ - kGripWidth / 2, 0, kGripWidth, height());
}
QRect ColourSplitView::LeftIconRect() const {
  return QRect(KnobRect().left() - kIconSide - kIconGap, kKnobTop, kIconSide, kIconSide);
}
QRect ColourSplitView::RightIconRect() const {
  // QRect::right() is the last column inside, hence the 1: a knob ending at 107 puts this icon at
  // 115.
  return QRect(KnobRect().right() + 1 + kIconGap, kKnobTop, kIconSide, kIconSide);
}
QRect ColourSplitView::OriginalCaptionRect() const {
  // The width follows the current font and text, with padding on both sides.
  const int w = fontMetrics().horizontalAdvance(original_caption_) + 2 * kCaptionPadding;
  const int h = std::max(kIconSide + 2, fontMetrics().height() + 2);
  return QRect(LeftIconRect().left() - kIconGap - w, kKnobTop + kIconSide / 2 - h / 2, w, h);
}
QRect ColourSplitView::ResultCaptionRect() const {
  const int w = fontMetrics().horizontalAdvance(result_caption_) + 2 * kCaptionPadding;
  const int h = std::max(kIconSide + 2, fontMetrics().height() + 2);
  return QRect(RightIconRect().right() + 1 + kIconGap, kKnobTop + kIconSide / 2 - h / 2, w, h);
}

bool ColourSplitView::event(QEvent* event) {
  // Sent to every widget of a window that has moved to another screen, whose pixel ratio may differ.
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::ScreenChangeInternal && HasPhoto()) emit ViewChanged();
  return handled;
}

void ColourSplitView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (!HasPhoto()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QPointF origin = PictureOrigin();
  const double z = zoom_ / 100.0;
  const QRectF target(origin + part_.topLeft() * z, part_.size() * z);
  // The split in the part's own pixels, and where that column lies on the screen.
  const double pixels_per_column = original_.width() / part_.width();
  const int split =
      line_shown_
          ? int(std::clamp<std::int64_t>(RoundHalfEven((SplitColumn() - part_.left()) * pixels_per_column), 0,
                                         original_.width()))
          : original_.width();
  // Taken from the rounded split, so that both pictures meet at the same edge without gap or
  // overlap.
  const double split_x = target.left() + target.width() * split / original_.width();
  // Columns left of the split from the photo as loaded, from the split on from the result.
  if (split > 0) {
    const QRectF source(0, 0, split, original_.height());
    p.drawImage(QRectF(target.left(), target.top(), split_x - target.left(), target.height()), original_,
                source);
  }
  if (split < original_.width() && result_.size() == original_.size()) {
    const QRectF source(split, 0, original_.width() - split, original_.height());
    p.drawImage(QRectF(split_x, target.top(), target.right() - split_x, target.height()), result_, source);
  }
  // Drawn last, to lie over the pictures.
  if (line_shown_) PaintLineControls(p);
}

void ColourSplitView::PaintLineControls(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing);
  const QRect knob = KnobRect();
  // The line, from the knob's middle down, with a faint dark edge so that it shows on light photos.
  const int top = knob.center().y();
  // Three pixels wide, so one dark column remains on each side of the line drawn next.
  p.fillRect(QRect(line_left_ - 1, top, 3, height() - top), QColor(0, 0, 0, 40));
  p.fillRect(QRect(line_left_, top, 1, height() - top), kLineColour);

  // Leaves its own pen and brush set in the painter, so whoever draws after it must set them anew.
  auto badge = [&p](const QRectF& r) {
    p.setPen(QPen(QColor(0, 0, 0, 50), 1));
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), r.height() / 2, r.height() / 2);
  };
  // The knob: a round head on the line, ringed white.
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(kLineColour);
  p.drawEllipse(QRectF(knob).adjusted(1, 1, -1, -1));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(knob.center().x() - 1.5 + 0.5, knob.center().y() - 1.5 + 0.5, 3, 3));

  // The triangles on round white badges, pointing out towards their edges.
  auto triangle = [&](const QRect& r, bool left) {
    badge(QRectF(r));
    const QPointF c = QRectF(r).center();
    QPainterPath path;
    // For a 16 pixel icon this is 4.16: the tip lies that far from the centre and the base 3.33 on
    // the other side.
    const double s = r.width() * 0.26;
    if (left) {
      path.moveTo(c.x() - s, c.y());
      path.lineTo(c.x() + s * 0.8, c.y() - s);
      path.lineTo(c.x() + s * 0.8, c.y() + s);
    } else {
      path.moveTo(c.x() + s, c.y());
      path.lineTo(c.x() - s * 0.8, c.y() - s);
      path.lineTo(c.x() - s * 0.8, c.y() + s);
    }
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kLineColour);
    p.drawPath(path);
  };
  triangle(LeftIconRect(), true);
  triangle(RightIconRect(), false);

  auto caption = [&](const QRect& r, const QString& text) {
    // An empty caption draws no badge either.
    if (text.isEmpty()) return;
    badge(QRectF(r));
    p.setPen(kLineColour.darker(115));
    p.drawText(r, Qt::AlignCenter, text);
  };
  caption(OriginalCaptionRect(), original_caption_);
  caption(ResultCaptionRect(), result_caption_);
}

// Tests the same rectangles as mousePressEvent, so that the cursor tells what a press would do;
// the two have to change together.
void ColourSplitView::UpdatePointer(QPoint at) {
  if (panning_) {
    setCursor(Qt::ClosedHandCursor);
  } else if (line_shown_ && (LeftIconRect().contains(at) || RightIconRect().contains(at))) {
    setCursor(Qt::PointingHandCursor);
  } else if (line_shown_ && (KnobRect().contains(at) || GripRect().contains(at))) {
    setCursor(Qt::SizeHorCursor);
  } else {
    setCursor(Qt::OpenHandCursor);
  }
}

void ColourSplitView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  if (line_shown_ && LeftIconRect().contains(at)) {
    SendLineLeft();
  } else if (line_shown_ && RightIconRect().contains(at)) {
    SendLineRight();
  } else if (line_shown_ && (KnobRect().contains(at) || GripRect().contains(at))) {
    dragging_line_ = true;
  } else if (HasPhoto()) {
    panning_ = true;
    pan_start_ = event->position();
    // Moves are reckoned from the scroll at the press, not from the last move, so clamping at an
    // edge adds up no drift.
    pan_scroll_ = scroll_;
  }
  UpdatePointer(at);
}

void ColourSplitView::mouseMoveEvent(QMouseEvent* event) {
  // The view takes the focus under the mouse, so that the wheel reaches it.
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  const QPointF at = event->position();
  // The button is checked as well as the flag, so a release that never arrived does not leave the
  // line stuck to the mouse.
  if (dragging_line_ && (event->buttons() & Qt::LeftButton)) {
    line_left_ = ColourDialog::ClampLineLeft(at.x(), width());
    update();
  } else if (panning_ && (event->buttons() & Qt::LeftButton) && at != pan_start_) {
    // A press at 300 with scroll 120, moved to 250, gives 170: the picture follows the hand to the
    // left.
    scroll_ = pan_scroll_ + pan_start_ - at;
    ClampScroll();
    emit ViewChanged();
    update();
  }
  UpdatePointer(at.toPoint());
}

void ColourSplitView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_line_ = panning_ = false;
  UpdatePointer(event->position().toPoint());
}

void ColourSplitView::wheelEvent(QWheelEvent* event) {
  // Accepted before the checks, so the wheel does not go on to a parent widget even when there is
  // no photo.
  event->accept();
  if (!HasPhoto() || event->angleDelta().y() == 0) return;
  const double step = event->angleDelta().y() > 0 ? ColourDialog::kZoomStep : -ColourDialog::kZoomStep;
  // One event is one step, however far the wheel turned, and ZoomAbout clamps it: from 227.8 a
  // step up ends at 230.
  ZoomAbout(zoom_ + step, event->position());
}
