/*
 * Shows the dragged picture in a frameless window above the pointer until the drag ends.
 * ShowDragThumb starts and stops it; in between, a timer and an event filter on the whole
 * application move the window, and the filter also ends the showing. The flag following_ pairs the
 * installing of the filter with its removal, so a repeated show or hide does nothing.
 */
#include "ui/shell/drag_thumb.h"

#include "platform/rounding.h"
#include "ui/shell/window_utilities.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int kFollowMs = 16;  // while a drag holds the pointer, the window follows it on a timer
}

// If the long side were 100, a picture of 400 by 200 would become 100 by 50. A width of 0 gives a
// square, and the last line is reached only when the height is at least the width, so a picture
// with a positive width never divides by 0. The products are 64 bits wide so that they cannot
// overflow.
QSize DragThumbPictureSize(QSize picture, bool scale) {
  if (!scale) return picture;
  const int s = kDragThumbLongSidePx;
  const int w = picture.width(), h = picture.height();
  if (w == 0) return {s, s};
  if (h < w) return {s, int(std::int64_t(h) * s / w)};
  return {int(std::int64_t(w) * s / h), s};
}

// Centred on the pointer with the lower edge at it: pointer (200, 300) and a window of 100 by 80
// give (150, 220).
QPoint DragThumbTopLeft(QPoint pointer, QSize window) {
  return {pointer.x() - int(RoundHalfEven(window.width() / 2.0)), pointer.y() - window.height()};
}

frmDragthumb::frmDragthumb(AppState& state, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus),
      state_(state) {
  setObjectName(QStringLiteral("frmDragthumb"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
  // It never takes the pointer or the focus through the flags above; disabled, it would draw the
  // picture greyed.
  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("PictureThumb"));
  picture_->setScaledContents(true);
  picture_->move(kDragThumbBorderPx, kDragThumbBorderPx);
  SetFormAlpha(this, kDragThumbAlpha);
  shadow_.SetTransparency(40);
  shadow_.SetDepth(2);
  AttachShadow(shadow_, this);
  follow_timer_.setInterval(kFollowMs);
  connect(&follow_timer_, &QTimer::timeout, this, [this] { Follow(QCursor::pos()); });
}

frmDragthumb::~frmDragthumb() {
  // The application object may already be gone when the window is destroyed.
  if (following_ && qApp) qApp->removeEventFilter(this);
}

void frmDragthumb::ShowDragThumb(bool shown, const QPixmap& picture, bool scale) {
  if (!shown) {
    if (!following_) return;
    following_ = false;
    follow_timer_.stop();
    qApp->removeEventFilter(this);
    move(0, 0);
    hide();
    return;
  }
  if (following_) return;
  state_.DragHoverLayer = 0;
  const QSize size = DragThumbPictureSize(picture.deviceIndependentSize().toSize(), scale);
  if (scale && !picture.isNull() && !size.isEmpty()) {
    // Scaled once here rather than at every paint of a page-sized picture.
    QPixmap scaled =
        picture.scaled(size * devicePixelRatioF(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatioF());
    picture_->setPixmap(scaled);
  } else {
    picture_->setPixmap(picture);
  }
  picture_->resize(size);
  resize(size + QSize(2 * kDragThumbBorderPx, 2 * kDragThumbBorderPx));
  // Placed before show, so the window does not first appear at its old position.
  Follow(QCursor::pos());
  show();
  following_ = true;
  qApp->installEventFilter(this);
  follow_timer_.start();
}

void frmDragthumb::Follow(QPoint pointer) { move(DragThumbTopLeft(pointer, size())); }

bool frmDragthumb::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
      // A move without the left button means that the drag is over although no release arrived
      // here.
      if (QApplication::mouseButtons() & Qt::LeftButton)
        Follow(QCursor::pos());
      else
        ShowDragThumb(false, {}, false);
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      ShowDragThumb(false, {}, false);
      break;
    default:
      break;
  }
  // The base class answers false, so the filter only watches and the event still reaches its
  // receiver.
  return QWidget::eventFilter(watched, event);
}

void frmDragthumb::closeEvent(QCloseEvent* event) {
  ShowDragThumb(false, {}, false);
  QWidget::closeEvent(event);
}
