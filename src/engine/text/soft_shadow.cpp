/*
 * Works on a separate plane of alpha bytes: the picture's alpha is copied in at the shifted place,
 * blurred along the rows and then the columns, and tinted into a new canvas, over which the
 * picture is drawn.
 */
#include "engine/text/soft_shadow.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Three passes of a running box mean over one row or column approach a Gaussian.
constexpr int kBoxPasses = 3;

// `stride` is 1 for a row and the image width for a column. Samples beyond the ends count as 0
// while the divisor stays the full window, so the shape fades there. A lone 255 with radius 1
// becomes 85, 85, 85 after one pass and 28, 57, 85, 57, 28 after two.
void BoxBlurLine(std::uint8_t* line, int count, int stride, int radius, std::vector<std::uint8_t>& scratch) {
  if (radius <= 0 || count <= 1) return;
  scratch.resize(static_cast<size_t>(count));
  const int window = 2 * radius + 1;
  for (int pass = 0; pass < kBoxPasses; ++pass) {
    // The running sum must subtract values from before this pass, and the line is overwritten on
    // the way, hence the copy.
    for (int i = 0; i < count; ++i)
      scratch[static_cast<size_t>(i)] = line[static_cast<ptrdiff_t>(i) * stride];
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
      sum += (i >= 0 && i < count) ? scratch[static_cast<size_t>(i)] : 0;
    for (int i = 0; i < count; ++i) {
      line[static_cast<ptrdiff_t>(i) * stride] = static_cast<std::uint8_t>((sum + window / 2) / window);
      const int leaving = i - radius;
      const int entering = i + radius + 1;
      if (leaving >= 0) sum -= scratch[static_cast<size_t>(leaving)];
      if (entering < count) sum += scratch[static_cast<size_t>(entering)];
    }
  }
}

}  // namespace

QImage AddSoftShadow(const QImage& picture, int radius, int dx, int dy, QColor color, int opacity) {
  if (radius <= 0 || picture.isNull()) return picture;
  // With radius 4 and dx 3 the left side grows by 1 and the right by 7; with dx 10 the left does
  // not grow.
  const int left = std::max(0, radius - dx);
  const int right = std::max(0, radius + dx);
  const int top = std::max(0, radius - dy);
  const int bottom = std::max(0, radius + dy);
  const int width = picture.width() + left + right;
  const int height = picture.height() + top + bottom;

  // The shape's alpha where the shadow falls, blurred in place.
  std::vector<std::uint8_t> alpha(static_cast<size_t>(width) * height, 0);
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < source.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    const int ty = y + top + dy;
    if (ty < 0 || ty >= height) continue;
    for (int x = 0; x < source.width(); ++x) {
      const int tx = x + left + dx;
      if (tx >= 0 && tx < width)
        alpha[static_cast<size_t>(ty) * width + tx] = static_cast<std::uint8_t>(qAlpha(row[x]));
    }
  }
  // The radius is shared among the passes, rounded up: 6 gives 2 for each of the three.
  const int box = std::max(1, (radius + kBoxPasses - 1) / kBoxPasses);
  std::vector<std::uint8_t> scratch;
  for (int y = 0; y < height; ++y)
    BoxBlurLine(alpha.data() + static_cast<size_t>(y) * width, width, 1, box, scratch);
  for (int x = 0; x < width; ++x) BoxBlurLine(alpha.data() + x, height, width, box, scratch);

  QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
  if (canvas.isNull()) return picture;
  const int strength = std::clamp(opacity, 0, 100);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(canvas.scanLine(y));
    // Each pixel is written here, so the new image needs no fill first. The alpha of `color`
    // itself is not used.
    for (int x = 0; x < width; ++x) {
      const int a = alpha[static_cast<size_t>(y) * width + x] * strength / 100;
      row[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
    }
  }
  QPainter painter(&canvas);
  painter.drawImage(left, top, source);
  painter.end();
  return canvas;
}
