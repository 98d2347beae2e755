#include "engine/core/colours.h"

void SplitColor(std::int32_t colour, std::int32_t& red, std::int32_t& green, std::int32_t& blue) {
  // An arithmetic shift is the floor division by 256 that negative (system) colours need.
  red = colour & 0xFF;
  green = (colour >> 8) & 0xFF;
  blue = (colour >> 16) & 0xFF;
}

QString ColorToRgbText(std::int32_t colour) {
  std::int32_t red = 0;
  std::int32_t green = 0;
  std::int32_t blue = 0;
  SplitColor(colour, red, green, blue);
  return QStringLiteral("%1,%2,%3").arg(red).arg(green).arg(blue);
}
