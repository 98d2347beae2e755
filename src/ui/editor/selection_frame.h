// The selection frame of a photo layer: its rectangles in page pixels as a record gives them (picture,
// mask, backed-up mask, frame), whether the frame may show, and where its four corner handles and the
// rotation markers beyond them go on the canvas, in twips of the page surface's client area. The
// frame is axis-aligned; the layer's angle plays no part in it.
#pragma once

#include "engine/layers/layer_info.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <array>

// A layer's rectangle as the GetLayerSizeXY_ members report it (RetX, RetY, RetWidth, RetHeight).
struct LayerSize {
  int x = 0, y = 0, width = 0, height = 0;
};

// V50, V51 and the photo's size at its display scale V52 / V18: the width is V52 and the height the
// photo's at that scale, both rounded; 0 x 0 when the photo's width is unknown.
LayerSize PictureSizeOf(const LayerInfo& info);
LayerSize MaskSizeOf(const LayerInfo& info);
// The mask rectangle and V74, V75, the mask size to which the frame's offsets belong.
LayerSize BackupMaskSizeOf(const LayerInfo& info, int& backup_width, int& backup_height);
// V65..V68 for a layer with a frame file (V70 = 1); otherwise the width and height become 0 and x and
// y keep what the caller passed.
void FrameSizeOf(const LayerInfo& info, LayerSize& size);
// The rectangle the frame follows: the mask when the layer has one, else the picture.
LayerSize FollowedSizeOf(const LayerInfo& info);

// The handles that the frame shows, by their index in PictureCrop: 0 top-left, 2 top-right,
// 4 bottom-right, 6 bottom-left.
inline constexpr std::array<int, 4> kCornerHandles = {0, 2, 4, 6};
inline constexpr int kHandleCount = 8;
inline constexpr int kHandleTwips = 135;        // PictureCrop's side
inline constexpr int kCornerMarkerTwips = 240;  // PictureRotate 0, 2, 4 and 6
inline constexpr int kHandleInsetTwips = 20;    // of the handle's width that is its border

// The frame shows only with show set, for a photo layer above the side's base layer, in edit mode.
bool FrameShown(bool show, const LayerInfo& info, int layer, int side_base_layer, bool edit_mode);

// The frame's controls laid out: top-left corners in twips, indexed as PictureCrop and PictureRotate
// (only the corner indexes are filled).
struct FrameLayout {
  std::array<QPoint, kHandleCount> handles{};
  std::array<QPoint, kHandleCount> markers{};
};
// Lays out the frame around (X, Y, W, H) at the zoom (per cent) with the page's origin in control
// pixels, the handles' and markers' sizes in twips and the screen's twips per pixel.
FrameLayout LayOutFrame(const LayerSize& rect, double zoom, QPointF origin, QSize handle, QSize marker,
                        int twips_per_pixel);
