#include "cover_mockups.h"

#include "design_style.h"
#include "drawing.h"

#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "platform/rounding.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

// The desk, lit from the upper left.
constexpr QRgb kDeskLight = 0xEEEBE5;
constexpr QRgb kDeskShade = 0xD9D4CC;
// The book's body beneath its front board: the board's edge and the block of pages.
constexpr QRgb kBoardEdge = 0xC9C1B4;
constexpr QRgb kPageBlock = 0xF4F0E7;
constexpr QRgb kPageLine = 0xDCD5C8;
// What the front face shows before a cover is laid on it.
constexpr QRgb kBlankCover = 0xDEDAD2;

// How deep the book's edges show on its right and lower sides, and the room the face may take.
constexpr int kThickness = 9;
constexpr int kFaceMaxWidth = 640;
constexpr int kFaceMaxHeight = 540;

int Whole(double value) { return static_cast<int>(RoundHalfEven(value)); }

QRect FaceRect(double ratio) {
  const double height = std::min<double>(kFaceMaxHeight, kFaceMaxWidth / ratio);
  const QSize face(Whole(height * ratio), Whole(height));
  // A little up and to the left of the middle, so that the book with its shadow sits in the middle.
  const QPoint centre(kMockupSize.width() / 2 - 10, kMockupSize.height() / 2 - 12);
  return QRect(centre - QPoint(face.width() / 2, face.height() / 2), face);
}

void DrawShadow(QPainter& painter, const QRect& body, QPoint offset, int blur, double opacity) {
  QPainterPath shape;
  shape.addRect(body);
  DrawSoftShadow(painter, kMockupSize, shape, offset, blur, kShadowInk, opacity);
}

QImage Base(const QRect& face, const QString& name) {
  QImage canvas = NewOpaqueCanvas(kMockupSize, kDeskLight);
  {
    QPainter painter(&canvas);
    QLinearGradient light(0, 0, kMockupSize.width(), kMockupSize.height());
    light.setColorAt(0, QColor(kDeskLight));
    light.setColorAt(1, QColor(kDeskShade));
    painter.fillRect(canvas.rect(), light);
  }
  PaperGrain grain;
  grain.mottle = 2.4;
  grain.fibre = 0.8;
  AddPaperGrain(canvas, grain, SeedOf(name));
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect body = face.adjusted(0, 0, kThickness, kThickness);
  DrawShadow(painter, body, QPoint(16, 20), 20, 0.34);  // the soft shadow of the book on the desk
  DrawShadow(painter, body, QPoint(3, 4), 3, 0.28);     // and where it touches the desk
  // The board's edge along the right and the bottom, and inside it the block of pages.
  painter.fillRect(body, QColor(kBoardEdge));
  const QRect pages = face.adjusted(kThickness - 2, kThickness - 2, kThickness - 3, kThickness - 3);
  painter.fillRect(pages, QColor(kPageBlock));
  painter.setPen(QPen(QColor(kPageLine), 1));
  for (int line = 2; line < kThickness - 3; line += 2) {
    painter.drawLine(QPointF(face.right() + line + 0.5, pages.top() + line),
                     QPointF(face.right() + line + 0.5, pages.bottom()));
    painter.drawLine(QPointF(pages.left() + line, face.bottom() + line + 0.5),
                     QPointF(pages.right(), face.bottom() + line + 0.5));
  }
  painter.fillRect(face, QColor(kBlankCover));
  return canvas;
}

// The light over the front face: a sheen from the upper left, the groove of the hinge near the spine
// and the spine's curve at the left edge, and a fine edge all round.
QImage Shade(QSize face) {
  QImage shade = NewCanvas(face);
  QPainter painter(&shade);
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = face.width(), h = face.height();
  QLinearGradient sheen(0, 0, w, h);
  sheen.setColorAt(0, QColor(255, 255, 255, 46));
  sheen.setColorAt(0.45, QColor(255, 255, 255, 0));
  sheen.setColorAt(1, QColor(0, 0, 0, 22));
  painter.fillRect(shade.rect(), sheen);
  QLinearGradient spine(0, 0, w * 0.035, 0);
  spine.setColorAt(0, QColor(0, 0, 0, 60));
  spine.setColorAt(1, QColor(0, 0, 0, 0));
  painter.fillRect(QRectF(0, 0, w * 0.035, h), spine);
  const double hinge = w * 0.05;
  QLinearGradient groove(hinge - w * 0.008, 0, hinge + w * 0.012, 0);
  groove.setColorAt(0, QColor(0, 0, 0, 0));
  groove.setColorAt(0.35, QColor(0, 0, 0, 52));
  groove.setColorAt(0.55, QColor(255, 255, 255, 40));
  groove.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillRect(QRectF(hinge - w * 0.008, 0, w * 0.02, h), groove);
  painter.setPen(QPen(QColor(0, 0, 0, 34), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(shade.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  return shade;
}

CoverMockup Mockup(const char* file_name, double face_ratio) {
  CoverMockup mockup;
  mockup.file_name = QLatin1String(file_name);
  mockup.face_ratio = face_ratio;
  mockup.front = FaceRect(face_ratio);
  mockup.base = Base(mockup.front, mockup.file_name);
  mockup.shade = Shade(mockup.front.size());
  return mockup;
}

}  // namespace

std::vector<CoverMockup> CoverMockups() {
  // The front half of a cover as the program cuts it (its spine allowance and the wrap round the
  // boards taken off): landscape books of 4:3, the square book (a little taller than wide, as the
  // spine allowance goes to the halves' width before the wrap is cut off), and upright books of 3:4,
  // A4 and 2:3.
  constexpr double kSquareHalf = 0.96;
  return {
      Mockup("0.abt", 4.0 / 3.0),     Mockup("1.abt", kSquareHalf), Mockup("2.abt", 3.0 / 4.0),
      Mockup("5.abt", 210.0 / 297.0), Mockup("6.abt", 2.0 / 3.0),
  };
}

Result<QByteArray> EncodeCoverMockup(const CoverMockup& mockup) {
  PageSurface surface;
  surface.SetPicture(0, mockup.base.convertToFormat(QImage::Format_RGB32));
  surface.SetText(0, QLatin1String(kMockupBaseName));
  const int front = surface.AddObject();
  QImage blank(mockup.front.size(), QImage::Format_RGB32);
  blank.fill(kBlankCover);
  surface.SetPicture(front, blank);
  surface.SetRect(front, mockup.front);
  surface.SetText(front, QLatin1String(kMockupFrontName));
  const int shade = surface.AddObject();
  surface.SetPicture(shade, mockup.shade.convertToFormat(QImage::Format_ARGB32));
  surface.SetRect(shade, mockup.front);
  surface.SetText(shade, QLatin1String(kMockupShadeName));
  return WriteLayerStream(surface);
}

Result<std::vector<DesignFile>> CoverMockupFiles() {
  std::vector<DesignFile> files;
  for (const CoverMockup& mockup : CoverMockups()) {
    Result<QByteArray> bytes = EncodeCoverMockup(mockup);
    if (!bytes) return Fail(QStringLiteral("%1: %2").arg(mockup.file_name, bytes.error()));
    files.push_back({mockup.file_name, *bytes});
  }
  return files;
}
