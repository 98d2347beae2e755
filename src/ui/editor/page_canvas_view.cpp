#include "ui/editor/page_canvas_view.h"

#include "imaging/compositor.h"
#include "imaging/page_surface.h"
#include "imaging/surface_codes.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kDamageMargin = 3;  // view pixels around what changed: pens, smoothing, rounding
// The composed part is drawn in bands of rows: the raster engine hands a blend of more rows than about
// a hundred to other threads, which for a small part costs more than it saves.
constexpr int kBandRows = 64;

QRect Inflated(const QRectF& r) {
  return r.toAlignedRect().adjusted(-kDamageMargin, -kDamageMargin, kDamageMargin, kDamageMargin);
}

QString PropertyText(const std::vector<std::pair<QString, QString>>& properties, const char* name) {
  for (const auto& [key, text] : properties)
    if (key == QLatin1String(name)) return text;
  return QString();
}

// The pixel format that a painter finally draws into (the screen's backing store when it paints a
// widget); pictures kept for it in the same format are laid on it as plain copies.
QImage::Format TargetFormat(QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (device && device->devType() == QInternal::Image) return static_cast<const QImage*>(device)->format();
  return QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

bool PageCanvasView::ObjectLook::operator==(const ObjectLook& o) const {
  return rect == o.rect && rotation == o.rotation && picture == o.picture && alpha == o.alpha &&
         transparency == o.transparency && mode == o.mode && blend == o.blend && filter == o.filter &&
         visible == o.visible && masks_below == o.masks_below && std::equal(shift, shift + 3, o.shift);
}

void PageCanvasView::BeginObjectDrag(int first, int last) {
  if (!Surface() || first > last) return;
  dragging_ = true;
  first_ = first;
  last_ = last;
  pictures_valid_ = false;
  TakeLooks();
}

void PageCanvasView::EndObjectDrag() {
  if (!dragging_) return;
  dragging_ = false;
  changes_pending_ = false;
  pictures_valid_ = false;
  below_ = QImage();
  composed_ = QImage();
  pending_damage_ = QRegion(viewport()->rect());
  viewport()->update();
}

PageCanvasView::ViewLook PageCanvasView::CurrentView() const {
  const PageSurface* s = Surface();
  ViewLook v;
  v.zoom = s->Zoom();
  v.scroll = s->Scroll();
  v.size = viewport()->size();
  v.ratio = viewport()->devicePixelRatioF();
  v.objects = s->ObjectCount();
  return v;
}

PageCanvasView::ObjectLook PageCanvasView::LookOf(int index) const {
  const SurfaceObject& o = Surface()->Object(index);
  ObjectLook look;
  look.rect = QRect(o.left, o.top, o.width, o.height);
  look.rotation = o.rotation;
  look.picture = o.picture.cacheKey();
  look.alpha = o.alpha.cacheKey();
  look.transparency = o.transparency;
  look.mode = o.mode;
  look.blend = o.blend;
  look.filter = o.filter;
  look.visible = o.visible;
  look.masks_below = o.masks_below;
  std::copy(o.channel_shift.begin(), o.channel_shift.end(), look.shift);
  return look;
}

std::vector<PageCanvasView::VectorLook> PageCanvasView::VectorLooks() const {
  const PageSurface* s = Surface();
  std::vector<VectorLook> looks;
  looks.reserve(s->Vectors().size());
  for (const VectorObject& v : s->Vectors())
    looks.push_back(VectorLook{v.id, v.properties, v.picture.cacheKey()});
  return looks;
}

QRect PageCanvasView::BoundsOf(const VectorLook& look) const { return BoundsOf(look.properties); }

QRect PageCanvasView::BoundsOf(const std::vector<std::pair<QString, QString>>& properties) const {
  auto number = [&](const char* name) { return PropertyText(properties, name).toDouble(); };
  // The pen is as wide in view pixels as it says, whatever the zoom.
  const double pen = std::max(1.0, number("PENWIDTH"));
  const QRectF page = QRectF(number("LEFT"), number("TOP"), number("WIDTH"), number("HEIGHT")).normalized();
  const PageSurface* s = Surface();
  return Inflated(QRectF(s->SurfaceToControl(page.topLeft()), s->SurfaceToControl(page.bottomRight()))
                      .adjusted(-pen, -pen, pen, pen));
}

QRect PageCanvasView::ViewBounds(int index) const {
  const SurfaceObject& o = Surface()->Object(index);
  QTransform t;
  t.translate(o.left + o.width / 2.0, o.top + o.height / 2.0);
  if (o.rotation != 0) t.rotate(o.rotation);
  t.translate(-o.width / 2.0, -o.height / 2.0);
  const QRectF page = t.mapRect(QRectF(0, 0, o.width, o.height));
  const PageSurface* s = Surface();
  return Inflated(QRectF(s->SurfaceToControl(page.topLeft()), s->SurfaceToControl(page.bottomRight())));
}

bool PageCanvasView::OthersUnchanged() const {
  const int count = Surface()->ObjectCount();
  if (int(object_looks_.size()) != count) return false;
  for (int i = 0; i < count; ++i)
    if ((i < first_ || i > last_) && !(LookOf(i) == object_looks_[i])) return false;
  return true;
}

bool PageCanvasView::Drawn(int index) const {
  const SurfaceObject& o = Surface()->Object(index);
  return o.visible && !o.masks_below && !o.picture.isNull() && o.width > 0 && o.height > 0;
}

void PageCanvasView::TakeLooks() {
  const PageSurface* s = Surface();
  view_look_ = CurrentView();
  object_looks_.clear();
  for (int i = 0; i < s->ObjectCount(); ++i) object_looks_.push_back(LookOf(i));
  above_bounds_.clear();
  for (int i = last_ + 1; i < s->ObjectCount(); ++i)
    if (Drawn(i)) above_bounds_.push_back(ViewBounds(i));
  TakeDraggedLooks();
  TakeVectorLooks();
}

void PageCanvasView::TakeDraggedLooks() {
  dragged_bounds_.clear();
  for (int i = first_; i <= last_; ++i) {
    object_looks_[std::size_t(i)] = LookOf(i);
    dragged_bounds_.push_back(ViewBounds(i));
  }
}

void PageCanvasView::TakeVectorLooks() {
  const PageSurface* s = Surface();
  vector_revision_ = s->VectorRevision();
  vector_looks_ = VectorLooks();
  // The vectors drawn over the pictures whose drawing depends on where it starts: pictures drawn to
  // another scale and dashed pens.
  vector_starts_.clear();
  for (const VectorObject& v : s->Vectors()) {
    const int kind = PropertyText(v.properties, "KIND").toInt();
    const int pen = PropertyText(v.properties, "PENSTYLE").toInt();
    const bool dashed = pen == kPenDash || pen == kPenDot || pen == kPenDashDot || pen == kPenDashDotDot;
    const bool behind = PropertyText(v.properties, "BLENDOPERATION").toInt() == kBlendBehind;
    if (s->VectorProperty(v.id, QStringLiteral("VISIBLE")) == QLatin1String("1") && !behind &&
        (kind == kVectorPicture || dashed))
      vector_starts_.push_back(BoundsOf(v.properties));
  }
}

void PageCanvasView::UpdateAfterChange() {
  if (!dragging_ || !Surface()) {
    pending_damage_ = QRegion(viewport()->rect());
    SurfaceView::UpdateAfterChange();
    return;
  }
  // The many small changes of one drag step are told apart once, after the step (or when the
  // damage is asked for first).
  if (changes_pending_) return;
  changes_pending_ = true;
  if (flush_posted_) return;
  flush_posted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        flush_posted_ = false;
        FlushChanges();
      },
      Qt::QueuedConnection);
}

QRegion PageCanvasView::PendingDamage() {
  FlushChanges();
  return pending_damage_;
}

void PageCanvasView::FlushChanges() {
  if (!changes_pending_) return;
  changes_pending_ = false;
  const PageSurface* s = Surface();
  if (!dragging_ || !s) return;
  if (!(CurrentView() == view_look_) || !OthersUnchanged()) {
    pictures_valid_ = false;
    TakeLooks();
    pending_damage_ = QRegion(viewport()->rect());
    SurfaceView::UpdateAfterChange();
    return;
  }
  QRegion damage;
  for (int i = first_; i <= last_; ++i) {
    const QRect now = ViewBounds(i);
    const QRect before = dragged_bounds_[i - first_];
    if (!(LookOf(i) == object_looks_[i]) || now != before) damage += QRegion(before) + QRegion(now);
  }
  TakeDraggedLooks();
  if (s->VectorRevision() == vector_revision_) {
    if (damage.isEmpty()) return;
    UpdatePart(damage.boundingRect());
    return;
  }
  const std::vector<VectorLook> vectors = VectorLooks();
  auto find = [](const std::vector<VectorLook>& list, int id) -> const VectorLook* {
    for (const VectorLook& v : list)
      if (v.id == id) return &v;
    return nullptr;
  };
  auto behind = [](const VectorLook& look) {
    for (const auto& [key, text] : look.properties)
      if (key == QLatin1String("BLENDOPERATION")) return text.toInt() == kBlendBehind;
    return false;
  };
  bool behind_changed = false;
  for (const VectorLook& now : vectors) {
    const VectorLook* before = find(vector_looks_, now.id);
    if (before && before->properties == now.properties && before->picture == now.picture) continue;
    damage += BoundsOf(now);
    if (before) damage += BoundsOf(*before);
    behind_changed = behind_changed || behind(now) || (before && behind(*before));
  }
  for (const VectorLook& before : vector_looks_) {
    if (!find(vectors, before.id)) {
      damage += BoundsOf(before);
      behind_changed = behind_changed || behind(before);
    }
  }
  TakeVectorLooks();
  if (behind_changed) {
    pictures_valid_ = false;
    pending_damage_ = QRegion(viewport()->rect());
    SurfaceView::UpdateAfterChange();
    return;
  }
  if (damage.isEmpty()) return;
  UpdatePart(damage.boundingRect());
}

void PageCanvasView::UpdatePart(const QRect& part) {
  // One rectangle: the screen takes a plain copy of the composed part.
  pending_damage_ += part;
  viewport()->update(part);
}

void PageCanvasView::paintEvent(QPaintEvent* event) {
  last_damage_ = event->region();
  pending_damage_ = QRegion();
  SurfaceView::paintEvent(event);
}

void PageCanvasView::DrawBelow(QImage::Format format) {
  const PageSurface* s = Surface();
  const qreal ratio = viewport()->devicePixelRatioF();
  below_ = QImage(viewport()->size() * ratio, format);
  below_.setDevicePixelRatio(ratio);
  below_.fill(Qt::transparent);
  // Drawn as the whole view draws it: the page clipped and filled, then what lies beneath the layer.
  QPainter p(&below_);
  const double z = s->Zoom() / 100;
  const QPointF origin = s->SurfaceToControl(QPointF(0, 0));
  const QRectF page(origin, QSizeF(s->PageSize().width() * z, s->PageSize().height() * z));
  p.setClipRect(page);
  p.fillRect(page, s->Background());
  p.translate(origin);
  p.scale(z, z);
  PaintVectors(*s, p, true);
  PaintObjects(*s, p, 0, first_ - 1);
  p.end();
  composed_ = QImage(below_.size(), format);
  composed_.setDevicePixelRatio(ratio);
  pictures_valid_ = true;
}

QRect PageCanvasView::ComposedPart(const QRect& wanted) const {
  QRect part = wanted & viewport()->rect();
  // Pictures drawn to another scale are sampled step by step along each row from where drawing starts,
  // and a dashed pen counts its dashes from where its line starts: each starts where a whole repaint
  // starts it (its own top-left corner, or the view's edge).
  std::vector<QRect> starts = above_bounds_;
  for (int i = first_; i <= last_; ++i)
    if (Drawn(i)) starts.push_back(ViewBounds(i));
  starts.insert(starts.end(), vector_starts_.begin(), vector_starts_.end());
  bool grew = !part.isEmpty();
  while (grew) {
    grew = false;
    for (const QRect& bounds : starts) {
      if (!bounds.intersects(part)) continue;
      const QRect corner = QRect(bounds.topLeft(), part.bottomRight()) & viewport()->rect();
      if (corner.left() < part.left() || corner.top() < part.top()) {
        part = part.united(corner);
        grew = true;
      }
    }
  }
  return part;
}

void PageCanvasView::ComposeOver(const QRect& part) {
  const PageSurface* s = Surface();
  const qreal ratio = composed_.devicePixelRatio();
  const QRect pixels = QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio)
                           .toAlignedRect() &
                       composed_.rect();
  const int bytes = composed_.depth() / 8;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    std::memcpy(composed_.scanLine(y) + pixels.left() * bytes,
                below_.constScanLine(y) + pixels.left() * bytes, std::size_t(pixels.width() * bytes));
  QPainter p(&composed_);
  const double z = s->Zoom() / 100;
  const QPointF origin = s->SurfaceToControl(QPointF(0, 0));
  const QRectF page(origin, QSizeF(s->PageSize().width() * z, s->PageSize().height() * z));
  // The pictures band by band; each row is drawn the same whichever band holds it.
  for (int top = part.top(); top <= part.bottom(); top += kBandRows) {
    p.save();
    p.setClipRect(QRect(part.left(), top, part.width(), std::min(kBandRows, part.bottom() + 1 - top)));
    p.setClipRect(page, Qt::IntersectClip);
    p.translate(origin);
    p.scale(z, z);
    PaintObjects(*s, p, first_, s->ObjectCount() - 1);
    p.restore();
  }
  // The vectors over the whole part: a dashed line is cut only where a whole repaint cuts it.
  p.setClipRect(part);
  p.setClipRect(page, Qt::IntersectClip);
  p.translate(origin);
  p.scale(z, z);
  PaintVectors(*s, p, false);
}

void PageCanvasView::PaintPage(QPainter& painter) {
  if (!dragging_ || !(CurrentView() == view_look_)) {
    SurfaceView::PaintPage(painter);
    return;
  }
  const QImage::Format format = TargetFormat(painter);
  if (!pictures_valid_ || below_.format() != format) DrawBelow(format);
  painter.save();
  painter.resetTransform();
  const QRect part = ComposedPart(painter.clipBoundingRect().toAlignedRect());
  if (!part.isEmpty()) {
    ComposeOver(part);
    const qreal ratio = composed_.devicePixelRatio();
    painter.drawImage(
        QRectF(part), composed_,
        QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio));
  }
  painter.restore();
}
