// The geometry of the print crop dialog: the crop box of a shown photo, the largest centred box of a
// paper, the white-border paper rectangle, the resolution check with its warning sign, and the
// conversions between the preview's pixels and the photo's. Photo pixels are those of the full-size
// photo turned upright by its orientation tag and by Rotate, as the print is made from it; both axes
// convert with the width quotient photo width / view width.
#pragma once

#include "engine/variants/print/print_info.h"
#include "ui/controls/crop_box.h"

#include <QRect>
#include <QSize>

#include <optional>

namespace PrintCrop {

// The full-size sides of a photo of file_width x file_height as the view shows it: turned by its
// orientation tag, then by Rotate degrees with the canvas enlarged.
QSize TurnedPhotoSize(int file_width, int file_height, int orientation, int rotate_degrees);

// A box of view pixels in photo pixels, and back, each edge rounded half to even through the width
// quotient in single precision. Empty sizes give an empty box. A box in photo pixels is held to the
// photo, since the width quotient can carry the bottom edge a pixel past it.
CropBox ViewToPhoto(const CropBox& box, QSize photo, QSize view);
CropBox PhotoToView(const CropBox& box, QSize photo, QSize view);

// The box of a photo as the dialog first shows it: the record's crop when it holds one (kept inside
// the view; a crop that keeps nothing of the picture falls back), else the default box of its size:
// the full width at the top of the picture, or the full height centred across. None for an empty
// view or photo or a size outside 0..4.
std::optional<CropBox> ShownPhotoBox(const PrintPhotoInfo& record, QSize photo, QSize view);

// How FitCropBox takes the paper: along the picture (a new size chosen) or as the orientation buttons
// say (landscape: the long side across).
enum class FitMode { kSizeList, kOption };
// The largest box of the size's paper, centred both ways in the view. None for an empty view or a
// size outside 0..4.
std::optional<CropBox> FitPrintCropBox(int size, FitMode mode, bool landscape, QSize view);

// The white paper of the border preview in view pixels: the whole picture centred on a rectangle of
// the paper's proportions, with a margin of floor(k x 60) + 1 view pixels in the tighter direction.
std::optional<QRect> BorderPaperRect(int size, QSize view);

// Whether a measured rectangle of view pixels (the box, or the paper in the border preview) has
// enough photo pixels for the size: 1.75 times the pixels at least the paper's sides in 1/100 cm,
// the long side with the longer one.
bool CropHasEnoughPixels(const QRect& measured, int size, QSize photo, QSize view);
// The warning sign at the centre of the measured rectangle: 3200 / zoom view pixels square, which is
// 32 screen pixels at any zoom.
QRect PrintWarningRect(const QRect& measured, double zoom_percent);

}  // namespace PrintCrop
