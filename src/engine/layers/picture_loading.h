// Reading photos and resource pictures for the page: a photo file (TIFF, GIF, JPEG, BMP or PNG) turned
// upright by its orientation tag and decoded at a reduced JPEG scale when it is large, or the picture
// and transparency of a resource container (".mrs"). LoadPictureToImage brings either into a working
// picture with the record's corrections, flips and turn; SetLayerPicture (layer_picture.h) uses the
// same readers. A file that cannot be read is refused with a failure that says why.
#pragma once

#include "engine/core/app_state.h"
#include "engine/core/mrs_file.h"
#include "engine/layers/layer_context.h"
#include "engine/layers/layer_info.h"
#include "platform/result.h"

#include <QImage>
#include <QString>

namespace ModuleLayer {

// No photo enters a working picture with a longer side above this.
inline constexpr int kWorkPictureLongestSide = 1200;

// A photo file as the layer model reads it: upright, and its size as the file states it after the
// exchange for orientations 5 to 8 (not the size decoded).
struct LayerPhoto {
  QImage colour, alpha;
  int width = 0, height = 0;
  int orientation = 0;
};

// The photo at the path (a stored path: backslashes, any letter case). Its extension must name a
// picture type and its content must be of that type. JPEGs are decoded at 1/2, 1/4 or 1/8 when the
// smaller of width / ViewBaseWidth and height / ViewBaseHeight reaches 2, 4 or 8.
Result<LayerPhoto> ReadLayerPhoto(const AppState& state, const QString& path);
// The denominator that ReadLayerPhoto decodes a JPEG of that upright size at.
int LayerPhotoScaleDenominator(const AppState& state, int width, int height);

// The picture ("IMAGE") and transparency ("ALPHA", when there is one) of a resource container, with
// its header.
struct ResourcePicture {
  ModuleMrsFIle::MrsHeader header;
  QImage colour, alpha;
};
Result<ResourcePicture> ReadResourcePicture(const QString& path);
// Whether a path names a resource container (its last four characters, in upper case, are ".MRS").
bool IsResourcePath(const QString& path);

// The record's mirror (V15), flip (V14) and turn (V09 degrees clockwise) on a picture and its alpha;
// the turn's new corners are white in the picture and clear in the alpha.
void ApplyRecordTurns(const LayerInfo& info, QImage& picture, QImage& alpha);

// Turns a picture upright by an orientation tag (2 mirrors left to right, 4 flips top to bottom, the
// others turn as the tag says); other codes leave it.
void ApplyExifOrientation(QImage& picture, int orientation);
// Exchanges width and height for orientations 5 to 8.
void SwapSizeForOrientation(int orientation, int& width, int& height);

// Brings the file into the working picture: a photo with its longer side capped at
// kWorkPictureLongestSide, its corrections when asked, and the record's flips and turn; or a resource
// picture as it is, which writes V18, V19, V20 and V04 of the record. Nothing happens, and the answer
// is true, when the working picture already shows the path. On success the working picture's tag is
// the path and, for a photo, LastPictureWidth and LastPictureHeight hold its upright size; on failure
// the working picture, the record and those values are as they were.
Result<void> LoadPictureToImage(AppState& state, const QString& path, LayerInfo& info, WorkImage& destination,
                                bool apply_corrections);

}  // namespace ModuleLayer
