#include "sample_photos.h"

#include "design_style.h"
#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

using Scene = void (*)(QPainter&, double w, double h);

// Paints only down to the horizon, so the scene must cover the rest itself. The extra pixel runs
// under whatever starts at the horizon and keeps a white seam from showing there when the height
// falls between pixels.
void Sky(QPainter& p, double w, double h, QRgb top, QRgb horizon, double horizon_at) {
  QLinearGradient sky(0, 0, 0, h * horizon_at);
  sky.setColorAt(0, QColor(top));
  sky.setColorAt(1, QColor(horizon));
  p.fillRect(QRectF(0, 0, w, h * horizon_at + 1), sky);
}

// Fades to nothing exactly at the radius, so the ellipse has no visible rim. The middle stop is
// integer arithmetic: an alpha of 230 gives 153. The gradient brush stays set on the painter
// afterwards.
void Glow(QPainter& p, QPointF centre, double radius, QRgb colour, int alpha) {
  QRadialGradient glow(centre, radius);
  glow.setColorAt(0, Colour(colour, alpha));
  glow.setColorAt(0.35, Colour(colour, alpha * 2 / 3));
  glow.setColorAt(1, Colour(colour, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(centre, radius, radius);
}

// A ridge line across the picture from fractal noise: `base` its mean height, `rise` its amplitude,
// `scale` the width of its features, filled down to the bottom.
QPainterPath Ridge(double w, double h, double base, double rise, double scale, std::uint32_t seed) {
  QPainterPath ridge;
  constexpr int kSteps = 160;
  for (int i = 0; i <= kSteps; ++i) {
    const double x = w * i / kSteps;
    // The noise is sampled at i / (kSteps * scale), since the width cancels out, so a seed gives
    // the same outline at every picture size. A scale of 0.35 spans about 2.9 units of noise
    // across the picture.
    const double y = h * (base - rise * FractalNoise(x / (w * scale), 0.5, 4, seed));
    if (i == 0)
      ridge.moveTo(x, y);
    else
      ridge.lineTo(x, y);
  }
  // Down to the bottom corners, which makes the line a solid body; ridges must therefore be
  // painted far to near, or a far one would hide those in front.
  ridge.lineTo(w, h);
  ridge.lineTo(0, h);
  ridge.closeSubpath();
  return ridge;
}

void Fill(QPainter& p, const QPainterPath& path, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(path);
}

void Sea(QPainter& p, double w, double h) {
  Sky(p, w, h, 0x9FC3D6, 0xF3E6D2, 0.52);
  Glow(p, QPointF(w * 0.62, h * 0.44), std::min(w, h) * 0.22, 0xFFF1D6, 230);
  QLinearGradient sea(0, h * 0.52, 0, h * 0.78);
  sea.setColorAt(0, QColor(0x6E9FB3));
  sea.setColorAt(1, QColor(0x4F8496));
  // The water is filled to 0.82 of the height, a little below the lowest dip of the shore curve
  // (about 0.807), so no white shows between sea and sand.
  p.fillRect(QRectF(0, h * 0.52, w, h * 0.3), sea);
  // The sun's path on the water: short bright strokes, thinning away from it.
  Scatter scatter(11);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 140; ++i) {
    const double y = h * scatter.Range(0.53, 0.78);
    // Half the width of the path: 0.03 of the picture at 0.53 of the height, growing evenly to
    // 0.19 at 0.78. Changing the range of y means changing the 0.53 and 0.25 here too.
    const double spread = w * (0.03 + 0.16 * (y / h - 0.53) / 0.25);
    const double x = w * 0.62 + scatter.Range(-1, 1) * spread;
    p.setBrush(Colour(0xFBF0DC, int(scatter.Range(60, 150))));
    // At least one pixel high, or the strokes would fade out in small pictures.
    p.drawRect(QRectF(x, y, w * scatter.Range(0.01, 0.04), std::max(1.0, h * 0.003)));
  }
  QPainterPath sand;
  sand.moveTo(0, h * 0.8);
  sand.cubicTo(w * 0.3, h * 0.76, w * 0.6, h * 0.84, w, h * 0.79);
  sand.lineTo(w, h);
  sand.lineTo(0, h);
  sand.closeSubpath();
  QLinearGradient sand_light(0, h * 0.78, 0, h);
  sand_light.setColorAt(0, QColor(0xE6D3B3));
  sand_light.setColorAt(1, QColor(0xD7BF98));
  p.setBrush(sand_light);
  p.drawPath(sand);
  // The sand's upper edge again, left open so that the stroke follows the shore alone and not the
  // picture's sides. The two curves must be changed together.
  QPainterPath foam;
  foam.moveTo(0, h * 0.8);
  foam.cubicTo(w * 0.3, h * 0.76, w * 0.6, h * 0.84, w, h * 0.79);
  // Without this the painter would close the open curve and fill it with the sand's gradient.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Colour(0xFFFFFF, 170), std::max(2.0, h * 0.008)));
  p.drawPath(foam);
}

void Mountains(QPainter& p, double w, double h) {
  Sky(p, w, h, 0xC9D6E0, 0xF2E3D3, 0.6);
  Glow(p, QPointF(w * 0.3, h * 0.38), std::min(w, h) * 0.25, 0xFFEBD0, 200);
  const QRgb ridges[] = {0xB9C4D0, 0x98A8B8, 0x7A8DA0, 0x5F7388, 0x485C70};
  // From the first ridge to the last the base sinks from 0.5 to 0.86 of the height, the rise
  // shrinks from 0.22 to 0.14 and the features widen from 0.35 to 0.75. Each has its own seed, so
  // the outlines don't repeat.
  for (int i = 0; i < 5; ++i)
    Fill(p, Ridge(w, h, 0.5 + i * 0.09, 0.22 - i * 0.02, 0.35 + i * 0.1, 40 + i), QColor(ridges[i]));
  // Mist between the ridges.
  QLinearGradient mist(0, h * 0.55, 0, h * 0.75);
  mist.setColorAt(0, Colour(0xF2EDE6, 0));
  mist.setColorAt(0.5, Colour(0xF2EDE6, 70));
  mist.setColorAt(1, Colour(0xF2EDE6, 0));
  // The whole picture can be filled because the gradient continues its transparent end colours
  // beyond 0.55 and 0.75; only the band between is tinted, most strongly at 0.65.
  p.fillRect(QRectF(0, 0, w, h), mist);
}

void Meadow(QPainter& p, double w, double h) {
  QLinearGradient ground(0, 0, 0, h);
  ground.setColorAt(0, QColor(0xD8E4C4));
  ground.setColorAt(0.45, QColor(0xA9C08D));
  ground.setColorAt(1, QColor(0x6F8E5A));
  p.fillRect(QRectF(0, 0, w, h), ground);
  Scatter scatter(23);
  const double unit = std::min(w, h);
  // Out-of-focus light behind the flowers.
  for (int i = 0; i < 26; ++i)
    Glow(p, QPointF(w * scatter.Next(), h * scatter.Range(0, 0.5)), unit * scatter.Range(0.04, 0.1), 0xFBF7E6,
         int(scatter.Range(60, 130)));
  // Stems and flower heads, larger toward the front.
  for (int i = 0; i < 38; ++i) {
    // One number sets both place and size, which gives the perspective: 0 puts a head at 0.45 of
    // the height with a size of 0.018 of the shorter side, 1 puts it at 0.95 with 0.068.
    const double depth = scatter.Next();
    const double x = w * scatter.Next(), y = h * (0.45 + 0.5 * depth);
    const double size = unit * (0.018 + 0.05 * depth);
    p.setPen(QPen(QColor(0x5E7D4A), std::max(1.0, size * 0.12)));
    // The stem ends below the picture's edge, so its cut end stays out of sight.
    p.drawLine(QPointF(x, y), QPointF(x + size * scatter.Range(-0.6, 0.6), h + size));
    p.setPen(Qt::NoPen);
    const QRgb petal = i % 3 == 0 ? 0xF4D6DC : 0xFBFAF4;
    for (int k = 0; k < 8; ++k) {
      // Each petal starts from the unturned painter; without save and restore the moves and turns
      // would add up. The petal's ellipse begins at the head's centre and reaches outward, and the
      // eight turns of 45 degrees close the circle.
      p.save();
      p.translate(x, y);
      p.rotate(k * 45 + depth * 30);
      p.setBrush(QColor(petal));
      p.drawEllipse(QRectF(0, -size * 0.18, size, size * 0.36));
      p.restore();
    }
    p.setBrush(QColor(0xE9B949));
    p.drawEllipse(QPointF(x, y), size * 0.26, size * 0.26);
  }
}

void Town(QPainter& p, double w, double h) {
  Sky(p, w, h, 0x5E6F93, 0xF1B98E, 0.7);
  Glow(p, QPointF(w * 0.7, h * 0.66), std::min(w, h) * 0.3, 0xF8D2A6, 180);
  Scatter scatter(31);
  const QRgb walls[] = {0x3F4658, 0x4A5064, 0x363C4C};
  double x = -w * 0.02;
  int row = 0;
  // Each house starts where the last one ended, so the row has no gaps, and the least width of
  // 0.05 of the picture brings the loop to its end.
  while (x < w) {
    const double width = w * scatter.Range(0.05, 0.11);
    const double top = h * scatter.Range(0.4, 0.66);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(walls[row % 3]));
    p.drawRect(QRectF(x, top, width, h - top));
    // Lit windows in rows.
    const double cell = std::max(3.0, w * 0.012);
    for (double wy = top + cell; wy < h * 0.9; wy += cell * 2.2) {
      for (double wx = x + cell * 0.7; wx < x + width - cell; wx += cell * 1.8) {
        // Every window takes a number from the same sequence as the houses. The count of windows
        // depends on the picture's proportions, so a town of another shape also gets other houses
        // after the first.
        if (scatter.Next() < 0.45) {
          p.setBrush(Colour(0xF6D38F, int(scatter.Range(150, 240))));
          p.drawRect(QRectF(wx, wy, cell * 0.8, cell));
        }
      }
    }
    x += width;
    ++row;
  }
  QLinearGradient water(0, h * 0.9, 0, h);
  water.setColorAt(0, QColor(0x44506A));
  water.setColorAt(1, QColor(0x2F3850));
  p.fillRect(QRectF(0, h * 0.9, w, h * 0.1), water);
}

void Forest(QPainter& p, double w, double h) {
  QLinearGradient light(0, 0, 0, h);
  light.setColorAt(0, QColor(0xE4EBD6));
  light.setColorAt(0.6, QColor(0x9DB487));
  light.setColorAt(1, QColor(0x5C7747));
  p.fillRect(QRectF(0, 0, w, h), light);
  Scatter scatter(47);
  // Far trunks pale, near ones dark and wide.
  for (int layer = 0; layer < 3; ++layer) {
    const QRgb bark[] = {0xAEB9A0, 0x75846A, 0x4A5740};
    // Nine, seven and five trunks, fewer as they come nearer and wider.
    for (int i = 0; i < 9 - layer * 2; ++i) {
      const double x = w * scatter.Next();
      const double width = w * (0.012 + 0.02 * layer) * scatter.Range(0.7, 1.3);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(bark[layer]));
      p.drawRect(QRectF(x, 0, width, h));
    }
  }
  // Light falling through the canopy.
  p.save();
  p.setOpacity(0.18);
  for (int i = 0; i < 4; ++i) {
    QPainterPath ray;
    const double x = w * (0.15 + 0.22 * i);
    ray.moveTo(x, 0);
    ray.lineTo(x + w * 0.08, 0);
    ray.lineTo(x + w * 0.3, h);
    ray.lineTo(x + w * 0.12, h);
    ray.closeSubpath();
    Fill(p, ray, QColor(0xFFFBE8));
  }
  p.restore();
  // Painted last, so the ground covers the feet of the trunks and the ends of the rays.
  Fill(p, Ridge(w, h, 0.93, 0.08, 0.2, 49), QColor(0x4D6A3D));
}

void Lake(QPainter& p, double w, double h) {
  Sky(p, w, h, 0xB5CDDD, 0xEEF0E8, 0.5);
  const QPainterPath far = Ridge(w, h, 0.42, 0.2, 0.4, 53);
  const QPainterPath near = Ridge(w, h, 0.48, 0.12, 0.25, 54);
  p.save();
  // The ridges reach down to the bottom of the picture, so the clip cuts them off at the
  // waterline.
  p.setClipRect(QRectF(0, 0, w, h * 0.5));
  Fill(p, far, QColor(0x8EA3B2));
  Fill(p, near, QColor(0x5F7A6C));
  p.restore();
  // The water mirrors the hills, paler.
  QLinearGradient water(0, h * 0.5, 0, h);
  water.setColorAt(0, QColor(0xCFDCE2));
  water.setColorAt(1, QColor(0x8FAFBE));
  p.fillRect(QRectF(0, h * 0.5, w, h * 0.5), water);
  p.save();
  // Set before the flip, while coordinates are still the picture's own; set after it, the same
  // rectangle would land on the upper half.
  p.setClipRect(QRectF(0, h * 0.5, w, h * 0.5));
  // Together with the scale this sends y to h - y, so a peak at 0.3 of the height is mirrored at
  // 0.7. It works because the waterline is at exactly half; moving it means changing the
  // translation as well.
  p.translate(0, h);
  p.scale(1, -1);
  p.setOpacity(0.45);
  Fill(p, far, QColor(0x8EA3B2));
  Fill(p, near, QColor(0x5F7A6C));
  p.restore();
  p.setPen(QPen(Colour(0xFFFFFF, 90), std::max(1.0, h * 0.003)));
  Scatter scatter(57);
  for (int i = 0; i < 24; ++i) {
    const double y = h * scatter.Range(0.55, 0.98), x = w * scatter.Next();
    p.drawLine(QPointF(x, y), QPointF(x + w * scatter.Range(0.04, 0.12), y));
  }
}

void Fields(QPainter& p, double w, double h) {
  Sky(p, w, h, 0xE9C9A4, 0xF8E7C8, 0.5);
  Glow(p, QPointF(w * 0.25, h * 0.46), std::min(w, h) * 0.2, 0xFFF3DA, 240);
  const QRgb bands[] = {0xC9B97F, 0xB7A868, 0xA39A5A, 0x8C8A4E, 0x76784A};
  for (int i = 0; i < 5; ++i) Fill(p, Ridge(w, h, 0.5 + i * 0.1, 0.06, 0.5, 61 + i), QColor(bands[i]));
  // A lone tree on the far rise.
  const double x = w * 0.7, y = h * 0.5;
  const double size = std::min(w, h) * 0.09;
  p.setPen(QPen(QColor(0x4B4630), size * 0.12));
  p.drawLine(QPointF(x, y), QPointF(x, y - size * 0.8));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x56583A));
  // The crown reaches down to half a size above the foot and so hides the top of the trunk, which
  // ends at 0.8.
  p.drawEllipse(QPointF(x, y - size * 1.1), size * 0.75, size * 0.6);
  p.drawEllipse(QPointF(x - size * 0.4, y - size * 0.85), size * 0.45, size * 0.38);
  p.drawEllipse(QPointF(x + size * 0.45, y - size * 0.9), size * 0.45, size * 0.36);
}

void StillLife(QPainter& p, double w, double h) {
  QLinearGradient wall(0, 0, w, 0);
  wall.setColorAt(0, QColor(0xEFE7DC));
  wall.setColorAt(1, QColor(0xD9CDBE));
  p.fillRect(QRectF(0, 0, w, h * 0.68), wall);
  // Window light across the wall.
  p.save();
  p.setOpacity(0.35);
  QPainterPath light;
  light.moveTo(w * 0.05, 0);
  light.lineTo(w * 0.45, 0);
  light.lineTo(w * 0.65, h * 0.68);
  light.lineTo(w * 0.25, h * 0.68);
  light.closeSubpath();
  Fill(p, light, QColor(0xFFF8EC));
  p.restore();
  QLinearGradient table(0, h * 0.68, 0, h);
  table.setColorAt(0, QColor(0xB8906A));
  table.setColorAt(1, QColor(0x8E6A4B));
  p.fillRect(QRectF(0, h * 0.68, w, h * 0.32), table);
  const double unit = std::min(w, h);
  // A stoneware vase with a branch, and a cup.
  const QPointF foot(w * 0.42, h * 0.8);
  // A dark glow serves as the vase's soft shadow on the table, and has to come before the vase.
  Glow(p, foot + QPointF(unit * 0.05, 0), unit * 0.16, 0x5A402C, 90);
  QPainterPath vase;
  vase.moveTo(foot + QPointF(-unit * 0.07, 0));
  vase.cubicTo(foot + QPointF(-unit * 0.13, -unit * 0.12), foot + QPointF(-unit * 0.05, -unit * 0.2),
               foot + QPointF(-unit * 0.035, -unit * 0.28));
  vase.lineTo(foot + QPointF(unit * 0.035, -unit * 0.28));
  vase.cubicTo(foot + QPointF(unit * 0.05, -unit * 0.2), foot + QPointF(unit * 0.13, -unit * 0.12),
               foot + QPointF(unit * 0.07, 0));
  vase.closeSubpath();
  QLinearGradient glaze(foot.x() - unit * 0.1, 0, foot.x() + unit * 0.1, 0);
  glaze.setColorAt(0, QColor(0xE8E2D6));
  glaze.setColorAt(1, QColor(0xA9A193));
  p.setPen(Qt::NoPen);
  p.setBrush(glaze);
  p.drawPath(vase);
  SprigStyle branch;
  branch.leaf_count = 7;
  branch.leaf = LeafShape{unit * 0.07, unit * 0.025, 0.3};
  branch.stem_width = std::max(1.0, unit * 0.004);
  branch.stem = 0x5C5A3E;
  branch.leaf_light = 0x8E9A6B;
  branch.leaf_dark = 0x65734A;
  Scatter scatter(71);
  // Slightly below the rim, which is at 0.28, so the stems overlap the vase and no gap opens
  // between them.
  const QPointF neck = foot + QPointF(0, -unit * 0.27);
  DrawSprig(p,
            Bezier(neck, neck + QPointF(unit * 0.02, -unit * 0.12), neck + QPointF(unit * 0.1, -unit * 0.2),
                   neck + QPointF(unit * 0.2, -unit * 0.28)),
            branch, scatter);
  DrawSprig(p,
            Bezier(neck, neck + QPointF(-unit * 0.03, -unit * 0.1), neck + QPointF(-unit * 0.1, -unit * 0.16),
                   neck + QPointF(-unit * 0.17, -unit * 0.2)),
            branch, scatter);
  const QPointF cup(w * 0.7, h * 0.82);
  p.setBrush(QColor(0xF4F0E8));
  p.drawRoundedRect(QRectF(cup.x() - unit * 0.06, cup.y() - unit * 0.09, unit * 0.12, unit * 0.09),
                    unit * 0.02, unit * 0.02);
  p.setBrush(QColor(0xE2DACB));
  p.drawEllipse(QPointF(cup.x(), cup.y() - unit * 0.09), unit * 0.06, unit * 0.012);
}

// The position in this list is the scene number. The list must fill the array: a missing entry
// would be a null pointer, which SamplePhoto would call.
constexpr Scene kScenes[kSampleSceneCount] = {Sea, Mountains, Meadow, Town, Forest, Lake, Fields, StillLife};

}  // namespace

QImage SamplePhoto(int scene, QSize size) {
  QImage photo(size, QImage::Format_RGB32);
  photo.fill(Qt::white);
  {
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: -1 gives the last scene, and the count itself gives Sea.
    kScenes[((scene % kSampleSceneCount) + kSampleSceneCount) % kSampleSceneCount](painter, size.width(),
                                                                                   size.height());
  }
  return photo;
}

QSize SamplePhotoSize(QSize place, int long_side) {
  // The limits are nearly reciprocal (1 / 1.15 is about 0.87), so lying and upright places are
  // treated alike and those between get a square photo. A place of 600 x 400 has a ratio of 1.5
  // and, with a long side of 900, gets 900 x 600.
  const double ratio = double(place.width()) / std::max(1, place.height());
  const int short_side = long_side * 2 / 3;
  if (ratio > 1.15) return QSize(long_side, short_side);
  if (ratio < 0.87) return QSize(short_side, long_side);
  return QSize(long_side, long_side);
}

QRectF CoverRect(QSizeF photo, const QRectF& place) {
  // The larger scale covers the place in both directions, and the excess hangs over evenly on two
  // sides: a 300 x 200 photo on a 100 x 100 place is scaled by 0.5 to 150 x 100, 25 over at left
  // and right. Both sides of the photo must be above zero.
  const double scale = std::max(place.width() / photo.width(), place.height() / photo.height());
  const QSizeF size = photo * scale;
  return QRectF(place.center() - QPointF(size.width() / 2, size.height() / 2), size);
}
