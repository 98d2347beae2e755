// The program's one rounding rule, half to even, kept in the lowest folder so that the imaging library
// and the engine round alike (engine/core/numbers.h re-exports it beside the number reading).
#pragma once

#include <cstdint>

// Rounds to the nearest whole number, halves to the even one: 12.5 gives 12, 13.5 gives 14,
// -2.5 gives -2. Values outside the 64-bit range are clamped to it; NaN gives 0.
std::int64_t RoundHalfEven(double value);
