// The borders: frames around a photo's opening, drawn at the photo book's resolution. Each frame
// covers the photo's edge by a couple of pixels, so that no seam shows between the two.
#include "drawing.h"
#include "materials.h"

#include <QPainter>

namespace {

const QString kLineSubject = QString::fromUtf8("線條");
const QString kCornerSubject = QString::fromUtf8("角飾");
const QString kLeafSubject = QString::fromUtf8("花葉");

// How far a frame reaches over its opening.
constexpr int kOverlap = 2;

// A frame picture with margins of the given widths round an opening of the given size.
struct FrameSheet {
  FrameSheet(QSize opening_size, int left, int top, int right, int bottom)
      : canvas(NewCanvas(QSize(left + opening_size.width() + right, top + opening_size.height() + bottom))),
        opening(QPoint(left, top), opening_size),
        painter(&canvas) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
  }
  FrameArt Done(QImage mask = {}) {
    painter.end();
    if (mask.isNull()) mask = NewGreyPlane(opening.size(), 255);
    return FrameArt{canvas, opening, mask};
  }
  QImage canvas;
  QRect opening;
  QPainter painter;
};

Material Border(const QString& subject, const char* id, const DesignPalette& palette,
                std::function<FrameArt(Scatter&)> draw) {
  Material material = MaterialOf(MaterialKind::Border, subject, id, palette);
  material.draw_frame = Seeded(std::move(draw), material.id);
  return material;
}

// A soft shadow of a shape, cast down by `drop` pixels; a card with an opening casts its shadow
// into the opening too, over the photo's edge.
void DrawShadow(QPainter& painter, QSize size, const QPainterPath& shape, double drop, int blur,
                double opacity) {
  DrawSoftShadow(painter, size, shape, QPointF(0, drop), blur, kShadowInk, opacity);
}

// Fills a shape with a paper of the given colour and grain.
void DrawPaper(QPainter& painter, QSize size, const QPainterPath& shape, QRgb colour, std::uint32_t seed) {
  QImage paper = NewOpaqueCanvas(size, colour);
  PaperGrain grain;
  grain.mottle = 1.4;
  grain.fibre = 0.7;
  AddPaperGrain(paper, grain, seed);
  painter.save();
  painter.setClipPath(shape);
  painter.drawImage(0, 0, paper);
  painter.restore();
}

QPainterPath RectWithHole(const QRectF& outer, const QPainterPath& hole) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addRect(outer);
  path.addPath(hole);
  return path;
}

QPainterPath RectPath(const QRectF& rect) {
  QPainterPath path;
  path.addRect(rect);
  return path;
}

QRectF Grown(const QRect& rect, double by) { return QRectF(rect).adjusted(-by, -by, by, by); }

// A cut mat of ivory card with a thin line drawn round the opening, lying on a soft shadow.
FrameArt WhiteMat(Scatter& scatter) {
  constexpr int kShadow = 36, kMat = 110;
  FrameSheet sheet(QSize(1500, 1000), kShadow + kMat, kShadow + kMat, kShadow + kMat, kShadow + kMat);
  const QRectF card = Grown(sheet.opening, kMat);
  const QPainterPath mat = RectWithHole(card, RectPath(Grown(sheet.opening, -kOverlap)));
  DrawShadow(sheet.painter, sheet.canvas.size(), mat, 8, 12, 0.26);
  DrawPaper(sheet.painter, sheet.canvas.size(), mat, kMatCard,
            static_cast<std::uint32_t>(scatter.Next() * 1e9));
  // The bevel of the cut: a narrow band of the card's core, a shade deeper than its face.
  sheet.painter.setBrush(QColor(kMatBevel));
  sheet.painter.drawPath(RectWithHole(Grown(sheet.opening, 7), RectPath(Grown(sheet.opening, -kOverlap))));
  sheet.painter.setBrush(Qt::NoBrush);
  sheet.painter.setPen(QPen(Colour(kClassicPalette.ink_soft, 150), 2));
  sheet.painter.drawRect(Grown(sheet.opening, 36));
  return sheet.Done();
}

FrameArt GoldLines(Scatter&) {
  constexpr int kMargin = 48;
  FrameSheet sheet(QSize(1000, 1500), kMargin, kMargin, kMargin, kMargin);
  sheet.painter.setBrush(Qt::NoBrush);
  sheet.painter.setPen(QPen(QColor(kClassicPalette.accent), 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  sheet.painter.drawRect(Grown(sheet.opening, 19));
  sheet.painter.setPen(QPen(QColor(kClassicPalette.accent), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  sheet.painter.drawRect(Grown(sheet.opening, 38));
  return sheet.Done();
}

// An instant print: a white card with a wide lower edge for a line of writing.
FrameArt InstantPrint(Scatter& scatter) {
  constexpr int kShadow = 30, kSide = 80, kFoot = 290;
  FrameSheet sheet(QSize(1200, 1200), kShadow + kSide, kShadow + kSide, kShadow + kSide, kShadow + kFoot);
  const QRectF card = QRectF(sheet.opening).adjusted(-kSide, -kSide, kSide, kFoot);
  const QPainterPath face = RectWithHole(card, RectPath(Grown(sheet.opening, -kOverlap)));
  DrawShadow(sheet.painter, sheet.canvas.size(), face, 7, 10, 0.24);
  DrawPaper(sheet.painter, sheet.canvas.size(), face, kInstantCard,
            static_cast<std::uint32_t>(scatter.Next() * 1e9));
  sheet.painter.setBrush(Qt::NoBrush);
  sheet.painter.setPen(QPen(QColor(0, 0, 0, 22), 2));
  sheet.painter.drawRect(Grown(sheet.opening, -kOverlap - 1));
  return sheet.Done();
}

FrameArt WhiteBorder(Scatter&) {
  constexpr int kWhite = 44, kLine = 3;
  FrameSheet sheet(QSize(1500, 1000), kWhite + kLine, kWhite + kLine, kWhite + kLine, kWhite + kLine);
  sheet.painter.setBrush(Qt::white);
  sheet.painter.drawPath(
      RectWithHole(Grown(sheet.opening, kWhite), RectPath(Grown(sheet.opening, -kOverlap))));
  sheet.painter.setBrush(QColor(kFreshPalette.ink));
  sheet.painter.drawPath(
      RectWithHole(Grown(sheet.opening, kWhite + kLine), RectPath(Grown(sheet.opening, kWhite))));
  return sheet.Done();
}

// Gold mounts at the four corners: a bracket outside each corner and a fine one on the photo.
FrameArt GoldCorners(Scatter&) {
  constexpr int kMargin = 30;
  FrameSheet sheet(QSize(1500, 1000), kMargin, kMargin, kMargin, kMargin);
  const QColor gold(kClassicPalette.accent);
  const QRectF photo(sheet.opening);
  for (int corner = 0; corner < 4; ++corner) {
    const bool right = corner % 2 == 1, bottom = corner / 2 == 1;
    const QPointF at(right ? photo.right() : photo.left(), bottom ? photo.bottom() : photo.top());
    const double dx = right ? -1 : 1, dy = bottom ? -1 : 1;  // pointing into the photo
    const auto point = [&](double x, double y) { return at + QPointF(dx * x, dy * y); };
    sheet.painter.setPen(QPen(gold, 8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    sheet.painter.setBrush(Qt::NoBrush);
    sheet.painter.drawPolyline(QPolygonF({point(-14, 170), point(-14, -14), point(170, -14)}));
    sheet.painter.setPen(QPen(gold, 2.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    sheet.painter.drawPolyline(QPolygonF({point(22, 110), point(22, 22), point(110, 22)}));
    sheet.painter.setPen(Qt::NoPen);
    sheet.painter.setBrush(gold);
    sheet.painter.drawEllipse(point(22, 130), 5, 5);
    sheet.painter.drawEllipse(point(130, 22), 5, 5);
  }
  return sheet.Done();
}

// Paper photo corners, as in a family album: four pockets of kraft paper over the photo's corners.
FrameArt KraftCorners(Scatter&) {
  constexpr int kMargin = 30, kLeg = 200, kOver = 16;
  FrameSheet sheet(QSize(1200, 1200), kMargin, kMargin, kMargin, kMargin);
  const QRectF photo(sheet.opening);
  QPainterPath pockets;
  for (int corner = 0; corner < 4; ++corner) {
    const bool right = corner % 2 == 1, bottom = corner / 2 == 1;
    const QPointF at(right ? photo.right() : photo.left(), bottom ? photo.bottom() : photo.top());
    const double dx = right ? -1 : 1, dy = bottom ? -1 : 1;
    const auto point = [&](double x, double y) { return at + QPointF(dx * x, dy * y); };
    pockets.addPolygon(QPolygonF({point(-kOver, -kOver), point(kLeg, -kOver), point(-kOver, kLeg)}));
    pockets.closeSubpath();
  }
  DrawShadow(sheet.painter, sheet.canvas.size(), pockets, 4, 6, 0.3);
  sheet.painter.setBrush(QColor(kKraft));
  sheet.painter.drawPath(pockets);
  sheet.painter.setBrush(Qt::NoBrush);
  sheet.painter.setPen(QPen(QColor(kKraftEdge), 2));
  sheet.painter.drawPath(pockets);
  return sheet.Done();
}

// An oval opening in an ivory mat, ringed in gold, with olive sprigs meeting beneath it.
FrameArt OvalMat(Scatter& scatter) {
  constexpr int kMat = 170;
  FrameSheet sheet(QSize(1000, 1250), kMat, kMat, kMat, kMat);
  const QRectF card(sheet.canvas.rect());
  QPainterPath oval;
  oval.addEllipse(Grown(sheet.opening, -kOverlap));
  DrawPaper(sheet.painter, sheet.canvas.size(), RectWithHole(card, oval), kClassicPalette.paper,
            static_cast<std::uint32_t>(scatter.Next() * 1e9));
  const QColor gold(kClassicPalette.accent);
  sheet.painter.setBrush(Qt::NoBrush);
  sheet.painter.setPen(QPen(gold, 3.5));
  sheet.painter.drawEllipse(Grown(sheet.opening, 16));
  sheet.painter.setPen(QPen(gold, 1.4));
  sheet.painter.drawEllipse(Grown(sheet.opening, 30));
  sheet.painter.setPen(QPen(gold, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  sheet.painter.drawRect(card.adjusted(24, 24, -24, -24));
  sheet.painter.setPen(Qt::NoPen);
  SprigStyle olive;
  olive.leaf_count = 7;
  olive.leaf = LeafShape{92, 22, 0.15};
  olive.spread_degrees = 34;
  olive.stem_width = 5;
  olive.stem = kClassicPalette.leaf_deep;
  olive.leaf_light = kClassicPalette.leaf;
  olive.leaf_dark = kClassicPalette.leaf_deep;
  const double cx = card.center().x(), foot = sheet.opening.bottom() + 8;
  DrawSprig(
      sheet.painter,
      Bezier({cx + 20, foot + 60}, {cx - 120, foot + 50}, {cx - 280, foot - 10}, {cx - 380, foot - 120}),
      olive, scatter);
  DrawSprig(
      sheet.painter,
      Bezier({cx - 20, foot + 60}, {cx + 120, foot + 50}, {cx + 280, foot - 10}, {cx + 380, foot - 120}),
      olive, scatter);
  QImage mask = NewGreyPlane(sheet.opening.size(), 0);
  {
    QPainter shape(&mask);
    shape.setRenderHint(QPainter::Antialiasing);
    shape.setPen(Qt::NoPen);
    shape.setBrush(Qt::white);
    shape.drawEllipse(QRectF(mask.rect()));
  }
  return sheet.Done(mask);
}

// A fine green line round the photo, with leaves growing over two of its corners.
FrameArt LeafyLine(Scatter& scatter) {
  constexpr int kMargin = 190;
  FrameSheet sheet(QSize(1500, 1000), kMargin, kMargin, kMargin, kMargin);
  sheet.painter.setBrush(Qt::NoBrush);
  sheet.painter.setPen(
      QPen(Colour(kFreshPalette.leaf_deep, 210), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  sheet.painter.drawRect(Grown(sheet.opening, 28));
  sheet.painter.setPen(Qt::NoPen);
  SprigStyle round;
  round.leaf_count = 8;
  round.leaf = LeafShape{92, 76, 0.95};
  round.paired = false;
  round.spread_degrees = 60;
  round.stem_width = 5;
  round.stem = kFreshPalette.leaf_deep;
  round.leaf_light = Mix(kFreshPalette.leaf_soft, kFreshPalette.accent, 0.35).rgb();
  round.leaf_dark = Mix(kFreshPalette.leaf, kFreshPalette.accent, 0.4).rgb();
  round.vein_alpha = 0.25;
  SprigStyle fern;
  fern.leaf_count = 14;
  fern.leaf = LeafShape{120, 26, 0.12};
  fern.spread_degrees = 62;
  fern.tip_scale = 0.3;
  fern.stem_width = 5;
  fern.stem = kFreshPalette.leaf_deep;
  fern.leaf_light = kFreshPalette.leaf;
  fern.leaf_dark = kFreshPalette.leaf_deep;
  const QPointF corner = Grown(sheet.opening, 28).topLeft();
  for (int end = 0; end < 2; ++end) {
    sheet.painter.save();
    if (end == 1) {  // the same spray turned half round onto the opposite corner
      sheet.painter.translate(sheet.canvas.width(), sheet.canvas.height());
      sheet.painter.rotate(180);
    }
    DrawSprig(sheet.painter,
              Bezier(corner + QPointF(40, 40), corner + QPointF(140, -40), corner + QPointF(300, -80),
                     corner + QPointF(470, -70)),
              round, scatter);
    DrawSprig(sheet.painter,
              Bezier(corner + QPointF(30, 50), corner + QPointF(-50, 140), corner + QPointF(-80, 260),
                     corner + QPointF(-60, 400)),
              fern, scatter);
    sheet.painter.restore();
  }
  return sheet.Done();
}

}  // namespace

std::vector<Material> BorderMaterials() {
  return {
      Border(kLineSubject, "bd-line-01-whitemat", kClassicPalette, WhiteMat),
      Border(kLineSubject, "bd-line-02-goldlines", kClassicPalette, GoldLines),
      Border(kLineSubject, "bd-line-03-instant", kFreshPalette, InstantPrint),
      Border(kLineSubject, "bd-line-04-whiteborder", kFreshPalette, WhiteBorder),
      Border(kCornerSubject, "bd-corner-01-gold", kClassicPalette, GoldCorners),
      Border(kCornerSubject, "bd-corner-02-kraft", kFreshPalette, KraftCorners),
      Border(kLeafSubject, "bd-leaf-01-oval", kClassicPalette, OvalMat),
      Border(kLeafSubject, "bd-leaf-02-sprays", kFreshPalette, LeafyLine),
  };
}
