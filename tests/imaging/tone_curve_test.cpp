/*
 * Checks the tone table over 0..255 that AutoCruve builds from one control point: worked values,
 * points that must give the identity, and fixed ends. AutoCruve also sets the curve that CurveAt
 * reads, so each CurveAt check follows a call to it.
 */
#include "imaging/tone_curve.h"

#include <gtest/gtest.h>

namespace {

TEST(ToneCurve, TheWorkedExamples) {
  const struct {
    int x, y, in, out;
  } cases[] = {
      {100, 120, 50, 55},   {100, 120, 100, 113}, {100, 120, 128, 143}, {100, 120, 200, 211},
      {120, 150, 100, 118}, {120, 150, 128, 150}, {120, 150, 200, 216}, {100, 170, 100, 152},
      {100, 170, 128, 189}, {100, 170, 200, 240},
  };
  Cruve curve;
  for (auto c : cases)
    EXPECT_EQ(curve.AutoCruve(c.x, c.y)[size_t(c.in)], c.out) << c.x << "," << c.y << " at " << c.in;
  curve.AutoCruve(100, 120);
  // CurveAt measures from the top: 255 - 120 = 135 at the control point, although the table holds
  // 113 there.
  EXPECT_EQ(curve.CurveAt(100), 135);
}

TEST(ToneCurve, IdentityForTheMiddleOrOutOfRangePoints) {
  Cruve curve;
  // Zero counts as out of range for x; with both coordinates rejected, the point falls back to
  // (128, 128), the straight line.
  for (auto [x, y] : {std::pair{128, 128}, {0, 256}, {256, -1}, {-5, 300}}) {
    const Cruve::Table t = curve.AutoCruve(x, y);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(t[size_t(i)], i) << x << "," << y << " at " << i;
  }
  // One coordinate out of range leaves that one at its default; the other still applies.
  EXPECT_EQ(curve.AutoCruve(0, 150), curve.AutoCruve(128, 150));
  EXPECT_EQ(curve.AutoCruve(100, 256), curve.AutoCruve(100, 128));
}

TEST(ToneCurve, EndsStayPutAndTheTableIsFilledOut) {
  Cruve curve;
  for (auto [x, y] : {std::pair{100, 120}, {1, 0}, {255, 255}, {255, 0}, {30, 250}}) {
    const Cruve::Table t = curve.AutoCruve(x, y);
    EXPECT_EQ(t[0], 0) << x << "," << y;
    EXPECT_EQ(t[255], 255) << x << "," << y;
    EXPECT_EQ(curve.CurveAt(-1), 255);
    EXPECT_EQ(curve.CurveAt(0), 255);
    EXPECT_EQ(curve.CurveAt(256), 0);
    for (int i = 0; i < 256; ++i) ASSERT_TRUE(t[size_t(i)] >= 0 && t[size_t(i)] <= 255);
  }
  // Each call starts from the default points.
  Cruve fresh;
  // Leftover points from this steep curve would make the next table differ from the fresh
  // object's.
  curve.AutoCruve(30, 250);
  EXPECT_EQ(curve.AutoCruve(100, 120), fresh.AutoCruve(100, 120));
}

}  // namespace
