#include "ui/controls/tooltip_window.h"

#include "engine/core/numbers.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace {
constexpr int kTitleGap = 13;
constexpr int kWidthMargin = 20;
constexpr int kBodyRoomAbove = 20;
constexpr int kPointerLeftColumn = 18;
constexpr int kPointerRightColumn = 34;
}  // namespace

// The tip itself: a frameless tooltip window showing one composed picture through its shape.
class TipWindow : public QWidget {
 public:
  TipWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
  }
  QImage picture;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), picture);
  }
};

TooltipWindow::TooltipWindow(QObject* parent) : QObject(parent) {
  timer_.setInterval(kTickMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &TooltipWindow::Tick);
}

TooltipWindow::~TooltipWindow() {
  subclasser_.DetachAllSubclasses();
  delete tip_;
}

QWidget* TooltipWindow::TipWidget() const { return tip_; }

void TooltipWindow::ShowToolTip(QWidget* target, const QString& title, const QString& text, int icon,
                                int alpha) {
  subclasser_.DetachAllSubclasses();
  target_ = target;
  title_ = title;
  text_ = text;
  icon_ = icon;
  alpha_ = std::clamp(alpha, 0, 100);
  width_ = 0;
  height_ = 0;
  MeasureTipText();
  if (StartTracking()) alive_ = true;
}

void TooltipWindow::MeasureTipText() {
  // The title in bold, then the text; an empty title is measured as one blank.
  QFont bold = Font;
  bold.setBold(true);
  const QRect title = QFontMetrics(bold).boundingRect(QRect(0, 0, 100000, 100000), 0,
                                                      title_.isEmpty() ? QStringLiteral(" ") : title_);
  int w = title.width();
  int h = title.height();
  if (icon_ != kNoIcon) w += IconSize + 25, h += IconSize;
  QFont regular = Font;
  regular.setBold(false);
  const QRect text = QFontMetrics(regular).boundingRect(QRect(0, 0, 100000, 100000), 0, text_);
  h += text.height();
  w = std::max(w, text.width());
  height_ = (title_.trimmed().isEmpty() ? 0 : kTitleGap) + h;
  width_ = w + kWidthMargin;
}

bool TooltipWindow::StartTracking() {
  if (tip_) {
    timer_.stop();
    RemoveTip();
    return false;
  }
  tracking_ = false;
  tip_shown_ = false;
  if (!target_ || !subclasser_.AttachSubclass(target_)) return false;
  subclasser_.AddSubclassMessages(target_, WindowSubclasser::kAfter,
                                  {QEvent::MouseMove, QEvent::Enter, QEvent::MouseButtonPress});
  target_->setMouseTracking(true);
  return true;
}

void TooltipWindow::KillTip() {
  if (!tip_) return;
  RemoveTip();
}

void TooltipWindow::RemoveTip() {
  // Only the tip's own state goes; the settings stay as the program made them. The tip window's
  // end clears Alive.
  if (!tip_) return;
  tip_->close();
  tip_ = nullptr;
  alive_ = false;
}

bool TooltipWindow::PointerOnTarget() const {
  if (!target_) return false;
  return target_->rect().contains(target_->mapFromGlobal(QCursor::pos())) &&
         QApplication::widgetAt(QCursor::pos()) == target_;
}

void TooltipWindow::OnSubclassMessage(bool, bool&, QObject* window, QEvent* event, std::int32_t&) {
  if (window != target_) return;
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
      if (!tracking_) {
        tracking_ = true;
        timer_.start();
      }
      break;
    case QEvent::MouseButtonPress:
      timer_.stop();
      RemoveTip();
      tracking_ = false;
      alive_ = true;
      break;
    default:
      break;
  }
}

void TooltipWindow::Tick() {
  if (tracking_ && !tip_shown_) {
    previous_cursor_ = cursor_;
    cursor_ = QCursor::pos();
    if (cursor_ == previous_cursor_) {
      if (++counter_ > DelayTime) {
        counter_ = 0;
        if (alive_) tip_shown_ = ShowTipWindow();
      }
      return;
    }
    counter_ = 0;
  }
  if (PointerOnTarget()) {
    if (counter_ < KillTime) {
      if (tracking_ && tip_) ++counter_;
      return;
    }
    RemoveTip();
    return;
  }
  timer_.stop();
  RemoveTip();
  tracking_ = false;
  tip_shown_ = false;
}

TooltipWindow::Placement TooltipWindow::PlaceTipWindow(QPoint cursor, QSize tip, QSize screen, bool balloon) {
  Placement place;
  const int band = balloon ? kPointerBand : 0;
  if (cursor.x() + tip.width() <= screen.width()) {
    place.origin.setX(cursor.x() + 1);
    place.dx = band;
  } else {
    place.origin.setX(cursor.x() - tip.width());
    place.dx = -band;
  }
  // Above the cursor whenever there is room.
  if (cursor.y() + tip.height() <= screen.height() && cursor.y() - tip.height() - kBodyRoomAbove < 0) {
    place.origin.setY(cursor.y() + 1);
    place.dy = band;
  } else {
    place.origin.setY(cursor.y() - tip.height());
    place.dy = -band;
  }
  return place;
}

QRegion TooltipWindow::BuildTipRegion(int w, int h, int dx, int dy, bool balloon) {
  if (!balloon) return QRegion(0, 0, w, h);
  const int total = h + kPointerBand;
  const int body_top = dy > 0 ? kPointerBand : 0;
  QRegion shape(0, body_top, w, h);
  // The pointer: in band row k from the outer edge, k + 1 pixels next to its straight edge.
  for (int k = 0; k < kPointerBand; ++k) {
    const int y = dy > 0 ? k : total - 1 - k;
    if (dx >= 0) {
      shape +=
          QRegion(kPointerLeftColumn, y, std::min(k + 1, kPointerRightColumn - kPointerLeftColumn + 1), 1);
    } else {
      const int right = w - kPointerLeftColumn;
      const int count = std::min(k + 1, kPointerRightColumn - kPointerLeftColumn + 1);
      shape += QRegion(right - count + 1, y, count, 1);
    }
  }
  // Rounded corners of the body, five rows each.
  static constexpr int kTopLeft[5] = {5, 4, 2, 1, 1};
  static constexpr int kOther[5] = {5, 3, 2, 1, 1};
  for (int i = 0; i < 5; ++i) {
    shape -= QRegion(0, body_top + i, kTopLeft[i], 1);
    shape -= QRegion(w - kOther[i], body_top + i, kOther[i], 1);
    shape -= QRegion(0, body_top + h - 1 - i, kOther[i], 1);
    shape -= QRegion(w - kOther[i], body_top + h - 1 - i, kOther[i], 1);
  }
  return shape;
}

QImage TooltipWindow::BlendOver(const QImage& tip, const QImage& background, int alpha) {
  QImage out = tip.convertToFormat(QImage::Format_RGB32);
  const QImage back = background.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < out.height() && y < back.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    const QRgb* under = reinterpret_cast<const QRgb*>(back.constScanLine(y));
    for (int x = 0; x < out.width() && x < back.width(); ++x) {
      const auto mix = [alpha](int t, int b) {
        return std::min<int>(
            255, int(RoundHalfEven(t * alpha / 100.0) + RoundHalfEven(b * (100 - alpha) / 100.0)));
      };
      row[x] = qRgb(mix(qRed(row[x]), qRed(under[x])), mix(qGreen(row[x]), qGreen(under[x])),
                    mix(qBlue(row[x]), qBlue(under[x])));
    }
  }
  return out;
}

QImage TooltipWindow::PaintTip(int w, int h, qreal ratio) const {
  QImage image(QSize(w, h) * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  QPainter p(&image);
  const QPalette pal = target_ ? target_->palette() : QPalette();
  const int top = dy_ > 0 ? dy_ : 0;
  if (BackStyleValue == kSolid) {
    p.fillRect(0, 0, w, h, ResolveColour(BackColor, pal));
  } else if (BackStyleValue == kTiledPicture) {
    p.fillRect(0, 0, w, h, ResolveColour(BackColor, pal));
    if (!Picture.isNull()) p.drawTiledPixmap(QRect(0, 0, w, h), QPixmap::fromImage(Picture));
  } else {
    const QColor start = ResolveColour(GradientColorStart, pal), end = ResolveColour(GradientColorEnd, pal);
    const bool columns = BackStyleValue == kHorizontalGradient;
    const int length = columns ? w : h;
    for (int i = 0; i <= length; ++i) {
      const auto channel = [&](int a, int b) {
        const float step = float(b - a) / float(std::max(length, 1));
        return int(RoundHalfEven(a + double(step) * i));
      };
      const QColor c(channel(start.red(), end.red()), channel(start.green(), end.green()),
                     channel(start.blue(), end.blue()));
      if (columns) {
        p.fillRect(i, 0, 1, h, c);
      } else {
        p.fillRect(0, i, w, 1, c);
      }
    }
  }
  // The frame follows the shape one pixel wide.
  const QRegion shape = BuildTipRegion(w, ToolTipStyle == kRectangle ? h : h - kPointerBand, dx_, dy_,
                                       ToolTipStyle != kRectangle);
  const QColor text_colour = ResolveColour(TextColor, pal);
  for (const QRect& r : shape) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        const bool edge = !shape.contains(QPoint(x - 1, y)) || !shape.contains(QPoint(x + 1, y)) ||
                          !shape.contains(QPoint(x, y - 1)) || !shape.contains(QPoint(x, y + 1));
        if (edge) p.fillRect(x, y, 1, 1, text_colour);
      }
    }
  }
  int title_x = 10;
  if (icon_ != kNoIcon) {
    const QStyle::StandardPixmap which = icon_ == kWarningIcon ? QStyle::SP_MessageBoxWarning
                                         : icon_ == kErrorIcon ? QStyle::SP_MessageBoxCritical
                                                               : QStyle::SP_MessageBoxInformation;
    QApplication::style()->standardIcon(which).paint(&p, QRect(12, 8 + top, IconSize, IconSize));
    title_x = 12 + IconSize + 8;  // right of the icon
  }
  QFont bold = Font;
  bold.setBold(true);
  QFont regular = Font;
  regular.setBold(false);
  p.setPen(text_colour);
  p.setFont(bold);
  const int title_y = icon_ != kNoIcon ? top + int(RoundHalfEven(IconSize / 2.0)) + 1 : top + 6;
  p.drawText(QRect(title_x, title_y, w, h), Qt::TextDontClip, title_);
  const int title_height = QFontMetrics(regular).height();
  const int text_y = !title_.trimmed().isEmpty() ? top + 5 + (icon_ != kNoIcon ? IconSize : 3) + title_height
                                                 : top + 5 + int(RoundHalfEven(title_height / 2.0)) - 5 +
                                                       (icon_ != kNoIcon ? IconSize : 0);
  p.setFont(regular);
  p.drawText(QRect(10, text_y, w, h), Qt::TextDontClip, text_);
  return image;
}

bool TooltipWindow::ShowTipWindow() {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return false;
  const bool balloon = ToolTipStyle != kRectangle;
  const Placement place = PlaceTipWindow(QCursor::pos(), QSize(width_, height_), screen->size(), balloon);
  dx_ = place.dx;
  dy_ = place.dy;
  const int total_height = height_ + std::abs(dy_);
  tip_ = new TipWindow();
  tip_->setGeometry(place.origin.x() - dx_, place.origin.y() + dy_, width_, total_height);
  const QImage painted = PaintTip(width_, total_height, screen->devicePixelRatio());
  // Blended over what the screen shows there, as the tip is translucent.
  const QImage background = screen->grabWindow(0, tip_->x(), tip_->y(), width_, total_height).toImage();
  tip_->picture = alpha_ >= 100 || background.isNull() ? painted : BlendOver(painted, background, alpha_);
  tip_->setMask(BuildTipRegion(width_, height_, dx_, dy_, balloon));
  tip_->show();
  return true;
}
