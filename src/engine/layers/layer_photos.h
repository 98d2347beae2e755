// The everyday operations on the photo of a photo layer, and the colour fill of a background: putting a
// tray photo in, reloading the layer's own photo from the work's image folder, taking the photo out so
// that the layer shows the empty-photo picture, and filling a background with its colour. A layer is
// either with a photo (V04 = 1, a "FILE=" source, the picture object showing it) or empty (V04 = 0,
// no source, the empty-photo picture over its mask); a failed operation leaves it as it was.
#pragma once

#include "engine/layers/layer_context.h"
#include "engine/layers/layer_info.h"
#include "platform/result.h"

#include <QImage>
#include <QString>

namespace ModuleLayer {

// The picture an empty photo frame shows: a small square tile, repeated over the frame.
inline constexpr int kEmptyPhotoTileSize = 16;
QImage EmptyPhotoTile();

// Puts a tray photo into the layer as a new photo: the tray's automatic colour and skin-tone boxes go
// into V24 and V26, the photo fields and the angle are reset, the mask is reset to the page side when
// asked, the photo is put in and the record stored; then the layer is selected with its tool box and
// selection frame, and the work's preview, guides and used-photo marks are refreshed. The busy pointer
// shows meanwhile. On failure the layer, its mask and the record are as they were.
Result<void> PutListPhotoInLayer(LayerContext& context, int layer, LayerInfo& info, const QString& path,
                                 bool reset_mask);

// Loads the layer's own photo (its "FILE=" source in the work's image folder) again and stores the
// record; when that file is gone (or the source names none), empties the layer instead.
Result<void> ReloadLayerPhoto(LayerContext& context, int layer, LayerInfo& info, bool keep_place);

// Empties the layer (the angle kept only with keep_place), shows the empty-photo picture, stores the
// record, and with update_marks refreshes the work's used-photo marks and counts.
void ClearLayerPhoto(LayerContext& context, int layer, LayerInfo& info, bool update_marks, bool keep_place);

// Shows the empty-photo picture over the mask (with a mask) or the picture rectangle, which becomes
// V50..V53; with update_box, the layer's box follows.
void ShowEmptyPhoto(LayerContext& context, int layer, LayerInfo& info, bool update_box);

// Fills a background layer's picture with its colour V17 (V04 = 1, V16 = 1, no source). Any other
// layer, or one whose picture object holds no picture to fill, is left alone. The caller stores the
// record.
Result<void> SetBackgroundColor(LayerContext& context, int layer, LayerInfo& info);

// The path of the photo that a "FILE=" source names in the work's image folder; "" when the source
// names no plain file name, or a file that links lead out of the work folder (it is not the work's).
QString WorkPhotoPath(const AppState& state, const QString& source);

}  // namespace ModuleLayer
