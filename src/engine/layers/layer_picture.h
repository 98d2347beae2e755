// Putting one picture file into one layer: a photo, fitted to the layer (covering its mask, or at the
// layer's width without one), prepared at LayerPictureScale times its shown size with the record's
// corrections, flips and turn; or the picture of a resource container, covering the mask or fitting
// inside the layer. Every layer that gets a photo gets it through here.
//
// The call either completes or leaves the layer and its record as they were: the picture is made
// whole first, and the record names the new picture only once the layer shows it. Nothing lets
// events run meanwhile, so the page cannot change under it.
#pragma once

#include "engine/layers/layer_context.h"
#include "engine/layers/layer_info.h"
#include "platform/result.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

class PageSurface;

namespace ModuleLayer {

// Where a picture of that size goes in the target rectangle, centred on it. A photo covers a masked
// layer and takes the layer's width otherwise; a resource covers the target when `cover`, else fits
// inside it. Halves round to even.
QRect FitPhoto(QSize photo, const QRect& target, bool masked);
QRect FitResource(QSize picture, const QRect& target, bool cover);

// A photo frame as a photo is fitted into it: the rectangle the photo covers or takes the width of,
// whether it covers it, and the photo's turn.
struct PhotoFrame {
  QRect target;
  bool masked = false;
  std::int32_t angle = 0;
  bool operator==(const PhotoFrame&) const = default;
};
// The frame that layer is for a photo with the record info.
PhotoFrame PhotoFrameOf(const PageSurface& surface, int layer, const LayerInfo& info);
// Whether the frame takes a photo of that upright size, as SetLayerPicture decides it: a frame of no
// size takes none, and no frame takes a photo that fitting it would prepare larger than a picture can
// be.
bool PhotoFitsFrame(const AppState& state, const PhotoFrame& frame, QSize photo);

// Puts the file (a full stored path) into the layer. keep_place keeps the picture object's rectangle
// for a photo (a resource is always fitted anew). On success the record holds V04 = 1, V18 and V19,
// V20 ("FILE=" + the upper-case file name, or "ID=" + the resource's identifier), the normalised V09
// and, unless the place is kept, V50..V53; the layer's objects are placed and its box updated. A
// failure says why and changes nothing: no layer 0 or missing layer, no or too short a name, a missing
// file, a file of no picture type or another type than its name says, a damaged picture, or a call
// while another is putting a picture in (LoadingLayerPicture).
Result<void> SetLayerPicture(LayerContext& context, int layer, const QString& path, LayerInfo& info,
                             bool keep_place);

}  // namespace ModuleLayer
