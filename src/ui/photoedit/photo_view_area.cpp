/*
 * Draws one picture and keeps its zoom and scroll position, with the geometry worked out by
 * PhotoViewRules. In fit mode the zoom is computed from the widget's size whenever it is asked
 * for, and zoom_ is not used; ZoomAbout and SetFitMode(false) store a zoom and end that mode.
 * Mouse and wheel input changes nothing here and only goes out as signals.
 */
#include "ui/photoedit/photo_view_area.h"

#include "ui/photoedit/photo_view_rules.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

PhotoViewArea::PhotoViewArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ImageEnXView"));
  // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt sends moves only while a button is held, and MovedWithoutButton would not
  // be emitted.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void PhotoViewArea::SetPicture(const QImage& picture) {
  picture_ = picture;
  scroll_ = QPointF();
  update();
}

void PhotoViewArea::Clear() {
  picture_ = QImage();
  scroll_ = QPointF();
  update();
}

QSizeF PhotoViewArea::PictureSize() const {
  // Zoom 100 shows a picture pixel on a screen pixel, whatever the screen's pixel ratio.
  const qreal ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1;
  // At a pixel ratio of 2, a picture 3000 pixels wide measures 1500 units here.
  return QSizeF(picture_.width() / ratio, picture_.height() / ratio);
}

void PhotoViewArea::SetFitMode(bool fit) {
  // Takes over the fitted zoom so that the picture does not jump. This must come before fit_mode_
  // changes, because Zoom() depends on it.
  if (!fit && fit_mode_) zoom_ = Zoom();
  fit_mode_ = fit;
  if (fit) scroll_ = QPointF();
  update();
}

double PhotoViewArea::Zoom() const {
  if (fit_mode_) return PhotoViewRules::FittedZoom(QSizeF(size()), PictureSize());
  return zoom_;
}

void PhotoViewArea::ZoomAbout(double zoom, QPointF anchor) {
  if (!HasPicture() || zoom <= 0) return;
  // Zoom() and scroll_ must still describe the old view here, so the new zoom and mode are stored
  // afterwards.
  scroll_ = PhotoViewRules::ScrollForZoomAbout(QSizeF(size()), PictureSize(), Zoom(), scroll_, zoom, anchor);
  zoom_ = zoom;
  fit_mode_ = false;
  update();
}

void PhotoViewArea::SetScroll(QPointF scroll) {
  if (fit_mode_ || !HasPicture()) return;
  scroll_ = PhotoViewRules::PlacePicture(QSizeF(size()), PictureSize(), zoom_, scroll).scroll;
  update();
}

QPointF PhotoViewArea::Origin() const {
  return PhotoViewRules::PlacePicture(QSizeF(size()), PictureSize(), Zoom(), scroll_).origin;
}

void PhotoViewArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (!HasPicture()) return;
  const PhotoViewRules::ViewPlacement place =
      PhotoViewRules::PlacePicture(QSizeF(size()), PictureSize(), Zoom(), scroll_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(place.origin, place.scaled), picture_);
}

void PhotoViewArea::resizeEvent(QResizeEvent*) {
  // The scroll position stays within the picture at the new size.
  if (!fit_mode_ && HasPicture())
    scroll_ = PhotoViewRules::PlacePicture(QSizeF(size()), PictureSize(), zoom_, scroll_).scroll;
}

void PhotoViewArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit Pressed(event->position().toPoint());
}

void PhotoViewArea::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton)
    emit Dragged(event->position().toPoint());
  else if (event->buttons() == Qt::NoButton)
    emit MovedWithoutButton();
}

void PhotoViewArea::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked(event->position().toPoint());
}

void PhotoViewArea::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta != 0) emit Wheeled(delta, event->position());
  // Accepting the event, even with no vertical turn, keeps it from passing on to the parent
  // widget.
  event->accept();
}
