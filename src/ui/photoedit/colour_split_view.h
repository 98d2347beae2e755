// The colour dialog's before-and-after view: the photo as loaded left of an orange split line and the
// corrected photo right of it. The line is dragged by itself, its wide grip or the knob at its top, or
// sent to either edge by the two triangles beside the knob; the picture zooms between the fit and
// 230 per cent (wheel about the mouse, or the dialog's slider and buttons) and pans by dragging. A
// change of the view keeps the line where it is on the screen, so the split follows the picture
// column now under it. The view may hold only a part of the picture (what shows past the fit), and
// says when its zoom, its scroll or its screen's pixel ratio change, so that its owner can make the
// part again.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

class ColourSplitView : public QWidget {
  Q_OBJECT

 public:
  explicit ColourSplitView(QWidget* parent = nullptr);

  // The photo as loaded (the result starts as its copy, hidden until ShowCenterLine(true)); the zoom
  // fits it. The zoom and the split's columns are measured in a picture of `picture_size` (the
  // photo's own size when none is given); the photo and the result may hold more pixels or fewer,
  // and are drawn into its place. An empty picture empties the view.
  void SetPhoto(const QImage& original, QSize picture_size = QSize());
  // A part of the photo in place of what the view holds: its unchanged picture (the result starts as
  // its copy) and its place in the picture's measure.
  void SetPart(const QImage& original, const QRectF& part);
  QRectF Part() const { return part_; }
  // The corrected part, of the part's pixels.
  void SetResult(const QImage& result);
  void ClearPhoto();
  bool HasPhoto() const { return !original_.isNull(); }
  const QImage& Original() const { return original_; }
  const QImage& Result() const { return result_; }
  QSize PictureSize() const { return picture_size_; }

  // Shows the line and the result (a hidden line is first centred), or hides both.
  void ShowCenterLine(bool show);
  bool CenterLineShown() const { return line_shown_; }
  // The line's left edge in view pixels, and the picture column from which the result shows.
  int LineLeft() const { return line_left_; }
  int SplitColumn() const;
  // The two triangles: the line to the left edge (the result everywhere) or the right edge.
  void SendLineLeft();
  void SendLineRight();

  // The zoom in per cent, and the fit of the photo into the view.
  double Zoom() const { return zoom_; }
  double Fit() const;
  // Zooms to the value within [fit, 230], about the view's centre, or about a view point.
  void SetZoom(double zoom);
  void ZoomAbout(double zoom, QPointF view_point);
  // The picture's top-left corner in the view (a, b): centred where it is smaller than the view.
  QPointF PictureOrigin() const;

  // Where the line's parts are, in view pixels (for the mouse, and for the tests that drive it).
  QRect GripRect() const;
  QRect KnobRect() const;
  QRect LeftIconRect() const;
  QRect RightIconRect() const;
  QRect OriginalCaptionRect() const;
  QRect ResultCaptionRect() const;

  void SetCaptions(const QString& original, const QString& result);

 signals:
  // The zoom or the scroll changed (by the wheel, a drag, a resize or SetZoom), or the view moved to a
  // screen of another pixel ratio.
  void ViewChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QSizeF ShownSize() const;
  void ClampScroll();
  void UpdatePointer(QPoint at);
  void PaintLineControls(QPainter& p) const;

  QImage original_, result_;
  QSize picture_size_;
  QRectF part_;  // where original_ and result_ lie in the picture's measure
  double zoom_ = 100;
  QPointF scroll_;  // the view's scroll position in view pixels, where the picture is larger
  int line_left_ = 0;
  bool line_shown_ = false;
  bool dragging_line_ = false;
  bool panning_ = false;
  QPointF pan_start_, pan_scroll_;
  QString original_caption_, result_caption_;
};
