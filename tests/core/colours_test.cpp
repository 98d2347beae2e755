#include "engine/core/colours.h"

#include "test_support.h"

#include <array>

TEST(Colours, SplitAndRgbText) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {0x00FF8040, "64,128,255"}, {0, "0,0,0"}, {-1, "255,255,255"}, {std::int32_t(0x80000001u), "1,0,0"}};
  for (auto [colour, text] : cases) EXPECT_EQ(ColorToRgbText(colour), QLatin1String(text)) << colour;
  std::int32_t red = 0, green = 0, blue = 0;
  SplitColor(0x00FF8040, red, green, blue);
  EXPECT_EQ((std::array{red, green, blue}), (std::array{64, 128, 255}));
}
