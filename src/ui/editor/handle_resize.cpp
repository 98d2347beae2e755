/*
 * Turns the drag of a corner handle into new rectangles in a layer's record. HandlePressPointer
 * gives the pointer position that a press stands for; ResizeStep takes a pointer position and
 * rewrites the record. Handle positions come in twips and are divided by the twips per pixel,
 * pointers are in surface pixels, and the record's sizes are reached by dividing by the zoom.
 * Nothing is kept between calls.
 */
#include "ui/editor/handle_resize.h"

#include "engine/templates/layer_groups.h"
#include "platform/rounding.h"

#include <algorithm>

namespace {

int Round(double value) { return int(RoundHalfEven(value)); }

// Added to the marker's position so that the remembered point lies where the handle's centre was.
QPoint PressOffset(int handle) {
  switch (handle) {
    case 0:
      return {23, 23};
    case 2:
      return {-9, 23};
    case 4:
      return {-4, -4};
    case 6:
      return {23, -9};
    default:
      return {};
  }
}

}  // namespace

QPoint HandlePressPointer(int handle, QPoint marker, QPoint in_handle, int tpp) {
  const QPoint offset = PressOffset(handle);
  // Rounded once, after the offset: marker x 1500, in-handle x 30, 15 twips per pixel and handle 4
  // give 1530 / 15 - 4 = 98.
  return QPoint(Round(double(marker.x() + in_handle.x()) / tpp + offset.x()),
                Round(double(marker.y() + in_handle.y()) / tpp + offset.y()));
}

bool ResizeStep(LayerInfo& info, int handle, QPoint pointer, double zoom, const FrameLayout& frame, int tpp) {
  using ModulePosWidthHeight::RoundPosition;
  using ModulePosWidthHeight::RoundSize;
  const double z = zoom / 100;
  const bool masked = info.has_mask == kYes;
  LayerSize ref;
  int bw = 0, bh = 0;
  if (masked) {
    ref = BackupMaskSizeOf(info, bw, bh);
  } else {
    ref = PictureSizeOf(info);
    bw = ref.width;
    bh = ref.height;
  }
  // Leaves before the first write to info, and keeps zero out of the divisions by z, w0 and h0
  // below.
  if (ref.width == 0 || ref.height == 0 || z <= 0) return false;
  if (bw <= 0 || bh <= 0) {
    // A window without its backed-up size keeps its present proportions.
    bw = ref.width;
    bh = ref.height;
  }
  const LayerSize pic = PictureSizeOf(info);
  LayerSize frm{0, 0, 0, 0};
  FrameSizeOf(info, frm);
  const int w0 = ref.width, h0 = ref.height;
  const double ratio = double(bw) / bh;

  auto x_of = [&](int i) { return Round(double(frame.handles[i].x()) / tpp); };
  auto y_of = [&](int i) { return Round(double(frame.handles[i].y()) / tpp); };
  int x = pointer.x(), y = pointer.y();
  double wc = 0, hc = 0;
  switch (handle) {
    case 0:
      x = std::min(x, x_of(4));
      y = std::min(y, y_of(4));
      wc = (x_of(4) - x) / z;
      hc = (y_of(4) - y) / z;
      break;
    case 2:
      x = std::max(x, x_of(6));
      y = std::min(y, y_of(6));
      wc = (x - x_of(0)) / z;
      hc = (y_of(6) - y) / z;
      break;
    case 4:
      x = std::max(x, x_of(0));
      y = std::max(y, y_of(0));
      wc = (x - x_of(0)) / z;
      hc = (y - y_of(0)) / z;
      break;
    case 6:
      x = std::min(x, x_of(4));
      y = std::max(y, y_of(0));
      wc = (x_of(4) - x) / z;
      hc = (y - y_of(0)) / z;
      break;
    default:
      return false;
  }
  int w = std::max(kSmallestResizedSide, Round(wc));
  int h = std::max(kSmallestResizedSide, Round(hc));
  // The side too short for the ratio grows and the other stays: at ratio 1.5, 300 x 100 becomes
  // 300 x 200, and the smallest 20 x 20 becomes 30 x 20.
  if (double(w) / h > ratio)
    h = RoundSize(w / ratio);
  else
    w = RoundSize(h * ratio);

  // Edges of the old rectangle, so the corner opposite the handle stays put: x 100 and width 300,
  // resized to 200 by handle 0, give left 400 - 200 = 200.
  const int right = ref.x + w0, bottom = ref.y + h0;
  int left = ref.x, top = ref.y;
  if (handle == 0 || handle == 6) left = right - w;
  if (handle == 0 || handle == 2) top = bottom - h;
  if (masked) {
    info.mask_left = left;
    info.mask_top = top;
    info.mask_width = w;
    info.mask_height = h;
    const double sx = double(w) / w0, sy = double(h) / h0;
    const int dx = Round(sx * (ref.x - pic.x)), dy = Round(sy * (ref.y - pic.y));
    info.picture_left = info.mask_left - dx;
    info.picture_top = info.mask_top - dy;
    info.picture_width = Round(sx * pic.width);
    info.picture_height = Round(sy * pic.height);
    if (info.has_frame == kYes) {
      // The frame scales from bw and bh, not from the present window as the photo does above.
      const double fx = double(w) / bw, fy = double(h) / bh;
      info.frame_left = info.mask_left - RoundPosition(fx * frm.x);
      info.frame_top = info.mask_top - RoundPosition(fy * frm.y);
      info.frame_width = RoundPosition(fx * frm.width);
      info.frame_height = RoundPosition(fy * frm.height);
    }
  } else {
    info.picture_left = left;
    info.picture_top = top;
    info.picture_width = w;
    info.picture_height = h;
  }
  return true;
}
