// The adornments: leaves and sprigs, rules and dividers, corners and dots, drawn at the resolution
// at which the editor sizes a dropped adornment, on a clear ground.
#include "drawing.h"
#include "materials.h"

#include "platform/rounding.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

// Each row of AdornmentMaterials files its adornment under one of these four subjects. They are
// set up when the program starts, so AdornmentMaterials must not be called while another file's
// globals are still being initialised.
const QString kLeafSubject = QString::fromUtf8("花葉");
const QString kLineSubject = QString::fromUtf8("線條");
const QString kCornerSubject = QString::fromUtf8("角飾");
const QString kDotSubject = QString::fromUtf8("圓點");

// Many drawings mix shares of the sheet's size with fixed pixel positions and pen widths. A change
// to kAdornmentPixelsPerCm would resize the sheet but leave those fixed numbers as they are.
int Cm(double centimetres) { return static_cast<int>(RoundHalfEven(centimetres * kAdornmentPixelsPerCm)); }

QSize CmSize(double width, double height) { return QSize(Cm(width), Cm(height)); }

// A sheet of a nominal size to draw on, with room around it for leaves that reach past its edges;
// the adornment is what was drawn, with a little clear margin.
struct Sheet {
  // Pixels added on each side of the nominal sheet; whatever is drawn further out than this is
  // lost at the canvas's edge.
  static constexpr int kRoom = 200;
  static constexpr int kPadding = 12;
  explicit Sheet(QSize nominal)
      : size(nominal), canvas(NewCanvas(nominal + QSize(2 * kRoom, 2 * kRoom))), painter(&canvas) {
    // Drawings work in the nominal sheet's coordinates: their (0, 0) lies at (200, 200) on the
    // canvas, so a leaf may reach a negative position and still be kept.
    painter.translate(kRoom, kRoom);
    painter.setRenderHint(QPainter::Antialiasing);
    // A new QPainter outlines shapes with a thin black pen. Without one, shapes are brush fills
    // only, and a drawing that sets a pen for lines has to clear it again before its next plain
    // fill.
    painter.setPen(Qt::NoPen);
  }
  // Call it once, as the last step: it ends the painter before the canvas is read, and nothing can
  // be drawn on the sheet afterwards. The picture's size follows from what was drawn, so the
  // nominal size only sets the proportions.
  QImage Done() {
    painter.end();
    return TrimToContent(canvas, kPadding);
  }
  QSize size;
  // Must stay declared before painter: members are initialised in this order and the painter opens
  // on the canvas. They are destroyed in reverse, so the painter also goes first.
  QImage canvas;
  QPainter painter;
};

// The palette goes to the material's description only. The drawing functions name their palette
// themselves, so changing it in a row of the table does not recolour the picture.
Material Adornment(const QString& subject, const char* id, const DesignPalette& palette,
                   std::function<QImage(Scatter&)> draw) {
  Material material = MaterialOf(MaterialKind::Adornment, subject, id, palette);
  // The drawing is handed on together with the material's id and is not called here.
  material.draw_picture = Seeded(std::move(draw), material.id);
  return material;
}

// The style shared by OliveSprig, SprigPair and LeafCorner. Scale changes lengths only, not the
// leaf count, the angle or the leaf's third value: at 0.62 a leaf measures 93 by 21.08 and the
// stem 4.34. Callers that want another leaf count set it on the result.
SprigStyle Olive(const DesignPalette& palette, double scale) {
  SprigStyle style;
  style.leaf_count = 9;
  style.leaf = LeafShape{150 * scale, 34 * scale, 0.15};
  style.spread_degrees = 34;
  style.stem_width = 7 * scale;
  style.stem = palette.leaf_deep;
  style.leaf_light = palette.leaf;
  style.leaf_dark = palette.leaf_deep;
  return style;
}

QImage OliveSprig(Scatter& scatter) {
  Sheet sheet(CmSize(8, 3.6));
  DrawSprig(sheet.painter, Bezier({40, 330}, {300, 370}, {620, 210}, {905, 100}), Olive(kClassicPalette, 1),
            scatter);
  return sheet.Done();
}

QImage Eucalyptus(Scatter& scatter) {
  Sheet sheet(CmSize(9, 4.2));
  SprigStyle style;
  style.leaf_count = 11;
  // Nearly as wide as long, for round leaves, where the olive's are more than four times as long
  // as wide.
  style.leaf = LeafShape{118, 96, 0.95};
  style.paired = false;
  style.spread_degrees = 62;
  style.tip_scale = 0.5;
  style.stem_width = 6;
  style.first_leaf = 0.06;
  style.stem = kFreshPalette.leaf_deep;
  // Mix gives a QColor while the style holds plain QRgb values, so the blend is converted, which
  // also makes it opaque.
  style.leaf_light = Mix(kFreshPalette.leaf_soft, kFreshPalette.accent, 0.35).rgb();
  style.leaf_dark = Mix(kFreshPalette.leaf, kFreshPalette.accent, 0.4).rgb();
  style.vein_alpha = 0.25;
  DrawSprig(sheet.painter, Bezier({50, 400}, {320, 440}, {700, 300}, {1010, 120}), style, scatter);
  return sheet.Done();
}

QImage Laurel(Scatter& scatter) {
  Sheet sheet(CmSize(8, 8));
  const QPointF centre(sheet.size.width() / 2.0, sheet.size.height() / 2.0 + 10);
  const double radius = sheet.size.width() * 0.38;
  SprigStyle style;
  style.leaf_count = 12;
  style.leaf = LeafShape{118, 40, 0.25};
  style.spread_degrees = 30;
  style.tip_scale = 0.6;
  style.stem_width = 5;
  style.first_leaf = 0.06;
  style.stem = kClassicPalette.accent;
  style.leaf_light = kClassicPalette.accent;
  style.leaf_dark = Mix(kClassicPalette.accent, kClassicPalette.ink, 0.22).rgb();
  style.vein_alpha = 0.3;
  // Two branches from the bottom, open at the top, where a monogram or a date goes.
  DrawSprig(sheet.painter, Arc(centre, radius, 100, 240), style, scatter);
  // The first branch mirrored left to right: an angle a becomes 180 - a, so 100 to 240 turns into
  // 80 to -60. On the circle this leaves 20 degrees free at the bottom, between 80 and 100, and 60
  // at the top, between 240 and 300.
  DrawSprig(sheet.painter, Arc(centre, radius, 80, -60), style, scatter);
  return sheet.Done();
}

QImage Fern(Scatter& scatter) {
  Sheet sheet(CmSize(4.4, 9));
  SprigStyle style;
  style.leaf_count = 17;
  style.leaf = LeafShape{200, 40, 0.12};
  style.spread_degrees = 64;
  style.tip_scale = 0.22;
  style.stem_width = 7;
  style.first_leaf = 0.08;
  style.stem = kFreshPalette.leaf_deep;
  style.leaf_light = kFreshPalette.leaf;
  style.leaf_dark = kFreshPalette.leaf_deep;
  const double w = sheet.size.width(), h = sheet.size.height();
  // Y grows downwards, so the stem rises from 20 pixels above the bottom edge to 30 below the top
  // one, leaning slightly to the right.
  DrawSprig(sheet.painter,
            Bezier({w * 0.42, h - 20}, {w * 0.5, h * 0.6}, {w * 0.62, h * 0.3}, {w * 0.55, 30}), style,
            scatter);
  return sheet.Done();
}

// Two small olive sprigs rising from one point, with berries where they meet: a crest above a name.
QImage SprigPair(Scatter& scatter) {
  Sheet sheet(CmSize(8, 4.4));
  const double w = sheet.size.width(), h = sheet.size.height();
  const QPointF root(w / 2, h - 40);
  SprigStyle style = Olive(kClassicPalette, 0.75);
  style.leaf_count = 8;
  DrawSprig(sheet.painter, Bezier(root, {w * 0.38, h * 0.85}, {w * 0.2, h * 0.55}, {w * 0.06, h * 0.2}),
            style, scatter);
  // Mirrors the first sprig about the middle: each share of the width x becomes 1 - x (0.38 and
  // 0.62, 0.2 and 0.8, 0.06 and 0.94). Change the two curves together.
  DrawSprig(sheet.painter, Bezier(root, {w * 0.62, h * 0.85}, {w * 0.8, h * 0.55}, {w * 0.94, h * 0.2}),
            style, scatter);
  const QPointF berries[] = {{0, -18}, {-17, -4}, {16, -6}};
  // Drawn after the sprigs, so that the berries cover the point where the two stems meet.
  for (const QPointF& offset : berries) {
    sheet.painter.setBrush(Mix(kClassicPalette.bloom, kClassicPalette.ink, scatter.Range(0, 0.2)));
    sheet.painter.drawEllipse(root + offset, 11.5, 11.5);
  }
  return sheet.Done();
}

// Nothing here is left to chance; the unnamed Scatter is only there to fit the signature that
// Adornment takes, as in the other drawings that leave it unnamed.
QImage DoubleRule(Scatter&) {
  Sheet sheet(CmSize(12, 0.6));
  const double w = sheet.size.width();
  sheet.painter.setBrush(QColor(kClassicPalette.accent));
  sheet.painter.drawRect(QRectF(12, 24, w - 24, 5));
  sheet.painter.drawRect(QRectF(12, 39, w - 24, 2));
  return sheet.Done();
}

QImage DottedRule(Scatter&) {
  Sheet sheet(CmSize(11, 0.5));
  const double w = sheet.size.width(), y = sheet.size.height() / 2.0;
  constexpr double kPitch = 26, kRadius = 5.5;
  // As many dots as fit with their centres at least 12 pixels from either end; start then shares
  // out the remainder evenly. For a width of 1300, 1276 / 26 gives 49 whole steps, hence 50 dots,
  // and the first centre lies at (1300 - 1274) / 2 = 13.
  const int count = static_cast<int>((w - 24) / kPitch) + 1;
  const double start = (w - (count - 1) * kPitch) / 2;
  sheet.painter.setBrush(QColor(kFreshPalette.ink_soft));
  for (int i = 0; i < count; ++i) sheet.painter.drawEllipse(QPointF(start + i * kPitch, y), kRadius, kRadius);
  return sheet.Done();
}

// The parameter half is the distance from the centre to a corner, so the diamond is twice that
// wide and high.
QPolygonF Diamond(QPointF centre, double half) {
  return QPolygonF({centre + QPointF(0, -half), centre + QPointF(half, 0), centre + QPointF(0, half),
                    centre + QPointF(-half, 0)});
}

QImage DiamondDivider(Scatter&) {
  Sheet sheet(CmSize(10, 1));
  const double w = sheet.size.width(), h = sheet.size.height();
  const QPointF centre(w / 2, h / 2);
  const QColor gold(kClassicPalette.accent);
  sheet.painter.setBrush(gold);
  const double gap = 54;
  for (int side : {-1, 1}) {
    // Runs outwards from the centre as t goes from 0 to 1: it starts at gap, 20 pixels beyond the
    // outer diamond's tip, and ends 44 pixels short of the sheet's edge. The dot, centred 22
    // pixels from the edge, thus stands clear of it. Side mirrors the whole for the left.
    const Spine line = [=](double t) { return centre + QPointF(side * (gap + t * (w / 2 - gap - 44)), 0); };
    sheet.painter.drawPath(TaperedStroke(line, 4.5, 1.2));
    sheet.painter.drawEllipse(centre + QPointF(side * (w / 2 - 22), 0), 5, 5);
  }
  sheet.painter.setBrush(Qt::NoBrush);
  // The outer diamond is an outline only, so it needs a pen and no brush; both are switched back
  // for the solid one inside.
  sheet.painter.setPen(QPen(gold, 3.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  sheet.painter.drawPolygon(Diamond(centre, 34));
  sheet.painter.setPen(Qt::NoPen);
  sheet.painter.setBrush(gold);
  sheet.painter.drawPolygon(Diamond(centre, 14));
  return sheet.Done();
}

QImage Wave(Scatter&) {
  Sheet sheet(CmSize(12, 1));
  const double w = sheet.size.width(), h = sheet.size.height();
  // Three and a half periods make the wave symmetrical: it starts and ends at mid height, and both
  // ends swing downwards first as seen from the edge. A whole number of periods would lose this.
  constexpr double kAmplitude = 22, kPeriods = 3.5;
  QPainterPath wave;
  for (int i = 0; i <= 400; ++i) {
    const double t = i / 400.0;
    const QPointF point(20 + t * (w - 40),
                        h / 2 + kAmplitude * std::sin(t * kPeriods * 2 * std::numbers::pi));
    // The path has to be opened at the first point; a lineTo on an empty path would add a stroke
    // from (0, 0).
    if (i == 0)
      wave.moveTo(point);
    else
      wave.lineTo(point);
  }
  sheet.painter.setBrush(Qt::NoBrush);
  sheet.painter.setPen(QPen(QColor(kFreshPalette.accent), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  sheet.painter.drawPath(wave);
  return sheet.Done();
}

// Corners are drawn for the top left; the editor turns a layer for the other three.
QImage LineCorner(Scatter&) {
  Sheet sheet(CmSize(4, 4));
  const double w = sheet.size.width();
  const QColor gold(kClassicPalette.accent);
  sheet.painter.setPen(QPen(gold, 4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  // Drawn as one line through the corner, so that the miter join gives a sharp, filled angle; two
  // separate lines with flat caps would leave a notch. The sheet is square, so w serves for its
  // height too.
  sheet.painter.drawPolyline(QPolygonF({{20, w - 20}, {20, 20}, {w - 20, 20}}));
  sheet.painter.setPen(QPen(gold, 1.8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  sheet.painter.drawPolyline(QPolygonF({{38, w * 0.62}, {38, 38}, {w * 0.62, 38}}));
  sheet.painter.setPen(Qt::NoPen);
  sheet.painter.setBrush(gold);
  sheet.painter.drawPolygon(Diamond({60, 60}, 9));
  // Each dot continues one leg of the inner line: its centre lies 16 pixels past the end, which
  // leaves 11.5 pixels clear at a radius of 4.5.
  sheet.painter.drawEllipse(QPointF(38, w * 0.62 + 16), 4.5, 4.5);
  sheet.painter.drawEllipse(QPointF(w * 0.62 + 16, 38), 4.5, 4.5);
  return sheet.Done();
}

QImage LeafCorner(Scatter& scatter) {
  Sheet sheet(CmSize(5, 5));
  const double w = sheet.size.width();
  const QPointF root(44, 44);
  SprigStyle style = Olive(kClassicPalette, 0.62);
  style.leaf_count = 8;
  DrawSprig(sheet.painter, Bezier(root, {w * 0.35, 30}, {w * 0.65, 50}, {w - 24, 70}), style, scatter);
  // The same curve with x and y exchanged, which mirrors it about the corner's diagonal. The berry
  // offsets below are paired in the same way.
  DrawSprig(sheet.painter, Bezier(root, {30, w * 0.35}, {50, w * 0.65}, {70, w - 24}), style, scatter);
  const QPointF berries[] = {{0, 0}, {20, 12}, {12, 20}};
  for (const QPointF& offset : berries) {
    sheet.painter.setBrush(Mix(kClassicPalette.bloom, kClassicPalette.ink, scatter.Range(0, 0.2)));
    sheet.painter.drawEllipse(root + offset, 10, 10);
  }
  return sheet.Done();
}

QImage DecoCorner(Scatter&) {
  Sheet sheet(CmSize(4, 4));
  const double w = sheet.size.width();
  const QColor ink(kFreshPalette.ink);
  sheet.painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  sheet.painter.drawPolyline(QPolygonF({{24, w - 16}, {24, 24}, {w - 16, 24}}));
  sheet.painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  sheet.painter.drawPolyline(QPolygonF({{40, w * 0.7}, {40, 40}, {w * 0.7, 40}}));
  sheet.painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  // The square must come after the lines: its opaque paper fill hides the outer line's corner at
  // (24, 24), so that the legs seem to start from its sides. The inner line, with its corner at
  // (40, 40), stays clear of it.
  sheet.painter.setBrush(QColor(kFreshPalette.paper));
  sheet.painter.drawRect(QRectF(12, 12, 24, 24));
  sheet.painter.setPen(Qt::NoPen);
  sheet.painter.setBrush(ink);
  sheet.painter.drawRect(QRectF(19, 19, 10, 10));
  return sheet.Done();
}

// Dots of the theme's colours scattered along a diagonal band, as if thrown across the page.
QImage Confetti(Scatter& scatter) {
  Sheet sheet(CmSize(10, 6));
  const double w = sheet.size.width(), h = sheet.size.height();
  const QRgb colours[] = {kFreshPalette.bloom,      kFreshPalette.accent_soft, kFreshPalette.leaf_soft,
                          kFreshPalette.bloom_soft, kFreshPalette.accent,      kSand};
  struct Dot {
    QPointF centre;
    double radius;
  };
  std::vector<Dot> dots;
  const QPointF from(w * 0.1, h * 0.78), to(w * 0.9, h * 0.22);
  // The band's direction turned by a right angle; divided by its length below, it makes off a
  // distance in pixels.
  const QPointF across(-(to - from).y(), (to - from).x());
  const double across_length = std::hypot(across.x(), across.y());
  constexpr std::size_t kDots = 30;
  // A candidate that does not fit is dropped, so the number of attempts is limited too: the loop
  // ends even if there is no room for 30 dots, and the picture then has fewer.
  for (int attempt = 0; attempt < 6000 && dots.size() < kDots; ++attempt) {
    const double along = scatter.Next();
    const double off = (scatter.Next() + scatter.Next() - 1) * 0.3 * h;  // most dots near the band's middle
    const QPointF centre = from + (to - from) * along + across / across_length * off;
    // The power favours small dots: a draw of 0.5 gives about 0.33, thus a radius near 22.6 rather
    // than 28.
    const double radius = 12 + 32 * std::pow(scatter.Next(), 1.6);
    if (centre.x() < radius + 8 || centre.x() > w - radius - 8 || centre.y() < radius + 8 ||
        centre.y() > h - radius - 8)
      continue;
    bool free = true;
    for (const Dot& dot : dots) {
      const QPointF d = dot.centre - centre;
      // Keeps 18 pixels between the rims: dots of radius 20 and 15 need their centres at least 53
      // apart.
      if (std::hypot(d.x(), d.y()) < dot.radius + radius + 18) free = false;
    }
    if (free) dots.push_back({centre, radius});
  }
  for (std::size_t i = 0; i < dots.size(); ++i) {
    const QColor colour(colours[i % std::size(colours)]);
    // There are six colours, so remainder 4 always falls on the accent: only its larger dots
    // become rings. Adding or removing a colour would break this pairing.
    if (i % 6 == 4 && dots[i].radius > 20) {
      sheet.painter.setBrush(Qt::NoBrush);
      sheet.painter.setPen(QPen(colour, 5));
      // The pen is 5 wide and centred on the outline, so drawing 2.5 further in keeps the ring's
      // outer rim at the radius that the spacing was checked with.
      sheet.painter.drawEllipse(dots[i].centre, dots[i].radius - 2.5, dots[i].radius - 2.5);
      sheet.painter.setPen(Qt::NoPen);
    } else {
      sheet.painter.setBrush(colour);
      sheet.painter.drawEllipse(dots[i].centre, dots[i].radius, dots[i].radius);
    }
  }
  return sheet.Done();
}

QImage DotTrail(Scatter&) {
  Sheet sheet(CmSize(10, 4));
  const double w = sheet.size.width(), h = sheet.size.height();
  const Spine arc = Bezier({50, h - 70}, {w * 0.35, h - 40}, {w * 0.65, 120}, {w - 40, 60});
  constexpr int kCount = 17;
  for (int i = 0; i < kCount; ++i) {
    // Divided by one less than the count, so that the first dot sits at the start of the curve and
    // the last at its end; the radius shrinks from 18 to 4 on the way.
    const double t = i / double(kCount - 1);
    sheet.painter.setBrush(QColor(i % 3 == 2 ? kClassicPalette.accent : kClassicPalette.bloom));
    const double radius = 18 - 14 * t;
    sheet.painter.drawEllipse(arc(t), radius, radius);
  }
  return sheet.Done();
}

QImage DotRing(Scatter&) {
  Sheet sheet(CmSize(5, 5));
  const QPointF centre(sheet.size.width() / 2.0, sheet.size.height() / 2.0);
  const double radius = sheet.size.width() * 0.44;
  sheet.painter.setPen(QPen(QColor(kClassicPalette.accent), 4.5));
  // Has to be drawn before the brush is set: the painter starts with none, which keeps the ring's
  // inside clear.
  sheet.painter.drawEllipse(centre, radius, radius);
  sheet.painter.setPen(Qt::NoPen);
  sheet.painter.setBrush(QColor(kClassicPalette.accent));
  constexpr int kDots = 60;
  // Stops before a full turn, since a dot at 360 degrees would fall on the first. The 60 dots
  // stand 6 degrees apart.
  for (int i = 0; i < kDots; ++i) {
    const double angle = i * 2 * std::numbers::pi / kDots;
    sheet.painter.drawEllipse(centre + (radius - 24) * QPointF(std::cos(angle), std::sin(angle)), 3.2, 3.2);
  }
  return sheet.Done();
}

}  // namespace

// Builds a new list on each call. A row's palette is the one that its drawing function uses, and a
// new row should keep to that, as nothing checks it.
std::vector<Material> AdornmentMaterials() {
  return {
      Adornment(kLeafSubject, "ac-leaf-01-olive", kClassicPalette, OliveSprig),
      Adornment(kLeafSubject, "ac-leaf-02-eucalyptus", kFreshPalette, Eucalyptus),
      Adornment(kLeafSubject, "ac-leaf-03-laurel", kClassicPalette, Laurel),
      Adornment(kLeafSubject, "ac-leaf-04-fern", kFreshPalette, Fern),
      Adornment(kLeafSubject, "ac-leaf-05-crest", kClassicPalette, SprigPair),
      Adornment(kLineSubject, "ac-line-01-double", kClassicPalette, DoubleRule),
      Adornment(kLineSubject, "ac-line-02-dotted", kFreshPalette, DottedRule),
      Adornment(kLineSubject, "ac-line-03-diamond", kClassicPalette, DiamondDivider),
      Adornment(kLineSubject, "ac-line-04-wave", kFreshPalette, Wave),
      Adornment(kCornerSubject, "ac-corner-01-line", kClassicPalette, LineCorner),
      Adornment(kCornerSubject, "ac-corner-02-leaf", kClassicPalette, LeafCorner),
      Adornment(kCornerSubject, "ac-corner-03-deco", kFreshPalette, DecoCorner),
      Adornment(kDotSubject, "ac-dot-01-confetti", kFreshPalette, Confetti),
      Adornment(kDotSubject, "ac-dot-02-trail", kClassicPalette, DotTrail),
      Adornment(kDotSubject, "ac-dot-03-ring", kClassicPalette, DotRing),
  };
}
