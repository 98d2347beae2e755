/*
 * Adds the pixels of incoming bands into one row of running totals and writes each finished row of
 * block means to the picture. Take sums the source rows and calls Flush when they reach a new
 * output row. The totals carry over between calls, so a block may straddle two bands, and this is
 * why the bands must come in order from the top.
 */
#include "imaging/band_shrinker.h"

#include <QColor>

#include <algorithm>

namespace {
constexpr int kSums = 4;  // alpha, then red, green and blue, each weighed by alpha where there is one
}  // namespace

BandShrinker::BandShrinker(int width, int height, int factor, bool alpha)
    : width_(width), height_(height), factor_(std::max(1, factor)), alpha_(alpha) {
  if (width_ <= 0 || height_ <= 0) return;
  picture_ = QImage(ShrunkLength(width_, factor_), ShrunkLength(height_, factor_),
                    alpha_ ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (picture_.isNull()) return;
  picture_.fill(alpha_ ? QColor(0, 0, 0, 0) : QColor(0, 0, 0));
  sums_.assign(std::size_t(picture_.width()) * kSums, 0);
}

std::int64_t BandShrinker::HeldBytes(int width, int height, int factor) {
  factor = std::max(1, factor);
  const std::int64_t across = ShrunkLength(std::max(0, width), factor);
  const std::int64_t down = ShrunkLength(std::max(0, height), factor);
  return across * down * 4 + across * kSums * std::int64_t(sizeof(std::uint64_t));
}

void BandShrinker::Take(const QImage& band, int first_row, int rows) {
  if (IsNull()) return;
  rows = std::min({rows, band.height(), height_ - first_row});
  const int across = std::min(width_, band.width());
  for (int r = 0; r < rows; ++r) {
    const int row = (first_row + r) / factor_;
    if (row != row_) {
      Flush();
      row_ = row;
    }
    ++rows_summed_;
    const auto* in = reinterpret_cast<const QRgb*>(band.constScanLine(r));
    std::uint64_t* sums = sums_.data();
    for (int x = 0; x < across; ++x) {
      const QRgb p = in[x];
      std::uint64_t* cell = sums + std::size_t(x / factor_) * kSums;
      const std::uint64_t weight = alpha_ ? std::uint64_t(qAlpha(p)) : 1;
      cell[0] += weight;
      cell[1] += weight * std::uint64_t(qRed(p));
      cell[2] += weight * std::uint64_t(qGreen(p));
      cell[3] += weight * std::uint64_t(qBlue(p));
    }
  }
  // No later row arrives to flush the last row of blocks, which may have summed fewer than factor_
  // rows.
  if (first_row + rows >= height_) Flush();
}

void BandShrinker::Flush() {
  if (row_ < 0 || rows_summed_ == 0) return;
  auto* out = reinterpret_cast<QRgb*>(picture_.scanLine(row_));
  for (int x = 0; x < picture_.width(); ++x) {
    std::uint64_t* cell = sums_.data() + std::size_t(x) * kSums;
    // The last block may be narrower: a width of 10 at factor 4 gives blocks of 4, 4 and 2
    // columns.
    const std::uint64_t columns = std::uint64_t(std::min(factor_, width_ - x * factor_));
    const std::uint64_t pixels = columns * std::uint64_t(rows_summed_);
    const std::uint64_t weight = cell[0];
    const auto mean = [weight](std::uint64_t sum) { return weight ? int((sum + weight / 2) / weight) : 0; };
    // Alpha is averaged over all the block's pixels, but colour over the alpha sum, so clear
    // pixels don't darken it: one opaque red pixel beside a clear one gives red 255 at alpha 128.
    const int a = alpha_ ? int((weight + pixels / 2) / pixels) : 255;
    out[x] = qRgba(mean(cell[1]), mean(cell[2]), mean(cell[3]), a);
    std::fill(cell, cell + kSums, 0);
  }
  rows_summed_ = 0;
}
