#include "cover_mockups.h"

#include "imaging/imaging_ops.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int kCanvas = 480;         // the mock-up is square, so that its 140 x 140 form keeps its shape
constexpr double kBookShare = 0.62;  // of the canvas, along the front cover's longer side
constexpr int kPageBlock = 7;        // the visible thickness of the pages on the right and below
constexpr int kShadowBlur = 14;
const QColor kDeskTop(238, 236, 231);
const QColor kDeskBottom(219, 216, 209);
const QColor kPageEdge(247, 244, 236);
const QColor kPageLine(214, 209, 198);

QImage Desk() {
  QImage desk(kCanvas, kCanvas, QImage::Format_RGB32);
  QPainter painter(&desk);
  QLinearGradient tone(0, 0, 0, kCanvas);
  tone.setColorAt(0, kDeskTop);
  tone.setColorAt(1, kDeskBottom);
  painter.fillRect(desk.rect(), tone);
  // A faint light from the upper left, as on a table by a window.
  QRadialGradient light(kCanvas * 0.3, kCanvas * 0.25, kCanvas * 0.9);
  light.setColorAt(0, QColor(255, 255, 255, 60));
  light.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillRect(desk.rect(), light);
  return desk;
}

// A picture of the canvas's size with transparency, for the layers over the desk.
QImage Clear() {
  QImage picture(kCanvas, kCanvas, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  return picture;
}

QImage Shadow(const QRect& book) {
  QImage shape(kCanvas, kCanvas, QImage::Format_Grayscale8);
  shape.fill(0);
  {
    QPainter painter(&shape);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 150, 150));
    painter.drawRoundedRect(QRectF(book).translated(6, 9).adjusted(0, 0, kPageBlock, kPageBlock), 4, 4);
  }
  const QImage alpha = BlurPicture(shape, kShadowBlur);
  QImage shadow(kCanvas, kCanvas, QImage::Format_ARGB32);
  for (int y = 0; y < kCanvas; ++y) {
    const uchar* a = alpha.constScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(shadow.scanLine(y));
    for (int x = 0; x < kCanvas; ++x) out[x] = qRgba(40, 36, 30, a[x]);
  }
  return shadow;
}

// The page block beside and below the cover, the cover's thin edge, and the hinge's soft groove.
QImage Details(const QRect& book) {
  QImage details = Clear();
  QPainter painter(&details);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath pages;
  pages.moveTo(book.right() + 1, book.top() + 3);
  pages.lineTo(book.right() + 1 + kPageBlock, book.top() + 3 + kPageBlock * 0.6);
  pages.lineTo(book.right() + 1 + kPageBlock, book.bottom() + 1 + kPageBlock);
  pages.lineTo(book.left() + 3 + kPageBlock * 0.6, book.bottom() + 1 + kPageBlock);
  pages.lineTo(book.left() + 3, book.bottom() + 1);
  pages.lineTo(book.right() + 1, book.bottom() + 1);
  pages.closeSubpath();
  painter.fillPath(pages, kPageEdge);
  painter.setPen(QPen(kPageLine, 0.6));
  for (int k = 2; k < kPageBlock; k += 2) {
    painter.drawLine(QPointF(book.right() + 1 + k, book.top() + 3 + k * 0.6),
                     QPointF(book.right() + 1 + k, book.bottom() + 1 + k));
    painter.drawLine(QPointF(book.left() + 3 + k * 0.6, book.bottom() + 1 + k),
                     QPointF(book.right() + 1 + k, book.bottom() + 1 + k));
  }
  // The hinge: a groove a little way in from the spine, dark then light.
  const int groove = book.left() + std::max(6, book.width() / 28);
  QLinearGradient crease(groove - 5, 0, groove + 6, 0);
  crease.setColorAt(0, QColor(0, 0, 0, 0));
  crease.setColorAt(0.45, QColor(0, 0, 0, 46));
  crease.setColorAt(0.6, QColor(255, 255, 255, 40));
  crease.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillRect(QRect(groove - 5, book.top(), 11, book.height()), crease);
  // The spine's rounded edge catches a little shade.
  QLinearGradient spine(book.left(), 0, book.left() + 5, 0);
  spine.setColorAt(0, QColor(0, 0, 0, 60));
  spine.setColorAt(1, QColor(0, 0, 0, 0));
  painter.fillRect(QRect(book.left(), book.top(), 5, book.height()), spine);
  // A soft sheen across the cover.
  QLinearGradient sheen(book.topLeft(), book.bottomRight());
  sheen.setColorAt(0, QColor(255, 255, 255, 34));
  sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
  sheen.setColorAt(1, QColor(0, 0, 0, 14));
  painter.fillRect(book, sheen);
  painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(book).adjusted(0.5, 0.5, -0.5, -0.5));
  return details;
}

int AddLayer(PageSurface& surface, const QImage& picture, const QString& name) {
  const int object = surface.AddObject();
  surface.SetPicture(object, picture);
  surface.SetRect(object, QRect(QPoint(0, 0), picture.size()));
  surface.SetText(object, name);
  return object;
}

}  // namespace

std::vector<CoverMockupShape> CoverMockupShapes() {
  return {
      {QStringLiteral("0.abt"), QSizeF(4, 3)}, {QStringLiteral("1.abt"), QSizeF(1, 1)},
      {QStringLiteral("2.abt"), QSizeF(3, 4)}, {QStringLiteral("5.abt"), QSizeF(1, 1.414)},
      {QStringLiteral("6.abt"), QSizeF(2, 3)},
  };
}

Result<QByteArray> DrawCoverMockup(const CoverMockupShape& shape) {
  const double longer = std::max(shape.front.width(), shape.front.height());
  const int width = int(kCanvas * kBookShare * shape.front.width() / longer);
  const int height = int(kCanvas * kBookShare * shape.front.height() / longer);
  const QRect book((kCanvas - width) / 2 - kPageBlock / 2, (kCanvas - height) / 2 - kPageBlock / 2, width,
                   height);

  PageSurface surface;
  surface.NewPicture(0, kCanvas, kCanvas);
  surface.SetPicture(0, Desk());
  surface.SetText(0, QStringLiteral("DESK"));
  AddLayer(surface, Shadow(book), QStringLiteral("SHADOW"));
  QImage front(book.size(), QImage::Format_RGB32);
  front.fill(Qt::white);
  const int placeholder = surface.AddObject();
  surface.SetPicture(placeholder, front);
  surface.SetRect(placeholder, book);
  surface.SetText(placeholder, QStringLiteral("FRONT"));
  AddLayer(surface, Details(book), QStringLiteral("EDGES"));
  return WriteLayerStream(surface);
}
