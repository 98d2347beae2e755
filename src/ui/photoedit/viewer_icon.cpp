/*
 * Draws a round icon button as vector shapes and reports clicks on it. The mouse handlers keep
 * hover_ and pressed_ and ask for a repaint, and paintEvent picks the shapes by kind_ and the
 * shades by those two flags. A click is a left press followed by a left release inside the widget,
 * with no leave event between them.
 */
#include "ui/photoedit/viewer_icon.h"

#include "ui/controls/skin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

ViewerIcon::ViewerIcon(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setFixedSize(kSidePx, kSidePx);
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Qt::PointingHandCursor);
  // Clicking the icon leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
}

void ViewerIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The margin leaves room for the outlines, which the pen draws half outside the disc's edge.
  const QRectF disc = QRectF(rect()).adjusted(6, 6, -6, -6);
  const qreal stroke = 2.25;
  const QColor light(0xF2, 0xF2, 0xF0);
  const QColor ring = hover_ ? QColor(255, 255, 255) : QColor(255, 255, 255, 215);

  switch (kind_) {
    case kExit: {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 0, hover_ ? 200 : 140));
      p.drawEllipse(disc);
      p.setPen(QPen(ring, 1.25));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(disc);
      p.setPen(QPen(light, stroke, Qt::SolidLine, Qt::RoundCap));
      const QPointF c = disc.center();
      // Each arm of the cross reaches a fifth of the disc's width from the centre both ways: 6.4
      // for a disc of 32.
      const qreal a = disc.width() * 0.2;
      p.drawLine(c + QPointF(-a, -a), c + QPointF(a, a));
      p.drawLine(c + QPointF(-a, a), c + QPointF(a, -a));
      break;
    }
    case kSelected: {
      p.setPen(QPen(ring, 1.5));
      p.setBrush(pressed_ ? SkinColours::kAccentPressed : SkinColours::kAccent);
      p.drawEllipse(disc);
      QPainterPath check;
      const QPointF c = disc.center();
      // The check's points are laid out for a disc 32 wide and scaled by s to the actual one.
      const qreal s = disc.width() / 32.0;
      check.moveTo(c + QPointF(-7 * s, 0.5 * s));
      check.lineTo(c + QPointF(-2 * s, 5.5 * s));
      check.lineTo(c + QPointF(7.5 * s, -5 * s));
      p.setPen(QPen(Qt::white, stroke + 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      // drawPath also fills with the current brush, closing an open path to do so; the accent
      // brush left set would fill the check's angle.
      p.setBrush(Qt::NoBrush);
      p.drawPath(check);
      break;
    }
    case kNotSelected: {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 0, hover_ ? 170 : 110));
      p.drawEllipse(disc);
      p.setPen(QPen(ring, stroke));
      p.setBrush(Qt::NoBrush);
      // The inset makes up for the thicker pen, which reaches over 1 pixel outwards. The empty
      // brush set above also serves the check drawn on hover.
      p.drawEllipse(disc.adjusted(1, 1, -1, -1));
      if (hover_) {
        // The check it would get, faint, so that the click's meaning shows.
        QPainterPath check;
        const QPointF c = disc.center();
        const qreal s = disc.width() / 32.0;
        check.moveTo(c + QPointF(-7 * s, 0.5 * s));
        check.lineTo(c + QPointF(-2 * s, 5.5 * s));
        check.lineTo(c + QPointF(7.5 * s, -5 * s));
        p.setPen(QPen(QColor(255, 255, 255, 150), stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(check);
      }
      break;
    }
  }
}

void ViewerIcon::enterEvent(QEnterEvent*) {
  hover_ = true;
  update();
}

void ViewerIcon::leaveEvent(QEvent*) {
  hover_ = false;
  // Dropping the press here means that a release arriving later emits nothing.
  pressed_ = false;
  update();
}

void ViewerIcon::mousePressEvent(QMouseEvent* event) {
  // Other buttons have no effect, but the event stays accepted, so the press does not reach the
  // parent widget.
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  update();
}

void ViewerIcon::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  update();
  // Qt sends the release to the widget that was pressed even when the pointer has moved off it, so
  // letting go outside cancels the click. The signal comes last, after the state is settled.
  if (rect().contains(event->position().toPoint())) emit Clicked();
}
