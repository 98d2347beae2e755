// The page surface's view on the canvas, which repaints only what changed while a layer is dragged:
// the objects beneath the dragged layer are drawn once into a picture of the view, and each change of
// the dragged layer repaints the part of the view that it and the vector objects left or entered: that
// part of the picture is copied, the dragged layer and what lies above it are drawn over it, and the
// result is laid on the screen. What the screen shows is what a repaint of the whole view shows, pixel
// for pixel. Any other change of the page, the zoom or the scroll draws everything again, as the plain
// view does.
#pragma once

#include "ui/controls/surface_view.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <vector>

class PageCanvasView : public SurfaceView {
  Q_OBJECT

 public:
  using SurfaceView::SurfaceView;

  // Objects first..last of the surface (one layer's) are dragged until EndObjectDrag.
  void BeginObjectDrag(int first, int last);
  void EndObjectDrag();
  bool ObjectDragging() const { return dragging_; }
  // What the changes since the last repaint ask to repaint, and what the last repaint drew, in view
  // pixels (the whole view after most changes).
  QRegion PendingDamage();
  QRegion LastDamage() const { return last_damage_; }

 protected:
  void UpdateAfterChange() override;
  void PaintPage(QPainter& painter) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // What an object or a vector object looks like, as far as drawing it goes.
  struct ObjectLook {
    QRect rect;
    double rotation = 0;
    qint64 picture = 0, alpha = 0;
    int transparency = 0, mode = 0, blend = 0, filter = 0;
    bool visible = false, masks_below = false;
    int shift[3] = {0, 0, 0};
    bool operator==(const ObjectLook&) const;
  };
  struct VectorLook {
    int id = -1;
    std::vector<std::pair<QString, QString>> properties;  // shared with the object's own texts
    qint64 picture = 0;
  };
  struct ViewLook {
    double zoom = 0;
    QPoint scroll;
    QSize size;
    qreal ratio = 1;
    int objects = 0;
    bool operator==(const ViewLook&) const = default;
  };

  ViewLook CurrentView() const;
  ObjectLook LookOf(int index) const;
  std::vector<VectorLook> VectorLooks() const;
  QRect BoundsOf(const VectorLook& look) const;  // view pixels, with a margin
  QRect BoundsOf(const std::vector<std::pair<QString, QString>>& properties) const;
  void FlushChanges();
  QRect ViewBounds(int index) const;  // the object's rectangle in view pixels, with a margin
  bool OthersUnchanged() const;
  bool Drawn(int index) const;  // the object is drawn as a picture of its own
  void TakeLooks();
  void TakeDraggedLooks();
  void TakeVectorLooks();
  void UpdatePart(const QRect& part);
  void DrawBelow(QImage::Format format);
  // The part of the view to compose for a repaint of `wanted`: it, widened to the top-left corner of
  // everything drawn over the picture beneath that it meets, so that each is drawn from where a whole
  // repaint starts drawing it and gives the same pixels.
  QRect ComposedPart(const QRect& wanted) const;
  void ComposeOver(const QRect& part);

  bool dragging_ = false;
  bool changes_pending_ = false;  // changes of a drag wait to be told apart, once an event turn
  bool flush_posted_ = false;     // and one call to tell them apart waits in the event queue
  int first_ = 0, last_ = -1;
  bool pictures_valid_ = false;
  QImage below_;     // the page and the objects beneath the dragged layer, in the screen's format
  QImage composed_;  // below_ with the dragged layer and all above it, composed where repainted
  ViewLook view_look_;
  std::vector<ObjectLook> object_looks_;
  std::vector<QRect> dragged_bounds_;
  std::vector<QRect> above_bounds_;  // of the objects drawn above the dragged layer
  std::vector<VectorLook> vector_looks_;
  quint64 vector_revision_ = 0;
  std::vector<QRect> vector_starts_;  // of the vectors whose drawing depends on where it starts
  QRegion pending_damage_, last_damage_;
};
