#include "calendar_mockups.h"

#include "cover_mockups.h"
#include "design_style.h"
#include "drawing.h"

#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "platform/rounding.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace {

// What the face shows before a sheet is laid on it.
constexpr QRgb kBlankSheet = 0xF7F5F0;
// The wire of the binding and the holes it runs through.
constexpr QRgb kWireLight = 0xD9DCE0;
constexpr QRgb kWireDark = 0x5E636B;
constexpr QRgb kHole = 0x3A3D42;
// The easel's board and the desk calendar's base.
constexpr QRgb kBoard = 0x55585E;
constexpr QRgb kBoardEdge = 0x3E4146;
// The sheets beneath the one on top, seen at its lower edge.
constexpr QRgb kSheetEdge = 0xE4E0D8;
constexpr QRgb kSheetEdgeLine = 0xC9C3B8;

constexpr int kLoopPitch = 12;  // from one pair of wire loops to the next
constexpr int kLoopRise = 11;   // how far the loops rise above the sheet's top
constexpr int kHoleDrop = 10;   // the holes lie this far below the top
constexpr int kHangerGap = 70;  // the wall calendar's binding leaves its middle to the hanger

int Whole(double value) { return static_cast<int>(RoundHalfEven(value)); }

QRect Centred(QPoint centre, double ratio, int height) {
  const int width = Whole(height * ratio);
  return QRect(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

// ---- the scenes ----

struct Light {
  QRgb wall_top, wall_bottom;
  bool from_left = true;  // where the window is
};

void PaintWall(QImage& canvas, const Light& light, int bottom, const QString& seed) {
  QPainter painter(&canvas);
  QLinearGradient wall(0, 0, 0, bottom);
  wall.setColorAt(0, QColor(light.wall_top));
  wall.setColorAt(1, QColor(light.wall_bottom));
  painter.fillRect(QRect(0, 0, canvas.width(), bottom), wall);
  // The window's light falls across the wall from one side.
  const double x = light.from_left ? canvas.width() * 0.15 : canvas.width() * 0.85;
  QRadialGradient glow(QPointF(x, bottom * 0.2), canvas.width() * 0.8);
  glow.setColorAt(0, QColor(255, 252, 244, 70));
  glow.setColorAt(1, QColor(255, 252, 244, 0));
  painter.fillRect(QRect(0, 0, canvas.width(), bottom), glow);
  QLinearGradient dusk(light.from_left ? 0 : canvas.width(), 0, light.from_left ? canvas.width() : 0, 0);
  dusk.setColorAt(0, QColor(0, 0, 0, 0));
  dusk.setColorAt(1, QColor(40, 30, 20, 26));
  painter.fillRect(QRect(0, 0, canvas.width(), bottom), dusk);
  painter.end();
  PaperGrain grain;
  grain.mottle = 2.0;
  grain.fibre = 0.3;
  QImage wall_part = canvas.copy(0, 0, canvas.width(), bottom);
  AddPaperGrain(wall_part, grain, SeedOf(seed));
  QPainter back(&canvas);
  back.drawImage(0, 0, wall_part);
}

// A light oak desk from `top` down, its front edge catching the light.
void PaintDesk(QImage& canvas, int top, const QString& seed) {
  QImage desk(canvas.width(), canvas.height() - top, QImage::Format_RGB32);
  {
    QPainter painter(&desk);
    QLinearGradient wood(0, 0, 0, desk.height());
    wood.setColorAt(0, QColor(0xC9AE8A));
    wood.setColorAt(1, QColor(0xDCC4A2));
    painter.fillRect(desk.rect(), wood);
  }
  // The grain: long streaks along the desk.
  const std::uint32_t s = SeedOf(seed);
  for (int y = 0; y < desk.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(desk.scanLine(y));
    for (int x = 0; x < desk.width(); ++x) {
      const double streak = FractalNoise(x / 260.0, y / 5.5, 3, s) - 0.5;
      const double knot = FractalNoise(x / 40.0, y / 14.0, 2, s + 7) - 0.5;
      const int shift = Whole(streak * 26 + knot * 6);
      const QColor c(row[x]);
      row[x] = qRgb(std::clamp(c.red() + shift, 0, 255), std::clamp(c.green() + shift, 0, 255),
                    std::clamp(c.blue() + shift * 3 / 4, 0, 255));
    }
  }
  QPainter painter(&canvas);
  painter.drawImage(0, top, desk);
  // Where the desk meets the wall, a soft line of shade.
  QLinearGradient meet(0, top, 0, top + 18);
  meet.setColorAt(0, QColor(60, 40, 20, 70));
  meet.setColorAt(1, QColor(60, 40, 20, 0));
  painter.fillRect(QRect(0, top, canvas.width(), 18), meet);
}

void Shadow(QImage& canvas, const QPainterPath& shape, QPointF offset, int blur, double opacity) {
  QPainter painter(&canvas);
  DrawSoftShadow(painter, canvas.size(), shape, offset, blur, kShadowInk, opacity);
}

QPainterPath RectPath(const QRectF& rect) {
  QPainterPath path;
  path.addRect(rect);
  return path;
}

// The sheets beneath the top one, showing a hair below its lower edge, and the blank face.
void PaintSheets(QImage& canvas, const QRect& face, int under) {
  QPainter painter(&canvas);
  for (int n = under; n >= 1; --n) {
    const QRectF sheet = QRectF(face).adjusted(0.5 * n, 0, -0.5 * n, 1.6 * n);
    painter.fillRect(sheet, QColor(kSheetEdge));
    painter.fillRect(QRectF(sheet.left(), sheet.bottom() - 0.8, sheet.width(), 0.8), QColor(kSheetEdgeLine));
  }
  painter.fillRect(face, QColor(kBlankSheet));
}

// ---- what lies over the sheet ----

// The light over the face: a sheen from the window's side, the shade under the binding along the top
// and a fine edge.
QImage Shade(QSize face, bool from_left) {
  QImage shade = NewCanvas(face);
  QPainter painter(&shade);
  const double w = face.width(), h = face.height();
  QLinearGradient sheen(from_left ? 0 : w, 0, from_left ? w : 0, h);
  sheen.setColorAt(0, QColor(255, 255, 255, 34));
  sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
  sheen.setColorAt(1, QColor(0, 0, 0, 20));
  painter.fillRect(shade.rect(), sheen);
  QLinearGradient top(0, 0, 0, 30);
  top.setColorAt(0, QColor(0, 0, 0, 46));
  top.setColorAt(1, QColor(0, 0, 0, 0));
  painter.fillRect(QRectF(0, 0, w, 30), top);
  painter.setPen(QPen(QColor(0, 0, 0, 30), 1));
  painter.drawRect(QRectF(shade.rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  return shade;
}

// The double wire loops along the top of the face, each pair through its hole; a wall calendar's
// leave the middle to the hanger, which rises to the nail.
struct Binding {
  QImage picture;
  QRect rect;
};

Binding WireBinding(const QRect& face, bool hanger, QPoint nail) {
  const int top_room = hanger ? face.top() - nail.y() + 12 : kLoopRise + 4;
  Binding binding;
  binding.rect = QRect(face.left() - 4, face.top() - top_room, face.width() + 8, top_room + kHoleDrop + 12);
  binding.picture = NewCanvas(binding.rect.size());
  QPainter painter(&binding.picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(-binding.rect.topLeft());
  const double hole_y = face.top() + kHoleDrop;
  const double mid = face.center().x() + 0.5;
  QLinearGradient wire(0, face.top() - kLoopRise, 0, hole_y);
  wire.setColorAt(0, QColor(kWireLight));
  wire.setColorAt(0.45, QColor(0xF4F5F7));
  wire.setColorAt(1, QColor(kWireDark));
  const int first = face.left() + 14, last = face.right() - 14;
  for (int x = first; x <= last; x += kLoopPitch) {
    if (hanger && std::abs(x - mid) < kHangerGap / 2.0) continue;
    // The hole, punched through the sheet, and the loop's shadow on the sheet below it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(QRectF(x - 3.5, hole_y - 1.5, 9, 6.5), 2.5, 2.5);
    painter.setBrush(QColor(kHole));
    painter.drawRoundedRect(QRectF(x - 3, hole_y - 2.5, 7, 5), 2, 2);
    // Two wires, each a narrow loop from the hole over the top edge.
    for (const double dx : {-1.6, 1.6}) {
      QPainterPath loop;
      const double cx = x + 0.5 + dx;
      loop.moveTo(cx - 1.2, hole_y);
      loop.cubicTo(cx - 3.6, hole_y - 8, cx - 3.6, face.top() - kLoopRise, cx, face.top() - kLoopRise);
      loop.cubicTo(cx + 3.6, face.top() - kLoopRise, cx + 3.6, hole_y - 8, cx + 1.2, hole_y);
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(QColor(0, 0, 0, 60), 2.6, Qt::SolidLine, Qt::RoundCap));
      painter.drawPath(loop.translated(0.8, 1.2));
      painter.setPen(QPen(QBrush(wire), 1.9, Qt::SolidLine, Qt::RoundCap));
      painter.drawPath(loop);
    }
  }
  if (hanger) {
    // The hanger: a wire bow from the binding's middle up to the nail, and the nail's head over it.
    QPainterPath bow;
    bow.moveTo(mid - kHangerGap / 2.0 + 4, face.top() - 2);
    bow.lineTo(nail.x() - 2.5, nail.y() + 3);
    bow.quadTo(nail.x(), nail.y() - 3, nail.x() + 2.5, nail.y() + 3);
    bow.lineTo(mid + kHangerGap / 2.0 - 4, face.top() - 2);
    painter.setPen(QPen(QColor(0, 0, 0, 55), 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(bow.translated(2, 3));
    painter.setPen(QPen(QColor(kWireDark), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(bow);
    painter.setPen(QPen(QColor(kWireLight), 0.8));
    painter.drawPath(bow.translated(-0.5, -0.4));
    // The bar along the middle gap that the bow hangs from.
    painter.setPen(QPen(QColor(kWireDark), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(mid - kHangerGap / 2.0 + 4, face.top() - 2),
                     QPointF(mid + kHangerGap / 2.0 - 4, face.top() - 2));
    QRadialGradient head(QPointF(nail.x() - 1.5, nail.y() - 1.5), 6);
    head.setColorAt(0, QColor(0xE8E9EA));
    head.setColorAt(1, QColor(0x6E7176));
    painter.setPen(Qt::NoPen);
    painter.setBrush(head);
    painter.drawEllipse(QPointF(nail.x(), nail.y()), 4.5, 4.5);
  }
  return binding;
}

// ---- the two calendars ----

CalendarMockup DeskMockup(const char* file_name, double ratio, int face_height, const Light& light) {
  CalendarMockup mockup;
  mockup.file_name = QLatin1String(file_name);
  mockup.base_name = QStringLiteral("DESK");
  const int desk_top = 470;
  const int face_bottom = kMockupSize.height() - 128;
  mockup.face = Centred(QPoint(kMockupSize.width() / 2, face_bottom - face_height / 2), ratio, face_height);
  const QRect& face = mockup.face;
  QImage canvas = NewOpaqueCanvas(kMockupSize, light.wall_top);
  PaintWall(canvas, light, desk_top, mockup.file_name);
  PaintDesk(canvas, desk_top, mockup.file_name);
  // The easel: a board leaning back behind the sheets, its foot a base on the desk in front.
  const QRect base(face.left() - 12, face.bottom() + 4, face.width() + 24, 14);
  const double lean = face.height() * 0.12;
  QPainterPath board;
  board.moveTo(face.left() + 4, face.top() + 6);
  board.lineTo(face.right() - 4, face.top() + 6);
  board.lineTo(face.right() + 8, face.bottom() + 4);
  board.lineTo(face.left() - 8, face.bottom() + 4);
  board.closeSubpath();
  // Its shadow falls back across the desk and onto the wall, away from the window.
  const double away = light.from_left ? 1 : -1;
  QPainterPath cast;
  cast.moveTo(base.left(), base.bottom());
  cast.lineTo(base.right(), base.bottom());
  cast.lineTo(base.right() + away * lean * 1.6, base.bottom() - lean * 1.4);
  cast.lineTo(base.left() + away * lean * 1.6, base.bottom() - lean * 1.4);
  cast.closeSubpath();
  Shadow(canvas, cast, QPointF(0, 0), 16, 0.32);
  Shadow(canvas, RectPath(QRectF(face).adjusted(-2, -4, 2, 16)), QPointF(away * 14, -6), 18, 0.22);
  {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kBoardEdge));
    painter.drawPath(board);
  }
  PaintSheets(canvas, face, 3);
  Shadow(canvas, RectPath(QRectF(base).adjusted(0, 6, 0, 4)), QPointF(0, 2), 4, 0.45);
  {
    // The base: its top catching the light, its front in shade.
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient front(0, base.top(), 0, base.bottom());
    front.setColorAt(0, QColor(kBoard).lighter(135));
    front.setColorAt(0.25, QColor(kBoard));
    front.setColorAt(1, QColor(kBoardEdge));
    painter.setPen(Qt::NoPen);
    painter.setBrush(front);
    painter.drawRoundedRect(base, 2, 2);
  }
  mockup.base = canvas;
  mockup.shade = Shade(face.size(), light.from_left);
  const Binding binding = WireBinding(face, false, {});
  mockup.binding = binding.picture;
  mockup.binding_rect = binding.rect;
  return mockup;
}

CalendarMockup WallMockup(const char* file_name, double ratio, int face_height, int face_top,
                          const Light& light) {
  CalendarMockup mockup;
  mockup.file_name = QLatin1String(file_name);
  mockup.base_name = QStringLiteral("WALL");
  mockup.face = Centred(QPoint(kMockupSize.width() / 2, face_top + face_height / 2), ratio, face_height);
  const QRect& face = mockup.face;
  const QPoint nail(face.center().x() + 1, face.top() - 62);
  QImage canvas = NewOpaqueCanvas(kMockupSize, light.wall_top);
  PaintWall(canvas, light, kMockupSize.height(), mockup.file_name);
  // The calendar hangs a little off the wall: a soft shadow away from the window, and a closer one.
  const double away = light.from_left ? 1 : -1;
  const QPainterPath sheet = RectPath(QRectF(face).adjusted(0, -6, 0, 4));
  Shadow(canvas, sheet, QPointF(away * 12, 16), 18, 0.30);
  Shadow(canvas, sheet, QPointF(away * 3, 4), 4, 0.25);
  // The nail's shadow on the wall.
  QPainterPath nail_shadow;
  nail_shadow.addEllipse(QPointF(nail.x() + away * 4, nail.y() + 5), 4, 4);
  Shadow(canvas, nail_shadow, QPointF(0, 0), 3, 0.5);
  PaintSheets(canvas, face, 4);
  mockup.base = canvas;
  mockup.shade = Shade(face.size(), light.from_left);
  const Binding binding = WireBinding(face, true, nail);
  mockup.binding = binding.picture;
  mockup.binding_rect = binding.rect;
  return mockup;
}

// The scene round the face, cut from the scene itself, with the face left clear.
QImage Surround(const CalendarMockup& mockup, QRect& rect) {
  rect = mockup.face.adjusted(-kCalendarSurround, -kCalendarSurround, kCalendarSurround, kCalendarSurround)
             .intersected(QRect(QPoint(0, 0), mockup.base.size()));
  QImage ring = mockup.base.copy(rect).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&ring);
  painter.setCompositionMode(QPainter::CompositionMode_Clear);
  painter.fillRect(mockup.face.translated(-rect.topLeft()), Qt::transparent);
  return ring;
}

}  // namespace

std::vector<CalendarMockup> CalendarMockups() {
  // The faces have the proportions of the shop's sheets: 21 x 15 and 15 x 21 on the desk, 36 x 26 and
  // 30 x 42 on the wall. None is much larger than the sheet's page picture that the program lays in
  // (the page view's, 450 pixels high), so that a sheet's fine type is not blurred by enlarging it.
  const Light warm{0xF3EEE6, 0xE8E1D6, true};
  const Light morning{0xF1EFE9, 0xE3E1D8, true};
  const Light sage{0xE9EDE6, 0xD9DFD5, false};
  return {
      DeskMockup("c0.abt", 21.0 / 15.0, 360, warm),
      DeskMockup("c1.abt", 15.0 / 21.0, 446, warm),
      WallMockup("c2_0.abt", 36.0 / 26.0, 440, 150, morning),
      WallMockup("c2_1.abt", 36.0 / 26.0, 440, 150, sage),
      WallMockup("c3.abt", 30.0 / 42.0, 450, 170, morning),
  };
}

Result<QByteArray> EncodeCalendarMockup(const CalendarMockup& mockup) {
  PageSurface surface;
  surface.SetPicture(0, mockup.base.convertToFormat(QImage::Format_RGB32));
  surface.SetText(0, mockup.base_name);
  const int picture = surface.AddObject();
  QImage blank(mockup.face.size(), QImage::Format_RGB32);
  blank.fill(kBlankSheet);
  surface.SetPicture(picture, blank);
  surface.SetRect(picture, mockup.face);
  surface.SetText(picture, QLatin1String(kCalendarPictureName));
  QRect ring_rect;
  const QImage ring = Surround(mockup, ring_rect);
  const int surround = surface.AddObject();
  surface.SetPicture(surround, ring.convertToFormat(QImage::Format_ARGB32));
  surface.SetRect(surround, ring_rect);
  surface.SetText(surround, QLatin1String(kCalendarSurroundName));
  const int shade = surface.AddObject();
  surface.SetPicture(shade, mockup.shade.convertToFormat(QImage::Format_ARGB32));
  surface.SetRect(shade, mockup.face);
  surface.SetText(shade, QLatin1String(kCalendarShadeName));
  const int binding = surface.AddObject();
  surface.SetPicture(binding, mockup.binding.convertToFormat(QImage::Format_ARGB32));
  surface.SetRect(binding, mockup.binding_rect);
  surface.SetText(binding, QLatin1String(kCalendarBindingName));
  return WriteLayerStream(surface);
}

Result<std::vector<DesignFile>> CalendarMockupFiles() {
  std::vector<DesignFile> files;
  for (const CalendarMockup& mockup : CalendarMockups()) {
    Result<QByteArray> bytes = EncodeCalendarMockup(mockup);
    if (!bytes) return Fail(QStringLiteral("%1: %2").arg(mockup.file_name, bytes.error()));
    files.push_back({mockup.file_name, *bytes});
  }
  return files;
}
