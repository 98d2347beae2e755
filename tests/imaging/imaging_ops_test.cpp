/*
 * Runs the picture operations on small synthetic pictures and compares single pixels or sizes with
 * values worked out by hand. Crops, turns and resizes are checked mainly by size, and corrections
 * by where one known level ends up. Corrections change the picture in place, so the tables hold
 * them as plain function pointers and apply them to a fresh picture per case. The last test
 * compares a tall picture with the same operation run on one of its rows, so splitting the work
 * must not change a pixel.
 */
#include "imaging/imaging_ops.h"

#include "platform/rounding.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

int Red(const QImage& p, int x, int y) { return qRed(p.pixel(x, y)); }

TEST(ImagingOps, FractionalCropsOfTwoHalvesTileThePicture) {
  const QImage picture = Quarters(301, 20);
  const double half = 301 / 2.0;  // 150.5
  const QImage left = CropPicture(picture, QRectF(0, 0, half, 20));
  // Both crops must round the shared edge at 150.5 to the same column: 0 to 150 gives 150 columns,
  // and 150 to 301 gives 151. Rounding the width of 150.5 by itself would give 150 twice and lose
  // a column.
  const QImage right = CropPicture(picture, QRectF(half, 0, half, 20));
  EXPECT_EQ(left.width() + right.width(), 301);
  EXPECT_EQ(left.width(), 150);  // right edge 150.5 rounds half to even
  // A crop that starts at 400, past the right edge at 301, gives a null image.
  EXPECT_EQ(CropPicture(picture, QRectF(400, 0, 10, 10)), QImage());
}

TEST(ImagingOps, TurnsHoldTheWholePicture) {
  const QImage picture = Quarters(100, 50);
  EXPECT_EQ(RotatePicture(picture, 90, Qt::white).size(), QSize(50, 100));
  EXPECT_EQ(RotatePicture(picture, -270, Qt::white).size(), QSize(50, 100));
  // At 45 degrees each side is (100 + 50) * 0.7071 = 106.07, which rounds to 106.
  EXPECT_EQ(RotatePicture(picture, 45, Qt::white).size(), QSize(106, 106));
  // At 90.001 degrees the exact width is about 50.002, so the size must round to the nearest
  // pixel; rounding up would add a column.
  EXPECT_EQ(RotatedSize(100, 50, 90.001), QSize(50, 100));
  // A quarter turn clockwise puts the top-left quarter (red 20) at the top right.
  const QImage turned = RotatePicture(picture, 90, Qt::white);
  EXPECT_EQ(Red(turned, 45, 2), 20);
  // Pixel (2, 98) near the bottom left comes from about (98, 47), in the bottom-right quarter of
  // the source.
  EXPECT_EQ(Red(turned, 2, 98), 230);
  // Corners uncovered by a free turn take the fill colour.
  EXPECT_EQ(RotatePicture(picture, 45, Qt::black).pixelColor(0, 0), QColor(Qt::black));
}

TEST(ImagingOps, ResizeFollowsTheAspectForAMissingSide) {
  EXPECT_EQ(ResizePicture(Quarters(300, 200), 150, 0).size(), QSize(150, 100));
  EXPECT_EQ(ResizePicture(Quarters(300, 200), 0, 25).size(), QSize(38, 25));  // 37.5 to even
  EXPECT_EQ(ResizePicture(Grey(10, 10, 9), 20, 20).format(), QImage::Format_Grayscale8);
}

TEST(ImagingOps, CorrectionsMoveLevelsAsDocumented) {
  // Brightness 500 adds 128 levels. Contrast works around 128: 150 lies 22 above it and comes out
  // 44 above, while -1000 flattens 30 to 128 itself. Gamma 200 takes the square root: 255 *
  // sqrt(64 / 255) = 127.7, so 128. Gamma 100 changes nothing.
  const struct {
    const char* what;
    void (*apply)(QImage&);
    int in, out;
  } cases[] = {
      {"brightness +500", [](QImage& p) { ChangeBrightness(p, 500); }, 100, 228},
      {"brightness -1000", [](QImage& p) { ChangeBrightness(p, -1000); }, 200, 0},
      {"contrast +500", [](QImage& p) { ChangeContrast(p, 500); }, 150, 172},
      {"contrast -1000", [](QImage& p) { ChangeContrast(p, -1000); }, 30, 128},
      {"gamma 200", [](QImage& p) { ChangeGamma(p, 200); }, 64, 128},
      {"gamma 100", [](QImage& p) { ChangeGamma(p, 100); }, 64, 64},
  };
  for (const auto& c : cases) {
    QImage p = Solid(2, 2, QColor(c.in, c.in, c.in));
    c.apply(p);
    EXPECT_EQ(Red(p, 1, 1), c.out) << c.what;
  }
  QImage colour = Solid(2, 2, QColor(200, 100, 50));
  ChangeSaturation(colour, -1000);
  EXPECT_EQ(qRed(colour.pixel(0, 0)), qGreen(colour.pixel(0, 0)));
  std::array<int, 256> invert;
  for (int i = 0; i < 256; ++i) invert[size_t(i)] = 255 - i;
  QImage p = Solid(1, 1, QColor(10, 20, 300 - 270));
  RemapChannels(p, invert);
  EXPECT_EQ(QColor(p.pixel(0, 0)), QColor(245, 235, 225));
}

TEST(ImagingOps, AutoLevelsStretchEachChannelHalfwayAndAtMost24Levels) {
  // An end moves half of its distance to black or white, but at most 24 levels. For 68 half would
  // be 34, so 24 becomes the new black and 68 goes to 44 * 255 / 231 = 48.6, rounded to 49.
  const struct {
    const char* what;
    int lo, hi;          // the red channel's darkest and lightest levels
    int lo_out, hi_out;  // where they go
  } cases[] = {
      {"faint: halfway out at each end", 10, 245, 5, 250},             // 5 and 250 stretched to 0 and 255
      {"a dark area far from black: 24 levels in", 68, 255, 49, 255},  // 44 * 255 / 231
      {"underexposed: 24 levels in from white", 0, 150, 0, 166},       // 150 * 255 / 231
  };
  for (const auto& c : cases) {
    QImage p(100, 1, QImage::Format_RGB32);
    // The ramp reaches lo exactly at x = 0 and hi exactly at x = 99, the two pixels read back
    // below. Blue starts at 60 and ends at 109, so both of its ends hit the 24-level cap: (60 -
    // 24) * 255 / 207 = 44.3.
    for (int x = 0; x < 100; ++x) p.setPixel(x, 0, qRgb(c.lo + (c.hi - c.lo) * x / 99, 100, 60 + x / 2));
    AutoColourLevels(p, 0, 0);
    EXPECT_EQ(qRed(p.pixel(0, 0)), c.lo_out) << c.what;
    EXPECT_EQ(qRed(p.pixel(99, 0)), c.hi_out) << c.what;
    EXPECT_EQ(qGreen(p.pixel(50, 0)), 100) << c.what;  // no spread: left alone
    EXPECT_EQ(qBlue(p.pixel(0, 0)), 44) << c.what;     // 60..109: 24 and 231 go to 0 and 255
  }
}

TEST(ImagingOps, BalanceMovesMidtonesMost) {
  QImage p(3, 1, QImage::Format_RGB32);
  p.setPixel(0, 0, qRgb(0, 0, 0));
  p.setPixel(1, 0, qRgb(128, 128, 128));
  p.setPixel(2, 0, qRgb(255, 255, 255));
  // Only the middle triple is set, so black and white must stay put while mid grey moves by half
  // the setting, up in red and down in blue.
  ColourIntensityBalance(p, {}, {100, 0, -100}, {});
  EXPECT_EQ(qRed(p.pixel(0, 0)), 0);
  EXPECT_EQ(qRed(p.pixel(1, 0)), 128 + 50);
  EXPECT_EQ(qBlue(p.pixel(1, 0)), 128 - 50);
  EXPECT_EQ(qRed(p.pixel(2, 0)), 255);
}

TEST(ImagingOps, TheHuePlaneGoesOnceRoundTheCircle) {
  // The 360 degrees of hue are spread over 0 to 255: green at 120 gives 85, and magenta at 300
  // gives 212.5, hence the tolerance of 1.
  const struct {
    QColor colour;
    int hue;
  } cases[] = {
      {QColor(255, 0, 0), 0}, {QColor(0, 255, 0), 85}, {QColor(0, 0, 255), 170}, {QColor(255, 0, 255), 213}};
  for (auto c : cases) {
    const auto planes = SplitPlanes(Solid(2, 2, c.colour), kPlanesHsv);
    EXPECT_NEAR(qGray(planes[0].pixel(0, 0)), c.hue, 1) << c.colour.name().toStdString();
    EXPECT_EQ(qGray(planes[2].pixel(0, 0)), 255);
  }
  const QImage picture = Quarters(8, 8);
  EXPECT_EQ(JoinPlanes(SplitPlanes(picture, kPlanesRgb), kPlanesRgb), picture);
  const auto h = Histogram(SplitPlanes(picture, kPlanesRgb)[0], 0);
  // Red is either 20 or 230 throughout, so the two bins together hold the 8 * 8 = 64 pixels.
  EXPECT_EQ(h[20] + h[230], 64);
}

TEST(ImagingOps, TheFrameEdgeIsABandAlongTheMaskOutline) {
  const QImage alpha = FrameEdgeAlpha(Grey(60, 40, 255), 6);
  ASSERT_EQ(alpha.size(), QSize(60, 40));
  EXPECT_EQ(qGray(alpha.pixel(0, 20)), 255);  // on the outline
  EXPECT_EQ(qGray(alpha.pixel(4, 20)), 255);  // inside the band
  EXPECT_EQ(qGray(alpha.pixel(30, 20)), 0);   // the window
  QImage round(60, 60, QImage::Format_Grayscale8);
  round.fill(0);
  QPainter painter(&round);
  painter.setBrush(Qt::white);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(10, 10, 40, 40);
  // Painting must end before the image is read, as a QImage should not be used elsewhere while a
  // painter is active on it.
  painter.end();
  const QImage ring = FrameEdgeAlpha(round, 4);
  EXPECT_EQ(qGray(ring.pixel(2, 2)), 0);      // outside the outline
  // The circle has its centre at (30, 30) and radius 20, so x = 12 lies 2 pixels inside the
  // outline, within the band of 4.
  EXPECT_EQ(qGray(ring.pixel(12, 30)), 255);  // just inside it
  EXPECT_EQ(qGray(ring.pixel(30, 30)), 0);
}

}  // namespace

TEST(ImagingOps, APictureSplitOverTheCoresGetsWhatEachOfItsRowsGetsAlone) {
  // One row of every kind of colour, repeated down a picture large enough to be split into bands;
  // each row alone is too small to be split. Automatic levels see the same spread in both (no clip).
  QImage row(600, 1, QImage::Format_RGB32);
  // The periods 211, 256 and 190 differ, so the channels drift against each other and give many
  // mixtures. As 7 and 256 share no factor, green runs through all 256 levels.
  for (int x = 0; x < row.width(); ++x) row.setPixel(x, 0, qRgb(20 + x % 211, (x * 7) % 256, 255 - x % 190));
  QImage tall(row.width(), 300, QImage::Format_RGB32);
  for (int y = 0; y < tall.height(); ++y) CopyInto(tall, row, 0, y);
  const struct {
    const char* what;
    void (*apply)(QImage&);
  } cases[] = {
      {"saturation +500", [](QImage& p) { ChangeSaturation(p, 500); }},
      {"saturation -700", [](QImage& p) { ChangeSaturation(p, -700); }},
      {"balance",
       [](QImage& p) {
         ColourIntensityBalance(p, {30, -20, 10}, {100, 0, -100}, {-5, 40, 0});
       }},
      {"contrast +300", [](QImage& p) { ChangeContrast(p, 300); }},
      {"automatic levels", [](QImage& p) { AutoColourLevels(p, 0, 0); }},
  };
  // And the levels are the documented ones, rounded half to even (saturation +500: away from the
  // Rec. 601 grey by 1.5).
  QImage saturated = row;
  ChangeSaturation(saturated, 500);
  for (int x = 0; x < row.width(); ++x) {
    const QRgb in = row.pixel(x, 0), out = saturated.pixel(x, 0);
    const double grey = 0.299 * qRed(in) + 0.587 * qGreen(in) + 0.114 * qBlue(in);
    // Rounds first and clamps after, since the result can leave 0 to 255. Column 0 is (20, 0, 255)
    // with grey 35.05: red gives 12.475, so 12; green gives -17.5, so 0; blue gives 365, so 255.
    const auto level = [&](int v) {
      return int(std::clamp<std::int64_t>(RoundHalfEven(grey + (v - grey) * 1.5), 0, 255));
    };
    ASSERT_EQ(QColor(out), QColor(level(qRed(in)), level(qGreen(in)), level(qBlue(in)))) << "column " << x;
  }
  for (const auto& c : cases) {
    QImage alone = row;
    c.apply(alone);
    // Without this an operation that did nothing would pass the comparison below.
    ASSERT_NE(alone, row) << c.what;
    QImage split = tall;
    c.apply(split);
    // The step of 37 samples nine rows from 0 to 296, spread over the height so that different
    // bands are met.
    for (int y = 0; y < split.height(); y += 37)
      ASSERT_EQ(split.copy(0, y, split.width(), 1), alone) << c.what << " row " << y;
  }
}
