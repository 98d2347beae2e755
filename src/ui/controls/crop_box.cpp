#include "ui/controls/crop_box.h"

#include "platform/rounding.h"

#include <algorithm>

namespace {

int Round(double value) { return static_cast<int>(RoundHalfEven(value)); }

bool HasRatio(const CropFrame& frame) { return frame.crop_width > 0 && frame.crop_height > 0; }

}  // namespace

std::optional<CropBox> MoveCropBox(const std::optional<CropBox>& box, const CropFrame& frame, int x, int y,
                                   int last_x, int last_y, double zoom_percent) {
  if (!box) return std::nullopt;
  CropBox moved = *box;
  if (zoom_percent > 0) {
    const double zoom = zoom_percent / 100.0;
    moved.left = Round(box->left + (x - last_x) / zoom);
    moved.top = Round(box->top + (y - last_y) / zoom);
  }
  if (HasRatio(frame)) {
    if (frame.pic_width < moved.width) {
      moved.width = frame.pic_width;
      moved.height = Round(double(frame.pic_width) * frame.crop_height / frame.crop_width);
    }
    if (frame.pic_height < moved.height) {
      moved.height = frame.pic_height;
      moved.width = Round(double(frame.crop_width) * frame.pic_height / frame.crop_height);
    }
  }
  moved.left = std::max(moved.left, 0);
  moved.top = std::max(moved.top, 0);
  if (moved.left + moved.width > frame.pic_width) moved.left = frame.pic_width - moved.width;
  if (moved.top + moved.height > frame.pic_height) moved.top = frame.pic_height - moved.height;
  return moved;
}

std::optional<CropBox> ResizeCropBoxByHandle(const std::optional<CropBox>& box, const CropFrame& frame,
                                             int handle, int x, int y) {
  if (!box || handle < kCropHandleTopLeft || handle > kCropHandleLeft) return std::nullopt;
  const int right = box->left + box->width;
  const int bottom = box->top + box->height;
  const bool moves_left =
      handle == kCropHandleTopLeft || handle == kCropHandleBottomLeft || handle == kCropHandleLeft;
  const bool moves_right =
      handle == kCropHandleTopRight || handle == kCropHandleRight || handle == kCropHandleBottomRight;
  const bool moves_top =
      handle == kCropHandleTopLeft || handle == kCropHandleTop || handle == kCropHandleTopRight;
  const bool moves_bottom =
      handle == kCropHandleBottomRight || handle == kCropHandleBottom || handle == kCropHandleBottomLeft;
  // An edge handle keeps the centre line across it; the centre is taken from the box before the drag.
  const bool across_centre_x = handle == kCropHandleTop || handle == kCropHandleBottom;
  const bool across_centre_y = handle == kCropHandleRight || handle == kCropHandleLeft;
  const int centre_x = Round(box->left + box->width / 2.0);
  const int centre_y = Round(box->top + box->height / 2.0);

  // The dragged side: the pointer stops at the fixed side, the side at the picture's edge, and no side
  // is shorter than the minimum.
  const int min_width = std::max(kCropBoxMinimum, frame.min_width);
  const int min_height = std::max(kCropBoxMinimum, frame.min_height);
  int width = box->width;
  int height = box->height;
  if (moves_left) width = std::max(min_width, std::min(right - std::min(x, right), right));
  if (moves_right)
    width = std::max(min_width, std::min(std::max(x, box->left) - box->left, frame.pic_width - box->left));
  if (moves_top) height = std::max(min_height, std::min(bottom - std::min(y, bottom), bottom));
  if (moves_bottom)
    height = std::max(min_height, std::min(std::max(y, box->top) - box->top, frame.pic_height - box->top));

  if (HasRatio(frame)) {
    const float ratio = float(frame.crop_width) / float(frame.crop_height);
    // The side across an edge handle follows the ratio, within twice the room from the centre line.
    if (across_centre_x)
      width = std::max(min_width, std::min(Round(float(height) * ratio),
                                           2 * std::min(centre_x, frame.pic_width - centre_x)));
    if (across_centre_y)
      height = std::max(min_height, std::min(Round(float(width) / ratio),
                                             2 * std::min(centre_y, frame.pic_height - centre_y)));
    // The side that is too long for the ratio is shortened.
    if (height > 0) {
      if (float(width) / float(height) >= ratio)
        width = Round(ratio * float(height));
      else
        height = Round(float(width) / ratio);
    }
    // The side left short by that is raised to its minimum, and the other grows with the ratio.
    if (height < min_height) {
      height = min_height;
      width = Round(ratio * float(height));
    }
    if (width < min_width) {
      width = min_width;
      height = std::max(min_height, Round(float(width) / ratio));
    }
    // A box the picture cannot hold becomes the largest of the ratio that it holds.
    if ((width > frame.pic_width || height > frame.pic_height) && frame.pic_width > 0 &&
        frame.pic_height > 0) {
      if (float(frame.pic_width) / float(frame.pic_height) >= ratio) {
        height = frame.pic_height;
        width = std::clamp(Round(ratio * float(height)), 1, frame.pic_width);
      } else {
        width = frame.pic_width;
        height = std::clamp(Round(float(width) / ratio), 1, frame.pic_height);
      }
    }
  }

  CropBox resized{box->left, box->top, width, height};
  if (moves_left)
    resized.left = right - width;
  else if (across_centre_x)
    resized.left = Round(centre_x - width / 2.0);
  if (moves_top)
    resized.top = bottom - height;
  else if (across_centre_y)
    resized.top = Round(centre_y - height / 2.0);
  // A box that grew past the picture's edge moves back inside it.
  if (frame.pic_width >= width) resized.left = std::clamp(resized.left, 0, frame.pic_width - width);
  if (frame.pic_height >= height) resized.top = std::clamp(resized.top, 0, frame.pic_height - height);
  return resized;
}

CropBox RaiseCropBoxOrigin(CropBox box) {
  box.left = std::max(box.left, 0);
  box.top = std::max(box.top, 0);
  return box;
}
