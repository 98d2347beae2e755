/*
 * Converts colours to and from decimal text and packed numbers, carrying red, green and blue only,
 * so a colour's alpha is lost on the way.
 */
#include "imaging/colour_text.h"

#include <QStringList>

std::optional<QColor> ParseColourText(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  // The split keeps empty parts, so "1,2,3," gives four and is refused.
  if (parts.size() != 3) return std::nullopt;
  int values[3] = {};
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    const int value = parts[i].trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 255) return std::nullopt;
    values[i] = value;
  }
  return QColor(values[0], values[1], values[2]);
}

QString ColourText(const QColor& colour) {
  return QStringLiteral("%1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QColor ColourFromNumber(std::int64_t number) {
  // For example, 0x0000FF gives red 255 and 0xFF0000 gives blue 255.
  return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

std::int64_t ColourNumber(const QColor& colour) {
  return std::int64_t(colour.red()) | (std::int64_t(colour.green()) << 8) |
         (std::int64_t(colour.blue()) << 16);
}
