// The crop box of the crop dialogs, without a widget: the part of a picture that a crop keeps, moved by
// a drag of the box and resized by a drag of one of its eight handles. The photo crop dialog of the page
// editor and the print crop dialog both keep their box here; their views paint it and feed the pointer.
#pragma once

#include <optional>

// The box in pixels of the picture as its preview holds it.
struct CropBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const CropBox&) const = default;
};

// What the box is kept to: the crop ratio crop_width : crop_height, the picture's size in the preview
// (pic_width x pic_height pixels), and the smallest box a resize leaves across and down when a
// dialog needs it larger than kCropBoxMinimum (0: the minimum alone).
struct CropFrame {
  int crop_width = 0;
  int crop_height = 0;
  int pic_width = 0;
  int pic_height = 0;
  int min_width = 0;
  int min_height = 0;
};

// The box's handles, numbered clockwise from the top-left corner.
enum CropHandle : int {
  kCropHandleTopLeft = 0,
  kCropHandleTop = 1,
  kCropHandleTopRight = 2,
  kCropHandleRight = 3,
  kCropHandleBottomRight = 4,
  kCropHandleBottom = 5,
  kCropHandleBottomLeft = 6,
  kCropHandleLeft = 7,
};

// The smallest a resize makes a side, in picture pixels, the ratio kept.
inline constexpr int kCropBoxMinimum = 20;

// The box moved by the pointer's travel from (last_x, last_y) to (x, y), both in the preview's client
// pixels, at the preview's zoom in per cent. The box keeps its size, shrunk to the picture with the ratio
// kept when it is larger, and is kept inside the picture. Nothing when there is no box. A zoom of 0 or
// less leaves the box where it is; a ratio with a side of 0 or less skips the shrinking.
std::optional<CropBox> MoveCropBox(const std::optional<CropBox>& box, const CropFrame& frame, int x, int y,
                                   int last_x, int last_y, double zoom_percent);

// The box resized by a drag of handle `handle` (CropHandle) to (x, y) in picture pixels. The opposite
// corner stays fixed, or for an edge handle the opposite edge and the centre line across it; the pointer
// cannot cross the fixed side; each side set is at least the minimum (kCropBoxMinimum, or the frame's
// own when larger) and no more than the room up to the picture's edge; then the ratio is kept by the
// test W / H >= r in single precision, shortening the side that is too long. A side that the ratio
// leaves below its minimum is raised to it and the other grows with the ratio, the box moving off the
// fixed side only as far as the picture's edge makes it; where the picture cannot hold that box, it is
// the largest box of the ratio that the picture holds. Nothing when there is no box or the handle is
// outside 0 to 7. A ratio with a side of 0 or less skips the steps that use it.
std::optional<CropBox> ResizeCropBoxByHandle(const std::optional<CropBox>& box, const CropFrame& frame,
                                             int handle, int x, int y);

// The box as it stands after the picture's objects changed: a left or top below 0 is raised to 0.
CropBox RaiseCropBoxOrigin(CropBox box);
