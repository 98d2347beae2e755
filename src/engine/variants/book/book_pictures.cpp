#include "engine/variants/book/book_pictures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr QRgb kHighlightGreen = qRgb(51, 153, 0);
constexpr int kFrameWidth = 8;
constexpr int kFadeStart = 65;  // the top and bottom bars are transparent here
constexpr int kFadeEnd = 344;   // and opaque from here to the outer edge
constexpr double kOuterCorner = 8.0;

constexpr int kHolePairs = 17;
constexpr double kHoleRadius = 2.6;
constexpr double kHoleInset = 5.5;  // from each long edge of the strip to a hole's centre
const QColor kHoleColour(66, 62, 61);
const QColor kWireColour(150, 150, 152);
const QColor kWireShade(96, 96, 100);
const QColor kWireShine(214, 214, 216);
const QColor kSpineColour(128, 128, 131);

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

QByteArray SpreadHighlightPicture() {
  QImage image(kSpreadHighlightWidth, kSpreadHighlightHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    // The frame: a rounded outline whose fold side lies beyond the left edge, so that it stays open.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    const double reach = 2 * kOuterCorner;
    frame.addRoundedRect(QRectF(-reach, 0, kSpreadHighlightWidth + reach, kSpreadHighlightHeight),
                         kOuterCorner, kOuterCorner);
    QPainterPath inside;
    inside.addRoundedRect(QRectF(-reach, kFrameWidth, kSpreadHighlightWidth - kFrameWidth + reach,
                                 kSpreadHighlightHeight - 2 * kFrameWidth),
                          kOuterCorner / 3, kOuterCorner / 3);
    painter.fillPath(frame.subtracted(inside), QColor(kHighlightGreen));
  }
  // The top and bottom bars fade in from the fold's side.
  for (int y = 0; y < image.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < std::min(kFadeEnd, image.width()); ++x) {
      const double share = std::clamp(double(x - kFadeStart) / (kFadeEnd - kFadeStart), 0.0, 1.0);
      const QColor pixel = QColor::fromRgba(row[x]);
      row[x] = qRgba(pixel.red(), pixel.green(), pixel.blue(), int(pixel.alpha() * share + 0.5));
    }
  }
  return Png(image);
}

QByteArray NoteBookBindingPicture() {
  QImage image(kNoteBookBindingWidth, kNoteBookBindingHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const double middle = kNoteBookBindingWidth / 2.0;
  // The spine: a thin rod down the fold, shaded so that it reads as round.
  QLinearGradient rod(middle - 1.5, 0, middle + 1.5, 0);
  rod.setColorAt(0, kWireShade);
  rod.setColorAt(0.45, kSpineColour.lighter(130));
  rod.setColorAt(1, kWireShade);
  painter.fillRect(QRectF(middle - 1.5, 0, 3, kNoteBookBindingHeight), rod);
  // The pairs, evenly spaced: the first centred a hole's width below the top edge, the last as far
  // above the bottom edge.
  const double first = kHoleRadius + 1;
  const double step = (kNoteBookBindingHeight - 2 * first) / (kHolePairs - 1);
  const double left = kHoleInset, right = kNoteBookBindingWidth - kHoleInset;
  for (int pair = 0; pair < kHolePairs; ++pair) {
    const double y = first + pair * step;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHoleColour);
    painter.drawEllipse(QPointF(left, y), kHoleRadius, kHoleRadius);
    painter.drawEllipse(QPointF(right, y), kHoleRadius, kHoleRadius);
    // Two loops leave each hole and cross the fold over the spine.
    for (const double offset : {-1.6, 1.6}) {
      QPainterPath loop;
      loop.moveTo(left, y + offset);
      loop.cubicTo(left + 4, y + offset - 3.2, right - 4, y + offset - 3.2, right, y + offset);
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(kWireShade, 2.2, Qt::SolidLine, Qt::RoundCap));
      painter.drawPath(loop);
      painter.setPen(QPen(kWireColour, 1.4, Qt::SolidLine, Qt::RoundCap));
      painter.drawPath(loop);
      painter.setPen(QPen(kWireShine, 0.5, Qt::SolidLine, Qt::RoundCap));
      painter.drawPath(loop.translated(0, -0.4));
    }
  }
  painter.end();
  return Png(image);
}
