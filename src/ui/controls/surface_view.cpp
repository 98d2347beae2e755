/*
 * Shows a page surface in a scroll area and keeps its zoom and scroll, the scroll bars and the
 * painted view in step. Changes of the surface arrive in SurfaceChanged, which refits, sets the
 * bars, asks for a repaint and then emits signals. Scrolling by the bars goes the other way,
 * through scrollContentsBy into the surface. The flags syncing_ and fitting_ keep these two paths
 * from calling each other in circles.
 */
#include "ui/controls/surface_view.h"

#include "imaging/compositor.h"
#include "imaging/imaging_ops.h"
#include "imaging/page_surface.h"
#include "platform/read_gate.h"
#include "ui/controls/skin.h"

#include <qdrawutil.h>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The page's shadow: a blur of this radius around the page, dropped a little, at this opacity.
constexpr int kShadowBlur = 12;
constexpr int kShadowDrop = 3;
constexpr int kShadowAlpha = 90;

// Floors instead of truncating, so that -0.5, just outside the left edge, becomes -1 and not pixel
// 0.
QPoint Point(const QPointF& p) { return QPoint(int(std::floor(p.x())), int(std::floor(p.y()))); }

}  // namespace

SurfaceView::SurfaceView(QWidget* parent) : QAbstractScrollArea(parent), desk_(SkinColours::kDesk) {
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

SurfaceView::~SurfaceView() {
  // The view holds a bare pointer, so the surface must still exist here, or SetSurface(nullptr)
  // must have been called before it went.
  if (surface_) surface_->SetChangeListener({});
}

void SurfaceView::SetSurface(PageSurface* surface) {
  // Clearing comes before installing, so setting the same surface again still leaves it with a
  // listener.
  if (surface_) surface_->SetChangeListener({});
  surface_ = surface;
  if (surface_) {
    // The listener is cleared when the view goes, so it never outlives it.
    surface_->SetChangeListener([this] { SurfaceChanged(); });
    surface_->SetViewSize(viewport()->size());
  }
  SurfaceChanged();
}

void SurfaceView::SetDeskColour(const QColor& colour) {
  desk_ = colour;
  viewport()->update();
}

void SurfaceView::SetPageShadow(bool shadow) {
  shadow_ = shadow;
  viewport()->update();
}

double SurfaceView::FitZoom() const {
  // An empty page would divide by zero below.
  if (!surface_ || surface_->PageSize().isEmpty()) return 100;
  const QSize page = surface_->PageSize();
  // The tighter side decides: a 1000 x 2000 page in an 800 x 600 view gives min(600/2000,
  // 800/1000) = 0.3, so 30 per cent.
  return std::min(double(viewport()->height()) / page.height(), double(viewport()->width()) / page.width()) *
         100;
}

void SurfaceView::SetFitMode(bool fit) {
  fit_mode_ = fit;
  KeepFitted();
}

void SurfaceView::KeepFitted() {
  if (!fit_mode_ || !surface_ || fitting_ || surface_->PageSize().isEmpty()) return;
  // If SetZoom reports the change through the listener, SurfaceChanged comes back into this
  // method; the flag makes that inner call return at once.
  fitting_ = true;
  const double fit = FitZoom();
  if (std::abs(surface_->Zoom() - fit) > 1e-9) surface_->SetZoom(fit);
  fitting_ = false;
}

void SurfaceView::SetPointerShape(Qt::CursorShape shape) { viewport()->setCursor(shape); }

bool SurfaceView::SetPointerFile(const QString& path, QPoint hot_spot) {
  const Result<QByteArray> bytes = ReadRegularFile(path, ReadLimits::kTextFile);
  QPixmap picture;
  if (!bytes || !picture.loadFromData(*bytes)) return false;
  // Reached once the picture has loaded, so a failure leaves the earlier cursor in place. A
  // negative hot spot, the default, makes QCursor use the picture's centre.
  viewport()->setCursor(QCursor(picture, hot_spot.x(), hot_spot.y()));
  return true;
}

QPointF SurfaceView::ControlToSurface(QPointF control) const {
  return surface_ ? surface_->ControlToSurface(control) : control;
}

QPointF SurfaceView::SurfaceToControl(QPointF surface) const {
  return surface_ ? surface_->SurfaceToControl(surface) : surface;
}

void SurfaceView::UpdateAfterChange() { viewport()->update(); }

// Needs a surface; paintEvent calls it only after finding a page that is not empty.
void SurfaceView::PaintPage(QPainter& painter) { PaintSurface(*surface_, painter, true); }

void SurfaceView::SurfaceChanged() {
  // Fitting may change the zoom, so it runs before the bars take their ranges from it.
  KeepFitted();
  SyncScrollBars();
  UpdateAfterChange();
  if (!surface_) return;
  if (surface_->Zoom() != last_zoom_ || surface_->Scroll() != last_scroll_) {
    // The new values are stored before the signal, so a slot that changes the surface again is
    // compared with these and not with stale ones.
    last_zoom_ = surface_->Zoom();
    last_scroll_ = surface_->Scroll();
    emit ViewChanged();
  }
  if (surface_->ContentRevision() != last_revision_) {
    last_revision_ = surface_->ContentRevision();
    emit ObjectsChanged();
  }
}

void SurfaceView::SyncScrollBars() {
  if (!surface_ || syncing_) return;
  // Setting a range or value can call scrollContentsBy while the bars are half updated. Without
  // the flag, a value clamped to the new range would overwrite the surface's scroll.
  syncing_ = true;
  const double z = surface_->Zoom() / 100;
  const QSize page = surface_->PageSize();
  const QSize view = viewport()->size();
  // Rounded up so that the last partly covered pixel can be reached: 1001 page pixels at 50 per
  // cent make 501, which in a 400 pixel view gives a range of 0 to 101.
  const int w = int(std::ceil(page.width() * z)), h = int(std::ceil(page.height() * z));
  horizontalScrollBar()->setRange(0, std::max(0, w - view.width()));
  verticalScrollBar()->setRange(0, std::max(0, h - view.height()));
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setPageStep(view.height());
  horizontalScrollBar()->setValue(surface_->Scroll().x());
  verticalScrollBar()->setValue(surface_->Scroll().y());
  syncing_ = false;
}

// Reads the bars' positions instead of adding up the deltas, so the surface cannot drift from the
// bars.
void SurfaceView::scrollContentsBy(int, int) {
  if (!surface_ || syncing_) return;
  surface_->SetScroll(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

void SurfaceView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (surface_) surface_->SetViewSize(viewport()->size());
  KeepFitted();
}

void SurfaceView::PaintShadow(QPainter& painter, const QRectF& page) {
  // The shadow of a rectangle is the same at every size but for its straight middle, so a blurred
  // square is made once and its corners and edges are laid around the page.
  constexpr int kEdge = 2 * kShadowBlur;  // blur reaching out, and as far in
  // With a blur of 12, kEdge is 24 and the tile 49 pixels square, holding a 25 pixel dark square.
  // Margins of 24 leave one middle pixel to stretch.
  if (shadow_tile_.isNull()) {
    QImage tile(2 * kEdge + 1, 2 * kEdge + 1, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.fillRect(
        QRect(kShadowBlur, kShadowBlur, tile.width() - 2 * kShadowBlur, tile.height() - 2 * kShadowBlur),
        QColor(0, 0, 0, kShadowAlpha));
    p.end();
    shadow_tile_ = QPixmap::fromImage(BlurPicture(tile, kShadowBlur));
  }
  // A 200 x 300 page at (100, 50) gives a 224 x 324 target at (88, 41): 12 pixels wider on each
  // side, then 3 lower.
  const QRect target = page.toAlignedRect()
                           .adjusted(-kShadowBlur, -kShadowBlur, kShadowBlur, kShadowBlur)
                           .translated(0, kShadowDrop);
  const QMargins margins(kEdge, kEdge, kEdge, kEdge);
  // Below 48 pixels the opposite corners would overlap, so the whole tile is scaled instead.
  if (target.width() < 2 * kEdge || target.height() < 2 * kEdge) {
    painter.drawPixmap(target, shadow_tile_);
    return;
  }
  qDrawBorderPixmap(&painter, target, margins, shadow_tile_);
}

void SurfaceView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setClipRegion(event->region());
  const bool has_page = surface_ && !surface_->PageSize().isEmpty();
  const double z = has_page ? surface_->Zoom() / 100 : 1;
  const QPointF origin = has_page ? surface_->SurfaceToControl(QPointF(0, 0)) : QPointF();
  const QRectF page =
      has_page ? QRectF(origin, QSizeF(surface_->PageSize().width() * z, surface_->PageSize().height() * z))
               : QRectF();
  // A repaint inside the page (a dragged layer) has no desk or shadow to draw.
  const bool inside_page = has_page && page.adjusted(1, 1, -1, -1).contains(QRectF(event->rect()));
  if (!inside_page) painter.fillRect(event->rect(), desk_);
  if (!has_page) return;
  if (shadow_ && !inside_page) PaintShadow(painter, page);
  painter.save();
  // Intersecting keeps the clip to the event's region set above; replacing it would let the page
  // paint outside that region.
  painter.setClipRect(page, Qt::IntersectClip);
  painter.fillRect(page, surface_->Background());
  // The translation comes first so that the origin itself is not scaled: at 200 per cent with the
  // origin at (30, 40), page pixel (10, 20) lands on (50, 80).
  painter.translate(origin);
  painter.scale(z, z);
  PaintPage(painter);
  painter.restore();
}

void SurfaceView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  emit MousePressed(event->button(), event->modifiers(), Point(event->position()));
}

void SurfaceView::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMoved(event->buttons(), event->modifiers(), Point(event->position()));
}

void SurfaceView::mouseReleaseEvent(QMouseEvent* event) {
  emit MouseReleased(event->button(), event->modifiers(), Point(event->position()));
}

void SurfaceView::mouseDoubleClickEvent(QMouseEvent* event) { emit DoubleClicked(Point(event->position())); }

void SurfaceView::wheelEvent(QWheelEvent* event) {
  emit Wheel(event->angleDelta().y(), event->modifiers(), Point(event->position()));
  // The base class is not called, so the wheel moves no scroll bar by itself, and accepting keeps
  // the event from passing to the parent.
  event->accept();
}

// Arrow and page keys do not scroll by themselves either, since the base handler is skipped.
void SurfaceView::keyPressEvent(QKeyEvent* event) { emit KeyPressed(event->key(), event->modifiers()); }
void SurfaceView::keyReleaseEvent(QKeyEvent* event) { emit KeyReleased(event->key(), event->modifiers()); }

// Accepts a drag whatever it carries, and reports the entry as a move so that receivers get a
// position at once.
void SurfaceView::dragEnterEvent(QDragEnterEvent* event) {
  event->acceptProposedAction();
  emit DragMoved(event->mimeData(), Point(event->position()));
}

void SurfaceView::dragMoveEvent(QDragMoveEvent* event) {
  event->acceptProposedAction();
  emit DragMoved(event->mimeData(), Point(event->position()));
}

void SurfaceView::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  // The data belongs to the drag, so a receiver must read it during the signal and not keep the
  // pointer.
  emit Dropped(event->mimeData(), Point(event->position()));
}
