#include "engine/core/numbers.h"

#include "test_support.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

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

TEST(Numbers, LeadingNumberBeyondADoublesRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<const char*, double> cases[] = {
      {"1e400", inf},     {"-1e400", -inf},         {"1e-400", 0},     {"-1e-400", -0.0},
      {"1e-310", 1e-310}, {"0.000e99999999999", 0}, {"0.001e-322", 0}, {"1000e-330", 0}};
  for (auto [in, out] : cases) {
    const double value = ValLeadingNumber(QString::fromUtf8(in));
    EXPECT_EQ(value, out) << in;
    EXPECT_EQ(std::signbit(value), std::signbit(out)) << in;
  }
  // The place of the first significant digit decides, not the exponent alone.
  EXPECT_EQ(ValLeadingNumber(QStringLiteral("0.0001e310")), 1e306);
  EXPECT_EQ(ValLeadingNumber(QString(QStringLiteral("1")) + QString(400, QLatin1Char('0'))), inf);
  EXPECT_EQ(ValLeadingNumber(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QLatin1Char('1')), 0);
  EXPECT_EQ(ValLeadingNumber(QString(QStringLiteral("1")) + QString(400, QLatin1Char('0')) +
                             QStringLiteral("e-10")),
            inf);
}

// Stored numbers read the same while an application object runs, whose start sets the C library's
// locale from the environment (a run under a decimal-comma locale shows the difference).
TEST(Numbers, LeadingNumberUnderTheApplicationsLocale) {
  int argc = 1;
  char name[] = "core_tests";
  char* argv[] = {name, nullptr};
  const QCoreApplication application(argc, argv);
  const std::pair<const char*, double> cases[] = {{"0.25", 0.25}, {"43.2", 43.2},   {"21.6", 21.6},
                                                  {"3.5", 3.5},   {"-1.5e2", -150}, {"1,5", 1},
                                                  {"2,75", 2}};
  for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(ValLeadingNumber(QString::fromUtf8(in)), out) << in;
}

TEST(Numbers, MaxOfAndMinOf) {
  EXPECT_EQ(MaxOf(3, 7), 7);
  EXPECT_EQ(MinOf(3, 7), 3);
  // Equal values give the second: +0 and -0 are equal but tell which one came back.
  EXPECT_TRUE(std::signbit(MaxOf(0.0, -0.0)));
  EXPECT_TRUE(std::signbit(MinOf(0.0, -0.0)));
}
