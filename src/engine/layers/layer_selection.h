// Selecting a layer: the one operation through which every part of the editor makes a layer the
// current one. It marks the layer's box among all boxes, records the choice in CurrentLayerIndex, sets
// the lower panel's transparency sliders and border controls from the layer's record, and on request
// shows the tool box of the layer's kind beside it, with its zoom slider at the photo's current scale.
// Layer 0 deselects.
#pragma once

#include "engine/layers/layer_context.h"
#include "engine/layers/layer_info.h"

#include <QString>

namespace ModuleLayer {

// The product whose layers may each be locked against editing (V93).
inline const QString kProductWithLockedLayers = QStringLiteral("3800000");

// The zoom sliders' scale: thousandths of the photo's enlargement in print.
inline constexpr int kPhotoZoomMaximum = 1750;
inline constexpr int kAdornZoomMaximum = 1250;
// The smallest size, in page pixels, that a layer without mask may zoom its picture down to.
inline constexpr int kSmallestZoomedSide = 20;

// Whether the user may edit layers on the page directly: expert mode, and for the product with
// locked layers only a layer whose V93 is set.
bool IsLayerEditMode(const LayerContext& context, const LayerInfo& info);

void SelectLayer(LayerContext& context, int layer, bool show_tool_box);

}  // namespace ModuleLayer
