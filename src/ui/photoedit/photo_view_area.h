// The photo viewer's photo view: one picture on black, fitted into the view or shown at a zoom in per
// cent (100: one picture pixel to one screen pixel) and scrolled. The picture is centred along a side
// on which it is smaller than the view. The window decides what the mouse and the wheel do; the view
// reports them.
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

class PhotoViewArea : public QWidget {
  Q_OBJECT

 public:
  explicit PhotoViewArea(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  void Clear();
  bool HasPicture() const { return !picture_.isNull() && picture_.width() > 0 && picture_.height() > 0; }
  const QImage& Picture() const { return picture_; }
  // The picture's size in this widget's units (a screen pixel per picture pixel at 100 %).
  QSizeF PictureSize() const;

  bool FitMode() const { return fit_mode_; }
  void SetFitMode(bool fit);
  // The zoom shown now (in fit mode the fitting zoom).
  double Zoom() const;
  // Sets the zoom, keeping the picture point under the anchor (view coordinates) in place.
  void ZoomAbout(double zoom, QPointF anchor);
  QPointF Scroll() const { return scroll_; }
  void SetScroll(QPointF scroll);
  // The picture's top left corner in the view.
  QPointF Origin() const;

 signals:
  void Pressed(QPoint point);
  void Dragged(QPoint point);
  void MovedWithoutButton();
  void DoubleClicked(QPoint point);
  void Wheeled(int delta, QPointF point);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QImage picture_;
  bool fit_mode_ = true;
  double zoom_ = 100;
  QPointF scroll_;
};
