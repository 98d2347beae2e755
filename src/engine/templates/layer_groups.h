// Layer groups on the page surface: adding a layer (its picture, mask and frame objects, and for a
// photo, text or adornment its placeholder box) on top of the page, removing one, and finding the
// layer whose box holds a point of the view; with the two rounding rules that placing and resizing
// use for positions and sizes. Vector objects keep their numbers when others are removed, so the box
// numbers that the later groups hold stay right after a group is deleted.
#pragma once

#include "engine/layers/layer_addressing.h"
#include "platform/result.h"

#include <cstdint>
#include <optional>

class PageSurface;

namespace ModuleTemplate {

// Adds a layer of the kind above every other: a visible picture object (drawn in text mode for the
// text kinds), an invisible mask object marked as the picture's mask, an invisible frame object, and a
// box at the page's corner for kinds that have one. The new layer has no record yet; the caller gives
// it one. A failure when the page cannot take another layer.
Result<ModuleLayer::LayerObjectIndexes> CreateLayerGroup(PageSurface& surface, std::int32_t kind);

// Removes layer n: its box, the box's warning mark, then its frame, mask and picture objects. The
// layers above move down by one. Nothing for 0 or a layer the page does not hold.
void DeleteLayerGroup(PageSurface& surface, int layer);

// The layer whose box holds the view point (control pixels; edges count as inside), scanning from the
// top: a box replaces the choice so far only when it is neither wider nor taller, so of equal boxes
// the lowest layer wins. With a kind, only layers of that kind count. 0 when none.
int FindGroupAtPoint(const PageSurface& surface, int x, int y,
                     std::optional<std::int32_t> kind = std::nullopt);

}  // namespace ModuleTemplate

namespace ModulePosWidthHeight {

// The threshold every caller passes: a position is rounded up only when its fraction reaches it.
inline constexpr float kPositionThreshold = 0.949f;

// The value cut toward zero, plus one when its fraction (in single precision) reaches the threshold.
std::int32_t RoundPosition(double value, float threshold = kPositionThreshold);
// The smallest whole number not below the value.
std::int32_t RoundSize(double value);

}  // namespace ModulePosWidthHeight
