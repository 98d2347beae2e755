// Masks on photo layers: the mask picture of a mask file of the shop's collection put into the layer's
// mask object, the layer's mask rectangle reshaped to that mask's proportions (keeping its height and
// centre line), and the mask's identifier recorded as the layer's mask source. The callers remove the
// layer's frame first and store the record afterwards.
#pragma once

#include "engine/layers/layer_context.h"
#include "engine/layers/layer_info.h"
#include "platform/result.h"

#include <QString>

namespace ModuleLayer {

// A mask file whose header or mask picture cannot be read, or whose picture has no size, is refused
// and changes nothing; so does a mask picture that decodes to nothing. The frame object and the mask
// object's visibility are left alone.
Result<void> SetLayerMask(LayerContext& context, int layer, const QString& mask_file, LayerInfo& info);

}  // namespace ModuleLayer
