// The view of a page surface: the page on a neutral desk with a soft shadow, at the surface's zoom and
// scroll, with scroll bars when the zoomed page overflows. It draws through the imaging compositor and
// turns the pointer, wheel, key and drop events into signals in control pixels; what they do is the
// editor's business.
#pragma once

#include <QAbstractScrollArea>
#include <QCursor>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>

class PageSurface;

class SurfaceView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit SurfaceView(QWidget* parent = nullptr);
  ~SurfaceView() override;

  // The surface shown; not owned. The view tells the surface its size and follows its changes.
  void SetSurface(PageSurface* surface);
  PageSurface* Surface() const { return surface_; }

  // The desk around the page and whether the page casts a shadow on it.
  void SetDeskColour(const QColor& colour);
  void SetPageShadow(bool shadow);
  // Zoom so that the whole page fits the view, as a per cent (not rounded).
  double FitZoom() const;
  // In fit mode the zoom follows FitZoom whenever the view or the page changes size.
  void SetFitMode(bool fit);
  bool FitMode() const { return fit_mode_; }
  // The pointer over the surface: a shape, or a picture file with its hot spot (a cursor file).
  void SetPointerShape(Qt::CursorShape shape);
  bool SetPointerFile(const QString& path, QPoint hot_spot = QPoint(-1, -1));

  // Page pixel under a point of the view, and the point of a page pixel.
  QPointF ControlToSurface(QPointF control) const;
  QPointF SurfaceToControl(QPointF surface) const;

 signals:
  void MousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint control);
  void MouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint control);
  void MouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint control);
  void DoubleClicked(QPoint control);
  void Wheel(int delta, Qt::KeyboardModifiers modifiers, QPoint control);
  void KeyPressed(int key, Qt::KeyboardModifiers modifiers);
  void KeyReleased(int key, Qt::KeyboardModifiers modifiers);
  // The zoom or the scroll position changed (by the scroll bars, the size, or the surface).
  void ViewChanged();
  // An object or a vector object of the surface changed.
  void ObjectsChanged();
  void DragMoved(const QMimeData* data, QPoint control);
  void Dropped(const QMimeData* data, QPoint control);

 protected:
  // What a change of the surface repaints: the whole view. A view that knows which part of the page
  // a change touches repaints less.
  virtual void UpdateAfterChange();
  // Draws the page's objects and vector objects; the painter maps page pixels to the view and is
  // clipped to the page and to what is being repainted.
  virtual void PaintPage(QPainter& painter);
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void SurfaceChanged();
  void SyncScrollBars();
  void KeepFitted();
  void PaintShadow(QPainter& painter, const QRectF& page);

  PageSurface* surface_ = nullptr;
  QColor desk_;
  bool shadow_ = true;
  bool fit_mode_ = false;
  bool syncing_ = false, fitting_ = false;
  double last_zoom_ = 0;
  QPoint last_scroll_;
  quint64 last_revision_ = 0;
  QPixmap shadow_tile_;  // the blurred corner and edge pieces of the page shadow, made once
};
