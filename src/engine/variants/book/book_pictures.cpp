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
constexpr double kHoleWidth = 5, kHoleHeight = 5;
constexpr double kHoleInset = 4.5;     // from each long edge of the strip to a hole's centre
constexpr double kWireEndInset = 1.2;  // where a wire goes into its hole, from the hole's centre
constexpr double kWireGap = 2.8;       // between the two loops of a pair
constexpr double kWireArch = 1.8;      // how far a loop bows over the spine
constexpr double kSpineHalfWidth = 2.5;
const QColor kHoleColour(66, 62, 61);
const QColor kWireColour(168, 168, 172);
const QColor kWireEdge(92, 92, 97);
const QColor kWireShine(228, 228, 231);
const QColor kWireShade(104, 104, 109);
const QColor kSpineShine(176, 176, 180);

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

QByteArray SpreadHighlightPicture() {
  // The frame's shape first, as coverage: an outline 8 pixels wide, its outer corners rounded, whose
  // fold side lies beyond the left edge, so that it stays open there.
  QImage shape(kSpreadHighlightWidth, kSpreadHighlightHeight, QImage::Format_ARGB32_Premultiplied);
  shape.fill(Qt::transparent);
  {
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    const double reach = 2 * kOuterCorner;
    frame.addRoundedRect(QRectF(-reach, 0, kSpreadHighlightWidth + reach, kSpreadHighlightHeight),
                         kOuterCorner, kOuterCorner);
    QPainterPath inside;
    inside.addRect(QRectF(-reach, kFrameWidth, kSpreadHighlightWidth - kFrameWidth + reach,
                          kSpreadHighlightHeight - 2 * kFrameWidth));
    painter.fillPath(frame.subtracted(inside), Qt::white);
  }
  // Then the one green wherever the frame shows, its alpha the coverage, the top and bottom bars
  // fading in from the fold's side.
  QImage image(kSpreadHighlightWidth, kSpreadHighlightHeight, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* coverage = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const double share = std::clamp(double(x - kFadeStart) / (kFadeEnd - kFadeStart), 0.0, 1.0);
      const int alpha = int(qAlpha(coverage[x]) * share + 0.5);
      row[x] = alpha == 0
                   ? qRgba(0, 0, 0, 0)
                   : qRgba(qRed(kHighlightGreen), qGreen(kHighlightGreen), qBlue(kHighlightGreen), alpha);
    }
  }
  return Png(image);
}

QByteArray NoteBookBindingPicture() {
  QImage image(kNoteBookBindingWidth, kNoteBookBindingHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const double middle = kNoteBookBindingWidth / 2.0;
  // The spine: the back of the wire down the fold, shaded so that it reads as round.
  QLinearGradient rod(middle - kSpineHalfWidth, 0, middle + kSpineHalfWidth, 0);
  rod.setColorAt(0, kWireShade);
  rod.setColorAt(0.4, kSpineShine);
  rod.setColorAt(1, kWireShade);
  painter.fillRect(QRectF(middle - kSpineHalfWidth, 0, 2 * kSpineHalfWidth, kNoteBookBindingHeight), rod);
  // The pairs, evenly spaced: the first pair's holes touch the top edge, the last pair's the bottom.
  const double first = kHoleHeight / 2;
  const double step = (kNoteBookBindingHeight - 2 * first) / (kHolePairs - 1);
  const double left = kHoleInset, right = kNoteBookBindingWidth - kHoleInset;
  for (int pair = 0; pair < kHolePairs; ++pair) {
    const double y = first + pair * step;
    // The punched holes, one on either page.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kHoleColour);
    for (const double x : {left, right})
      painter.drawRoundedRect(QRectF(x - kHoleWidth / 2, y - kHoleHeight / 2, kHoleWidth, kHoleHeight), 1.4,
                              1.4);
    // Two wire loops leave the holes and arch over the spine, each drawn as a dark edge, its metal and
    // a thin shine.
    for (const double offset : {-kWireGap / 2, kWireGap / 2}) {
      QPainterPath loop;
      const double from = left + kWireEndInset, to = right - kWireEndInset;
      loop.moveTo(from, y + offset);
      loop.cubicTo(from + 4, y + offset - kWireArch, to - 4, y + offset - kWireArch, to, y + offset);
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(kWireEdge, 1.9, Qt::SolidLine, Qt::RoundCap));
      painter.drawPath(loop);
      painter.setPen(QPen(kWireColour, 1.1, Qt::SolidLine, Qt::RoundCap));
      painter.drawPath(loop);
      painter.setPen(QPen(kWireShine, 0.45, Qt::SolidLine, Qt::RoundCap));
      painter.drawPath(loop.translated(0, -0.35));
    }
  }
  painter.end();
  return Png(image.convertToFormat(QImage::Format_ARGB32));
}
