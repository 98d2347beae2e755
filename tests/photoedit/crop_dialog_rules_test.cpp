#include "ui/photoedit/crop_dialog_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

void PrintTo(const CropBox& b, std::ostream* out) {
  *out << "{" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}";
}

namespace {

using namespace CropDialogRules;

TEST(CropDialogRules, TheFirstBoxIsThePartTheMaskShowsRoundedDown) {
  struct Case {
    const char* what;
    QRect picture, mask;
    QSize shown;
    std::optional<CropBox> expected;
  } cases[] = {
      {"mask over the picture", {80, 90, 240, 120}, {80, 90, 240, 120}, {400, 200}, CropBox{0, 0, 400, 200}},
      {"mask over the left half", {0, 0, 200, 100}, {0, 0, 100, 100}, {300, 150}, CropBox{0, 0, 150, 150}},
      // 100 x 533 / 300 = 177.67, 50 x 355 / 200 = 88.75, 355 x 100 / 200 = 177.5: all rounded down.
      {"products first, then down",
       {10, 10, 300, 200},
       {110, 60, 100, 100},
       {533, 355},
       CropBox{177, 88, 177, 177}},
      // -5 x 533 / 300 = -8.88 goes down to -9, not towards 0.
      {"down, not towards zero", {10, 10, 300, 200}, {5, 10, 100, 100}, {533, 355}, CropBox{-9, 0, 177, 177}},
      // 40000 x 40000 would leave 32 bits.
      {"large products",
       {0, 0, 40000, 40000},
       {20000, 0, 20000, 40000},
       {40000, 40000},
       CropBox{20000, 0, 20000, 40000}},
      {"a picture without width", {0, 0, 0, 100}, {0, 0, 100, 100}, {300, 150}, std::nullopt},
      {"a picture without height", {0, 0, 100, 0}, {0, 0, 100, 100}, {300, 150}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(InitialCropBox(c.picture, c.mask, c.shown), c.expected) << c.what;
}

TEST(CropDialogRules, ThePlacementPutsTheBoxsPartOverTheMask) {
  struct Case {
    const char* what;
    CropBox box;
    QRect mask;
    QSize shown;
    std::optional<QRect> expected;
  } cases[] = {
      // 60 - 88 x 100 / 177 = 10.28; 100 x 533 / 177 = 301.13; 355 x 100 / 177 = 200.56.
      {"the first box back", {177, 88, 177, 177}, {110, 60, 100, 100}, {533, 355}, QRect(10, 10, 301, 201)},
      {"the whole picture", {0, 0, 400, 200}, {80, 90, 240, 120}, {400, 200}, QRect(80, 90, 240, 120)},
      {"halves to even: 9.5", {1, 1, 4, 4}, {10, 10, 2, 2}, {8, 8}, QRect(10, 10, 4, 4)},
      {"halves to even: 8.5", {3, 3, 4, 4}, {10, 10, 2, 2}, {8, 8}, QRect(8, 8, 4, 4)},
      {"a box without width", {0, 0, 0, 10}, {10, 10, 2, 2}, {8, 8}, std::nullopt},
      {"a box without height", {0, 0, 10, 0}, {10, 10, 2, 2}, {8, 8}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CropPlacement(c.box, c.mask, c.shown), c.expected) << c.what;
}

TEST(CropDialogRules, TheSmallestStorableBoxIsTheFirstWhosePictureFits) {
  // A 3:1 window as wide as a spread over a preview picture of 523 x 349, at the layer scale 1.5.
  const QRect mask(0, 0, 1200, 400);
  const QSize shown(523, 349);
  const std::optional<QSize> smallest = SmallestStorableBox(mask, shown, 1.5f);
  ASSERT_TRUE(smallest);
  const auto fits = [&](int w, int h) {
    return CropPictureFits(CropPictureSize({0, 0, w, h}, mask, shown, 1.5f));
  };
  EXPECT_TRUE(fits(smallest->width(), smallest->height()));
  // The box of the ratio a pixel narrower does not (a third never ends in a half).
  const int narrower = smallest->width() - 1;
  EXPECT_FALSE(fits(narrower, int(std::lround(narrower / 3.0))));
  EXPECT_NEAR(double(smallest->width()) / smallest->height(), 3.0, 0.1);
  // Every larger box fits: each side of the picture follows one side of the box.
  EXPECT_TRUE(fits(smallest->width() + 1, smallest->height()));
  EXPECT_TRUE(fits(smallest->width(), smallest->height() + 40));
  EXPECT_TRUE(fits(shown.width(), shown.height()));
  // A window whose crop fits at any size gives the resize's own minimum its say.
  EXPECT_LE(SmallestStorableBox(QRect(0, 0, 240, 160), shown, 1.5f)->width(), 20);
  // Where not even the largest box of the ratio fits, none; and none without sizes.
  EXPECT_FALSE(SmallestStorableBox(QRect(0, 0, 12000, 9000), QSize(100, 2000), 1.5f));
  EXPECT_FALSE(SmallestStorableBox(QRect(0, 0, 0, 400), shown, 1.5f));
  EXPECT_FALSE(SmallestStorableBox(mask, QSize(), 1.5f));
  EXPECT_TRUE(CropPictureSize({0, 0, 0, 10}, mask, shown, 1.5f).isEmpty());
}

TEST(CropDialogRules, TheWarningComesStrictlyAboveTheLimitOnEitherAxis) {
  // A box of the whole 100 x 100 picture filling a mask of 100 x 100 page pixels: the enlargement is the
  // preview scale times 100 over the photo's side.
  const CropBox whole{0, 0, 100, 100};
  const CropFrame square{100, 100, 100, 100};
  struct Case {
    const char* what;
    CropBox box;
    CropFrame frame;
    double scale;
    int photo_w, photo_h;
    bool warns;
  } cases[] = {
      {"exactly 1.75", whole, square, 1.75, 100, 100, false},
      {"1.76", whole, square, 1.76, 100, 100, true},
      {"only down", whole, {100, 200, 100, 100}, 1.0, 100, 100, true},        // 200 / 100 = 2 down
      {"only across", whole, {200, 100, 100, 100}, 1.0, 100, 100, true},      // 2 across
      {"a small box enlarges", {0, 0, 50, 50}, square, 1.0, 100, 100, true},  // 200 / 100
      {"a large photo", whole, square, 1.76, 200, 200, false},
      {"no recorded width", whole, square, 9.0, 0, 100, false},
      {"no recorded height", whole, square, 9.0, 100, 0, false},
      {"a box without size", {0, 0, 0, 0}, square, 9.0, 100, 100, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NeedsCropWarning(c.box, c.frame, c.scale, c.photo_w, c.photo_h), c.warns) << c.what;
  const auto e = EnlargementOfCrop(whole, square, 1.76, 100, 100);
  ASSERT_TRUE(e.has_value());
  EXPECT_FLOAT_EQ(e->across, 1.76f);
}

TEST(CropDialogRules, TheIconSitsOnTheBoxsCentre) {
  EXPECT_EQ(WarningIconRect({100, 60, 120, 90}, 100), QRect(144, 89, 32, 32));
  EXPECT_EQ(WarningIconRect({0, 0, 5, 5}, 100), QRect(-14, -14, 32, 32));  // the centre 2.5 rounds to 2
  EXPECT_EQ(WarningIconRect({0, 0, 100, 100}, 200), QRect(42, 42, 16, 16));
  EXPECT_EQ(WarningIconRect({0, 0, 100, 100}, 0).size(), QSize(0, 0));
}

TEST(CropDialogRules, ThePreviewHoldsThePhotoAtTheFitLessTwoPerCent) {
  EXPECT_FLOAT_EQ(PreviewFit({534, 534}, {1200, 800}), 534.0f / 1200.0f * 0.98f);
  EXPECT_EQ(PreviewPictureSize({534, 534}, {1200, 800}), QSize(523, 349));
  EXPECT_EQ(PreviewPictureSize({534, 534}, {800, 1200}), QSize(349, 523));
  EXPECT_EQ(PreviewPictureSize({534, 534}, {0, 0}), QSize(0, 0));
}

TEST(CropDialogRules, TheThumbnailsGiveWayToTheScrollBarOnlyWhenTheStripScrolls) {
  // 112 wide less 2 x 4: 104; a row takes 108 of the 530 below the first spacing, so 4 fit.
  EXPECT_EQ(StripThumbnailSide({112, 534}, 4, 4), 104);
  EXPECT_EQ(StripThumbnailSide({112, 534}, 4, 5), 89);
  EXPECT_EQ(StripThumbnailSide({112, 534}, 4, 0), 104);
  EXPECT_EQ(StripThumbnailSide({8, 534}, 4, 3), 1);  // no room at all
}

}  // namespace
