/*
 * Cuts a spread's width at one rounded seam column that both halves share as their bound; negative
 * sizes count as zero.
 */
#include "engine/document/spread_halves.h"

#include "platform/rounding.h"

#include <algorithm>

int SpreadSeam(int width) { return int(RoundHalfEven(std::max(width, 0) / 2.0)); }

SpreadHalves SplitSpread(QSize size) {
  const int width = std::max(size.width(), 0);
  const int height = std::max(size.height(), 0);
  const int seam = SpreadSeam(width);
  return SpreadHalves{QRect(0, 0, seam, height), QRect(seam, 0, width - seam, height)};
}
