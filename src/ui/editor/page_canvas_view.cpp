#include "ui/editor/page_canvas_view.h"

#include "imaging/compositor.h"
#include "imaging/page_surface.h"
#include "imaging/surface_codes.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDamageMargin = 3;  // view pixels around what changed: pens, smoothing, rounding

QRect Inflated(const QRectF& r) {
  return r.toAlignedRect().adjusted(-kDamageMargin, -kDamageMargin, kDamageMargin, kDamageMargin);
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
  above_ = QImage();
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

QRect PageCanvasView::BoundsOf(const VectorLook& look) const {
  auto number = [&](const char* name) {
    for (const auto& [key, text] : look.properties)
      if (key == QLatin1String(name)) return text.toDouble();
    return 0.0;
  };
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

void PageCanvasView::TakeLooks() {
  const PageSurface* s = Surface();
  view_look_ = CurrentView();
  object_looks_.clear();
  for (int i = 0; i < s->ObjectCount(); ++i) object_looks_.push_back(LookOf(i));
  dragged_bounds_.clear();
  for (int i = first_; i <= last_; ++i) dragged_bounds_.push_back(ViewBounds(i));
  vector_looks_ = VectorLooks();
}

void PageCanvasView::UpdateAfterChange() {
  if (!dragging_ || !Surface()) {
    pending_damage_ = QRegion(viewport()->rect());
    SurfaceView::UpdateAfterChange();
    return;
  }
  // The many small changes of one drag step are told apart once, after the step.
  if (changes_pending_) return;
  changes_pending_ = true;
  QMetaObject::invokeMethod(this, &PageCanvasView::FlushChanges, Qt::QueuedConnection);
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
  TakeLooks();
  if (behind_changed) {
    pictures_valid_ = false;
    pending_damage_ = QRegion(viewport()->rect());
    SurfaceView::UpdateAfterChange();
    return;
  }
  if (damage.isEmpty()) return;
  pending_damage_ += damage;
  viewport()->update(damage);
}

void PageCanvasView::paintEvent(QPaintEvent* event) {
  last_damage_ = event->region();
  pending_damage_ = QRegion();
  SurfaceView::paintEvent(event);
}

QImage PageCanvasView::DrawPart(int first, int last, bool with_page, bool behind_vectors) const {
  const PageSurface* s = Surface();
  const qreal ratio = viewport()->devicePixelRatioF();
  QImage part(viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  part.setDevicePixelRatio(ratio);
  part.fill(Qt::transparent);
  QPainter p(&part);
  const double z = s->Zoom() / 100;
  const QPointF origin = s->SurfaceToControl(QPointF(0, 0));
  const QRectF page(origin, QSizeF(s->PageSize().width() * z, s->PageSize().height() * z));
  p.setClipRect(page);
  if (with_page) p.fillRect(page, s->Background());
  p.translate(origin);
  p.scale(z, z);
  if (behind_vectors) PaintVectors(*s, p, true);
  PaintObjects(*s, p, first, last);
  return part;
}

void PageCanvasView::DrawLayers() {
  const PageSurface* s = Surface();
  below_ = DrawPart(0, first_ - 1, true, true);
  // The objects above are laid in one picture when each is simply laid over what lies beneath; a
  // blend that mixes with what lies beneath is drawn in place instead.
  above_drawn_ = true;
  for (int i = last_ + 1; i < s->ObjectCount(); ++i)
    if (s->Object(i).blend != kBlendNormal) above_drawn_ = false;
  above_ = above_drawn_ ? DrawPart(last_ + 1, s->ObjectCount() - 1, false, false) : QImage();
  pictures_valid_ = true;
}

void PageCanvasView::PaintPage(QPainter& painter) {
  const PageSurface* s = Surface();
  if (!dragging_ || !(CurrentView() == view_look_)) {
    SurfaceView::PaintPage(painter);
    return;
  }
  if (!pictures_valid_) DrawLayers();
  painter.save();
  painter.resetTransform();
  painter.drawImage(QPointF(0, 0), below_);
  painter.restore();
  PaintObjects(*s, painter, first_, last_);
  if (above_drawn_) {
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(0, 0), above_);
    painter.restore();
  } else {
    PaintObjects(*s, painter, last_ + 1, s->ObjectCount() - 1);
  }
  PaintVectors(*s, painter, false);
}
