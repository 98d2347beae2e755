// Moving and zooming the picture inside a photo or adornment layer, moving the whole layer, and the
// photo's quarter turn: the zoom steps of the tool boxes and the scale of their sliders, the rules
// that keep a photo covering its window and inside its print limit, and the rules that keep a layer
// on its page side. Each works on the layer's record and its objects on the page surface and stores
// the record when it has changed it.
#pragma once

#include "ui/editor/canvas_context.h"

#include <QPoint>
#include <QPointF>

// The zoom steps change the picture's scale by this share of PreviewScale.
inline constexpr double kZoomStep = 0.005;
// The sliders show the scale times this.
inline constexpr double kSliderFactor = 1000;
// The largest enlargement in print of a photo and of an adornment.
inline constexpr double kPhotoEnlargementLimit = 1.75;
inline constexpr double kAdornEnlargementLimit = 1.25;

// One step up or down; the result is round(1000 x the new scale) taken before the limits, 0 when
// nothing was done.
int ZoomLayerIn(CanvasContext& context, int layer);
int ZoomLayerOut(CanvasContext& context, int layer);
// To the scale the slider gives (its value / 1000).
void ZoomLayerToSlider(CanvasContext& context, int layer, double scale);

// The position rules for the picture of a layer without mask inside its mask rectangle (mx, my, mw,
// mh): wholly inside outside expert mode, 1 mm of print on the side in expert mode.
QPoint ClampPictureInMask(const CanvasContext& context, int layer, QPoint position, int width, int height,
                          int mask_width, int mask_height, int mask_x, int mask_y);
// Shortens a move (dx, dy) of a whole layer with the rectangle (x, y, w, h) so that twice the guide
// margin of it stays on its page side.
QPoint ClampLayerInPage(const CanvasContext& context, int layer, int x, int y, int width, int height,
                        QPoint move);

// Moves the layer, or only its picture, by a delta in control pixels. The whole layer moves for a
// photo layer above layer 1 when expert mode and Ctrl differ. With carry (a pointer drag), what the
// rounding to page pixels leaves is kept there for the next step, so that a slow drag at a high zoom
// still moves; keys pass none.
void MoveLayerBy(CanvasContext& context, int layer, QPoint delta, QPointF* carry = nullptr);

// Turns the photo of a photo layer by a quarter turn and fits it into its window again. The angle
// keeps its sign: from 0, -90 gives -90.
void RotateLayerPhoto(CanvasContext& context, int layer, int degrees);

// The resource container that an adornment's "ID=" source names, in whichever category folder of the
// resource store holds it; "" when none does or the identifier is no plain file name.
QString FindResourceFile(const QString& app_folder, const QString& resource_id);
