#include "ui/editor/selection_frame.h"

#include <gtest/gtest.h>

namespace {

const QSize kHandle(kHandleTwips, kHandleTwips);
const QSize kMarker(kCornerMarkerTwips, kCornerMarkerTwips);

LayerInfo Photo() {
  LayerInfo info;
  info.kind = kLayerPhoto;
  info.picture_left = 10;
  info.picture_top = 20;
  info.picture_width = 240;
  info.picture_height = 999;  // the frame reads the height from the photo's proportions
  info.photo_width = 1200;
  info.photo_height = 600;
  info.mask_left = 100;
  info.mask_top = 110;
  info.mask_width = 200;
  info.mask_height = 100;
  info.backup_mask_width = 300;
  info.backup_mask_height = 150;
  return info;
}

TEST(SelectionFrame, Rectangles) {
  LayerInfo info = Photo();
  const LayerSize pic = PictureSizeOf(info);
  EXPECT_EQ((std::array{pic.x, pic.y, pic.width, pic.height}), (std::array{10, 20, 240, 120}));
  int bw = 0, bh = 0;
  const LayerSize mask = BackupMaskSizeOf(info, bw, bh);
  EXPECT_EQ((std::array{mask.x, mask.y, mask.width, mask.height, bw, bh}),
            (std::array{100, 110, 200, 100, 300, 150}));
  // Without the photo's width the size is 0 x 0, the place stays.
  info.photo_width = 0;
  const LayerSize empty = PictureSizeOf(info);
  EXPECT_EQ((std::array{empty.x, empty.y, empty.width, empty.height}), (std::array{10, 20, 0, 0}));
  // The frame's values only with a frame file; else the caller's x and y stay.
  LayerSize frame{7, 8, 9, 10};
  FrameSizeOf(info, frame);
  EXPECT_EQ((std::array{frame.x, frame.y, frame.width, frame.height}), (std::array{7, 8, 0, 0}));
  info.has_frame = kYes;
  info.frame_offset_x = 11;
  info.frame_offset_y = 12;
  info.frame_layout_width = 220;
  info.frame_layout_height = 120;
  FrameSizeOf(info, frame);
  EXPECT_EQ((std::array{frame.x, frame.y, frame.width, frame.height}), (std::array{11, 12, 220, 120}));
}

TEST(SelectionFrame, ShownOnlyForAnEditablePhotoAboveTheBase) {
  LayerInfo photo = Photo();
  LayerInfo text = photo;
  text.kind = kLayerText;
  EXPECT_TRUE(FrameShown(true, photo, 5, 4, true));
  EXPECT_FALSE(FrameShown(true, photo, 4, 4, true));  // the base layer itself
  EXPECT_FALSE(FrameShown(true, photo, 1, 1, true));  // layer 1 of a side without background
  EXPECT_FALSE(FrameShown(true, photo, 5, 4, false));
  EXPECT_FALSE(FrameShown(false, photo, 5, 4, true));
  EXPECT_FALSE(FrameShown(true, text, 5, 4, true));
}

TEST(SelectionFrame, HandlesMarkTheCornersLessHalfTheirSize) {
  LayerInfo info = Photo();
  // 200 per cent, the page scrolled 100 pixels right.
  const FrameLayout l = LayOutFrame(LayerSize{50, 0, 100, 40}, 200, QPointF(-100, 0), kHandle, kMarker, 15);
  EXPECT_EQ(l.handles[0], QPoint(-58, -58));
  EXPECT_EQ(l.handles[2], QPoint((2 * 150 - 100) * 15 - 58, -58));
  EXPECT_EQ(l.handles[4], QPoint((2 * 150 - 100) * 15 - 58, 2 * 40 * 15 - 58));
  EXPECT_EQ(l.handles[6], QPoint(-58, 2 * 40 * 15 - 58));
  EXPECT_EQ(l.markers[0], QPoint(-58 - 240 + 68, -58 - 240 + 68));
  EXPECT_EQ(l.markers[4], l.handles[4] + QPoint(135 - 68, 135 - 68));
  EXPECT_EQ(l.markers[2], QPoint(l.handles[2].x() + 135 - 68, -58 - 240 + 68));
  EXPECT_EQ(l.markers[6], QPoint(-58 - 240 + 68, l.handles[6].y() + 135 - 68));
  // A layer without mask and without the photo's width: all four on its corner.
  info.has_mask = 0;
  info.photo_width = 0;
  const FrameLayout point = LayOutFrame(FollowedSizeOf(info), 100, QPointF(0, 0), kHandle, kMarker, 15);
  for (int i : kCornerHandles) EXPECT_EQ(point.handles[i], QPoint(10 * 15 - 58, 20 * 15 - 58)) << i;
}

}  // namespace
