/*
 * Converts stored 32-bit colour values to QColor and plain colours back to the stored form. With
 * the top bit clear the bytes are unpacked directly; with it set, the remaining bits are searched
 * for in a table that gives a palette group and role. The same system value can thus resolve
 * differently for two palettes.
 */
#include "ui/controls/ole_colour.h"

namespace {
struct SystemRole {
  std::uint32_t index;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};
// The system colours that the stored settings use, and the palette role that stands for each.
constexpr SystemRole kSystemRoles[] = {
    {kSysDesktop, QPalette::Active, QPalette::Dark},
    {kSysWindow, QPalette::Active, QPalette::Base},
    {kSysWindowText, QPalette::Active, QPalette::Text},
    {kSysHighlight, QPalette::Active, QPalette::Highlight},
    {kSysButtonFace, QPalette::Active, QPalette::Button},
    {kSysButtonShadow, QPalette::Active, QPalette::Mid},
    {kSysGreyText, QPalette::Disabled, QPalette::Text},
    {kSysButtonText, QPalette::Active, QPalette::ButtonText},
    {kSysButtonHighlight, QPalette::Active, QPalette::Light},
    {kSysDarkShadow, QPalette::Active, QPalette::Shadow},
    {kSysLight, QPalette::Active, QPalette::Midlight},
    {kSysTooltipText, QPalette::Active, QPalette::ToolTipText},
    {kSysTooltipBack, QPalette::Active, QPalette::ToolTipBase},
};
}  // namespace

QColor ResolveColour(OleColour value, const QPalette& palette) {
  if ((value & kSystemColourFlag) == 0) return FromBgr(value);
  const std::uint32_t index = value & ~kSystemColourFlag;
  for (const SystemRole& entry : kSystemRoles)
    if (entry.index == index) return palette.color(entry.group, entry.role);
  // An index that the table lacks falls back to the window colour, as 0x80000002 does.
  return palette.color(QPalette::Active, QPalette::Window);
}

OleColour ToOleColour(const QColor& colour) {
  // Alpha is dropped: red 0x12, green 0x34, blue 0x56 give 0x00563412.
  return OleColour(colour.red()) | OleColour(colour.green()) << 8 | OleColour(colour.blue()) << 16;
}
