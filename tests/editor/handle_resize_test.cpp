/*
 * Gives ResizeStep single pointer positions and compares the window, picture and frame it leaves
 * with rectangles worked out by hand. Window builds a photo layer, Frame lays out its handles, and
 * BottomRightFor turns a wanted size into the pointer position that asks for it. The step changes
 * the layer in place, so the layout handed to it is taken from the layer before the step.
 * HandlePressPointer is checked on its own.
 */
#include "ui/editor/handle_resize.h"

#include "platform/rounding.h"

#include <gtest/gtest.h>

namespace {

constexpr int kTpp = 15;

// The picture starts out equal to the window; a test that needs it larger or without a height
// overwrites those fields afterwards.
LayerInfo Window(QRect mask, QSize backup) {
  LayerInfo info;
  info.kind = kLayerPhoto;
  info.has_picture = kYes;
  info.has_mask = kYes;
  info.mask_left = mask.left();
  info.mask_top = mask.top();
  info.mask_width = mask.width();
  info.mask_height = mask.height();
  info.backup_mask_width = backup.width();
  info.backup_mask_height = backup.height();
  info.photo_width = 1200;
  info.photo_height = 600;
  info.picture_left = mask.left();
  info.picture_top = mask.top();
  info.picture_width = mask.width();
  info.picture_height = mask.height();
  return info;
}

FrameLayout Frame(const LayerInfo& info, double zoom = 100) {
  return LayOutFrame(FollowedSizeOf(info), zoom, QPointF(0, 0), QSize(kHandleTwips, kHandleTwips),
                     QSize(kCornerMarkerTwips, kCornerMarkerTwips), kTpp);
}

QRect Mask(const LayerInfo& i) { return QRect(i.mask_left, i.mask_top, i.mask_width, i.mask_height); }
QRect Picture(const LayerInfo& i) {
  return QRect(i.picture_left, i.picture_top, i.picture_width, i.picture_height);
}

// The bottom-right handle dragged so that the candidates are w x h: the anchor is the top-left
// handle's corner, 96 surface pixels for a window at 100 (4 pixels off its corner).
QPoint BottomRightFor(const LayerInfo& info, int w, int h) {
  // Handle positions are in twips, so they are divided by 15 and rounded to whole pixels before
  // the wanted size is added. Frame's default zoom must match the 100 passed to ResizeStep.
  const FrameLayout f = Frame(info);
  return QPoint(int(RoundHalfEven(f.handles[0].x() / double(kTpp))) + w,
                int(RoundHalfEven(f.handles[0].y() / double(kTpp))) + h);
}

// The result covers both candidates at 3:2. Width 330 needs height 220, more than the 200 asked
// for; 301 needs 200.67, rounded to 201. With 5 x 5 both sides are first raised to 20, and height
// 20 then needs width 30.
TEST(HandleResize, KeepsTheWindowsProportions) {
  struct Case {
    int wc, hc;
    QSize result;
  } cases[] = {{330, 200, {330, 220}}, {300, 240, {360, 240}}, {301, 200, {301, 201}}, {5, 5, {30, 20}}};
  for (const Case& c : cases) {
    LayerInfo info = Window(QRect(100, 100, 300, 200), QSize(300, 200));
    ASSERT_TRUE(ResizeStep(info, 4, BottomRightFor(info, c.wc, c.hc), 100, Frame(info), kTpp));
    EXPECT_EQ(Mask(info), QRect(QPoint(100, 100), c.result)) << c.wc << "x" << c.hc;
  }
}

// The window grows by 1.5 from its corner at 100, 100. The picture's offset of -20, -10 becomes
// -30, -15, giving 70, 85; the frame's offset of 10 becomes 15, giving 85, 85.
TEST(HandleResize, ThePhotoAndTheFrameFollowTheWindow) {
  LayerInfo info = Window(QRect(100, 100, 200, 100), QSize(200, 100));
  info.picture_left = 80;
  info.picture_top = 90;
  info.picture_width = 240;
  info.picture_height = 0;  // read from the photo's proportions: 120
  info.has_frame = kYes;
  info.frame_offset_x = 10;
  info.frame_offset_y = 10;
  info.frame_layout_width = 220;
  info.frame_layout_height = 120;
  ASSERT_TRUE(ResizeStep(info, 4, BottomRightFor(info, 300, 150), 100, Frame(info), kTpp));
  EXPECT_EQ(Mask(info), QRect(100, 100, 300, 150));
  EXPECT_EQ(Picture(info), QRect(70, 85, 360, 180));
  EXPECT_EQ(QRect(info.frame_left, info.frame_top, info.frame_width, info.frame_height),
            QRect(85, 85, 330, 180));
  EXPECT_EQ(info.frame_offset_x, 10);  // the offsets stay at the backed-up size
}

// The pointer is far past the opposite corner, yet the window does not flip: right edge 300 and
// bottom edge 200 stay, so 40 x 20 starts at 260, 180.
TEST(HandleResize, TopLeftHeldAtTheAnchorKeepsTheRightAndBottomEdges) {
  LayerInfo info = Window(QRect(100, 100, 200, 100), QSize(200, 100));
  ASSERT_TRUE(ResizeStep(info, 0, QPoint(2000, 2000), 100, Frame(info), kTpp));
  EXPECT_EQ(Mask(info), QRect(260, 180, 40, 20));  // 20 x 20, then the proportions widen it
  LayerInfo square = Window(QRect(100, 100, 100, 100), QSize(100, 100));
  ASSERT_TRUE(ResizeStep(square, 0, QPoint(2000, 2000), 100, Frame(square), kTpp));
  EXPECT_EQ(Mask(square), QRect(180, 180, 20, 20));
}

// Handle 2 keeps left edge 100 and bottom edge 200, so height 200 puts the top at 0. Handle 6
// keeps right edge 300 and top edge 100.
TEST(HandleResize, TopRightAndBottomLeftMoveTheirOwnEdges) {
  LayerInfo info = Window(QRect(100, 100, 200, 100), QSize(200, 100));
  const FrameLayout f = Frame(info);
  // Top-right: the pointer 100 pixels above the bottom anchor and 400 right of the left one.
  ASSERT_TRUE(ResizeStep(info, 2, QPoint(96 + 400, 196 - 100), 100, f, kTpp));
  EXPECT_EQ(Mask(info), QRect(100, 0, 400, 200));
  LayerInfo other = Window(QRect(100, 100, 200, 100), QSize(200, 100));
  ASSERT_TRUE(ResizeStep(other, 6, QPoint(296 - 100, 96 + 50), 100, Frame(other), kTpp));
  EXPECT_EQ(Mask(other), QRect(200, 100, 100, 50));
}

TEST(HandleResize, WithoutMaskThePictureResizesInItsOwnProportions) {
  LayerInfo info = Window(QRect(100, 100, 200, 100), QSize(0, 0));
  info.has_mask = 0;
  ASSERT_TRUE(ResizeStep(info, 4, BottomRightFor(info, 400, 100), 100, Frame(info), kTpp));
  EXPECT_EQ(Picture(info), QRect(100, 100, 400, 200));
  EXPECT_EQ(Mask(info), QRect(100, 100, 200, 100));
}

TEST(HandleResize, NothingForAnEmptyWindowOrAnotherHandle) {
  LayerInfo info = Window(QRect(100, 100, 200, 100), QSize(200, 100));
  const LayerInfo before = info;
  EXPECT_FALSE(ResizeStep(info, 1, QPoint(500, 500), 100, Frame(info), kTpp));
  info.has_mask = 0;
  info.photo_width = 0;  // the picture reads as 0 x 0
  EXPECT_FALSE(ResizeStep(info, 4, QPoint(500, 500), 100, Frame(info), kTpp));
  info = before;
  EXPECT_EQ(info, before);
}

// The marker decides the offset: from 1500 twips, which is 100 pixels, handle 4 gives 96 on both
// axes, while handle 2 gives a different x and y.
TEST(HandleResize, PressRemembersTheHandlesCentreByItsMarker) {
  EXPECT_EQ(HandlePressPointer(0, QPoint(-230, -230), QPoint(60, 60), kTpp), QPoint(12, 12));
  EXPECT_EQ(HandlePressPointer(4, QPoint(1500, 1500), QPoint(0, 0), kTpp), QPoint(96, 96));
  EXPECT_EQ(HandlePressPointer(2, QPoint(1500, 1500), QPoint(0, 0), kTpp), QPoint(91, 123));
}

}  // namespace
