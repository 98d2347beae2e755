#include "imaging/correction_chain.h"

#include "imaging/imaging_ops.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

namespace {

TEST(CorrectionChain, NeutralSettingsGiveAnExactCopy) {
  Cruve curve;
  const QImage picture = Quarters(40, 30);
  std::vector<int> reports;
  const CorrectionResult result = ApplyPhotoCorrections(picture, {}, curve, [&](int p) {
    reports.push_back(p);
    return true;
  });
  EXPECT_EQ(result.picture, picture);
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(reports, (std::vector<int>{10, 20, 30, 40, 50, 60, 100}));
}

TEST(CorrectionChain, TheSettingsScales) {
  const struct {
    int setting, gamma;
  } gammas[] = {{-100, 1}, {-1, 99}, {1, 102}, {-50, 50}, {25, 140}, {50, 180}, {100, 260}};
  for (auto g : gammas) EXPECT_EQ(GammaHundredths(g.setting), g.gamma) << g.setting;
  const struct { int setting, amount; } saturations[] = {{-50, -1000}, {-1, -20}, {50, 500}, {0, 0}};
  for (auto s : saturations) EXPECT_EQ(SaturationAmount(s.setting), s.amount) << s.setting;
}

TEST(CorrectionChain, EachStepMatchesItsOperation) {
  Cruve curve;
  const QImage picture = Quarters(40, 30);
  PhotoCorrections settings;
  settings.brightness = 20;
  settings.gamma = 50;
  QImage expected = picture;
  ChangeBrightness(expected, 200);
  ChangeGamma(expected, 180);
  EXPECT_EQ(ApplyPhotoCorrections(picture, settings, curve).picture, expected);
  // Skin tone takes the curve through (100, 120) whatever the whitening says.
  PhotoCorrections skin;
  skin.skin_tone = true;
  skin.whitening = 40;
  PhotoCorrections whitening;
  whitening.whitening = 20;
  EXPECT_EQ(ApplyPhotoCorrections(picture, skin, curve).picture,
            ApplyPhotoCorrections(picture, whitening, curve).picture);
}

TEST(CorrectionChain, BeautyStrengthRunsFromTheAdjustedToTheBrightenedPhoto) {
  Cruve curve;
  const QImage picture = Solid(30, 30, QColor(200, 200, 200));  // bright: the mask is white
  const Cruve::Table brighten = curve.AutoCruve(120, 150);
  const QImage none = BeautyComposition(picture, 0, brighten);
  const QImage full = BeautyComposition(picture, 255, brighten);
  EXPECT_EQ(none, picture);
  EXPECT_EQ(qRed(full.pixel(15, 15)), brighten[200]);
  const int half = qRed(BeautyComposition(picture, 128, brighten).pixel(15, 15));
  EXPECT_GT(half, 200);
  EXPECT_LT(half, brighten[200]);
}

TEST(CorrectionChain, AStopKeepsWhatTheEarlierStepsMade) {
  Cruve curve;
  PhotoCorrections settings;
  settings.brightness = 10;
  settings.saturation = -50;
  const QImage picture = Quarters(10, 10);
  const CorrectionResult result =
      ApplyPhotoCorrections(picture, settings, curve, [](int p) { return p < 30; });
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.last_step, 30);
  QImage expected = picture;
  ChangeBrightness(expected, 100);
  EXPECT_EQ(result.picture, expected);  // brightness done, saturation not
}

TEST(CorrectionChain, TheBeautyStepKeepsThePictureBeforeIt) {
  Cruve curve;
  PhotoCorrections settings;
  settings.brightness = 10;
  settings.beauty = 200;
  const QImage picture = Quarters(24, 24);
  QImage adjusted = picture;
  ChangeBrightness(adjusted, 100);
  for (int stop_at : {80, 90, 101}) {
    const CorrectionResult result =
        ApplyPhotoCorrections(picture, settings, curve, [&](int p) { return p < stop_at; });
    EXPECT_EQ(result.before_beauty, adjusted) << stop_at;
    EXPECT_NE(result.picture, adjusted) << stop_at;  // the composition itself is whole
  }
  EXPECT_TRUE(ApplyPhotoCorrections(picture, PhotoCorrections{}, curve).before_beauty.isNull());
}

}  // namespace
