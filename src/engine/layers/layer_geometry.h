// A layer's geometry, carried from its record to the page surface: the rectangles of its picture, mask
// and frame objects, their turn, the transparencies, a mask reset to the whole page side, the record's
// derived fields (the mask backup size, the frame offsets), and the two angle computations used when a
// photo is fitted into a turned layer. None of these stores the record; the caller does.
#pragma once

#include "engine/layers/layer_context.h"
#include "engine/layers/layer_info.h"

#include <QSize>

#include <cstdint>

class PageSurface;

namespace ModuleLayer {

// The mask object from V55..V58; the frame object from V59..V62 for a frame file, or around the mask
// by the border width for a plain border (placed whether or not the layer has a frame); the picture
// object from V50..V53. Nothing for a layer the page does not hold.
void PlaceLayerObjects(PageSurface& surface, int layer, const LayerInfo& info);

// Turns the picture object, and the mask and frame objects when the layer has them, to V09 degrees;
// a multiple of 90 that is no whole turn is turned 0.001 degree further.
void RotateLayer(PageSurface& surface, int layer, const LayerInfo& info);
// The angle RotateLayer gives the surface for a record's angle.
float SurfaceTurnOf(std::int32_t angle);

// V07 and V08 to the picture object, and V85 to the frame object when the layer has a frame.
void ApplyLayerObjectState(PageSurface& surface, int layer, const LayerInfo& info);

// Makes the mask object a white mask over the whole page side of the layer (V23), unless the layer
// already has a mask with a picture, and updates V55..V58, V74 and V75. V05 is not set here. Without
// an open work the page side's size is unknown and the mask is left as it is.
void ResetLayerMask(LayerContext& context, int layer, LayerInfo& info);

// BackupMaskSize, then UpdateFrameOffsets when with_frame is set.
void SyncMaskGeometry(LayerInfo& info, bool with_frame);
void BackupMaskSize(LayerInfo& info);  // V74 := V57, V75 := V58
// V65 := V55 - V59, V66 := V56 - V60, V67 := V61, V68 := V62 (differences saturate at the 32-bit range).
void UpdateFrameOffsets(LayerInfo& info);

inline constexpr double kPi = 3.14159265358979;

// Brings an angle into 0..360 (360 stays 360; any angle at or below 0 is taken modulo 360, so -400
// gives 320) and answers the acute angle between the turned side and the horizontal, in radians.
double NormalizeAngle(std::int32_t& angle);
// The size of the box that holds a width x height rectangle turned by the angle, rounded half to even;
// the angle is normalised in place.
QSize GetRotatedSize(std::int32_t& angle, int width, int height);

}  // namespace ModuleLayer
