#include "engine/core/numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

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

  if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
    digits.push_back(static_cast<char>(c.unicode()));
    ++i;
  }
  bool seen_point = false;
  bool seen_digit = false;
  for (c = next(); i < n; c = next()) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      seen_digit = true;
    } else if (c == QLatin1Char('.') && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
    digits.push_back(static_cast<char>(c.unicode()));
    ++i;
  }
  if (!seen_digit) return 0;
  c = next().toUpper();
  if (c == QLatin1Char('E') || c == QLatin1Char('D')) {
    std::string exponent = "e";
    qsizetype save = i;
    ++i;
    c = next();
    if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
      exponent.push_back(static_cast<char>(c.unicode()));
      ++i;
    }
    bool exponent_digit = false;
    for (c = next(); i < n && c >= QLatin1Char('0') && c <= QLatin1Char('9'); c = next()) {
      exponent.push_back(static_cast<char>(c.unicode()));
      exponent_digit = true;
      ++i;
    }
    if (exponent_digit)
      digits += exponent;
    else
      i = save;
  }
  return std::strtod(digits.c_str(), nullptr);
}
