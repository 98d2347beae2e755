/*
 * Sets up a black, frameless window filled by one player, reads the settings once in the
 * constructor and starts the movie there, before the owner shows the window. The place given at
 * construction decides whether the pointer can be hidden, whether input is grabbed and whether a
 * key or mouse press ends play. Presses that end it lead to close(), from the window's own
 * handlers or from the filter on the player. closeEvent then gives the grabs back and emits Ended,
 * on which the owner leaves its event loop.
 */
#include "screensaver/frm_screen.h"

#include "screensaver/saver_settings.h"
#include "ui/controls/movie_view.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

namespace {

// A window that is not yet viewable cannot take a grab; it is tried again for a while.
constexpr int kCaptureTries = 60;
constexpr int kCaptureRetryMs = 50;

}  // namespace

FrmScreen::FrmScreen(const RegistryStore& store, const EmbeddedMovieSource& source, ScreenPlace place,
                     QWidget* parent)
    : QWidget(parent), place_(place) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  flash_ = new MovieView(this);
  flash_->setObjectName(QStringLiteral("Flash"));
  flash_->SetQuality(QStringLiteral("Low"));
  flash_->SetBackgroundColour(0);
  // Presses over the player close the window as presses on it do.
  flash_->installEventFilter(this);
  // The player takes no focus, so that key presses go to this window's keyPressEvent.
  flash_->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::StrongFocus);

  const SaverSettings settings = ReadSaverSettings(store);
  flash_->SetBackgroundColour(settings.back_colour);
  flash_->SetQuality(settings.quality);
  flash_->setGeometry(rect());
  LoadMovie(*flash_, settings.anim, settings.embedded_movie, source);

  if (place_ == ScreenPlace::FullScreen && !settings.show_cursor) {
    setCursor(Qt::BlankCursor);
    flash_->setCursor(Qt::BlankCursor);
  }
}

FrmScreen::~FrmScreen() = default;

void FrmScreen::CaptureInput() { TryCapture(kCaptureTries); }

void FrmScreen::TryCapture(int tries_left) {
  // ended_ also stops a retry still waiting in its timer: without it, that retry could grab the
  // input again after closeEvent had released it.
  if (place_ != ScreenPlace::FullScreen || ended_) return;
  QWindow* window = windowHandle();
  const bool keyboard = window && window->setKeyboardGrabEnabled(true);
  const bool mouse = window && window->setMouseGrabEnabled(true);
  // Counting down from 60 gives 60 attempts with 59 waits of 50 ms, so about 2950 ms in all; after
  // that the window plays on without a full grab.
  if ((keyboard && mouse) || tries_left <= 1) return;
  QTimer::singleShot(kCaptureRetryMs, this, [this, tries_left] { TryCapture(tries_left - 1); });
}

bool FrmScreen::event(QEvent* event) {
  // Each activation starts a fresh round of attempts, besides the one its owner asks for.
  if (event->type() == QEvent::WindowActivate) CaptureInput();
  return QWidget::event(event);
}

bool FrmScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == flash_ && EndsOnInput() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
    close();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void FrmScreen::resizeEvent(QResizeEvent* event) {
  flash_->setGeometry(rect());
  QWidget::resizeEvent(event);
}

void FrmScreen::keyPressEvent(QKeyEvent* event) {
  if (!EndsOnInput()) return QWidget::keyPressEvent(event);
  close();
}

void FrmScreen::mousePressEvent(QMouseEvent* event) {
  if (!EndsOnInput()) return QWidget::mousePressEvent(event);
  close();
}

void FrmScreen::closeEvent(QCloseEvent* event) {
  event->accept();
  // A second close event is accepted too, but Ended goes out only once.
  if (ended_) return;
  ended_ = true;
  if (QWindow* window = windowHandle()) {
    // A grab left behind would keep the screen's input from other programs for a moment.
    (void)window->setKeyboardGrabEnabled(false);  // nothing to do when it was never taken
    (void)window->setMouseGrabEnabled(false);
  }
  unsetCursor();
  emit Ended();
}
