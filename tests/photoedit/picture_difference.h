// How far two pictures of one size differ, for the tests that hold a preview against the picture it
// stands for.
#pragma once

#include <QImage>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

// How far two pictures of one size differ: the mean absolute difference and its 99th percentile, per
// channel (red, green, blue).
struct Difference {
  std::array<double, 3> mean{};
  std::array<int, 3> percentile_99{};
};

inline Difference Compare(const QImage& a_in, const QImage& b_in) {
  const QImage a = a_in.convertToFormat(QImage::Format_RGB32), b = b_in.convertToFormat(QImage::Format_RGB32);
  Difference d;
  std::array<std::array<std::int64_t, 256>, 3> counts{};
  std::int64_t samples = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const std::array<int, 3> diff{std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))};
      for (size_t c = 0; c < 3; ++c) {
        d.mean[c] += diff[c];
        ++counts[c][size_t(diff[c])];
      }
      ++samples;
    }
  for (double& m : d.mean) m /= double(std::max<std::int64_t>(1, samples));
  for (size_t c = 0; c < 3; ++c) {
    std::int64_t seen = 0;
    for (int level = 0; level < 256; ++level) {
      seen += counts[c][size_t(level)];
      if (seen * 100 >= samples * 99) {
        d.percentile_99[c] = level;
        break;
      }
    }
  }
  return d;
}
