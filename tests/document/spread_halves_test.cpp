// The halves of a spread picture: the seam at nearest(width / 2), halves to even, and no column in
// both halves or in neither.
#include "engine/document/spread_halves.h"

#include <gtest/gtest.h>

TEST(SpreadHalves, TheSeamLiesAtTheNearestColumnHalvesToEven) {
  struct Case {
    int width;
    int left_last, right_first;  // the left half's last column and the right half's first
  };
  const Case cases[] = {
      {303, 151, 152}, {301, 149, 150}, {300, 149, 150}, {302, 150, 151},
      {2, 0, 1},       {1, -1, 0},      {3, 1, 2},       {0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const SpreadHalves halves = SplitSpread(QSize(c.width, 40));
    EXPECT_EQ(SpreadSeam(c.width), c.right_first);
    EXPECT_EQ(halves.left.left(), 0);
    EXPECT_EQ(halves.left.right(), c.left_last);
    EXPECT_EQ(halves.right.left(), c.right_first);
    EXPECT_EQ(halves.right.right(), c.width - 1);
    EXPECT_EQ(halves.left.width() + halves.right.width(), c.width);
    EXPECT_FALSE(halves.left.intersects(halves.right));
    EXPECT_EQ(halves.left.height(), 40);
    EXPECT_EQ(halves.right.height(), 40);
  }
}
