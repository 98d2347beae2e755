/*
 * Gives windows their density factor and opacity, and runs the balloon tip. A shown tip listens to
 * the whole application through an event filter, which hiding it or destroying the object removes.
 */
#include "ui/shell/window_utilities.h"

#include "platform/rounding.h"
#include "ui/controls/tooltip_window.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>

namespace {
constexpr double kDesignTwipsPerPixel = 15.0;
constexpr int kOpaque = 255;
}  // namespace

double DpiScaleFactor(double twips_per_pixel) {
  return double(RoundHalfEven(twips_per_pixel)) / kDesignTwipsPerPixel;
}

void ScaleFormForDpi(QWidget*, bool) {}

bool InitXpStyle() { return true; }

void SetFormAlpha(QWidget* window, int alpha) {
  if (!window || alpha < 0 || alpha > kOpaque) return;
  window->setWindowOpacity(double(alpha) / kOpaque);
}

BalloonTip::BalloonTip() : tip_(std::make_unique<TooltipWindow>()) {}

BalloonTip::~BalloonTip() {
  // qApp is null once the application object is gone, which a tip that lives longer must survive.
  if (qApp) qApp->removeEventFilter(this);
}

void BalloonTip::ShowBalloonTip(QWidget* window, const QString& text, const QString& title, Icon icon) {
  const QPoint pointer = QCursor::pos();
  if (pointer == rest_) return;
  HideBalloonTip();
  if (text.isEmpty() || !window) return;
  tip_->ShowToolTip(window, title, text, icon, kOpaque);
  shown_ = tip_->ShowNow();
  rest_ = pointer;
  qApp->installEventFilter(this);
}

void BalloonTip::HideBalloonTip() {
  if (!shown_) return;
  shown_ = false;
  tip_->KillTip();
  qApp->removeEventFilter(this);
}

bool BalloonTip::eventFilter(QObject* watched, QEvent* event) {
  // A move event alone is not enough: the pointer must really have left rest_, so an event at the
  // same spot keeps the tip.
  if (event->type() == QEvent::MouseMove && QCursor::pos() != rest_) HideBalloonTip();
  return QObject::eventFilter(watched, event);
}
