#include "engine/core/numbers.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

namespace {

// Beyond any power of ten that a double can hold or tell from zero.
constexpr std::int64_t kExponentCeiling = 100000;

}  // namespace

double ValLeadingNumber(const QString& text) {
  std::string digits;
  auto is_blank = [](QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
  };
  qsizetype i = 0;
  const qsizetype n = text.size();
  auto next = [&]() -> QChar {
    while (i < n && is_blank(text[i])) ++i;
    return i < n ? text[i] : QChar();
  };

  QChar c = next();
  if (c == QLatin1Char('&')) {
    ++i;
    const QChar radix_char = next().toUpper();
    int radix = 0;
    if (radix_char == QLatin1Char('H')) radix = 16;
    if (radix_char == QLatin1Char('O')) radix = 8;
    if (radix == 0) return 0;
    ++i;
    std::uint64_t pattern = 0;
    bool any = false;
    for (c = next(); i < n; c = next()) {
      const int digit = QString(c).toInt(nullptr, radix);
      const bool valid = (c.isDigit() || (radix == 16 && QStringLiteral("abcdefABCDEF").contains(c))) &&
                         !(radix == 8 && c.digitValue() >= 8);
      if (!valid) break;
      pattern = (pattern * radix + digit) & 0xFFFFFFFFull;
      any = true;
      ++i;
    }
    if (!any) return 0;
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(pattern)));
  }

  // from_chars takes no "+" before the mantissa: the sign is kept apart and applied last.
  bool negative = false;
  if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
    negative = c == QLatin1Char('-');
    ++i;
  }
  bool seen_point = false;
  bool seen_digit = false;
  // Where the first significant digit stands, for a value beyond a double's range: the count of
  // integer digits from it on, else its place after the point (1 for the first).
  std::int64_t integer_digits = 0;
  std::int64_t fraction_place = 0;
  std::int64_t first_fraction_place = 0;
  for (c = next(); i < n; c = next()) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      seen_digit = true;
      if (seen_point) {
        ++fraction_place;
        if (first_fraction_place == 0 && c != QLatin1Char('0')) first_fraction_place = fraction_place;
      } else if (integer_digits > 0 || c != QLatin1Char('0')) {
        ++integer_digits;
      }
    } else if (c == QLatin1Char('.') && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
    digits.push_back(static_cast<char>(c.unicode()));
    ++i;
  }
  if (!seen_digit) return 0;
  std::int64_t exponent_value = 0;
  c = next().toUpper();
  if (c == QLatin1Char('E') || c == QLatin1Char('D')) {
    std::string exponent = "e";
    qsizetype save = i;
    ++i;
    c = next();
    bool exponent_negative = false;
    if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
      exponent_negative = c == QLatin1Char('-');
      exponent.push_back(static_cast<char>(c.unicode()));
      ++i;
    }
    bool exponent_digit = false;
    for (c = next(); i < n && c >= QLatin1Char('0') && c <= QLatin1Char('9'); c = next()) {
      exponent.push_back(static_cast<char>(c.unicode()));
      // Far past any double's range the exponent's size no longer matters.
      exponent_value = std::min<std::int64_t>(exponent_value * 10 + c.digitValue(), kExponentCeiling);
      exponent_digit = true;
      ++i;
    }
    if (exponent_digit) {
      digits += exponent;
      if (exponent_negative) exponent_value = -exponent_value;
    } else {
      i = save;
      exponent_value = 0;
    }
  }
  // Read in the C locale's form whatever the C library's locale says (it follows the user's).
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too great gives infinity, too small zero, as the C library's own reading does.
    const std::int64_t power = integer_digits > 0 ? integer_digits - 1 : -first_fraction_place;
    value = power + exponent_value >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}
