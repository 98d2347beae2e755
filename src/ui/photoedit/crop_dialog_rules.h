// The numbers of the photo crop dialog, without its window: where the crop box starts (the part of the
// photo that the layer's mask shows now), where the picture layer goes for a box (so that the box's part
// of the photo exactly covers the mask), how far that enlarges the photo in print and where the warning
// icon then sits, how large the preview shows the photo, and the size of the strip's thumbnails.
#pragma once

#include "ui/controls/crop_box.h"

#include <QRect>
#include <QSize>

#include <optional>

namespace CropDialogRules {

// The preview holds the photo at this share of the largest size that fits it.
inline constexpr float kPreviewFill = 0.98f;
// The warning icon's side at a preview zoom of 100 per cent is this over the zoom.
inline constexpr double kWarningIconZoomedSide = 3200;
// What a thumbnail gives up to the strip's scroll bar when the strip scrolls.
inline constexpr int kStripScrollBarAllowance = 15;

// The scale at which a photo of `photo` pixels fits the preview of `preview` pixels, in single
// precision: min(preview height / photo height, preview width / photo width) x kPreviewFill; 0 for an
// empty photo.
float PreviewFit(QSize preview, QSize photo);
// The photo's size in the preview: round(fit x width) x round(fit x height).
QSize PreviewPictureSize(QSize preview, QSize photo);

// The box over the part of the picture (`picture`, the picture layer's rectangle on the page surface)
// that the mask (`mask`) shows, in pixels of the preview's picture of `shown` pixels. Each product of
// whole numbers is taken before the division and the result rounded down. None for a picture layer
// without size.
std::optional<CropBox> InitialCropBox(const QRect& picture, const QRect& mask, QSize shown);

// The picture layer's rectangle on the page surface for a box over the preview's picture of `shown`
// pixels: the box's part fills the mask. x = round(ml - L x mw / W), y = round(mt - T x mh / H),
// width = round(mw x shown width / W), height = round(shown height x mh / H), the products of whole
// numbers first. None for a box without size.
std::optional<QRect> CropPlacement(const CropBox& box, const QRect& mask, QSize shown);

// The layer picture a crop makes: the placement's size (CropPlacement) at the layer's picture scale,
// round(scale x width) x round(scale x height); empty for a box without size. A layer holds it only
// when it is not empty and has at most kMaxPicturePixels, the most a layer picture is made at.
QSize CropPictureSize(const CropBox& box, const QRect& mask, QSize shown, float layer_scale);
bool CropPictureFits(QSize picture);

// The smallest box across and down whose crop a layer holds, for the mask's ratio as the box keeps
// it (ResizeCropBoxByHandle's single-precision ratio) over the preview's picture of `shown` pixels: a
// box at least that wide and that tall always makes a picture that fits, since each side of the
// picture follows one side of the box. None when not even the largest box of the ratio in the
// picture does, or for a mask or picture without size.
std::optional<QSize> SmallestStorableBox(const QRect& mask, QSize shown, float layer_scale);

// How much the photo (photo_width x photo_height pixels) is enlarged in print across and down when the
// box's part of the preview's picture fills a mask of crop_width x crop_height page pixels, each a
// single-precision value.
struct CropEnlargement {
  float across = 0, down = 0;
};
// None when the box or the photo has no size: a photo of unknown size needs no warning.
std::optional<CropEnlargement> EnlargementOfCrop(const CropBox& box, const CropFrame& frame,
                                                 double preview_scale, int photo_width, int photo_height);
// Whether that enlargement warrants the low-resolution warning: beyond the limit on either axis.
bool NeedsCropWarning(const CropBox& box, const CropFrame& frame, double preview_scale, int photo_width,
                      int photo_height);

// The warning icon's rectangle in picture pixels: round(3200 / zoom) a side, centred on the box's
// centre (each rounded).
QRect WarningIconRect(const CropBox& box, double zoom_percent);

// The side of the strip's square thumbnails for a strip of `strip` pixels with `spacing` pixels
// between thumbnails holding `count` of them: the strip's width less a spacing on each side, less the
// scroll bar's allowance when they do not all fit down the strip. At least 1.
int StripThumbnailSide(QSize strip, int spacing, int count);

}  // namespace CropDialogRules
