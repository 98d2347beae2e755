/*
 * Keeps a thumb's pixel position and a 32-bit whole number in step along one axis, and paints
 * background, rail and thumb from that state. PlaceByValue turns a value into a position, and
 * SnapThumb turns a position back into a rounded value. Changes of picture, rail style,
 * orientation or size run through Layout, which settles the widget's size before it places the
 * thumb and the groove. A left press starts a drag, moves feed DragStep, and SetValue announces
 * the changes that result.
 */
#include "ui/controls/rail_slider.h"

#include "engine/core/numbers.h"
#include "ui/controls/ole_colour.h"
#include "ui/controls/skin.h"
#include "ui/controls/stored_properties.h"

#include <qdrawutil.h>
#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int kDefaultThumbSize = 16;
constexpr int kGrooveThickness = 4;
// WriteProperties stores these numbers as RailStyle, so they must keep their values; kPictureRail
// (99) shares the same field.
enum GrooveEdge { kSunken = 0, kRaised = 1, kThinSunken = 2, kThinRaised = 3, kNoEdge = 4 };

// The built-in thumb: a raised grey square with a dotted grip and a black outline.
QImage DefaultThumb() {
  // The strips below use literal coordinates for a side of 16, so a change of kDefaultThumbSize
  // needs them changed too.
  QImage thumb(kDefaultThumbSize, kDefaultThumbSize, QImage::Format_ARGB32_Premultiplied);
  thumb.fill(QColor(0xC0, 0xC0, 0xC0));
  QPainter p(&thumb);
  p.fillRect(0, 0, 16, 1, Qt::black), p.fillRect(0, 15, 16, 1, Qt::black);
  p.fillRect(0, 0, 1, 16, Qt::black), p.fillRect(15, 0, 1, 16, Qt::black);
  p.fillRect(1, 1, 14, 1, Qt::white), p.fillRect(1, 1, 1, 14, Qt::white);
  p.fillRect(1, 14, 14, 1, QColor(0x80, 0x80, 0x80)), p.fillRect(14, 1, 1, 14, QColor(0x80, 0x80, 0x80));
  for (int y = 4; y <= 11; y += 2)
    for (int x = 4; x <= 11; x += 2) p.fillRect(x, y, 1, 1, QColor(0x80, 0x80, 0x80));
  return thumb;
}

QByteArray ImageBytes(const QImage& image) {
  QByteArray bytes;
  // Empty bytes stand for no picture: ReadProperties turns them into the built-in thumb or a null
  // rail picture.
  if (image.isNull()) return bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Packs the modifiers as Shift 1, Control 2 and Alt 4, so Shift with Alt gives 5.
int ShiftBits(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

// Subtracts in 64 bits so that the test itself cannot overflow: 2000000000 and -2000000000 are
// 4000000000 apart, which is refused.
bool FitsRange(std::int32_t max, std::int32_t min) {
  const std::int64_t range = std::int64_t{max} - min;
  return range >= std::numeric_limits<std::int32_t>::min() &&
         range <= std::numeric_limits<std::int32_t>::max();
}
}  // namespace

// The thumb picture must be there before ResetThumb, because Travel subtracts its height. The
// default orientation is vertical, so the thumb starts at the bottom, the minimum end.
RailSlider::RailSlider(QWidget* parent) : QWidget(parent), thumb_(DefaultThumb()) { ResetThumb(); }

// The distance the thumb's top-left corner can move: a width of 116 with a thumb of 16 leaves 100.
double RailSlider::Travel() const {
  if (orientation_ == kHorizontal) return double(width() - thumb_.width());
  return double(height() - thumb_.height());
}

// Values grow rightwards or upwards. With a travel of 100, a minimum of 0 and a range of 10, value
// 3 puts left_ at 30, or top_ at 70.
void RailSlider::PlaceByValue(std::int32_t value) {
  if (range_ == 0) return;  // no position can be computed; the thumb stays
  const double t = Travel();
  const double along = t * (double(value) - min_) / range_;
  if (orientation_ == kHorizontal) left_ = float(along);
  if (orientation_ == kVertical) top_ = float(t - along);
}

// Reads the value under the thumb and moves the thumb onto that whole step. With a travel of 100
// and values 0 to 10, left_ 34 reads as 3.4, becomes 3, and left_ goes to 30.
std::int32_t RailSlider::SnapThumb() {
  const double t = Travel();
  // The divisions below need a travel other than zero.
  if (t == 0) return 0;
  double v = 0;
  if (orientation_ == kHorizontal) {
    v = double(left_) / t * range_ + min_;
  } else if (orientation_ == kVertical) {
    v = (t - double(top_)) / t * range_ + min_;
  } else {
    return 0;
  }
  const auto value = std::int32_t(std::clamp<std::int64_t>(RoundHalfEven(v), INT32_MIN, INT32_MAX));
  PlaceByValue(value);
  return value;
}

void RailSlider::ResetThumb() {
  if (orientation_ == kHorizontal) left_ = 0, top_ = 0;
  if (orientation_ == kVertical) left_ = 0, top_ = float(Travel());
}

void RailSlider::SetValue(std::int32_t v) {
  if (v < min_ || v > max_) {
    // Out of range: only the thumb goes to the end of the travel, shown at the next redraw.
    const float t = float(Travel());
    // The minimum lies at the left or at the bottom, so a value that is too small means left_ 0 or
    // top_ t. value_ keeps its old number and no signal is sent.
    if (orientation_ == kVertical) {
      top_ = v < min_ ? t : 0;
    } else {
      left_ = v < min_ ? 0 : t;
    }
    return;
  }
  value_ = v;
  // While dragging, SnapThumb has already placed the thumb, and a value set by other code must not
  // pull it from under the pointer.
  if (!dragging_ && range_ > 0) PlaceByValue(v);
  Refresh();
  if (value_ != last_value_) {
    // Updated before the signal, so a slot that sets the same value again does not set off a
    // second round.
    last_value_ = value_;
    emit ValueChanged();
    if (value_ == max_) emit ArrivedLast();
    if (value_ == min_) emit ArrivedFirst();
  }
}

// A maximum below Min is ignored but still returns true; false means only that the range does not
// fit.
bool RailSlider::SetMax(std::int32_t value) {
  if (value < min_) return true;
  if (!FitsRange(value, min_)) return false;
  max_ = value;
  range_ = max_ - min_;
  return true;
}

bool RailSlider::SetMin(std::int32_t value) {
  if (value > max_) return true;
  if (!FitsRange(max_, value)) return false;
  min_ = value;
  // The value equals the new min_, so its distance along the rail is zero whatever the range, and
  // the old range does no harm. The current value is replaced by the new minimum, with the usual
  // signals if that is a change.
  SetValue(value);  // with the old range still in force
  range_ = max_ - min_;
  return true;
}

bool RailSlider::SetMax_Min(std::int32_t new_max, std::int32_t new_min) {
  // Crossed limits collapse onto the maximum: 5 and 9 become 5 to 5, a range of 0.
  if (new_min > new_max) new_min = new_max;
  if (!FitsRange(new_max, new_min)) return false;
  max_ = new_max;
  min_ = new_min;
  range_ = max_ - min_;
  return true;
}

void RailSlider::SetBackColor(OleColour value) {
  back_colour_ = value;
  Refresh();
}

void RailSlider::SetOrientation(int value) {
  orientation_ = value;
  // Comes before Layout because a range of 0 makes PlaceByValue return early, and the reset
  // position along the rail then stands.
  ResetThumb();
  Layout();
}

void RailSlider::SetRailPicture(const QImage& picture) {
  rail_picture_ = picture;
  Layout();
}

void RailSlider::SetSliderIcon(const QImage& picture) {
  thumb_ = picture.isNull() ? DefaultThumb() : picture;
  Layout();
}

void RailSlider::SetRailStyle(int value) {
  rail_style_ = value;
  Layout();
}

void RailSlider::Layout() {
  // The size calls below can deliver a resize event at once, and resizeEvent calls Layout again;
  // the flag ends that recursion.
  if (laying_out_) return;
  laying_out_ = true;
  const int tw = thumb_.width(), th = thumb_.height();
  const int rw = rail_picture_.width(), rh = rail_picture_.height();
  const bool picture_rail = PictureRail();
  if (orientation_ == kHorizontal) {
    if (picture_rail) {
      // The picture sets the length and the thicker of the two sets the height: a 200 by 10 rail
      // with a 16 by 16 thumb gives 200 by 16.
      setFixedSize(rw, std::max(rh, th));
    } else {
      // The length stays as the host sets it; only the height follows the thumb.
      setMinimumWidth(tw);
      // Lifts the limit that a fixed size from an earlier picture rail would have left on the
      // length.
      setMaximumWidth(QWIDGETSIZE_MAX);
      setFixedHeight(th);
      if (width() == 0) resize(tw, th);
    }
    // Centres the thumb across a rail at least as thick: a rail 30 high and a thumb 16 high give
    // 7. With a thinner rail, paintEvent centres the rail instead.
    top_ = picture_rail && th <= rh ? float((rh - th) * 0.5) : 0;
  } else if (orientation_ == kVertical) {
    if (picture_rail) {
      setFixedSize(std::max(rw, tw), rh);
    } else {
      setMinimumHeight(th);
      setMaximumHeight(QWIDGETSIZE_MAX);
      setFixedWidth(tw);
      if (height() == 0) resize(tw, th);
    }
    left_ = picture_rail && tw < rw ? float((rw - tw) * 0.5) : 0;
  }
  laying_out_ = false;
  // Needs the final size, since Travel reads the widget's width or height.
  if (orientation_ == kHorizontal || orientation_ == kVertical) PlaceByValue(value_);
  const auto round = [](double v) { return int(RoundHalfEven(v)); };
  if (orientation_ == kHorizontal) {
    // The groove reaches 2 pixels past the thumb's centre at both ends. For a width of 200 and a
    // 16 by 16 thumb it spans x 6 to 193 and y 6 to 9; the corners are inclusive, hence the -1.
    const int top = round((th - kGrooveThickness) * 0.5);
    const int left = round(tw * 0.5 - 2);
    groove_ =
        QRect(QPoint(left, top), QPoint(round(width() + left - tw + 4) - 1, top + kGrooveThickness - 1));
  } else {
    const int top = round(th * 0.5 - 2);
    const int left = round((tw - kGrooveThickness) * 0.5);
    groove_ =
        QRect(QPoint(left, top), QPoint(left + kGrooveThickness - 1, round(height() + top - th + 4) - 1));
  }
  Refresh();
}

void RailSlider::Refresh() { update(); }

QSize RailSlider::sizeHint() const { return size().expandedTo(thumb_.size()); }

void RailSlider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ResolveColour(back_colour_, palette()));
  if (rail_style_ == kPictureRail) {
    if (!rail_picture_.isNull()) {
      if (orientation_ == kVertical) {
        p.drawImage(QPointF((width() - rail_picture_.width()) * 0.5, 0), rail_picture_);
      } else {
        p.drawImage(QPointF(0, (height() - rail_picture_.height()) * 0.5), rail_picture_);
      }
    }
  } else if (rail_style_ >= kSunken && rail_style_ <= kNoEdge) {
    const QPalette& pal = palette();
    switch (rail_style_) {
      case kSunken:
        qDrawShadePanel(&p, groove_, pal, true, 2);
        break;
      case kRaised:
        qDrawShadePanel(&p, groove_, pal, false, 2);
        break;
      case kThinSunken:
        qDrawShadePanel(&p, groove_, pal, true, 1);
        break;
      case kThinRaised:
        qDrawShadePanel(&p, groove_, pal, false, 1);
        break;
      default:
        break;
    }
  }
  // Drawn after the rail so that the thumb lies on top of it.
  p.drawImage(QPointF(left_, top_), thumb_);
  if (show_value_tip_ && dragging_) DrawValueTip();
}

void RailSlider::resizeEvent(QResizeEvent*) { Layout(); }
void RailSlider::showEvent(QShowEvent*) { Refresh(); }

void RailSlider::DragStep(QPointF position) {
  const double t = Travel();
  if (orientation_ == kHorizontal) {
    const double p = position.x() - grab_offset_.x();
    left_ = float(p < 0 ? 0 : p > t ? t : p);
  } else if (orientation_ == kVertical) {
    const double p = position.y() - grab_offset_.y();
    top_ = float(p < 0 ? 0 : p > t ? t : p);
  }
  // SnapThumb has to come first: SetValue leaves the thumb alone during a drag.
  // ValueChangedByMouse follows even when the step leaves the value as it was.
  const std::int32_t value = SnapThumb();
  SetValue(value);
  emit ValueChangedByMouse();
}

void RailSlider::mousePressEvent(QMouseEvent* event) {
  if (!enabled_ || event->button() != Qt::LeftButton) return;
  dragging_ = true;  // Qt keeps the mouse grabbed for this widget until the release
  const QPointF at = event->position();
  const bool on_thumb =
      left_ <= at.x() && at.x() < left_ + thumb_.width() && top_ <= at.y() && at.y() < top_ + thumb_.height();
  if (on_thumb) {
    // Keeping the offset within the thumb stops it from jumping to the pointer at the first move.
    grab_offset_ = QPointF(at.x() - left_, at.y() - top_);
  } else {
    // A press beside the thumb centres it on the pointer and steps at once, so the value signals
    // come before SlideStarted.
    grab_offset_ = QPointF(thumb_.width() / 2.0, thumb_.height() / 2.0);
    DragStep(at);
  }
  if (show_value_tip_) DrawValueTip();
  emit SlideStarted(ShiftBits(event->modifiers()));
}

void RailSlider::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) DragStep(event->position());
}

void RailSlider::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (event->button() == Qt::LeftButton && at.x() >= 0 && at.x() < width() && at.y() >= 0 &&
      at.y() < height())
    emit Clicked();
  if (dragging_) {
    // Cleared before SlideEnded, so a slot that sets the value moves the thumb again.
    dragging_ = false;
    update();
    emit SlideEnded(ShiftBits(event->modifiers()));
  }
}

// Fills the fields directly instead of through the setters, so loading emits no signals and lays
// out once, at the end. A read that yields nothing leaves its field unchanged.
void RailSlider::ReadProperties(const StoredProperties& s) {
  if (auto v = s.ReadInt("BackColor", std::int32_t(SystemColourValue(kSysButtonFace))))
    back_colour_ = OleColour(*v);
  if (auto v = s.ReadBool("Enabled", true)) enabled_ = *v;
  if (auto v = s.ReadInt("Orientation", kVertical)) orientation_ = *v;
  if (auto v = s.ReadInt("RailStyle", 0)) rail_style_ = *v;
  if (auto v = s.ReadBool("ShowValueTip", true)) show_value_tip_ = *v;
  std::int32_t min = min_, max = max_, value = value_;
  if (auto v = s.ReadInt("Min", 0)) min = *v;
  if (auto v = s.ReadInt("Max", 10)) max = *v;
  if (auto v = s.ReadInt("Value", 0)) value = *v;
  // Limits too far apart are dropped as a pair, keeping min_, max_ and range_ consistent.
  if (FitsRange(max, min)) min_ = min, max_ = max, range_ = max - min;
  value_ = value;
  // Makes the loaded value count as already announced.
  last_value_ = value;
  if (auto v = s.ReadBytes("SliderIcon", {})) thumb_ = v->isEmpty() ? DefaultThumb() : QImage::fromData(*v);
  // Catches bytes that do not decode as a picture.
  if (thumb_.isNull()) thumb_ = DefaultThumb();
  if (auto v = s.ReadBytes("RailPicture", {})) rail_picture_ = QImage::fromData(*v);
  // The thumb by value on both axes; the layout fixes the cross axis.
  if (range_ != 0) {
    const double along = (double(value_) - min_) / range_;
    left_ = float((width() - thumb_.width()) * along);
    top_ = float((height() - thumb_.height()) * (1 - along));
  }
  Layout();
}

void RailSlider::WriteProperties(StoredProperties& s) const {
  s.Write("BackColor", qint64(back_colour_));
  s.Write("Enabled", enabled_);
  // The built-in thumb is written out as a picture like any other.
  s.Write("SliderIcon", ImageBytes(thumb_));
  s.Write("Orientation", orientation_);
  s.Write("RailPicture", ImageBytes(rail_picture_));
  s.Write("RailStyle", rail_style_);
  s.Write("ShowValueTip", show_value_tip_);
  s.Write("Min", min_);
  s.Write("Max", max_);
  s.Write("Value", value_);
}

void UsePlainSliderLook(RailSlider& slider, const QColor& back) {
  slider.SetOrientation(RailSlider::kHorizontal);
  slider.SetRailStyle(RailSlider::kPictureRail);
  slider.SetBackColor(ToOleColour(back));
  // Reads the width before SetRailPicture fixes it to the picture's. The minimum of 8 keeps the
  // bar below, inset by 4 at both ends, from getting a negative width.
  QImage rail(std::max(8, slider.width()), 4, QImage::Format_ARGB32_Premultiplied);
  rail.fill(Qt::transparent);
  {
    QPainter p(&rail);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xA6, 0xA6, 0xA0));
    p.drawRoundedRect(QRectF(4, 1, rail.width() - 8, 2), 1, 1);
  }
  slider.SetRailPicture(rail);
  constexpr int kSide = 14;
  QImage thumb(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  thumb.fill(Qt::transparent);
  {
    QPainter p(&thumb);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(SkinColours::kAccent, 2));
    p.setBrush(Qt::white);
    // The pen is 2 wide, so the ring covers 0.5 to 13.5 and stays inside the 14 pixel picture.
    p.drawEllipse(QRectF(1.5, 1.5, kSide - 3, kSide - 3));
  }
  slider.SetSliderIcon(thumb);
}
