/*
 * Sets the application's font, palette and style sheet, and draws icons from built-in SVG files.
 * An icon's SVG text is given its colour and stroke width before it is rendered at the wanted
 * pixel size. SkinIcon wraps this in an engine that chooses the colour from the icon's mode and
 * state whenever it is asked to draw.
 */
#include "ui/controls/skin.h"

#include "platform/read_gate.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QSvgRenderer>

namespace {
QByteArray TintedSvg(const QString& name, const QColor& colour) {
  Result<QByteArray> read = ReadBuiltInResource(QStringLiteral(":/icons/%1.svg").arg(name));
  // Empty bytes make SkinIconImage return a null image.
  if (!read) return {};
  QByteArray svg = std::move(*read);
  svg.replace("currentColor", colour.name().toLatin1());
  // Matches this exact text only; strokes of another width stay as drawn.
  svg.replace("stroke-width=\"2\"", QByteArray("stroke-width=\"") + QByteArray::number(kIconStroke) + "\"");
  return svg;
}

// Draws the icon afresh for each size, state and pixel ratio, so it stays sharp at 2x.
class SkinIconEngine : public QIconEngine {
 public:
  explicit SkinIconEngine(QString name) : name_(std::move(name)) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // The shorter side sets the size, so a 40 by 32 rectangle gets a 32 pixel icon at its top
    // left.
    const QImage image = SkinIconImage(name_, std::min(rect.width(), rect.height()), ColourFor(mode, state),
                                       painter->device()->devicePixelRatioF());
    painter->drawImage(rect.topLeft(), image);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return QPixmap::fromImage(
        SkinIconImage(name_, std::min(size.width(), size.height()), ColourFor(mode, state)));
  }
  QIconEngine* clone() const override { return new SkinIconEngine(name_); }

 private:
  static QColor ColourFor(QIcon::Mode mode, QIcon::State state) {
    // Tested first, so a disabled icon stays muted even when checked.
    if (mode == QIcon::Disabled) return SkinColours::kMutedText;
    if (mode == QIcon::Active || mode == QIcon::Selected || state == QIcon::On) return SkinColours::kAccent;
    return SkinColours::kText;
  }
  QString name_;
};
}  // namespace

QString SkinStyleSheet() {
  const Result<QByteArray> sheet = ReadBuiltInResource(QStringLiteral(":/skin/velloran.qss"));
  return sheet ? QString::fromUtf8(*sheet) : QString();
}

void ApplySkin(QApplication& application) {
  QFont font(kInterfaceFamily);
  font.setPixelSize(kBodyTextPx);
  application.setFont(font);
  // Starts from the current palette, so roles not set here keep their colours.
  QPalette palette = application.palette();
  palette.setColor(QPalette::Window, SkinColours::kWindow);
  palette.setColor(QPalette::Base, SkinColours::kPanel);
  palette.setColor(QPalette::Button, SkinColours::kWindow);
  palette.setColor(QPalette::Text, SkinColours::kText);
  palette.setColor(QPalette::WindowText, SkinColours::kText);
  palette.setColor(QPalette::ButtonText, SkinColours::kText);
  palette.setColor(QPalette::Highlight, SkinColours::kAccent);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Mid, SkinColours::kLine.darker(130));
  // The calls above without a group set all groups, so the disabled colours must come after them.
  palette.setColor(QPalette::Disabled, QPalette::Text, SkinColours::kMutedText);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, SkinColours::kMutedText);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, SkinColours::kMutedText);
  palette.setColor(QPalette::ToolTipBase, SkinColours::kText);
  palette.setColor(QPalette::ToolTipText, Qt::white);
  application.setPalette(palette);
  application.setStyleSheet(SkinStyleSheet());
}

void SetSkinPart(QWidget* widget, const QString& part) {
  if (widget == nullptr) return;
  widget->setProperty(kSkinPartProperty, part);
  // A style sheet does not re-evaluate its property selectors when a property changes; unpolishing
  // and polishing again makes it do so.
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

QImage SkinIconImage(const QString& name, int size_px, const QColor& colour, qreal device_pixel_ratio) {
  const QByteArray svg = TintedSvg(name, colour);
  if (svg.isEmpty() || size_px <= 0) return {};
  QSvgRenderer renderer(svg);
  // Size 32 at a ratio of 1.5 gives 48 pixels.
  const int pixels = int(size_px * device_pixel_ratio);
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  // Set once the pixels are painted: those 48 pixels then display as 32 units.
  image.setDevicePixelRatio(device_pixel_ratio);
  return image;
}

QIcon SkinIcon(const QString& name) {
  // Without this test an unknown name would give an icon that is not null yet draws nothing.
  if (!QFile::exists(QStringLiteral(":/icons/%1.svg").arg(name))) return QIcon();
  return QIcon(new SkinIconEngine(name));
}

SkinLabel::SkinLabel(QWidget* parent) : QLabel(parent) {
  // Set directly, since a widget under construction has not been polished yet.
  setProperty(kSkinPartProperty, QStringLiteral("Label"));
}
