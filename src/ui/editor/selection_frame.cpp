/*
 * Derives a layer's rectangles from its record and turns the followed one into handle and marker
 * positions. Nothing is stored: the results depend on the arguments alone, so a changed record,
 * zoom or origin needs a new layout.
 */
#include "ui/editor/selection_frame.h"

#include "platform/rounding.h"

namespace {

int Round(double value) { return int(RoundHalfEven(value)); }

}  // namespace

LayerSize PictureSizeOf(const LayerInfo& info) {
  LayerSize s{info.picture_left, info.picture_top, 0, 0};
  // Avoids dividing by zero; the position is still reported.
  if (info.photo_width == 0) return s;
  // The height follows from the width's scale, not from the recorded picture height: a 4000 x 3000
  // photo shown 1000 wide gives 1000 x 750.
  const double scale = double(info.picture_width) / info.photo_width;
  s.width = Round(info.photo_width * scale);
  s.height = Round(info.photo_height * scale);
  return s;
}

LayerSize MaskSizeOf(const LayerInfo& info) {
  return {info.mask_left, info.mask_top, info.mask_width, info.mask_height};
}

LayerSize BackupMaskSizeOf(const LayerInfo& info, int& backup_width, int& backup_height) {
  backup_width = info.backup_mask_width;
  backup_height = info.backup_mask_height;
  return MaskSizeOf(info);
}

void FrameSizeOf(const LayerInfo& info, LayerSize& size) {
  if (info.has_frame == kYes) {
    size = {info.frame_offset_x, info.frame_offset_y, info.frame_layout_width, info.frame_layout_height};
  } else {
    size.width = 0;
    size.height = 0;
  }
}

LayerSize FollowedSizeOf(const LayerInfo& info) {
  return info.has_mask != 0 ? MaskSizeOf(info) : PictureSizeOf(info);
}

bool FrameShown(bool show, const LayerInfo& info, int layer, int side_base_layer, bool edit_mode) {
  return show && info.kind == kLayerPhoto && layer > side_base_layer && edit_mode;
}

FrameLayout LayOutFrame(const LayerSize& r, double zoom, QPointF origin, QSize handle, QSize marker,
                        int tpp) {
  const double z = zoom / 100;
  const int h = Round((handle.width() - kHandleInsetTwips) / 2.0);
  // Centres the handle on the corner: x 200 at zoom 50 with origin 10, 15 twips per pixel and h 58
  // gives 110 * 15 - 58 = 1592.
  const int left = Round((z * r.x + origin.x()) * tpp - h);
  const int top = Round((z * r.y + origin.y()) * tpp - h);
  const int right = Round((z * (double(r.x) + r.width) + origin.x()) * tpp - h);
  const int bottom = Round((z * (double(r.y) + r.height) + origin.y()) * tpp - h);
  FrameLayout l;
  l.handles[0] = QPoint(left, top);
  l.handles[2] = QPoint(right, top);
  l.handles[4] = QPoint(right, bottom);
  l.handles[6] = QPoint(left, bottom);
  // Each marker's inner corner meets the handle's centre. With 135 and 240 twips, reach is 68, so
  // a handle at 1592 puts the left marker at 1420, ending at 1660.
  const int reach = Round(handle.width() / 2.0);
  const QPoint c0 = l.handles[0], c2 = l.handles[2], c4 = l.handles[4], c6 = l.handles[6];
  l.markers[0] = QPoint(c0.x() - marker.width() + reach, c0.y() - marker.height() + reach);
  l.markers[2] = QPoint(c2.x() + handle.width() - reach, c2.y() - marker.height() + reach);
  l.markers[4] = QPoint(c4.x() + handle.width() - reach, c4.y() + handle.height() - reach);
  l.markers[6] = QPoint(c6.x() - marker.width() + reach, c6.y() + handle.height() - reach);
  return l;
}
