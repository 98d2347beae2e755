#include "print_mockup.h"

#include "drawing.h"

#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace {

constexpr QSize kMockupSize{960, 720};
// The photo's place: 540 x 362 is the 6-inch print's 1520 x 1020 lying, to the pixel.
constexpr QSize kPhotoSize{540, 362};
constexpr int kPaperMargin = 16;  // the white round the photo on the top print
constexpr QRgb kLinenLight = 0xECE7DD;
constexpr QRgb kLinenDark = 0xDCD5C8;
constexpr QRgb kPaper = 0xFCFBF8;
constexpr QRgb kShadowInk = 0x3A3024;
constexpr QRgb kBackPrintPaper = 0xF4F1EA;

QPainterPath RectPath(const QRectF& rect) {
  QPainterPath path;
  path.addRect(rect);
  return path;
}

// A print beneath the top one: its paper turned by an angle about its centre, with a soft shadow, and
// a quiet scene on it.
void DrawBackPrint(QPainter& painter, QSize canvas, QPointF centre, double angle, QSize photo, int seed_hue) {
  const QSizeF paper(photo.width() + 2 * kPaperMargin, photo.height() + 2 * kPaperMargin);
  QTransform turn;
  turn.translate(centre.x(), centre.y());
  turn.rotate(angle);
  const QPainterPath shape =
      turn.map(RectPath(QRectF(-paper.width() / 2, -paper.height() / 2, paper.width(), paper.height())));
  DrawSoftShadow(painter, canvas, shape, QPointF(4, 7), 14, kShadowInk, 0.30);
  painter.save();
  painter.setTransform(turn);
  painter.fillRect(QRectF(-paper.width() / 2, -paper.height() / 2, paper.width(), paper.height()),
                   QColor(kBackPrintPaper));
  QImage scene = PlaceholderPhoto(photo);
  // Each print beneath in a light of its own, muted so that the top print stands out.
  QPainter tint(&scene);
  tint.fillRect(scene.rect(), QColor::fromHsv(seed_hue, 60, 230, 70));
  tint.end();
  painter.setOpacity(0.85);
  painter.drawImage(QPointF(-photo.width() / 2.0, -photo.height() / 2.0), scene);
  painter.restore();
}

}  // namespace

PrintMockup DrawPrintMockup() {
  PrintMockup mockup;
  QImage desk = NewOpaqueCanvas(kMockupSize, kLinenLight);
  {
    QPainter painter(&desk);
    QLinearGradient light(0, 0, kMockupSize.width(), kMockupSize.height());
    light.setColorAt(0, QColor(kLinenLight));
    light.setColorAt(1, QColor(kLinenDark));
    painter.fillRect(desk.rect(), light);
  }
  PaperGrain linen;
  linen.mottle = 2.5;
  linen.fibre = 0.6;
  linen.weave = 1.6;
  AddPaperGrain(desk, linen, SeedOf(QStringLiteral("print mockup linen")));

  const QPoint centre(kMockupSize.width() / 2, kMockupSize.height() / 2 + 6);
  mockup.photo =
      QRect(QPoint(centre.x() - kPhotoSize.width() / 2, centre.y() - kPhotoSize.height() / 2), kPhotoSize);
  const QRect paper = mockup.photo.adjusted(-kPaperMargin, -kPaperMargin, kPaperMargin, kPaperMargin);
  {
    QPainter painter(&desk);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawBackPrint(painter, kMockupSize, QPointF(centre.x() - 70, centre.y() - 34), -9.0, QSize(362, 540), 28);
    DrawBackPrint(painter, kMockupSize, QPointF(centre.x() + 64, centre.y() + 30), 6.5, kPhotoSize, 200);
    DrawSoftShadow(painter, kMockupSize, RectPath(QRectF(paper)), QPointF(3, 8), 16, kShadowInk, 0.38);
    painter.fillRect(paper, QColor(kPaper));
    // The paper's edge catches the light along its top.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
    painter.drawLine(paper.topLeft() + QPoint(1, 0), paper.topRight() - QPoint(1, 0));
  }
  mockup.base = desk;

  // The sheen of a glossy print: a soft diagonal band of light and a slight fall-off to the lower right.
  QImage shade = NewCanvas(kPhotoSize);
  {
    QPainter painter(&shade);
    QLinearGradient sheen(0, 0, kPhotoSize.width(), kPhotoSize.height());
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.28, QColor(255, 255, 255, 34));
    sheen.setColorAt(0.40, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.85, QColor(0, 0, 0, 0));
    sheen.setColorAt(1.0, QColor(0, 0, 0, 22));
    painter.fillRect(shade.rect(), sheen);
  }
  mockup.shade = shade;
  return mockup;
}

Result<QByteArray> EncodePrintMockup(const PrintMockup& mockup) {
  PageSurface surface;
  surface.SetPicture(0, mockup.base.convertToFormat(QImage::Format_RGB32));
  surface.SetText(0, QLatin1String(kPrintMockupBaseName));
  const int picture = surface.AddObject();
  surface.SetPicture(picture, PlaceholderPhoto(mockup.photo.size()).convertToFormat(QImage::Format_RGB32));
  surface.SetRect(picture, mockup.photo);
  surface.SetText(picture, QLatin1String(kPrintMockupPictureName));
  const int shade = surface.AddObject();
  surface.SetPicture(shade, mockup.shade.convertToFormat(QImage::Format_ARGB32));
  surface.SetRect(shade, mockup.photo);
  surface.SetText(shade, QLatin1String(kPrintMockupShadeName));
  return WriteLayerStream(surface);
}

Result<DesignFile> PrintMockupFile() {
  Result<QByteArray> bytes = EncodePrintMockup(DrawPrintMockup());
  if (!bytes) return Fail(QStringLiteral("%1: %2").arg(QLatin1String(kPrintMockupFile), bytes.error()));
  return DesignFile{QString::fromLatin1(kPrintMockupFile), *bytes};
}
