// Colour values as the controls store them: 0x00BBGGRR, or 0x80000000 + n for system colour n,
// which is looked up in the widget's palette whenever it is drawn with. One table maps the system
// colour numbers to palette roles.
#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

using OleColour = std::uint32_t;

inline constexpr OleColour kSystemColourFlag = 0x80000000u;
// System colour numbers the controls name.
enum SystemColour : std::uint32_t {
  kSysDesktop = 1,
  kSysWindow = 5,
  kSysWindowText = 8,
  kSysHighlight = 13,
  kSysButtonFace = 15,
  kSysButtonShadow = 16,
  kSysGreyText = 17,
  kSysButtonText = 18,
  kSysButtonHighlight = 20,
  kSysDarkShadow = 21,
  kSysLight = 22,
  kSysTooltipText = 23,
  kSysTooltipBack = 24,
};
inline constexpr OleColour SystemColourValue(SystemColour n) { return kSystemColourFlag | n; }

// The plain colour of a stored value; system colours come from the palette.
QColor ResolveColour(OleColour value, const QPalette& palette);
// The stored form of a plain colour (red in the low byte).
OleColour ToOleColour(const QColor& colour);
inline QColor FromBgr(OleColour value) {
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
