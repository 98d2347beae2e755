// The program's number rules in one place: rounding half to even, reading the leading number of a
// text the way stored values and typed values are read (blanks ignored, the rest after the number
// dropped), and the greater or lesser of two values. Numbers in files never follow the locale.
#pragma once

#include "platform/rounding.h"

#include <QString>

#include <cstdint>

// The number at the start of a text: blanks, tabs and line feeds are skipped wherever they stand;
// then an optional sign, digits with one optional decimal point and an optional exponent (E or D);
// or "&H" with hexadecimal or "&O" with octal digits (a 32-bit pattern, so &HFFFFFFFF is -1).
// Reading stops at the first character that cannot continue the number; a text without one gives 0.
// The decimal point is "." under every locale; beyond a double's range the value is infinite or 0.
double ValLeadingNumber(const QString& text);

// The first when it is greater (less) than the second, else the second.
template <class T>
[[nodiscard]] T MaxOf(const T& first, const T& second) {
  return first > second ? first : second;
}
template <class T>
[[nodiscard]] T MinOf(const T& first, const T& second) {
  return first < second ? first : second;
}
