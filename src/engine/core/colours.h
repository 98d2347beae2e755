// The stored colours: a 32-bit value, red in the low byte, then green and blue.
#pragma once

#include <QString>

#include <cstdint>

// The bytes of a stored colour, red in the low byte.
void SplitColor(std::int32_t colour, std::int32_t& red, std::int32_t& green, std::int32_t& blue);

// "red,green,blue" in decimal, no blanks: 0x00FF8040 gives "64,128,255".
[[nodiscard]] QString ColorToRgbText(std::int32_t colour);
