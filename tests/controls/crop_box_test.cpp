#include "ui/controls/crop_box.h"

#include <gtest/gtest.h>

#include <QPoint>

#include <ostream>

void PrintTo(const CropBox& b, std::ostream* out) {
  *out << "{" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}";
}

namespace {

// A 4:3 crop of a picture 400 x 300 pixels in its preview, and a box 120 x 90 at (100, 60): its right
// side is at 220, its bottom at 150, its centre at (160, 105).
constexpr CropFrame kFourThree{4, 3, 400, 300};
constexpr CropBox kBox{100, 60, 120, 90};

TEST(CropBox, AMoveFollowsThePointerAtTheZoomAndStaysInsideThePicture) {
  struct Case {
    int dx, dy;
    double zoom;
    CropBox expected;
  } cases[] = {
      {10, 20, 100, {110, 80, 120, 90}},
      {30, -10, 200, {115, 55, 120, 90}},    // half the travel at twice the zoom
      {5, 3, 200, {102, 62, 120, 90}},       // 102.5 and 61.5 round half to even
      {-60, 0, 50, {0, 60, 120, 90}},        // -20 raised to 0
      {0, -100, 100, {100, 0, 120, 90}},     // -40 raised to 0
      {300, 300, 100, {280, 210, 120, 90}},  // right and bottom held at the picture's edges
      {10, 10, 0, {100, 60, 120, 90}},       // no zoom: the box stays
  };
  for (const Case& c : cases)
    EXPECT_EQ(MoveCropBox(kBox, kFourThree, 50 + c.dx, 40 + c.dy, 50, 40, c.zoom), c.expected)
        << c.dx << "," << c.dy << " at " << c.zoom;
}

TEST(CropBox, AMoveShrinksABoxLargerThanThePictureWithTheRatioKept) {
  // 500 x 375 into 400 x 250: the width first gives 400 x 300, then the height 250 and the width
  // round(4 x 250 / 3) = round(333.33) = 333; moved 100 across, its right side is held at 400.
  const CropFrame wide{4, 3, 400, 250};
  EXPECT_EQ(MoveCropBox(CropBox{0, 0, 500, 375}, wide, 100, 0, 0, 0, 100), (CropBox{67, 0, 333, 250}));
  // A picture narrower than the box only: 300 x 225 becomes 200 x round(200 x 3 / 4) = 150.
  const CropFrame narrow{4, 3, 200, 300};
  EXPECT_EQ(MoveCropBox(CropBox{10, 10, 300, 225}, narrow, 0, 0, 0, 0, 100), (CropBox{0, 10, 200, 150}));
}

TEST(CropBox, EachHandleKeepsTheOppositeSideAndTheRatio) {
  struct Case {
    int handle, x, y;
    CropBox expected;
  } cases[] = {
      // Corners: the dragged corner sets both sides, then the side too long for 4:3 is shortened.
      {kCropHandleTopLeft, 40, 10, {40, 15, 180, 135}},   // 180 x 140 -> height round(180 / r) = 135
      {kCropHandleTopLeft, -50, -50, {20, 0, 200, 150}},  // room 220 x 150 -> width round(r x 150) = 200
      {kCropHandleTopRight, 300, 0, {100, 0, 200, 150}},  // 200 / 150 equals r: the width stays 200
      {kCropHandleBottomRight, 260, 200, {100, 60, 160, 120}},  // 160 x 140 -> height 120
      {kCropHandleBottomLeft, 20, 250, {20, 60, 200, 150}},     // 200 x 190 -> height 150
      // Edges: the dragged side, the other from the ratio about the centre line (centre 160, 105).
      {kCropHandleTop, 999, 0, {60, 0, 200, 150}},
      {kCropHandleRight, 300, -999, {100, 30, 200, 150}},
      {kCropHandleRight, 400, 0, {100, 0, 280, 210}},  // height held at 2 x 105, width round(r x 210) = 280
      {kCropHandleBottom, 0, 500, {0, 60, 320, 240}},  // room 240 down, 320 = 2 x min(160, 240) across
      {kCropHandleLeft, 160, 0, {160, 82, 60, 45}},    // top round(105 - 22.5) = 82, half to even
      {kCropHandleLeft, -50, 0, {0, 22, 220, 165}},    // width held at the room 220, height 165
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResizeCropBoxByHandle(kBox, kFourThree, c.handle, c.x, c.y), c.expected)
        << "handle " << c.handle;
}

TEST(CropBox, AHandleStopsAtTheFixedSideAndAtTheMinimum) {
  // A square crop keeps the minimum of 20 as it is.
  const CropFrame square{1, 1, 400, 300};
  EXPECT_EQ(ResizeCropBoxByHandle(kBox, square, kCropHandleBottomRight, 105, 62), (CropBox{100, 60, 20, 20}));
  EXPECT_EQ(ResizeCropBoxByHandle(kBox, square, kCropHandleTopLeft, 500, 500), (CropBox{200, 130, 20, 20}));
  // Past the fixed side the pointer stops there: 20 x 20, which 4:3 would shorten to 20 x 15; the
  // height is held at 20 instead and the width grows to round(20 x r) = 27.
  EXPECT_EQ(ResizeCropBoxByHandle(kBox, kFourThree, kCropHandleTopRight, 0, 140),
            (CropBox{100, 130, 27, 20}));
  // The bottom edge dragged above the top: height 20, width round(20 x r) = 27 about the centre 160,
  // left round(146.5) = 146.
  EXPECT_EQ(ResizeCropBoxByHandle(kBox, kFourThree, kCropHandleBottom, 0, 10), (CropBox{146, 60, 27, 20}));
  // A box of odd size rounds its centre half to even: centre x round(161.5) = 162; height 151, width
  // round(151 x r) = 201, then 201 / 151 < r gives height round(150.75) = 151; left round(61.5) = 62.
  EXPECT_EQ(ResizeCropBoxByHandle(CropBox{101, 60, 121, 91}, kFourThree, kCropHandleTop, 0, 0),
            (CropBox{62, 0, 201, 151}));
}

// Each handle dragged through the box to the far side of the picture, for ratios from 1:40 to 40:1:
// the shorter side stops at the minimum and the longer one follows the ratio, about the fixed corner,
// or the fixed edge and the centre line across it.
TEST(CropBox, TheShorterSideStaysAtTheMinimumWhateverTheRatio) {
  struct Ratio {
    const char* name;
    int w, h;
    CropBox start;
    int width, height;  // the smallest box of the ratio
  } ratios[] = {
      {"1:1", 1, 1, {400, 400, 200, 200}, 20, 20},
      {"3:1", 3, 1, {300, 450, 300, 100}, 60, 20},
      {"40:1", 40, 1, {50, 480, 880, 22}, 800, 20},
      {"1:40", 1, 40, {480, 50, 22, 880}, 20, 800},
  };
  for (const Ratio& r : ratios) {
    const CropFrame frame{r.w, r.h, 1000, 1000};
    const CropBox& b = r.start;
    const int right = b.left + b.width, bottom = b.top + b.height;
    const double cx = b.left + b.width / 2.0, cy = b.top + b.height / 2.0;
    for (int handle = kCropHandleTopLeft; handle <= kCropHandleLeft; ++handle) {
      SCOPED_TRACE(testing::Message() << r.name << " handle " << handle);
      const bool left =
          handle == kCropHandleTopLeft || handle == kCropHandleBottomLeft || handle == kCropHandleLeft;
      const bool top =
          handle == kCropHandleTopLeft || handle == kCropHandleTop || handle == kCropHandleTopRight;
      const bool across = handle == kCropHandleTop || handle == kCropHandleBottom;
      const bool down = handle == kCropHandleLeft || handle == kCropHandleRight;
      // The pointer at the picture's far corner from the dragged side.
      const std::optional<CropBox> got =
          ResizeCropBoxByHandle(b, frame, handle, left ? 1000 : 0, top ? 1000 : 0);
      ASSERT_TRUE(got);
      EXPECT_EQ(got->width, r.width);
      EXPECT_EQ(got->height, r.height);
      if (across)
        EXPECT_NEAR(got->left + got->width / 2.0, cx, 0.5);
      else if (left)
        EXPECT_EQ(got->left + got->width, right);
      else
        EXPECT_EQ(got->left, b.left);
      if (down)
        EXPECT_NEAR(got->top + got->height / 2.0, cy, 0.5);
      else if (top)
        EXPECT_EQ(got->top + got->height, bottom);
      else
        EXPECT_EQ(got->top, b.top);
    }
  }
}

TEST(CropBox, ABoxThePictureCannotHoldAtTheMinimumIsTheLargestOfTheRatio) {
  // 40:1 in a picture 400 x 300 is at most 400 x 10, and 1:40 is round(300 / 40) = 8 x 300: every
  // handle, dragged in or out, leaves that box, inside the picture.
  struct Case {
    int w, h;
    CropBox start;
    int width, height;
  } cases[] = {
      {40, 1, {0, 100, 400, 10}, 400, 10},
      {1, 40, {200, 0, 8, 300}, 8, 300},
  };
  for (const Case& c : cases) {
    const CropFrame frame{c.w, c.h, 400, 300};
    for (int handle = kCropHandleTopLeft; handle <= kCropHandleLeft; ++handle)
      for (const QPoint to : {QPoint(0, 0), QPoint(400, 300), QPoint(210, 105)}) {
        SCOPED_TRACE(testing::Message()
                     << c.w << ":" << c.h << " handle " << handle << " to " << to.x() << "," << to.y());
        const std::optional<CropBox> got = ResizeCropBoxByHandle(c.start, frame, handle, to.x(), to.y());
        ASSERT_TRUE(got);
        EXPECT_EQ(got->width, c.width);
        EXPECT_EQ(got->height, c.height);
        EXPECT_GE(got->left, 0);
        EXPECT_GE(got->top, 0);
        EXPECT_LE(got->left + got->width, 400);
        EXPECT_LE(got->top + got->height, 300);
      }
  }
  // A box grown to its minimum against the picture's corner moves off its fixed corner only as far as
  // the edge makes it: 3:1 from 45 x 15 at the top-left corner becomes 60 x 20 there.
  EXPECT_EQ(
      ResizeCropBoxByHandle(CropBox{0, 0, 45, 15}, CropFrame{3, 1, 1000, 1000}, kCropHandleTopLeft, 999, 999),
      (CropBox{0, 0, 60, 20}));
}

TEST(CropBox, AFramesOwnMinimumHoldsBothSides) {
  // A dialog that needs the box at least 90 x 60 for 3:2: the handle stops there, and the box moves
  // off the picture's edge to keep it.
  CropFrame frame{3, 2, 400, 300};
  frame.min_width = 90;
  frame.min_height = 60;
  EXPECT_EQ(ResizeCropBoxByHandle(CropBox{100, 60, 150, 100}, frame, kCropHandleTopLeft, 999, 999),
            (CropBox{160, 100, 90, 60}));
  EXPECT_EQ(ResizeCropBoxByHandle(CropBox{340, 60, 60, 40}, frame, kCropHandleRight, 0, 0),
            (CropBox{310, 50, 90, 60}));
}

TEST(CropBox, NoBoxABadHandleOrNoRatio) {
  EXPECT_FALSE(MoveCropBox(std::nullopt, kFourThree, 10, 10, 0, 0, 100));
  EXPECT_FALSE(ResizeCropBoxByHandle(std::nullopt, kFourThree, kCropHandleBottomRight, 260, 200));
  for (int handle : {-1, 8, 100})
    EXPECT_FALSE(ResizeCropBoxByHandle(kBox, kFourThree, handle, 260, 200)) << handle;
  // Without a ratio the sides follow the pointer alone.
  const CropFrame no_ratio{4, 0, 400, 300};
  EXPECT_EQ(ResizeCropBoxByHandle(kBox, no_ratio, kCropHandleBottomRight, 260, 200),
            (CropBox{100, 60, 160, 140}));
  EXPECT_EQ(MoveCropBox(CropBox{0, 0, 500, 100}, no_ratio, 0, 0, 0, 0, 100), (CropBox{-100, 0, 500, 100}));
}

TEST(CropBox, ChangedObjectsRaiseANegativeOriginToZero) {
  EXPECT_EQ(RaiseCropBoxOrigin(CropBox{-5, -3, 50, 40}), (CropBox{0, 0, 50, 40}));
  EXPECT_EQ(RaiseCropBoxOrigin(CropBox{5, -3, 50, 40}), (CropBox{5, 0, 50, 40}));
  EXPECT_EQ(RaiseCropBoxOrigin(kBox), kBox);
}

}  // namespace
