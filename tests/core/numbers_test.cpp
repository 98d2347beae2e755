#include "engine/core/numbers.h"

#include "test_support.h"

#include <cmath>

TEST(Numbers, RoundHalfEven) {
  const std::pair<double, std::int64_t> cases[] = {{12.5, 12}, {13.5, 14},       {-2.5, -2},
                                                   {-3.5, -4}, {0.49999, 0},     {2.5000001, 3},
                                                   {-0.5, 0},  {1e30, INT64_MAX}};
  for (auto [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(Numbers, LeadingNumber) {
  const std::pair<const char*, double> cases[] = {
      {"42", 42},   {"  1 2 3abc", 123}, {"-1.5e2x", -150},  {"3.7.2", 3.7}, {"abc", 0},
      {"", 0},      {"&HFF", 255},       {"&HFFFFFFFF", -1}, {"&O17", 15},   {"1e", 1},
      {"+.5", 0.5}, {"2D3", 2000},       {"&H", 0},          {"\t7\n", 7},   {"1,5", 1}};
  for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(ValLeadingNumber(QString::fromUtf8(in)), out) << in;
}

TEST(Numbers, MaxOfAndMinOf) {
  EXPECT_EQ(MaxOf(3, 7), 7);
  EXPECT_EQ(MinOf(3, 7), 3);
  // Equal values give the second: +0 and -0 are equal but tell which one came back.
  EXPECT_TRUE(std::signbit(MaxOf(0.0, -0.0)));
  EXPECT_TRUE(std::signbit(MinOf(0.0, -0.0)));
}
