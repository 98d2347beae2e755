// Colours as the program's texts and numbers write them: "r,g,b" in decimal, and colour numbers
// with red in the low byte (red + 256 * green + 65536 * blue).
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

// "r,g,b" with each part a whole number 0..255 (blanks around the parts allowed); nothing else reads.
std::optional<QColor> ParseColourText(const QString& text);
QString ColourText(const QColor& colour);

// A colour number: red in bits 0-7, green in 8-15, blue in 16-23; higher bits are ignored.
QColor ColourFromNumber(std::int64_t number);
std::int64_t ColourNumber(const QColor& colour);
