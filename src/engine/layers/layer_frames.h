// Frames on photo layers: a plain border of a width and colour around the layer's mask, a decorative
// frame from a frame file of the shop's border collection (which also gives the layer a mask of its
// opening's shape), a frame copied earlier put back, or the frame removed. The frame's rectangle is
// computed from the mask and written back into the record with the sources; the caller stores it.
#pragma once

#include "engine/layers/layer_context.h"
#include "engine/layers/layer_info.h"
#include "platform/result.h"

#include <QImage>
#include <QString>

namespace ModuleLayer {

// The frame the record asks for (the callers fill V70, V63, V64, V69 and V85, and give a layer without
// mask a mask rectangle and V05 = 1 first):
//  - no frame (V70 = 0) or no mask: the frame object is emptied and hidden, V71 = "";
//  - a plain border (V63 = 0): a rectangle of the border colour around the mask, clear over the mask's
//    inside except a band along its outline;
//  - a frame from a frame file (V63 = 1), or with from_clipboard the frame kept in the context's frame
//    clipboard; the mask takes the frame opening's proportions (keeping its height and centre) and
//    shape;
//  - any other V63: nothing.
// A frame file whose header, picture or mask cannot be read, or whose opening has no size (or negative
// margins), is refused and changes nothing; a frame whose pictures are empty is removed (V70 = 0).
Result<void> SetLayerFrame(LayerContext& context, int layer, const QString& frame_file, LayerInfo& info,
                           bool from_clipboard);

// The transparency of a plain border from the layer's mask stretched to the frame's rectangle: the
// border shows in a band of round(V64 x 1.2) pixels along the mask's outline and the window inside is
// clear. With V64 = 0 the stretched mask is used unchanged. False (and the picture untouched) when
// there is no picture or V64 is 0.
bool ApplyFrameEdgeEffect(const LayerInfo& info, QImage& stretched_mask);
// The stretched mask with the border's edge band; a failure without a mask or with V64 = 0.
Result<QImage> FrameEdgeEffect(const LayerInfo& info, const QImage& stretched_mask);

}  // namespace ModuleLayer
