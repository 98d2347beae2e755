#include "imaging/photo_sorting.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>

namespace {

QImage Solid(QColor colour, int width = 8, int height = 6) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

// A signature with the given share in band 0 only: against the empty signature its distance is the
// share's square.
ColorSignature BandZero(double share) {
  ColorSignature s;
  s.BandShare[0] = float(share);
  return s;
}

// A list of pictures with captions, recording what the sorts ask of it.
class FakeList : public PhotoSortList {
 public:
  struct Item {
    QImage picture;
    QString presort;
    QString key;
  };
  std::vector<Item> items;
  int presorted_by = -1;
  int busy_calls = 0;

  int Count() const override { return int(items.size()); }
  void SortByCaption(int line) override {
    presorted_by = line;
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.presort < b.presort; });
  }
  QImage Thumbnail(int index) const override { return items[size_t(index)].picture; }
  void SetSortKey(int index, const QString& key) override { items[size_t(index)].key = key; }
  void SetBusy(bool) override { ++busy_calls; }
};

TEST(PhotoSorting, HueBandsFollowTheTable) {
  const struct {
    int level, band;
  } cases[] = {{0, 0},   {20, 0},  {21, 1},  {36, 1},  {37, 2},  {46, 2},  {47, 3},  {112, 3}, {113, 4},
               {138, 4}, {139, 5}, {196, 5}, {197, 6}, {224, 6}, {225, 0}, {255, 0}, {256, 0}, {999, 0}};
  for (const auto& c : cases) EXPECT_EQ(HueBandOfLevel(c.level), c.band) << c.level;
}

TEST(PhotoSorting, HueOrderKeepsTheExchangeLoopsOrderForTies) {
  EXPECT_EQ(HueOrderOfShares({}), "0123456");
  EXPECT_EQ(HueOrderOfShares({0.1f, 0.3f, 0, 0.6f, 0, 0, 0}), "3102456");
  // Equal shares: the exchanges are not a stable sort; band 2 comes before band 0 and 1 after 4.
  EXPECT_EQ(HueOrderOfShares({0.25f, 0, 0.25f, 0, 0, 0.5f, 0}), "5203416");
}

TEST(PhotoSorting, SignaturesOfPlainColours) {
  const ColorSignature red = GetColorSignature(Solid(Qt::red));
  EXPECT_FLOAT_EQ(red.BandShare[0], 1.0f);
  EXPECT_EQ(red.HueOrder, "0123456");
  const ColorSignature green = GetColorSignature(Solid(Qt::green));
  EXPECT_FLOAT_EQ(green.BandShare[3], 1.0f);
  EXPECT_EQ(green.HueOrder.left(1), "3");
  const ColorSignature blue = GetColorSignature(Solid(Qt::blue));
  EXPECT_FLOAT_EQ(blue.BandShare[5], 1.0f);
  // Half green, half blue: two bands of one half each.
  QImage split = Solid(Qt::green, 10, 10);
  for (int y = 5; y < 10; ++y)
    for (int x = 0; x < 10; ++x) split.setPixelColor(x, y, Qt::blue);
  const ColorSignature two = GetColorSignature(split);
  EXPECT_NEAR(two.BandShare[3], 0.5f, 1e-6);
  EXPECT_NEAR(two.BandShare[5], 0.5f, 1e-6);
  // Nothing to analyse: the empty signature.
  EXPECT_TRUE(GetColorSignature(QImage()).HueOrder.isEmpty());
  EXPECT_FLOAT_EQ(GetColorSignature(QImage()).BandShare[0], 0.0f);
}

TEST(PhotoSorting, ScoresAndTheGroupThresholdAfterTwoRoundings) {
  EXPECT_EQ(CompareColorSignatures(BandZero(1), BandZero(1)), 10000);
  ColorSignature all_red = BandZero(1), all_green;
  all_green.BandShare[3] = 1;
  EXPECT_EQ(CompareColorSignatures(all_red, all_green), -10000);
  // Against the empty signature the raw similarity is 1 - share^2.
  const struct {
    double raw;
    int score;
    bool grouped;
  } cases[] = {{0.9051, 9051, true}, {0.905, 9050, false}, {0.915, 9150, true}};
  for (const auto& c : cases) {
    const ColorSignature photo = BandZero(std::sqrt(1 - c.raw));
    EXPECT_EQ(CompareColorSignatures(photo, ColorSignature{}), c.score) << c.raw;
    const QStringList keys = SimilaritySortKeys({ColorSignature{}, photo});
    EXPECT_EQ(keys[0].startsWith("0000_100"), c.grouped) << c.raw << " " << keys[0].toStdString();
  }
  // 9150 gives 91.5, rounded to the even 92.
  EXPECT_EQ(SimilaritySortKeys({ColorSignature{}, BandZero(std::sqrt(1 - 0.915))})[1], "0000_092");
}

TEST(PhotoSorting, SimilarityKeysFormChainsAndUngroupedPhotosComeLast) {
  ColorSignature red = GetColorSignature(Solid(Qt::red));
  ColorSignature green = GetColorSignature(Solid(Qt::green));
  // One photo alone: 9999_ and its hue order as a number (a leading band 0 drops).
  EXPECT_EQ(SimilaritySortKeys({red}), QStringList{"9999_123456"});
  EXPECT_EQ(SimilaritySortKeys({ColorSignature{}}), QStringList{"9999_"});
  const QStringList keys = SimilaritySortKeys({green, red, green, red});
  EXPECT_EQ(keys, (QStringList{"0000_100", "0001_100", "0000_100", "0001_100"}));
  // A list longer than 10000 widens the leader numbers so that text order still follows them.
  std::vector<ColorSignature> many(10001, green);
  many[10000] = red;
  many.push_back(red);
  const QStringList long_keys = SimilaritySortKeys(many);
  EXPECT_EQ(long_keys[0], "00000_100");
  EXPECT_EQ(long_keys[10000], "10000_100");
  EXPECT_EQ(long_keys[10001], "10000_100");
  EXPECT_LT(long_keys[10000], QString("99999_"));
}

TEST(PhotoSorting, SortsPresortAnalyseAndWriteKeys) {
  FakeList empty;
  ModuleComparePhoto::SortPhotosByHue(empty, 1);
  EXPECT_EQ(empty.busy_calls, 0);  // an empty list: nothing at all
  EXPECT_EQ(empty.presorted_by, -1);

  FakeList list;
  list.items = {{Solid(Qt::blue), "b", ""}, {QImage(), "a", ""}, {Solid(Qt::red), "c", ""}};
  ModuleComparePhoto::SortPhotosByHue(list, 1);
  EXPECT_EQ(list.presorted_by, 1);
  EXPECT_EQ(list.busy_calls, 2);
  ASSERT_EQ(list.items.size(), 3u);
  // The entry without a thumbnail (a photo that did not load) has the empty signature: no hue order.
  EXPECT_EQ(list.items[0].presort, "a");
  EXPECT_EQ(list.items[0].key, "");
  EXPECT_EQ(list.items[1].key.left(1), "5");
  EXPECT_EQ(list.items[2].key, "0123456");

  ModuleComparePhoto::SortPhotosBySimilarity(list, 1);
  EXPECT_EQ(list.items[0].key, "9999_");
  EXPECT_EQ(list.items[2].key, "9999_123456");
}

}  // namespace
