/*
 * Builds pictures from numbers in layers. An integer hash drives lattice noise, octaves of it make
 * the paper grain, and curves given as functions of a parameter are sampled into outlines that
 * become stems, leaves and midribs. The pixel loops first convert an image to a known format,
 * because they cast its scan lines straight to bytes or QRgb. Nothing is kept between calls:
 * chance comes from a seed or from the caller's Scatter, whose numbers depend on how many were
 * drawn before, so adding or reordering a draw changes whatever is drawn after it.
 */
#include "drawing.h"

#include "platform/rounding.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Degrees in one radian: multiply radians by it to get degrees, divide degrees by it to get
// radians.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// A 32-bit integer hash with good avalanche (each input bit moves about half the output bits).
std::uint32_t Hash(std::uint32_t x) {
  // The shifts bring high bits down, since a multiplication only carries changes upward. Both
  // multipliers are odd, so each step can be undone and different inputs never collide. Zero maps
  // to zero.
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// The hashes are nested, so swapping ix and iy or changing the seed gives an unrelated value.
// Negative coordinates wrap to unsigned 32 bits, which is well defined.
double Lattice(std::int64_t ix, std::int64_t iy, std::uint32_t seed) {
  const std::uint32_t h =
      Hash(static_cast<std::uint32_t>(ix) * 0x9E3779B1u ^ Hash(static_cast<std::uint32_t>(iy) ^ Hash(seed)));
  // Dividing by 2^32 keeps the result below 1 even for the largest hash, 4294967295.
  return h / 4294967296.0;
}

// The slope is zero at t = 0 and t = 1, so neighbouring noise cells meet without a crease. It
// expects t in [0, 1]; 0.25 gives 0.0625 * 2.5 = 0.15625.
double SmoothStep(double t) { return t * t * (3 - 2 * t); }

// The clamp is done on a 64-bit integer before narrowing, so a level pushed to 262 becomes 255 and
// one at -3 becomes 0 instead of wrapping.
int ClampLevel(double value) {
  return static_cast<int>(std::clamp<std::int64_t>(RoundHalfEven(value), 0, 255));
}

// One box pass along each row of a grey plane.
void BoxRows(QImage& grey, int radius) {
  const int width = grey.width();
  // The row is overwritten as the window moves, while the window still needs the old levels behind
  // it, so they are read from this copy.
  std::vector<int> line(width);
  for (int y = 0; y < grey.height(); ++y) {
    uchar* row = grey.scanLine(y);
    for (int x = 0; x < width; ++x) line[x] = row[x];
    int sum = 0;
    // Positions beyond an end repeat the end pixel, so borders do not darken. With radius 2 the
    // first window holds pixel 0 three times, then pixels 1 and 2.
    for (int k = -radius; k <= radius; ++k) sum += line[std::clamp(k, 0, width - 1)];
    const int span = 2 * radius + 1;
    for (int x = 0; x < width; ++x) {
      // Adding half the span rounds to the nearest level: a sum of 5 over a span of 3 gives (5 +
      // 1) / 3 = 2.
      row[x] = static_cast<uchar>((sum + span / 2) / span);
      // Slides the window one pixel by adding the one that enters and dropping the one that
      // leaves, so the cost does not grow with the radius. The indices are clamped as in the first
      // window, which keeps the sum exact.
      sum += line[std::min(x + radius + 1, width - 1)] - line[std::max(x - radius, 0)];
    }
  }
}

// Swaps rows and columns so that BoxRows can blur vertically too. It reads one byte per pixel, so
// the input must already be 8-bit grey.
QImage Transposed(const QImage& grey) {
  QImage turned(grey.height(), grey.width(), QImage::Format_Grayscale8);
  for (int y = 0; y < grey.height(); ++y) {
    const uchar* row = grey.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x) turned.scanLine(x)[y] = row[x];
  }
  return turned;
}

}  // namespace

QImage NewCanvas(QSize size, QColor fill) {
  QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(fill);
  return canvas;
}

QImage NewOpaqueCanvas(QSize size, QRgb colour) {
  QImage canvas(size, QImage::Format_RGB32);
  // QColor ignores the alpha byte of a QRgb, so a plain 0xRRGGBB value works here.
  canvas.fill(QColor(colour));
  return canvas;
}

QImage NewGreyPlane(QSize size, int level) {
  QImage plane(size, QImage::Format_Grayscale8);
  plane.fill(QColor(level, level, level));
  return plane;
}

std::uint32_t SeedOf(const QString& text) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char byte : text.toUtf8()) {
    // The cast stops sign extension where char is signed: byte 0xE5 must enter as 0xE5, not
    // 0xFFFFFFE5, or seeds would differ between platforms.
    hash ^= static_cast<std::uint8_t>(byte);
    hash *= 16777619u;
  }
  return hash;
}

double Scatter::Next() {
  // The state is a counter with an odd step, so it passes through all 2^32 values before
  // repeating. Stepping before hashing keeps seed 0 from giving Hash(0) = 0 as its first number.
  state_ += 0x9E3779B9u;
  return Hash(state_) / 4294967296.0;
}

double ValueNoise(double x, double y, std::uint32_t seed) {
  // Floor, not truncation, keeps cells even across zero: x = -0.25 falls in cell -1 with a
  // fraction of 0.75.
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
  const double tx = SmoothStep(x - fx), ty = SmoothStep(y - fy);
  // Blends along x on the cell's upper and lower edges, then along y between the two. At whole
  // coordinates the result is the lattice value itself.
  const double top = Lattice(ix, iy, seed) + (Lattice(ix + 1, iy, seed) - Lattice(ix, iy, seed)) * tx;
  const double bottom =
      Lattice(ix, iy + 1, seed) + (Lattice(ix + 1, iy + 1, seed) - Lattice(ix, iy + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

double FractalNoise(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0, weight = 1, total = 0, frequency = 1;
  for (int octave = 0; octave < octaves; ++octave) {
    // Each octave has its own seed. With a shared one, all octaves would read the same lattice
    // point at the origin and their features would line up there.
    sum +=
        weight * ValueNoise(x * frequency, y * frequency, seed + 101u * static_cast<std::uint32_t>(octave));
    total += weight;
    weight *= 0.5;
    frequency *= 2;
  }
  // Dividing by the summed weights restores the range; three octaves weigh 1 + 0.5 + 0.25 = 1.75.
  // There must be at least one octave, or the total is zero.
  return sum / total;
}

void AddPaperGrain(QImage& canvas, const PaperGrain& grain, std::uint32_t seed) {
  // The cloud and the fibre change over tens of pixels, so they are sampled on a coarse grid and
  // blended between its points.
  constexpr int kStep = 8;
  const int width = canvas.width(), height = canvas.height();
  // Blending reads the grid point after the pixel's own cell, hence the extra points. A width of
  // 100 gives 12 + 2 = 14 points; pixel 99 lies in cell 12 and reads point 13.
  const int grid_width = width / kStep + 2, grid_height = height / kStep + 2;
  std::vector<double> field(static_cast<std::size_t>(grid_width) * grid_height);
  for (int gy = 0; gy < grid_height; ++gy) {
    for (int gx = 0; gx < grid_width; ++gx) {
      const double x = gx * kStep, y = gy * kStep;
      // Subtracting 0.5 centres the noise on zero, so the grain can lighten as well as darken the
      // paper.
      const double cloud = FractalNoise(x / grain.mottle_scale, y / grain.mottle_scale, 3, seed) - 0.5;
      const double fibre = FractalNoise(x / grain.fibre_scale, y / grain.fibre_scale, 2, seed + 7u) - 0.5;
      // The factor 2 turns noise of ±0.5 into ±1, so mottle and fibre are the largest swings in
      // levels. The defaults together stay within ±2.9.
      field[static_cast<std::size_t>(gy) * grid_width + gx] =
          2 * (grain.mottle * cloud + grain.fibre * fibre);
    }
  }
  // These stay zero without a weave, so the pixel loop can add them unconditionally. The weave
  // terms lack the factor 2: a weave of 4 moves each row and each column by at most 2 levels.
  std::vector<double> rows(height, 0.0), columns(width, 0.0);
  if (grain.weave > 0) {
    // Threads a few pixels thick whose tone wanders slowly along the weave.
    for (int y = 0; y < height; ++y)
      rows[y] = grain.weave * (ValueNoise(y / 3.5, y / 400.0, seed + 11u) - 0.5);
    for (int x = 0; x < width; ++x)
      columns[x] = grain.weave * (ValueNoise(x / 3.5, x / 400.0, seed + 13u) - 0.5);
  }
  // The loop below reads and writes whole QRgb values, so the canvas must be 32-bit. The caller's
  // image becomes RGB32 whatever it was before.
  canvas = canvas.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(canvas.scanLine(y));
    const int gy = y / kStep;
    // The fraction of the way to the next grid row, from 0 to 7/8. For y = 20 the cell is 2 and
    // the fraction 0.5.
    const double ty = (y % kStep) / double(kStep);
    for (int x = 0; x < width; ++x) {
      const int gx = x / kStep;
      const double tx = (x % kStep) / double(kStep);
      const std::size_t at = static_cast<std::size_t>(gy) * grid_width + gx;
      const double top = field[at] + (field[at + 1] - field[at]) * tx;
      const double bottom =
          field[at + grid_width] + (field[at + grid_width + 1] - field[at + grid_width]) * tx;
      // One offset serves all three channels, so the grain changes the tone without tinting it,
      // except where a channel is clamped.
      const double offset = top + (bottom - top) * ty + rows[y] + columns[x];
      const QRgb pixel = row[x];
      row[x] = qRgb(ClampLevel(qRed(pixel) + offset), ClampLevel(qGreen(pixel) + offset),
                    ClampLevel(qBlue(pixel) + offset));
    }
  }
}

// The alpha bytes of both colours are ignored in favour of `alpha`. A t outside 0 to 1
// extrapolates until a channel is clamped. From 200 to 100 at t = 0.25 gives 175.
QColor Mix(QRgb from, QRgb to, double t, int alpha) {
  const auto channel = [t](int a, int b) { return ClampLevel(a + (b - a) * t); };
  return QColor(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)),
                channel(qBlue(from), qBlue(to)), alpha);
}

Spine Bezier(QPointF p0, QPointF p1, QPointF p2, QPointF p3) {
  // The points are captured by value because the returned function outlives this call.
  return [=](double t) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
  };
}

Spine Arc(QPointF centre, double radius, double from_degrees, double to_degrees) {
  return [=](double t) {
    // The sweep is linear and may run backwards when to_degrees is the smaller. From 0 to 90, t =
    // 0.5 is 45 degrees, below and to the right of the centre.
    const double angle = (from_degrees + (to_degrees - from_degrees) * t) / kDegrees;
    return centre + radius * QPointF(std::cos(angle), std::sin(angle));
  };
}

double AngleAt(const Spine& spine, double t) {
  constexpr double kStepT = 1e-4;
  // Takes the direction from two nearby points. Clamping keeps the spine within its range and
  // makes the difference one-sided at the ends: at t = 0 it uses 0 and 0.0001. A t in [0, 1] keeps
  // the two points apart.
  const double a = std::clamp(t - kStepT, 0.0, 1.0), b = std::clamp(t + kStepT, 0.0, 1.0);
  const QPointF d = spine(b) - spine(a);
  return std::atan2(d.y(), d.x()) * kDegrees;
}

QPainterPath TaperedStroke(const Spine& spine, double start_width, double end_width, double from, double to) {
  // One simple outline: the left side forward, a round cap at the end, the right side back and a
  // round cap at the start, so that no part of it overlaps another (overlapping parts of a path
  // can cancel out under either fill rule).
  constexpr int kSamples = 96;
  // Each step turns 15 degrees. The cap loop runs from 1 to 11 because the side outlines already
  // supply both end points.
  constexpr int kCapSteps = 12;
  std::vector<QPointF> left, right;
  for (int i = 0; i <= kSamples; ++i) {
    const double s = i / double(kSamples);
    // `from` should be below `to`: AngleAt follows growing t, so on a reversed stretch the caps
    // would bulge into the stroke.
    const double t = from + (to - from) * s;
    const double angle = AngleAt(spine, t) / kDegrees;
    // The tangent turned by +90 degrees. With y pointing down, a stroke heading right has its
    // `left` side at the bottom.
    const QPointF normal(-std::sin(angle), std::cos(angle));
    const double half = (start_width + (end_width - start_width) * s) / 2;
    left.push_back(spine(t) + normal * half);
    right.push_back(spine(t) - normal * half);
  }
  const auto cap = [&](QPainterPath& path, QPointF centre, double half, double from_angle) {
    for (int k = 1; k < kCapSteps; ++k) {
      // The angle falls by half a turn. The end cap starts at the left side and passes through the
      // forward direction; the start cap starts at the right side and passes through the backward
      // one.
      const double phi = from_angle - std::numbers::pi * k / kCapSteps;
      path.lineTo(centre + half * QPointF(std::cos(phi), std::sin(phi)));
    }
  };
  const double end_angle = AngleAt(spine, to) / kDegrees, start_angle = AngleAt(spine, from) / kDegrees;
  QPainterPath path;
  path.moveTo(left.front());
  for (const QPointF& point : left) path.lineTo(point);
  cap(path, spine(to), end_width / 2, end_angle + std::numbers::pi / 2);
  // The right side is walked backwards so that the outline continues from where the end cap
  // stopped.
  for (auto it = right.rbegin(); it != right.rend(); ++it) path.lineTo(*it);
  cap(path, spine(from), start_width / 2, start_angle - std::numbers::pi / 2);
  path.closeSubpath();
  return path;
}

QPainterPath LeafPath(QPointF base, double angle_degrees, const LeafShape& shape) {
  // Two cubic edges from base to tip. A control height of 4/3 of the half width gives the leaf its
  // width; pulling the controls toward the ends rounds the leaf, leaving them inside points it.
  const double l = shape.length, k = shape.width / 2 * 4.0 / 3.0;
  // Roundness 0 puts the controls at 0.3 and 0.65 of the length; roundness 1 puts them at 0 and
  // 0.95.
  const double near = 0.3 - 0.3 * shape.roundness, far = 0.65 + 0.3 * shape.roundness;
  // The control near the tip is lower than the one near the base, so the leaf is fuller toward its
  // base. At roundness 0 the middle of each edge lies 3/8 * (1 + 0.8) * k = 0.45 of the width from
  // the axis.
  const double tip = 0.8 + 0.1 * shape.roundness;
  QPainterPath leaf;
  leaf.moveTo(0, 0);
  leaf.cubicTo(l * near, -k, l * far, -k * tip, l, 0);
  // The same controls mirrored and in reverse order, which makes the leaf symmetric about its
  // axis.
  leaf.cubicTo(l * far, k * tip, l * near, k, 0, 0);
  leaf.closeSubpath();
  // QTransform applies the last added step to points first: the leaf turns about its own base,
  // then moves into place. In the other order the base would swing around the origin.
  QTransform place;
  place.translate(base.x(), base.y());
  place.rotate(angle_degrees);
  return place.map(leaf);
}

void DrawLeaf(QPainter& painter, QPointF base, double angle_degrees, const LeafShape& shape, QColor colour,
              QColor vein) {
  // The painter's pen and brush stay changed after the call.
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPath(LeafPath(base, angle_degrees, shape));
  if (vein.alpha() == 0) return;
  const double angle = angle_degrees / kDegrees;
  const QPointF axis(std::cos(angle), std::sin(angle));
  // The midrib runs from 4% to 82% of the length, so it stops short of both ends of the leaf.
  const Spine rib = [=](double t) { return base + axis * (shape.length * (0.04 + 0.78 * t)); };
  // The midrib starts at the smaller of 7% of the width and 3.5% of the length, but at least one
  // pixel. A leaf of 100 by 30 starts at 2.1 and narrows to 0.6.
  painter.setBrush(vein);
  painter.drawPath(
      TaperedStroke(rib, std::max(1.0, std::min(shape.width * 0.07, shape.length * 0.035)), 0.6));
}

void DrawSprig(QPainter& painter, const Spine& spine, const SprigStyle& style, Scatter& scatter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(style.stem));
  painter.drawPath(TaperedStroke(spine, style.stem_width, style.stem_width * 0.35));
  const auto leaf_colour = [&]() { return Mix(style.leaf_light, style.leaf_dark, scatter.Next()); };
  const auto vein_of = [&](const QColor& colour) {
    // The leaf's alpha is dropped before lightening and the vein's own is set afterwards. A
    // vein_alpha of 0 makes DrawLeaf skip the midrib.
    QColor vein = QColor(colour.rgb()).lighter(125);
    vein.setAlphaF(style.vein_alpha);
    return vein;
  };
  const int count = std::max(style.leaf_count, 1);
  for (int i = 0; i < count; ++i) {
    // Spaces the leaves evenly from first_leaf to 0.9 of the stem; a single leaf sits at
    // first_leaf, which also avoids dividing by zero. With 9 leaves from 0.1, the fifth is at 0.5.
    const double t = style.first_leaf + (0.9 - style.first_leaf) * (count == 1 ? 0 : i / double(count - 1));
    // Size follows the place on the stem, not the leaf's number. At t = 0.9 a tip_scale of 0.55
    // gives 1 - 0.45 * 0.9 = 0.595.
    const double scale = 1 + (style.tip_scale - 1) * t;
    const double angle = AngleAt(spine, t);
    const int sides[2] = {-1, 1};
    for (int side : sides) {
      // Unpaired leaves take side -1 for even i and 1 for odd i. The skip comes before any draw,
      // so a missing leaf uses no numbers from the scatter.
      if (!style.paired && side != (i % 2 == 0 ? -1 : 1)) continue;
      LeafShape leaf = style.leaf;
      // Length, width, tilt and colour are drawn in separate statements, which fixes their order.
      // Inside one call's argument list the order would be up to the compiler.
      leaf.length *= scale * scatter.Range(0.9, 1.08);
      leaf.width *= scale * scatter.Range(0.92, 1.06);
      const double tilt = style.spread_degrees * scatter.Range(0.85, 1.15);
      const QColor colour = leaf_colour();
      DrawLeaf(painter, spine(t), angle + side * tilt, leaf, colour, vein_of(colour));
    }
  }
  if (style.terminal_leaf) {
    LeafShape leaf = style.leaf;
    leaf.length *= style.tip_scale * 1.05;
    leaf.width *= style.tip_scale * 1.05;
    const QColor colour = leaf_colour();
    // Placed a little before the stem's end and drawn last, so that it covers the stem's tip.
    DrawLeaf(painter, spine(0.97), AngleAt(spine, 0.97), leaf, colour, vein_of(colour));
  }
}

void BlurGrey(QImage& grey, int radius) {
  // A radius of zero or less leaves the image as it is, its format included.
  if (radius <= 0) return;
  grey = grey.convertToFormat(QImage::Format_Grayscale8);
  // Three passes spread a level by at most three times the radius, so a radius of 10 reaches 30
  // pixels.
  for (int pass = 0; pass < 3; ++pass) BoxRows(grey, radius);
  QImage turned = Transposed(grey);
  for (int pass = 0; pass < 3; ++pass) BoxRows(turned, radius);
  grey = Transposed(turned);
}

void DrawSoftShadow(QPainter& painter, QSize size, const QPainterPath& shape, QPointF offset, int blur,
                    QRgb ink, double opacity) {
  QImage grey = NewGreyPlane(size, 0);
  {
    // The inner scope ends this painter before BlurGrey replaces the image it paints on.
    QPainter shade(&grey);
    shade.setRenderHint(QPainter::Antialiasing);
    shade.setPen(Qt::NoPen);
    shade.setBrush(Qt::white);
    shade.translate(offset);
    shade.drawPath(shape);
  }
  BlurGrey(grey, blur);
  // The plane is placed at the painter's origin, so any transform set on the painter moves the
  // shadow as well.
  painter.drawImage(0, 0, TintedPlane(grey, ink, opacity));
}

Planes SplitPlanes(const QImage& picture) {
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int width = source.width(), height = source.height();
  Planes planes{QImage(source.size(), QImage::Format_RGB32),
                QImage(source.size(), QImage::Format_Grayscale8)};
  std::vector<QRgb> colour(static_cast<std::size_t>(width) * height);
  // Clear pixels keep 0 here, since they have no colour of their own to recover.
  std::vector<std::uint8_t> known(colour.size(), 0);
  std::vector<std::size_t> frontier;
  double sum_r = 0, sum_g = 0, sum_b = 0, sum_a = 0;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    uchar* alpha_row = planes.alpha.scanLine(y);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      const int a = qAlpha(row[x]);
      alpha_row[x] = static_cast<uchar>(a);
      if (a == 0) continue;
      colour[at] = qUnpremultiply(row[x]);
      known[at] = 1;
      // Weighting by alpha lets faint edge pixels count little in the mean.
      sum_r += qRed(colour[at]) * a;
      sum_g += qGreen(colour[at]) * a;
      sum_b += qBlue(colour[at]) * a;
      sum_a += a;
    }
  }
  // Visits the four direct neighbours. The x tests stop an index at the end of one row from
  // stepping into the next.
  const auto each_neighbour = [&](std::size_t at, auto&& visit) {
    const int x = static_cast<int>(at % width), y = static_cast<int>(at / width);
    if (x > 0) visit(at - 1);
    if (x + 1 < width) visit(at + 1);
    if (y > 0) visit(at - width);
    if (y + 1 < height) visit(at + width);
  };
  for (std::size_t at = 0; at < colour.size(); ++at) {
    if (known[at]) continue;
    bool beside = false;
    each_neighbour(at, [&](std::size_t next) { beside = beside || known[next] == 1; });
    if (beside) frontier.push_back(at);
  }
  // Carry the colours outward ring by ring, as far as a JPEG block reaches and a little more. A
  // pixel is 0 while unknown, 1 once it has a colour and 2 while it waits in the next ring.
  constexpr int kRings = 24;
  for (int ring = 0; ring < kRings && !frontier.empty(); ++ring) {
    // The new colours are held apart until the whole ring is done, so a pixel averages only
    // earlier rings and the result does not depend on the order of visits.
    std::vector<QRgb> filled(frontier.size());
    for (std::size_t i = 0; i < frontier.size(); ++i) {
      int r = 0, g = 0, b = 0, n = 0;
      each_neighbour(frontier[i], [&](std::size_t next) {
        if (known[next] != 1) return;
        r += qRed(colour[next]);
        g += qGreen(colour[next]);
        b += qBlue(colour[next]);
        ++n;
      });
      filled[i] = n > 0 ? qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n) : qRgb(255, 255, 255);
    }
    for (std::size_t i = 0; i < frontier.size(); ++i) {
      colour[frontier[i]] = filled[i];
      known[frontier[i]] = 1;
    }
    std::vector<std::size_t> next_frontier;
    for (std::size_t at : frontier) {
      each_neighbour(at, [&](std::size_t next) {
        if (known[next] != 0) return;
        // Marking the pixel at once keeps it from being queued twice when two pixels of this ring
        // touch it.
        known[next] = 2;
        next_frontier.push_back(next);
      });
    }
    frontier = std::move(next_frontier);
  }
  // Fills whatever the rings did not reach, including pixels still marked 2 after the last ring. A
  // wholly clear picture gets white.
  const QRgb mean =
      sum_a > 0 ? qRgb(ClampLevel(sum_r / sum_a), ClampLevel(sum_g / sum_a), ClampLevel(sum_b / sum_a))
                : qRgb(255, 255, 255);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(planes.colour.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      row[x] = known[at] == 1 ? (colour[at] | 0xFF000000u) : mean;
    }
  }
  return planes;
}

QImage TintedPlane(const QImage& grey, QRgb colour, double opacity) {
  const QImage plane = grey.convertToFormat(QImage::Format_Grayscale8);
  QImage tinted(plane.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < plane.height(); ++y) {
    const uchar* in = plane.constScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(tinted.scanLine(y));
    // The alpha byte of `colour` is ignored. Level 128 at opacity 0.5 gives alpha 64, and an
    // opacity above 1 saturates at 255.
    for (int x = 0; x < plane.width(); ++x)
      out[x] = qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), ClampLevel(in[x] * opacity)));
  }
  return tinted;
}

QImage TrimToContent(const QImage& picture, int padding) {
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The bounds start inside out, so the first visible pixel sets all four, and a `right` still at
  // -1 means that nothing was visible.
  int left = source.width(), right = -1, top = source.height(), bottom = -1;
  for (int y = 0; y < source.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // A wholly clear picture comes back at full size, without padding.
  if (right < 0) return source;
  // QImage::copy fills whatever lies outside the source with clear pixels, so the padding holds
  // even where the content touches the border.
  return source.copy(
      QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-padding, -padding, padding, padding));
}

QImage FitInside(const QImage& picture, QSize box) {
  if (picture.width() <= box.width() && picture.height() <= box.height()) return picture;
  // A picture of 3000 by 1000 in a box of 600 by 600 becomes 600 by 200.
  return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage PlaceholderPhoto(QSize size) {
  QImage photo = NewCanvas(size, Qt::white);
  const double w = size.width(), h = size.height();
  QPainter painter(&photo);
  painter.setRenderHint(QPainter::Antialiasing);
  // Every position is a fraction of the size, so the scene fits any proportions. The layers are
  // painted from back to front: sky, sun, far hills, near hills.
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(0xBFD5DF));
  sky.setColorAt(0.55, QColor(0xEDE6D8));
  sky.setColorAt(1, QColor(0xEDE6D8));
  painter.fillRect(photo.rect(), sky);
  QRadialGradient sun(QPointF(w * 0.68, h * 0.4), std::min(w, h) * 0.16);
  sun.setColorAt(0, QColor(0xFBEBCB));
  sun.setColorAt(0.55, QColor(0xF7E2BE));
  // The same colour as the stop before, but clear, so the sun fades without a dark rim. The
  // gradient's radius equals the disc's, so the disc's edge is invisible.
  sun.setColorAt(1, QColor(247, 226, 190, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(sun);
  painter.drawEllipse(QPointF(w * 0.68, h * 0.4), std::min(w, h) * 0.16, std::min(w, h) * 0.16);
  QPainterPath far;
  far.moveTo(0, h * 0.62);
  far.cubicTo(w * 0.22, h * 0.5, w * 0.4, h * 0.56, w * 0.58, h * 0.6);
  far.cubicTo(w * 0.76, h * 0.64, w * 0.88, h * 0.52, w, h * 0.56);
  far.lineTo(w, h);
  far.lineTo(0, h);
  painter.setBrush(QColor(0xB3C6B4));
  painter.drawPath(far);
  QPainterPath near;
  near.moveTo(0, h * 0.78);
  near.cubicTo(w * 0.3, h * 0.66, w * 0.55, h * 0.84, w, h * 0.72);
  near.lineTo(w, h);
  near.lineTo(0, h);
  painter.setBrush(QColor(0x8EA98F));
  painter.drawPath(near);
  return photo;
}

QImage Masked(const QImage& picture, const QImage& mask) {
  const QImage grey = mask.convertToFormat(QImage::Format_Grayscale8)
                          .scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Straight alpha lets the loop scale the opacity and leave the colours alone; in premultiplied
  // form they would need scaling too. Alpha 200 under level 128 gives 200 * 128 / 255 = 100.
  QImage result = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < result.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
    const uchar* level = grey.constScanLine(y);
    for (int x = 0; x < result.width(); ++x)
      row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), qAlpha(row[x]) * level[x] / 255);
  }
  return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
