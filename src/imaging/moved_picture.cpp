/*
 * Draws pictures through affine transforms into convex shapes on a 32-bit target, with smoothed
 * edges, opacity and the shading of a bend. Each picture is first prepared as a Layer, which holds
 * the inverse transform, the step through the picture for one target pixel, and the rows it
 * touches. The rows are then shared out in chunks among threads, and each chunk draws the layers
 * in their given order. Within a row, pixels at the shape's edges are weighted by coverage, while
 * the run between them is copied or sampled without measuring. Colours are premultiplied
 * throughout, and weights run from 0 to 256 so that a shift by 8 divides.
 */
#include "imaging/moved_picture.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr int kRowsPerTask = 24;
constexpr int kSubRows = 4;  // edge smoothing: the shape's width measured on four lines per row

// Where a convex polygon crosses the line at height y: its left and right ends, none when it misses.
bool Crossing(const QPolygonF& shape, double y, double& left, double& right) {
  // Starting from the far ends means that a line which meets no edge leaves left > right, which is
  // the test at the end.
  left = std::numeric_limits<double>::max();
  right = std::numeric_limits<double>::lowest();
  const qsizetype n = shape.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF& a = shape[i];
    const QPointF& b = shape[(i + 1) % n];
    // One end of an edge counts and the other does not, so horizontal edges are passed over and
    // the division below cannot be by zero. For a square from 0 to 10, y = 0 gives 0 and 10, and y
    // = 10 misses.
    if ((a.y() <= y && b.y() > y) || (b.y() <= y && a.y() > y)) {
      const double x = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return left <= right;
}

// Works on two channels at once, each with 16 bits of room. The weights add up to 256, so a sum is
// at most 255 * 256 and cannot carry into its neighbour. With weight 64, 200 and 100 give (200 *
// 192 + 100 * 64) >> 8 = 175.
[[gnu::always_inline]] inline quint32 Mix(quint32 a, quint32 b, quint32 weight_b) {  // weight 0..256
  const quint32 weight_a = 256 - weight_b;
  const quint32 rb = (((a & 0xFF00FF) * weight_a + (b & 0xFF00FF) * weight_b) >> 8) & 0xFF00FF;
  // These two channels were moved down by 8 first, so their products already stand in the right
  // place and need only the mask.
  const quint32 ag = ((((a >> 8) & 0xFF00FF) * weight_a + ((b >> 8) & 0xFF00FF) * weight_b) & 0xFF00FF00);
  return rb | ag;
}

// a scaled by alpha/256, all four channels (premultiplied).
inline quint32 Scale(quint32 a, quint32 alpha) {
  // An alpha of 256 returns the colour unchanged, where 255 would darken it slightly.
  const quint32 rb = (((a & 0xFF00FF) * alpha) >> 8) & 0xFF00FF;
  const quint32 ag = (((a >> 8) & 0xFF00FF) * alpha) & 0xFF00FF00;
  return rb | ag;
}

// The picture's pixels read at positions in 16.16 fixed point, clamped to its edges.
struct Sampler {
  const uchar* bits;
  qsizetype stride;
  int width, height;
  quint32 alpha_fill;  // 0xFF000000 for a picture without alpha, else 0

  [[gnu::always_inline]] quint32 At(int x, int y) const {
    x = x < 0 ? 0 : x >= width ? width - 1 : x;
    y = y < 0 ? 0 : y >= height ? height - 1 : y;
    return reinterpret_cast<const quint32*>(bits + y * stride)[x] | alpha_fill;
  }
  // The shift rounds down for negative positions as well, so a point just left of the picture
  // gives -1 and is clamped to column 0.
  [[gnu::always_inline]] quint32 Nearest(qint64 u, qint64 v) const { return At(int(u >> 16), int(v >> 16)); }
  // Inlined: it runs once for every pixel of a turning page.
  [[gnu::always_inline]] quint32 Bilinear(qint64 u, qint64 v) const {
    // Position 2.5 is the centre of pixel 2 and becomes 2.0, which reads that pixel alone; 3.0
    // becomes 2.5 and mixes pixels 2 and 3 equally.
    u -= 0x8000;  // pixel centres
    v -= 0x8000;
    const int x = int(u >> 16), y = int(v >> 16);
    const auto wx = quint32((u >> 8) & 0xFF), wy = quint32((v >> 8) & 0xFF);
    // With all four neighbours inside the picture the clamping can be skipped; the last line
    // handles the borders.
    if (x >= 0 && y >= 0 && x + 1 < width && y + 1 < height) {
      const auto* top = reinterpret_cast<const quint32*>(bits + y * stride) + x;
      const auto* next = reinterpret_cast<const quint32*>(bits + (y + 1) * stride) + x;
      return Mix(Mix(top[0] | alpha_fill, top[1] | alpha_fill, wx),
                 Mix(next[0] | alpha_fill, next[1] | alpha_fill, wx), wy);
    }
    return Mix(Mix(At(x, y), At(x + 1, y), wx), Mix(At(x, y + 1), At(x + 1, y + 1), wx), wy);
  }
};

// The bend's light across its reach, 256 steps: how much of the colour stays and how much white joins.
struct BendStep {
  quint32 keep;   // 0..256
  quint32 white;  // 0..255, premultiplied
};

// Step 0 is the bend line and step 255 the end of the reach. With a shadow strength, darkness
// falls to 40% of its start at 0.3 and to nothing at 1. Without one, it falls from 70 to 25 at
// 0.12 and ends at 0.4, where a highlight peaks at 28 and then fades.
std::vector<BendStep> BendProfile(double shadow_strength) {
  std::vector<BendStep> steps(256);
  for (int i = 0; i < 256; ++i) {
    const double d = i / 255.0;
    double dark = 0, light = 0;
    if (shadow_strength > 0)
      dark = 255 * shadow_strength * (d < 0.3 ? 1 - 0.6 * d / 0.3 : 0.4 * (1 - d) / 0.7);
    else if (d < 0.12)
      dark = 70 + (25 - 70) * d / 0.12;
    else if (d < 0.4)
      dark = 25 * (0.4 - d) / 0.28, light = 28 * (d - 0.12) / 0.28;
    else
      light = 28 * (1 - d) / 0.6;
    // Black is laid over the colour first and white over the result, so both reduce what stays.
    // Without a shadow strength, step 0 keeps 186 of 256 and turns a channel of 200 into 145.
    const double keep = (1 - dark / 255) * (1 - light / 255);
    steps[size_t(i)] = {quint32(std::lround(keep * 256)), quint32(std::lround(light))};
  }
  return steps;
}

// One picture prepared for drawing: where it reads from, how it steps, which rows it touches.
struct Layer {
  QPolygonF shape;
  MovedPicture moved;
  // From target to picture: drawing goes over target pixels and asks where each one reads from.
  QTransform to_picture;
  // Holds the pixels that `sampler` points at, so it must live as long as the sampler does.
  QImage source;
  Sampler sampler{};
  // How far the position in the picture moves for one target pixel to the right, in 16.16 fixed
  // point.
  qint64 du = 0, dv = 0;
  int top = 0, bottom = 0;
  quint32 opacity = 256;
  bool bent = false, copied = false;
  int shift_x = 0, shift_y = 0;
  std::vector<BendStep> bend;
  double bend_scale = 0;

  static constexpr double kOne = 65536.0;

  // False when nothing is to be drawn.
  bool Prepare(const QImage& target) {
    if (!moved.picture || moved.picture->isNull() || shape.size() < 3) return false;
    bool invertible = false;
    to_picture = moved.to_target.inverted(&invertible);
    if (!invertible) return false;
    // Other formats are converted, since Mix and Scale need four premultiplied channels; these two
    // formats are shared without a copy.
    source = moved.picture->format() == QImage::Format_RGB32 ||
                     moved.picture->format() == QImage::Format_ARGB32_Premultiplied
                 ? *moved.picture
                 : moved.picture->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    sampler = Sampler{source.constBits(), source.bytesPerLine(), source.width(), source.height(),
                      source.format() == QImage::Format_RGB32 ? 0xFF000000u : 0u};
    du = qint64(std::llround(to_picture.m11() * kOne));
    dv = qint64(std::llround(to_picture.m12() * kOne));
    const QRectF bounds = shape.boundingRect();
    top = std::max(0, int(std::floor(bounds.top())));
    bottom = std::min(target.height(), int(std::ceil(bounds.bottom())));
    if (top >= bottom) return false;
    opacity = quint32(std::clamp(moved.opacity, 0.0, 1.0) * 256);
    bent = moved.bend_reach > 0;
    // A picture only moved by whole pixels is copied row by row inside the shape's edges.
    copied = to_picture.type() <= QTransform::TxTranslate && !bent && opacity >= 256 && moved.opaque &&
             std::abs(to_picture.dx() - std::round(to_picture.dx())) < 1e-6 &&
             std::abs(to_picture.dy() - std::round(to_picture.dy())) < 1e-6 &&
             source.format() == QImage::Format_ARGB32_Premultiplied;
    // Added to a target position to get the picture's: with a shift of -20, target column 50 reads
    // column 30.
    shift_x = copied ? int(std::lround(to_picture.dx())) : 0;
    shift_y = copied ? int(std::lround(to_picture.dy())) : 0;
    if (bent) bend = BendProfile(moved.shadow_strength);
    bend_scale = bent ? 255.0 / moved.bend_reach : 0;
    return true;
  }

  // Positions before the bend line use step 0; callers pass only values below 255. For an opaque
  // colour the last term puts back the alpha that Scale lowered.
  quint32 Bent(quint32 colour, double at) const {
    const BendStep& step = bend[size_t(at < 0 ? 0 : int(at))];
    return (Scale(colour, step.keep) + step.white * 0x010101u) | (colour & 0xFF000000u);
  }
  // Lays a colour over a pixel with a weight of 0..256.
  void Lay(quint32& pixel, quint32 colour, quint32 weight) const {
    if (moved.opaque && weight >= 256) {
      pixel = colour | 0xFF000000u;
      return;
    }
    const quint32 over = Scale(moved.opaque ? colour | 0xFF000000u : colour, weight);
    // `rest` goes up to 255 but Scale wants 256 for unchanged, so the upper half gains one. White
    // at weight 128 over white gives 127 + 128 = 255, with no dark seam.
    const quint32 rest = 255 - (over >> 24);
    pixel = over + Scale(pixel, rest + (rest >> 7));
  }
  // A run of wholly covered pixels, with the choices made once for the run.
  template <bool kSmooth, bool kBent>
  void RunOf(quint32* line, int from, int to, qint64 u, qint64 v, double along, double along_step) const {
    const bool plain = moved.opaque && opacity >= 256;
    for (int x = from; x < to; ++x, u += du, v += dv) {
      quint32 colour = kSmooth ? sampler.Bilinear(u, v) : sampler.Nearest(u, v);
      if constexpr (kBent) {
        if (along < 255) colour = Bent(colour, along);
        along += along_step;
      }
      if (plain)
        line[x] = colour | 0xFF000000u;
      else
        Lay(line[x], colour, opacity);
    }
  }
  void Run(quint32* line, int from, int to, qint64 u, qint64 v, double along, double along_step) const {
    if (moved.smooth)
      bent ? RunOf<true, true>(line, from, to, u, v, along, along_step)
           : RunOf<true, false>(line, from, to, u, v, along, along_step);
    else
      bent ? RunOf<false, true>(line, from, to, u, v, along, along_step)
           : RunOf<false, false>(line, from, to, u, v, along, along_step);
  }

  void Row(int y, uchar* bits, qsizetype stride, int width) const {
    // A task's rows may lie outside this layer, since the chunks cover the rows of all layers
    // together.
    if (y < top || y >= bottom) return;
    const int sub_rows = moved.smooth ? kSubRows : 1;
    double left[kSubRows], right[kSubRows];
    double min_left = std::numeric_limits<double>::max(), max_left = std::numeric_limits<double>::lowest();
    double min_right = min_left, max_right = max_left;
    int lines = 0;
    for (int k = 0; k < sub_rows; ++k) {
      // The lines lie at 0.125, 0.375, 0.625 and 0.875 of the row when smoothing, or at 0.5 alone.
      const double at = y + (k + 0.5) / sub_rows;
      if (!Crossing(shape, at, left[k], right[k])) {
        left[k] = 1;  // an empty line
        right[k] = 0;
        continue;
      }
      ++lines;
      min_left = std::min(min_left, left[k]);
      max_left = std::max(max_left, left[k]);
      min_right = std::min(min_right, right[k]);
      max_right = std::max(max_right, right[k]);
    }
    if (lines == 0) return;
    const int from = std::max(0, int(std::floor(min_left)));
    const int to = std::min(width, int(std::ceil(max_right)));
    auto* line = reinterpret_cast<quint32*>(bits + y * stride);
    const double cy = y + 0.5;
    const double first_x = from + 0.5;
    // The centre of the first pixel is mapped in floating point for each row, so rounding errors
    // of du and dv do not build up from row to row.
    qint64 u = std::llround((to_picture.m11() * first_x + to_picture.m21() * cy + to_picture.dx()) * kOne);
    qint64 v = std::llround((to_picture.m12() * first_x + to_picture.m22() * cy + to_picture.dy()) * kOne);
    // The pixel centre's offset from the bend line, projected on bend_towards. With a unit vector
    // and a reach of 100, a pixel 40 away is at step 102.
    double along = bent ? ((from + 0.5 - moved.bend_from.x()) * moved.bend_towards.x() +
                           (cy - moved.bend_from.y()) * moved.bend_towards.y()) *
                              bend_scale
                        : 0;
    const double along_step = moved.bend_towards.x() * bend_scale;
    // One pixel that an edge may cross: measured, sampled, shaded and laid over.
    auto edge_pixel = [&](int x) {
      const int k_from = x - from;
      double covered = 0;
      for (int k = 0; k < sub_rows; ++k)
        covered += std::clamp(std::min(x + 1.0, right[k]) - std::max(double(x), left[k]), 0.0, 1.0);
      // A pixel whose right half lies outside on all lines gets 128; at an opacity of 128 it is
      // then laid with weight 64.
      const auto coverage = quint32(covered / sub_rows * 256);
      if (coverage == 0) return;
      const qint64 pu = u + du * k_from, pv = v + dv * k_from;
      quint32 colour = moved.smooth ? sampler.Bilinear(pu, pv) : sampler.Nearest(pu, pv);
      const double at = along + along_step * k_from;
      if (bent && at < 255) colour = Bent(colour, at);
      Lay(line[x], colour, (coverage * opacity) >> 8);
    };
    // The run wholly inside the shape.
    int inside_from = to, inside_to = to;
    // If a line misses the shape, no pixel of the row is wholly covered and all are measured.
    // Otherwise, left ends from 3.2 to 3.8 and right ends from 9.1 to 9.6 make pixels 4 to 8 the
    // inside, with 3 and 9 as edges.
    if (lines == sub_rows) {
      inside_from = std::max(from, int(std::ceil(max_left)));
      inside_to = std::min(to, int(std::floor(min_right)));
      // An empty inside is moved to the end, so the first edge loop takes the whole row and the
      // last one has nothing to draw twice.
      if (inside_from >= inside_to) inside_from = inside_to = to;
    }
    for (int x = from; x < inside_from; ++x) edge_pixel(x);
    if (inside_from < inside_to) {
      const int source_y = y + shift_y;
      // The copy is used only when the whole run lies within the picture, as memcpy does not
      // clamp; otherwise Run repeats the border pixels.
      const int copy_from = std::max(inside_from, -shift_x);
      const int copy_to = std::min(inside_to, source.width() - shift_x);
      if (copied && source_y >= 0 && source_y < source.height() && copy_from == inside_from &&
          copy_to == inside_to) {
        std::memcpy(line + inside_from,
                    source.constScanLine(source_y) + std::size_t(inside_from + shift_x) * 4,
                    std::size_t(inside_to - inside_from) * 4);
      } else {
        const int k_from = inside_from - from;
        Run(line, inside_from, inside_to, u + du * k_from, v + dv * k_from, along + along_step * k_from,
            along_step);
      }
    }
    for (int x = std::max(inside_to, inside_from); x < to; ++x) edge_pixel(x);
  }
};

}  // namespace

void DrawMovedPictures(QImage& target, const std::vector<ShapedPicture>& pictures) {
  if (target.isNull() ||
      (target.format() != QImage::Format_ARGB32_Premultiplied && target.format() != QImage::Format_RGB32))
    return;
  std::vector<Layer> layers;
  int top = target.height(), bottom = 0;
  for (const ShapedPicture& picture : pictures) {
    Layer layer;
    layer.shape = picture.shape;
    layer.moved = picture.moved;
    // Layers with nothing to draw are dropped here, so Row can rely on a usable sampler and shape.
    if (!layer.Prepare(target)) continue;
    top = std::min(top, layer.top);
    bottom = std::max(bottom, layer.bottom);
    layers.push_back(std::move(layer));
  }
  if (layers.empty() || top >= bottom) return;
  // Taken once before the tasks start: bits() may detach a shared image, which must not happen
  // while threads write to it.
  uchar* bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  const int width = target.width();
  std::vector<int> chunks;
  // The chunks do not overlap, so no two tasks write the same row and no lock is needed.
  for (int y = top; y < bottom; y += kRowsPerTask) chunks.push_back(y);
  // Each task draws every layer over its own rows, in order, while those rows are at hand.
  QtConcurrent::blockingMap(chunks, [&](int first) {
    for (const Layer& layer : layers)
      for (int y = first; y < std::min(bottom, first + kRowsPerTask); ++y) layer.Row(y, bits, stride, width);
  });
}

// Takes the same path as a list of one, with the same checks.
void DrawMovedPicture(QImage& target, const QPolygonF& shape, const MovedPicture& moved) {
  DrawMovedPictures(target, {ShapedPicture{shape, moved}});
}
