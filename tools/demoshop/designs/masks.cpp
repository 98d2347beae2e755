// The masks: clean geometric shapes with smooth edges, and soft-edged shapes that fade a photo
// into the page. White is where the photo shows.
#include "drawing.h"
#include "materials.h"

#include "platform/rounding.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QString kGeometricSubject = QString::fromUtf8("幾何");
const QString kSoftSubject = QString::fromUtf8("柔邊");

// The drawing function is only stored, so building the list of materials paints nothing.
Material Mask(const QString& subject, const char* id, const DesignPalette& palette,
              std::function<QImage()> draw) {
  Material material = MaterialOf(MaterialKind::Mask, subject, id, palette);
  material.draw_picture = std::move(draw);
  return material;
}

// Hands `draw` a painter already set to fill in white without an outline, and the rectangle of the
// whole canvas. The painter's scope closes before the canvas is converted.
QImage Shape(QSize size, const std::function<void(QPainter&, QRectF)>& draw) {
  QImage canvas = NewCanvas(size, Qt::black);
  {
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    draw(painter, QRectF(canvas.rect()));
  }
  return canvas.convertToFormat(QImage::Format_Grayscale8);
}

// A grey plane from a function of the pixel's centre giving the photo's share, 0 to 1.
QImage Field(QSize size, const std::function<double(double, double)>& share) {
  QImage plane(size, QImage::Format_Grayscale8);
  for (int y = 0; y < size.height(); ++y) {
    uchar* row = plane.scanLine(y);
    // Sampling at half pixels keeps both sides alike: in a width of 1500 the outer samples lie at
    // 0.5 and 1499.5, equally far from their edges. Shares outside 0 to 1 are clamped.
    for (int x = 0; x < size.width(); ++x)
      row[x] =
          static_cast<uchar>(std::clamp<std::int64_t>(RoundHalfEven(255 * share(x + 0.5, y + 0.5)), 0, 255));
  }
  return plane;
}

// Holds 0 before edge0 and 1 after edge1. The edges must differ, as their distance is the divisor.
// From 0.7 to 1, x = 0.85 gives 0.5.
double SmoothStep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

QImage Heart(QSize size) {
  return Shape(size, [](QPainter& painter, QRectF rect) {
    // Two lobes and gently curved sides meeting in a point, in a box of 100 by 92 units.
    QPainterPath heart;
    // Starts at the notch, runs down the left lobe to the point at (50, 91) and back up the right.
    // The right half mirrors the left as 100 - x, so an edit on one side needs its match on the
    // other.
    heart.moveTo(50, 22);
    heart.cubicTo(50, 8, 38, 1, 26, 1);
    heart.cubicTo(11, 1, 1, 12, 1, 27);
    heart.cubicTo(1, 52, 28, 70, 50, 91);
    heart.cubicTo(72, 70, 99, 52, 99, 27);
    heart.cubicTo(99, 12, 89, 1, 74, 1);
    heart.cubicTo(62, 1, 50, 8, 50, 22);
    heart.closeSubpath();
    QTransform fit;
    fit.translate(rect.left(), rect.top());
    // The axes scale separately, so a size with other proportions than 100 to 92 stretches the
    // heart.
    fit.scale(rect.width() / 100.0, rect.height() / 92.0);
    painter.drawPath(fit.map(heart));
  });
}

QImage Arch(QSize size) {
  return Shape(size, [](QPainter& painter, QRectF rect) {
    // The top is a half circle across the full width, so the height must be at least half the
    // width. At 1000 by 1400 the straight sides begin at y = 500.
    const double radius = rect.width() / 2;
    QPainterPath arch;
    arch.moveTo(rect.left(), rect.bottom());
    arch.lineTo(rect.left(), rect.top() + radius);
    // Qt counts angles counterclockwise from the right, so this starts at the left end and the
    // negative sweep passes over the top.
    arch.arcTo(QRectF(rect.left(), rect.top(), rect.width(), rect.width()), 180, -180);
    arch.lineTo(rect.right(), rect.bottom());
    arch.closeSubpath();
    painter.drawPath(arch);
  });
}

QImage SoftOval(QSize size, double fade_from) {
  const double a = size.width() / 2.0, b = size.height() / 2.0;
  return Field(size, [=](double x, double y) {
    // The distance is 0 at the centre and 1 on the ellipse that touches the edges, so the corners
    // lie beyond 1 and stay black.
    const double d = std::hypot((x - a) / a, (y - b) / b);
    return 1 - SmoothStep(fade_from, 1.0, d);
  });
}

// A rectangle whose edges fade out as a blurred one's do: the fade across each axis, multiplied,
// which rounds the corners softly without a crease along their diagonals.
QImage SoftRectangle(QSize size, double feather) {
  const double w = size.width(), h = size.height();
  return Field(size, [=](double x, double y) {
    // Each factor uses the distance to the nearer edge. With a feather of 150, a point 75 pixels
    // from one edge gets 0.5, and one 75 pixels from two edges gets 0.25.
    return SmoothStep(0, feather, std::min(x, w - x)) * SmoothStep(0, feather, std::min(y, h - y));
  });
}

// A rectangle with a deckled edge, as if torn from a sheet, softened over a few pixels.
QImage Deckled(QSize size, std::uint32_t seed) {
  // The margin exceeds amplitude plus softness, so the torn edge never reaches the border: 30 - 17
  // - 6 leaves at least 7 black pixels.
  constexpr double kMargin = 30, kAmplitude = 17, kSoftness = 6;
  const double w = size.width(), h = size.height();
  const auto edge = [=](double along, std::uint32_t side) {
    // The side number changes both the seed and the noise row, so the four edges wander
    // independently, each by at most 17 pixels either way.
    return kAmplitude * 2 * (FractalNoise(along / 55, side * 7.3, 4, seed + side) - 0.5);
  };
  return Field(size, [=](double x, double y) {
    // These are signed distances, positive inside the torn edge. The least of the four decides the
    // share, and a point exactly on the edge gets half.
    const double left = x - kMargin - edge(y, 1), right = w - kMargin - x - edge(y, 2);
    const double top = y - kMargin - edge(x, 3), bottom = h - kMargin - y - edge(x, 4);
    return SmoothStep(-kSoftness, kSoftness, std::min({left, right, top, bottom}));
  });
}

}  // namespace

std::vector<Material> MaskMaterials() {
  // The drawing functions capture nothing, so the materials can outlive this call.
  return {
      Mask(kGeometricSubject, "mk-geo-01-circle", kClassicPalette,
           [] {
             return Shape({1200, 1200}, [](QPainter& p, QRectF r) { p.drawEllipse(r); });
           }),
      Mask(kGeometricSubject, "mk-geo-02-oval", kClassicPalette,
           [] {
             return Shape({1000, 1250}, [](QPainter& p, QRectF r) { p.drawEllipse(r); });
           }),
      Mask(kGeometricSubject, "mk-geo-03-rounded", kFreshPalette,
           [] {
             return Shape({1500, 1000}, [](QPainter& p, QRectF r) { p.drawRoundedRect(r, 90, 90); });
           }),
      Mask(kGeometricSubject, "mk-geo-04-arch", kClassicPalette,
           [] {
             return Arch({1000, 1400});
           }),
      Mask(kGeometricSubject, "mk-geo-05-heart", kClassicPalette,
           [] {
             return Heart({1200, 1100});
           }),
      Mask(kSoftSubject, "mk-soft-01-oval", kClassicPalette,
           [] {
             return SoftOval({1500, 1000}, 0.7);
           }),
      Mask(kSoftSubject, "mk-soft-02-rectangle", kFreshPalette,
           [] {
             return SoftRectangle({1500, 1000}, 150);
           }),
      Mask(kSoftSubject, "mk-soft-03-circle", kFreshPalette,
           [] {
             return SoftOval({1200, 1200}, 0.68);
           }),
      Mask(kSoftSubject, "mk-soft-04-deckled", kFreshPalette,
           [] {
             // The seed comes from the material's own identifier; another string here would tear
             // the edge differently.
             return Deckled({1500, 1000}, SeedOf(QStringLiteral("mk-soft-04-deckled")));
           }),
  };
}
