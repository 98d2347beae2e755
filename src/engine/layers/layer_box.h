// The layer box: the thin outline vector object around a photo, text or adornment layer, which also
// carries the hint of an empty layer, and the low-resolution warning of a photo layer, a small icon in
// the box's middle while the photo is printed enlarged by more than kEnlargementLimit.
#pragma once

#include "engine/layers/layer_context.h"
#include "engine/layers/layer_info.h"
#include "imaging/surface_codes.h"

#include <QImage>
#include <QRect>
#include <QString>

class PageSurface;

namespace ModuleLayer {

// A photo printed at more than this many times its pixel size on either axis looks coarse.
inline constexpr float kEnlargementLimit = 1.75f;
// The warning icon's size on the surface.
inline constexpr int kWarningIconSize = 32;

// The look of a box: grey and broken, red and dashed while its layer is selected or a drag is over it.
inline const QString kBoxPenNormal = QStringLiteral("100,100,100");
inline const QString kBoxPenHighlight = QStringLiteral("255,0,0");
inline constexpr int kBoxPenStyleNormal = kPenDot;
inline constexpr int kBoxPenStyleSelected = kPenDash;

// Adds a box over the rectangle: a text box with a thin grey broken pen, no brush, and room for a hint
// of 12-pixel text, centred. Answers its number.
int AddLayerBox(PageSurface& surface, const QRect& rect);

// The warning object of a box: the vector object named "WARNING_" + the box's number.
QString WarningObjectName(int box);
// The warning icon: an orange triangle with a white exclamation mark, 48 x 48 with transparency.
QImage LowResolutionWarningPicture();

// Whether a photo of photo_width x photo_height pixels shown at shown_width x shown_height surface
// units prints enlarged beyond the limit (a photo of unknown size never does).
bool IsPrintedEnlarged(int shown_width, int shown_height, double preview_scale, int photo_width,
                       int photo_height);

// Lays the layer's box over its mask (with a mask) or its picture, writes the hint of an empty photo
// frame (text 206) or an empty text layer (text 205, the box then one line of it), and shows, moves or
// hides the warning. A layer without box changes nothing. The canvas's visible tools are redrawn at
// the end, so that they stay above the repainted surface.
void UpdateLayerBox(LayerContext& context, int layer, const LayerInfo& info);

}  // namespace ModuleLayer
