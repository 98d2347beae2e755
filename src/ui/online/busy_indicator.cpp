/*
 * Paints the ring pictures in code, keeps them as pixmaps and steps through them on a timer. A
 * tick goes through AdvanceFrame to ShowFrame, which has DrawFrames paint the set again when the
 * pixel ratio has changed. Placement runs apart from that: a new size or font goes through LayOut,
 * a new caption through PlaceMessageAndLink alone, and both count on labels already resized to
 * their text. The setters announce themselves with PropertyChanged, while ReadProperties fills the
 * same state without a signal and WriteProperties stores just what differs from the defaults.
 */
#include "ui/online/busy_indicator.h"

#include "engine/core/numbers.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

constexpr int kTwipsPerPixel = 15;
// Also the default in ReadProperties and the text WriteProperties leaves out, so changing it
// changes what an absent Caption key means.
const char16_t kDesignCaption[] = u"資訊取得中,請稍候...";
const char16_t kCancelText[] = u"取消";
const QColor kLinkColor(0, 0, 224);

// The ring's look: a bright dot, the two dots behind it paler, the rest light grey.
const QColor kBrightDot(0x1F, 0x7A, 0x8C);
const QColor kTrailDots[] = {QColor(0x6F, 0xAE, 0xBA), QColor(0xB4, 0xD5, 0xDB)};
const QColor kRestingDot(0xDC, 0xDD, 0xDA);
constexpr QPointF kRingCentre(38.0, 36.0);
constexpr double kRingRadius = 24.0;
constexpr double kDotRadius = 5.5;

// These strings are both the keys of the stored map and the argument of PropertyChanged; after a
// rename, maps saved under the old key would load the default.
const QString kBackColorKey = QStringLiteral("BackColor");
const QString kForeColorKey = QStringLiteral("ForeColor");
const QString kEnabledKey = QStringLiteral("Enabled");
const QString kBackStyleKey = QStringLiteral("BackStyle");
const QString kBorderStyleKey = QStringLiteral("BorderStyle");
const QString kAnimateKey = QStringLiteral("Animate");
const QString kCaptionKey = QStringLiteral("Caption");
const QString kFontKey = QStringLiteral("Font");
const QString kEnableCancelKey = QStringLiteral("EnableCancel");

// The link's gap of 200 twips gives 13.33 and so 13 pixels.
int TwipsToPixels(int twips) {
  return static_cast<int>(RoundHalfEven(static_cast<double>(twips) / kTwipsPerPixel));
}

QFont Underlined(QFont font, bool underline) {
  font.setUnderline(underline);
  return font;
}

// Frame n (1 to 8): the bright dot stands at place n - 1, counted clockwise from the top.
QPixmap DrawRing(int n, qreal ratio) {
  QPixmap pixmap(QSize(Dunmorelle::kFrameWidth, Dunmorelle::kFrameHeight) * ratio);
  // Set before the painter opens, so all coordinates below are logical pixels: at ratio 2 the
  // pixmap is 152 by 182, yet the drawing still works in 76 by 91.
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);

  QRadialGradient shadow(QPointF(38.0, 80.0), 26.0);
  shadow.setColorAt(0.0, QColor(0, 0, 0, 46));
  shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
  painter.save();
  // Squeezes the round gradient about its own centre into a flat shadow 52 wide and about 11 high;
  // without the move there and back the scaling would also shift it upwards.
  painter.translate(38.0, 80.0);
  painter.scale(1.0, 0.22);
  painter.translate(-38.0, -80.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(shadow);
  painter.drawEllipse(QPointF(38.0, 80.0), 26.0, 26.0);
  painter.restore();

  const int bright = n - 1;
  painter.setPen(Qt::NoPen);
  for (int place = 0; place < Dunmorelle::kFrameCount; ++place) {
    // Steps by which this place trails the bright dot; adding the count keeps the remainder from
    // going negative. In frame 1 (bright 0), place 7 gives 1 and place 6 gives 2, the two trail
    // colours, and place 1 gives 7, a resting dot.
    const int behind = (bright - place + Dunmorelle::kFrameCount) % Dunmorelle::kFrameCount;
    const QColor colour = behind == 0 ? kBrightDot : behind <= 2 ? kTrailDots[behind - 1] : kRestingDot;
    // Starts at the top, and because y grows downwards a growing angle runs clockwise: place 0 is
    // centred at (38, 12), place 2 at (62, 36).
    const double angle = -std::numbers::pi / 2 + place * 2 * std::numbers::pi / Dunmorelle::kFrameCount;
    const QPointF centre = kRingCentre + QPointF(std::cos(angle), std::sin(angle)) * kRingRadius;
    painter.setBrush(colour);
    painter.drawEllipse(centre, kDotRadius, kDotRadius);
  }
  return pixmap;
}

}  // namespace

// The panel is declared before the labels in the class, so it exists when they take it as their
// parent; keep that order.
Dunmorelle::Dunmorelle(QWidget* parent)
    : QWidget(parent),
      frame3_(new QWidget(this)),
      picture_(new QLabel(frame3_)),
      message_(new QLabel(frame3_)),
      cancel_link_(new QLabel(frame3_)) {
  setObjectName(QStringLiteral("Dunmorelle"));
  frame3_->setObjectName(QStringLiteral("Frame3"));
  // Without this the panel would not paint the white set in its palette.
  frame3_->setAutoFillBackground(true);
  QPalette white = frame3_->palette();
  white.setColor(QPalette::Window, Qt::white);
  frame3_->setPalette(white);

  picture_->setObjectName(QStringLiteral("Pic2"));
  picture_->setFixedSize(kFrameWidth, kFrameHeight);
  message_->setObjectName(QStringLiteral("Label10"));
  message_->setAlignment(Qt::AlignCenter);
  message_->setText(QString::fromUtf16(kDesignCaption));
  cancel_link_->setObjectName(QStringLiteral("Label1"));
  cancel_link_->setText(QString::fromUtf16(kCancelText));
  QPalette link = cancel_link_->palette();
  link.setColor(QPalette::WindowText, kLinkColor);
  cancel_link_->setPalette(link);
  cancel_link_->setFont(Underlined(font(), true));
  cancel_link_->setCursor(Qt::PointingHandCursor);
  // A plain QLabel has no click signal, so eventFilter watches its mouse events.
  cancel_link_->installEventFilter(this);
  cancel_link_->hide();
  message_->adjustSize();
  cancel_link_->adjustSize();

  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, &Dunmorelle::AdvanceFrame);
  // Shows a ring before any tick but leaves the frame number at 0, so the first tick shows frame 1
  // again.
  ShowFrame(1);
}

Dunmorelle::~Dunmorelle() = default;

QString Dunmorelle::Caption() const { return message_->text(); }

void Dunmorelle::SetCaption(const QString& caption) {
  message_->setText(caption);
  // No layout manages the labels, so the new width must be taken here before the centring reads
  // it. The ring stays where it is, even if the text's height changes.
  message_->adjustSize();
  PlaceMessageAndLink();
  emit PropertyChanged(kCaptionKey);
}

void Dunmorelle::SetAnimate(bool animate) {
  animate_ = animate;
  if (animate) {
    // On a timer already running this starts the 100 ms afresh.
    timer_.start();
  } else {
    timer_.stop();
  }
  emit PropertyChanged(kAnimateKey);
}

void Dunmorelle::SetEnableCancel(bool enable) {
  enable_cancel_ = enable;
  cancel_link_->setVisible(enable);
  emit PropertyChanged(kEnableCancelKey);
}

QFont Dunmorelle::Font() const { return message_->font(); }

void Dunmorelle::SetFont(const QFont& font) {
  message_->setFont(Underlined(font, false));
  cancel_link_->setFont(Underlined(font, true));
  message_->adjustSize();
  cancel_link_->adjustSize();
  // A full layout, since the ring's place depends on the message's height, which the font changes.
  LayOut();
  emit PropertyChanged(kFontKey);
}

void Dunmorelle::SetBackColor(const QColor& color) {
  back_color_ = color;
  emit PropertyChanged(kBackColorKey);
}

void Dunmorelle::SetForeColor(const QColor& color) {
  fore_color_ = color;
  emit PropertyChanged(kForeColorKey);
}

// Separate from QWidget's setEnabled: the link goes on taking clicks while this flag is false.
void Dunmorelle::SetEnabled(bool enabled) {
  enabled_ = enabled;
  emit PropertyChanged(kEnabledKey);
}

void Dunmorelle::SetBackStyle(std::int16_t style) {
  back_style_ = style;
  emit PropertyChanged(kBackStyleKey);
}

void Dunmorelle::SetBorderStyle(std::int16_t style) {
  border_style_ = style;
  emit PropertyChanged(kBorderStyleKey);
}

void Dunmorelle::AdvanceFrame() {
  frame_number_ = frame_number_ >= kFrameCount ? 1 : static_cast<std::int16_t>(frame_number_ + 1);
  ShowFrame(frame_number_);
}

void Dunmorelle::DrawFrames() {
  const qreal ratio = devicePixelRatioF();
  // The stored ratio starts at 0, so the first call draws the set; later calls return here until
  // the ratio changes.
  if (ratio == frames_ratio_) return;
  for (int n = 1; n <= kFrameCount; ++n) frames_[static_cast<size_t>(n - 1)] = DrawRing(n, ratio);
  frames_ratio_ = ratio;
}

QImage Dunmorelle::FrameImage(int n) const {
  // Drawn afresh, not taken from the kept frames; a number out of range is clamped, so 0 gives
  // frame 1 and 20 gives frame 8.
  return DrawRing(qBound(1, n, kFrameCount), devicePixelRatioF()).toImage();
}

// Expects n from 1 to 8, as it indexes the array unchecked; changeEvent therefore raises the
// initial 0 to 1.
void Dunmorelle::ShowFrame(int n) {
  DrawFrames();
  picture_->setPixmap(frames_[static_cast<size_t>(n - 1)]);
}

void Dunmorelle::changeEvent(QEvent* event) {
  // A move to a screen of another density draws the rings anew.
  if (event->type() == QEvent::ScreenChangeInternal) ShowFrame(qMax<int>(1, frame_number_));
  QWidget::changeEvent(event);
}

void Dunmorelle::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// The ring centred, its lower edge one message line below the middle; the message directly under
// it; the link a fixed gap after the message.
void Dunmorelle::LayOut() {
  const int w = width();
  const int h = height();
  frame3_->setGeometry(0, 0, w, h);
  const int message_height = message_->height();
  // In a 300 by 200 control with a message 16 high, the ring goes to (112, 25) and ends at 116,
  // where the message begins. It must move first, because PlaceMessageAndLink reads its position.
  picture_->move((w - kFrameWidth) / 2, h / 2 - kFrameHeight + message_height);
  PlaceMessageAndLink();
}

void Dunmorelle::PlaceMessageAndLink() {
  const int top = picture_->y() + kFrameHeight;
  message_->move((width() - message_->width()) / 2, top);
  // The link does not count in the centring: a message 120 wide in a control of 300 starts at 90,
  // and the link at 90 + 120 + 13 = 223.
  cancel_link_->move(message_->x() + message_->width() + TwipsToPixels(kCancelGapTwips), top);
}

QRect Dunmorelle::PictureRect() const { return picture_->geometry(); }
QRect Dunmorelle::MessageRect() const { return message_->geometry(); }
// Asks for the link's own hidden flag, not its visibility, so the place is also reported before
// the window is shown.
QRect Dunmorelle::CancelRect() const { return cancel_link_->isHidden() ? QRect() : cancel_link_->geometry(); }

bool Dunmorelle::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cancel_link_ && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The position is relative to the link, so a press dragged off it and released elsewhere
    // raises nothing.
    if (mouse->button() == Qt::LeftButton && cancel_link_->rect().contains(mouse->position().toPoint())) {
      emit Cacel();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Dunmorelle::ReadProperties(const QVariantMap& properties) {
  back_color_ = properties.value(kBackColorKey, QColor(0, 0, 0)).value<QColor>();
  fore_color_ = properties.value(kForeColorKey, QColor(0, 0, 0)).value<QColor>();
  enabled_ = properties.value(kEnabledKey, false).toBool();
  back_style_ = static_cast<std::int16_t>(properties.value(kBackStyleKey, 0).toInt());
  border_style_ = static_cast<std::int16_t>(properties.value(kBorderStyleKey, 0).toInt());
  // The stored "Animate" is kept but not applied: the ring stays still until a host writes it.
  animate_ = properties.value(kAnimateKey, false).toBool();
  message_->setText(properties.value(kCaptionKey, QString::fromUtf16(kDesignCaption)).toString());
  // The fallback is the widget's own font(), not the message's Font(); WriteProperties compares
  // with the same one.
  const QFont stored = properties.value(kFontKey, font()).value<QFont>();
  message_->setFont(stored);
  cancel_link_->setFont(Underlined(stored, true));
  // Both sizes must be fresh before LayOut below uses them.
  message_->adjustSize();
  cancel_link_->adjustSize();
  enable_cancel_ = properties.value(kEnableCancelKey, false).toBool();
  cancel_link_->setVisible(enable_cancel_);
  LayOut();
}

// Each default tested here must match the fallback in ReadProperties, or a value left out would
// come back changed.
QVariantMap Dunmorelle::WriteProperties() const {
  QVariantMap properties;
  if (back_color_ != QColor(0, 0, 0)) properties.insert(kBackColorKey, back_color_);
  if (fore_color_ != QColor(0, 0, 0)) properties.insert(kForeColorKey, fore_color_);
  if (enabled_) properties.insert(kEnabledKey, enabled_);
  if (back_style_ != 0) properties.insert(kBackStyleKey, back_style_);
  if (border_style_ != 0) properties.insert(kBorderStyleKey, border_style_);
  if (animate_) properties.insert(kAnimateKey, animate_);
  if (message_->text() != QString::fromUtf16(kDesignCaption))
    properties.insert(kCaptionKey, message_->text());
  if (message_->font() != font()) properties.insert(kFontKey, message_->font());
  if (enable_cancel_) properties.insert(kEnableCancelKey, enable_cancel_);
  return properties;
}
