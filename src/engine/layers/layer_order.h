// Re-stacking a layer (one place or all the way up or down, never below or onto the current side's
// base layer), the placeholder boxes that mark every layer the user can pick, and the highlighting of
// those boxes while something is dragged over a layer. A layer's three objects always move together.
#pragma once

#include "engine/layers/layer_context.h"

namespace ModuleLayer {

// Whether a layer of that kind gets a box (photos, texts and adornments; not backgrounds).
bool KindHasBox(int kind);

// One place down, or with to_bottom directly above the side's base layer (above layer 1 when the side
// has none). One place down needs a base layer that is not directly beneath. A layer at or below the
// place it would go to, and the base layer itself, stay. Sets CurrentLayerIndex to the layer's new
// number when it moved. Answers whether it moved.
bool MoveLayerDown(LayerContext& context, int layer, bool to_bottom);
// One place up (not beyond the top), or with to_top to the top; the base layer stays. Sets
// CurrentLayerIndex to the layer's new number. Answers whether it moved.
bool MoveLayerUp(LayerContext& context, int layer, bool to_top);

// Removes every vector object (guides and marks too; their owners draw them again) and gives every
// photo, text and adornment layer a new box over its mask or picture, then updates it.
void DrawLayerPlaceholders(LayerContext& context);

// The box of the layer red, the others grey, but the selected layer's box keeps its colour.
void HighlightLayerBoxes(LayerContext& context, int layer);

}  // namespace ModuleLayer
