// The print crop dialog's geometry as tables: the box a photo is first shown with, the largest
// centred box of a paper, the white-border paper, the resolution check and its sign, the conversions
// through the width quotient, and the edge handles' centre line in the shared crop box.
#include "ui/print/print_crop_rules.h"

#include "ui/controls/crop_box.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

PrintPhotoInfo Record(int size, int left = 0, int top = 0, int width = 0, int height = 0) {
  PrintPhotoInfo r;
  r.Count = 1;
  r.Size = size;
  r.Left = left;
  r.Top = top;
  r.Right = width;
  r.Bottom = height;
  return r;
}

}  // namespace

TEST(PrintCropRules, APhotoIsFirstShownWithItsStoredCropOrTheDefaultBoxOfItsPaper) {
  struct Case {
    const char* what;
    PrintPhotoInfo record;
    QSize photo, view;
    std::optional<CropBox> box;
  } cases[] = {
      // 3:2 is wider than the 6-inch paper (1520:1020): the full height, centred across.
      {"wider than the paper", Record(0), {3000, 2000}, {600, 400}, CropBox{2, 0, 596, 400}},
      // 4:3 is less wide: the full width, at the top.
      {"narrower than the paper", Record(0), {4000, 3000}, {600, 450}, CropBox{0, 0, 600, 403}},
      // A portrait photo keeps the paper upright: 1020 across, 1520 down.
      {"portrait", Record(0), {2000, 3000}, {400, 600}, CropBox{0, 0, 400, 596}},
      // The stored crop converts with the width quotient 600 / 3000 on both axes.
      {"stored crop",
       Record(0, 1000, 500, 1500, 1000),
       {3000, 2000},
       {600, 400},
       CropBox{200, 100, 300, 200}},
      // A stored crop reaching outside the picture is held to it.
      {"crop outside",
       Record(0, 2500, 1500, 1500, 1000),
       {3000, 2000},
       {600, 400},
       CropBox{500, 300, 100, 100}},
      // One that keeps nothing falls back to the default box.
      {"crop beyond", Record(0, 9000, 9000, 100, 100), {3000, 2000}, {600, 400}, CropBox{2, 0, 596, 400}},
      {"no such size", Record(7), {3000, 2000}, {600, 400}, std::nullopt},
      {"empty view", Record(0), {3000, 2000}, {0, 0}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintCrop::ShownPhotoBox(c.record, c.photo, c.view), c.box) << c.what;
}

TEST(PrintCropRules, FitCropBoxLaysTheLargestCentredBoxOfThePaper) {
  using PrintCrop::FitMode;
  struct Case {
    const char* what;
    int size;
    FitMode mode;
    bool landscape;
    QSize view;
    CropBox box;
  } cases[] = {
      {"size list, landscape picture", 0, FitMode::kSizeList, false, {600, 400}, {2, 0, 596, 400}},
      {"size list, portrait picture", 0, FitMode::kSizeList, true, {400, 600}, {0, 2, 400, 596}},
      {"option portrait in a landscape picture", 0, FitMode::kOption, false, {600, 400}, {166, 0, 268, 400}},
      {"option landscape in a landscape picture", 0, FitMode::kOption, true, {600, 400}, {2, 0, 596, 400}},
      {"option landscape in a portrait picture", 0, FitMode::kOption, true, {400, 600}, {0, 166, 400, 268}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrintCrop::FitPrintCropBox(c.size, c.mode, c.landscape, c.view), c.box) << c.what;
  EXPECT_EQ(PrintCrop::FitPrintCropBox(5, FitMode::kSizeList, false, {600, 400}), std::nullopt);
}

TEST(PrintCropRules, TheBorderPaperSurroundsTheWholePictureWithItsMargin) {
  // 600 x 400 on the 6-inch paper lying down (1520 x 1020): k = max(400/1020, 600/1520) = 0.3947,
  // border = floor(23.68) + 1 = 24; the paper is less wide than the picture: bw = 624,
  // bh = floor(1020/1520 x 624) = 418, centred.
  EXPECT_EQ(PrintCrop::BorderPaperRect(0, {600, 400}), QRect(-12, -9, 624, 418));
  // A picture much wider than the paper gets its margin above and below.
  const std::optional<QRect> wide = PrintCrop::BorderPaperRect(0, {900, 300});
  ASSERT_TRUE(wide);
  EXPECT_GT(wide->height(), 300);
  EXPECT_GE(wide->width(), 900);
  EXPECT_LE(wide->left(), 0);
  EXPECT_LE(wide->top(), 0);
  EXPECT_EQ(PrintCrop::BorderPaperRect(-1, {600, 400}), std::nullopt);
}

TEST(PrintCropRules, TheCheckWantsOnePixelPerOnePointSevenFiveHundredthsOfACentimetre) {
  const QSize same(2000, 2000);  // view pixels are photo pixels
  struct Case {
    QRect measured;
    int size;
    bool enough;
  } cases[] = {
      {{0, 0, 1000, 600}, 0, true},   // 1750 >= 1520, 1050 >= 1020
      {{0, 0, 800, 600}, 0, false},   // 1400 < 1520
      {{0, 0, 600, 1000}, 0, true},   // the long paper side goes with the longer crop side
      {{0, 0, 583, 869}, 0, true},    // 1020.25 and 1520.75
      {{0, 0, 582, 869}, 0, false},   // 1018.5 < 1020
      {{0, 0, 1000, 600}, 4, false},  // the 10-inch paper wants more
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrintCrop::CropHasEnoughPixels(c.measured, c.size, same, same), c.enough) << c.measured.width();
  // A view of a fifth of the photo measures five photo pixels per view pixel (the width quotient).
  EXPECT_TRUE(PrintCrop::CropHasEnoughPixels({0, 0, 200, 120}, 0, {2000, 3000}, {400, 600}));
  EXPECT_FALSE(PrintCrop::CropHasEnoughPixels({0, 0, 200, 120}, 0, {1000, 1500}, {400, 600}));

  // The sign is 32 screen pixels at the measured rectangle's centre, at any zoom.
  EXPECT_EQ(PrintCrop::PrintWarningRect({100, 50, 200, 100}, 100), QRect(184, 84, 32, 32));
  EXPECT_EQ(PrintCrop::PrintWarningRect({100, 50, 200, 100}, 50), QRect(168, 68, 64, 64));
}

TEST(PrintCropRules, CropsAreInPixelsOfThePhotoTurnedAsTheViewShowsIt) {
  EXPECT_EQ(PrintCrop::TurnedPhotoSize(4000, 3000, 1, 0), QSize(4000, 3000));
  EXPECT_EQ(PrintCrop::TurnedPhotoSize(4000, 3000, 6, 0), QSize(3000, 4000));
  EXPECT_EQ(PrintCrop::TurnedPhotoSize(4000, 3000, 8, 90), QSize(4000, 3000));
  // A portrait phone photo stored lying (4000 x 3000, tag 6) shown 400 x 533: the box across the
  // whole view is the whole turned photo, not 4000 wide.
  const QSize photo = PrintCrop::TurnedPhotoSize(4000, 3000, 6, 0);
  EXPECT_EQ(PrintCrop::ViewToPhoto({0, 0, 400, 533}, photo, {400, 533}), (CropBox{0, 0, 3000, 3998}));
  EXPECT_EQ(PrintCrop::PhotoToView({0, 0, 3000, 3998}, photo, {400, 533}), (CropBox{0, 0, 400, 533}));
  EXPECT_EQ(PrintCrop::ViewToPhoto({1, 1, 1, 1}, {}, {400, 533}), CropBox{});
  // 3000 x 4000 shown 450 x 601: the whole view would reach 4007 down; it is held to the photo.
  EXPECT_EQ(PrintCrop::ViewToPhoto({0, 0, 450, 601}, {3000, 4000}, {450, 601}), (CropBox{0, 0, 3000, 4000}));
}

TEST(PrintCropRules, AnEdgeHandleKeepsTheCentreLineAndNothingFlips) {
  // A box centred at x = 100 in a picture 600 wide: the top handle dragged far up gives at most
  // twice the room to the nearer side, 200 across, whatever the height.
  const CropFrame frame{3, 2, 600, 400};
  const std::optional<CropBox> top =
      ResizeCropBoxByHandle(CropBox{70, 300, 60, 40}, frame, kCropHandleTop, 100, 0);
  ASSERT_TRUE(top);
  EXPECT_LE(top->width, 200);
  EXPECT_EQ(top->left + top->width / 2, 100);
  EXPECT_EQ(top->top + top->height, 340);  // the bottom edge stays
  // A corner dragged across the opposite one stops at the minimum with the opposite corner fixed.
  const std::optional<CropBox> crossed =
      ResizeCropBoxByHandle(CropBox{100, 100, 150, 100}, frame, kCropHandleTopLeft, 500, 390);
  ASSERT_TRUE(crossed);
  EXPECT_EQ(crossed->left + crossed->width, 250);
  EXPECT_EQ(crossed->top + crossed->height, 200);
  EXPECT_LE(crossed->width, 30);
  // A box at the right edge moved further right stays there, its size unchanged.
  const std::optional<CropBox> moved = MoveCropBox(CropBox{400, 100, 200, 133}, frame, 350, 10, 300, 10, 100);
  ASSERT_TRUE(moved);
  EXPECT_EQ(*moved, (CropBox{400, 100, 200, 133}));
}
