/*
 * Tests the step from a layer's record to a corrected photo: the translation of its fields into
 * settings, the progress shown on the way, and the picture that remains when the user stops. A
 * fake window records the captions and asks for a stop from a chosen percentage on. What a stop
 * leaves depends on whether the corrections run for the colour dialog or for putting a photo into
 * a layer.
 */
#include "engine/layers/photo_corrections.h"

#include "imaging/imaging_ops.h"
#include "imaging/tone_curve.h"
#include "test_photos.h"
#include "test_support.h"

using namespace ModuleLayer;

namespace {

class FakeProcessWindow : public ProcessWindow {
 public:
  bool active = true;
  int stop_from = 1000;  // the user stops once this percentage is shown
  std::vector<QString> captions;
  int events = 0;

  bool IsActiveWindow() const override { return active; }
  void ShowCaption(const QString& caption) override { captions.push_back(caption); }
  bool StopRequested() const override {
    // Reads the number before the percent sign of the latest caption, so "30% busy" counts as 30.
    // Before the first caption there is no stop, and the default of 1000 is out of reach.
    return !captions.empty() && captions.back().section(QLatin1Char('%'), 0, 0).toInt() >= stop_from;
  }
  void LetEventsRun() override { ++events; }
};

TEST(PhotoCorrections, TheRecordsFieldsBecomeTheChainsSettings) {
  LayerInfo info;
  info.auto_colour_on_put = kYes;
  // The balance and tone values differ from one another, so two swapped fields would show up.
  info.balance_cyan_red = 1, info.balance_magenta_green = 2, info.balance_yellow_blue = 3;
  info.brightness = 4, info.contrast = 5, info.saturation = -6, info.gamma = 7;
  info.whitening = 40, info.auto_skin_tone = kYes, info.beauty = 9;
  const PhotoCorrections c = CorrectionsOf(info);
  EXPECT_TRUE(c.auto_levels);
  EXPECT_EQ(c.balance_cyan_red, 1);
  EXPECT_EQ(c.balance_magenta_green, 2);
  EXPECT_EQ(c.balance_yellow_blue, 3);
  EXPECT_EQ(c.brightness, 4);
  EXPECT_EQ(c.contrast, 5);
  EXPECT_EQ(c.saturation, -6);
  EXPECT_EQ(c.gamma, 7);
  EXPECT_EQ(c.whitening, 40);
  EXPECT_TRUE(c.skin_tone);  // the skin-tone curve through (100, 120) wins over the whitening
  EXPECT_EQ(c.beauty, 9);
  LayerInfo dialog;
  // Either of the two automatic colour fields is enough to turn the levels on.
  dialog.auto_colour_dialog = kYes;
  EXPECT_TRUE(CorrectionsOf(dialog).auto_levels);
  EXPECT_TRUE(CorrectionsOf(LayerInfo{}).IsNeutral());
}

TEST(PhotoCorrections, ProgressIsShownOnlyWhileTheBusyWindowIsActive) {
  AppState state;
  // Index 204 is read for the text after the percentage, so the list needs 205 entries.
  state.LanguageTexts = QStringList(205, QString());
  state.LanguageTexts[204] = QStringLiteral(" busy");
  LayerInfo info;
  info.brightness = 10;
  const QImage picture = QuarterPicture(20, 20);

  FakeProcessWindow window;
  const CorrectedPicture done =
      ApplyPhotoCorrections(state, picture, info, CorrectionUse::ColourDialog, &window);
  EXPECT_FALSE(done.stopped);
  // Beauty is 0 here and the captions go from 60 to 100; the stop at 70 in the next test falls
  // within the beauty step.
  EXPECT_EQ(window.captions, (std::vector<QString>{"10% busy", "20% busy", "30% busy", "40% busy", "50% busy",
                                                   "60% busy", "100% busy"}));
  EXPECT_GT(window.events, 0);

  FakeProcessWindow inactive;
  inactive.active = false;
  // A stop would come with the very first caption, so an inactive window must not be given one.
  inactive.stop_from = 0;
  EXPECT_FALSE(ApplyPhotoCorrections(state, picture, info, CorrectionUse::ColourDialog, &inactive).stopped);
  EXPECT_TRUE(inactive.captions.empty());
  // Without a window the answer is true, which means carry on.
  EXPECT_TRUE(ShowProcessProgress(state, nullptr, 50));

  // Neutral settings give the picture back as it was.
  EXPECT_EQ(ApplyPhotoCorrections(state, picture, LayerInfo{}, CorrectionUse::ColourDialog).picture, picture);
}

TEST(PhotoCorrections, AStopLeavesAWholePicture) {
  AppState state;
  LayerInfo info;
  info.brightness = 20;
  info.beauty = 180;
  const QImage picture = QuarterPicture(30, 30);
  QImage brightened = picture;
  // A brightness of 20 in the record is 200 on the scale of ChangeBrightness.
  ChangeBrightness(brightened, 200);
  Cruve curve;
  // The leading colons pick the plain chain, which takes settings and a curve, instead of the
  // layer function under test.
  const QImage full = ::ApplyPhotoCorrections(picture, CorrectionsOf(info), curve).picture;

  struct Case {
    CorrectionUse use;
    int stop_from;
    QImage expected;
  } cases[] = {
      {CorrectionUse::ColourDialog, 30, picture},  // before the beauty step: nothing of it
      {CorrectionUse::ColourDialog, 60, picture},
      {CorrectionUse::ColourDialog, 70, brightened},  // during it: the picture as the steps before left it
      {CorrectionUse::ColourDialog, 90, brightened},
      {CorrectionUse::IntoLayer, 30, brightened},  // into a layer: what the chain had made
      {CorrectionUse::ColourDialog, 1000, full},
  };
  for (const Case& c : cases) {
    FakeProcessWindow window;
    window.stop_from = c.stop_from;
    const CorrectedPicture result = ApplyPhotoCorrections(state, picture, info, c.use, &window);
    // Percentages end at 100, so the row with 1000 runs through and has to give the full result.
    EXPECT_EQ(result.stopped, c.stop_from <= 100) << c.stop_from;
    EXPECT_EQ(result.picture, c.expected) << c.stop_from;
  }
  EXPECT_TRUE(ApplyPhotoCorrections(state, QImage(), info, CorrectionUse::IntoLayer).picture.isNull());
}

}  // namespace
