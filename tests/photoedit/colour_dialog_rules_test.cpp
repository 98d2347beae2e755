// The colour dialog's rules without its window: value labels, the preview's size, the zoom's bounds and
// tens, the split column, and the settings between the record and the controls.
#include "ui/photoedit/colour_dialog_rules.h"

#include <gtest/gtest.h>

using namespace ColourDialog;

TEST(ColourDialogRules, ValueLabelsRoundDownwards) {
  struct Case {
    int slider, value;
    const char* text;
  };
  for (const Case c : {Case{kBrightnessSlider, -1, "-2%"}, Case{kBrightnessSlider, 25, "50%"},
                       Case{kWhiteningSlider, 20, "28%"}, Case{kWhiteningSlider, 1, "1%"},
                       Case{kWhiteningSlider, 70, "100%"}, Case{kBeautySlider, 128, "50%"},
                       Case{kBeautySlider, 1, "0%"}, Case{kCyanRedSlider, -33, "-33%"},
                       Case{kGammaSlider, -100, "-100%"}, Case{kSaturationSlider, 0, "0%"}}) {
    EXPECT_EQ(ValueLabelText(c.value, SliderRanges()[size_t(c.slider)].maximum), QString::fromLatin1(c.text))
        << c.slider << " " << c.value;
  }
}

TEST(ColourDialogRules, ThePreviewIsSixHundredPixelsOnItsLongerSide) {
  struct Case {
    int w, h, pw, ph;
  };
  // 1200 x 801: s = 600 / 1200 = 0.5, 400.5 rounds to the even 400. 300 x 199 is enlarged.
  for (const Case c : {Case{1200, 800, 600, 400}, Case{800, 1200, 400, 600}, Case{1200, 801, 600, 400},
                       Case{1200, 803, 600, 402}, Case{300, 199, 600, 398}, Case{1199, 1199, 600, 600},
                       Case{1, 1200, 0, 600}, Case{0, 100, 0, 0}}) {
    EXPECT_EQ(PreviewSize(c.w, c.h), c.pw || c.ph ? QSize(c.pw, c.ph) : QSize()) << c.w << "x" << c.h;
  }
  EXPECT_FLOAT_EQ(PreviewScale(1200, 800), 0.5f);
}

TEST(ColourDialogRules, ThePreviewsPixelsAreThoseTheViewShowsNeverMoreThanTheLayers) {
  // 600 x 400 fits the view at 707 / 600: 707 x 471.33, so 707 x 471 on one pixel a point and
  // 1414 x 943 on two; a layer picture with fewer pixels on either side gives its own size.
  const QSize preview(600, 400);
  EXPECT_EQ(PreviewPixelSize(preview, kViewSize, 1.0, QSize(9000, 6000)), QSize(707, 471));
  EXPECT_EQ(PreviewPixelSize(preview, kViewSize, 2.0, QSize(9000, 6000)), QSize(1414, 943));
  EXPECT_EQ(PreviewPixelSize(preview, kViewSize, 1.0, QSize(450, 300)), QSize(450, 300));
  EXPECT_EQ(PreviewPixelSize(preview, kViewSize, 2.0, QSize(1000, 667)), QSize(1000, 667));
  EXPECT_EQ(PreviewPixelSize(preview, kViewSize, 1.0, QSize(707, 471)), QSize(707, 471));
  // A portrait is held by the view's height: 547 / 600.
  EXPECT_EQ(PreviewPixelSize(QSize(400, 600), kViewSize, 1.0, QSize(4000, 6000)), QSize(365, 547));
  EXPECT_EQ(PreviewPixelSize(QSize(), kViewSize, 1.0, QSize(4000, 6000)), QSize());
  EXPECT_EQ(PreviewPixelSize(preview, QSize(), 1.0, QSize(4000, 6000)), QSize());
}

TEST(ColourDialogRules, TheZoomStaysBetweenTheFitAnd230) {
  const double fit = FitZoom(QSize(707, 547), QSize(600, 400));  // the width limits: 117.83
  EXPECT_NEAR(fit, 707.0 / 600 * 100, 1e-9);
  EXPECT_EQ(ClampZoom(50, fit), fit);
  EXPECT_EQ(ClampZoom(180, fit), 180);
  EXPECT_EQ(ClampZoom(400, fit), 230);
  EXPECT_EQ(ClampZoom(100, 300), 300);  // a picture smaller than the view at 230 fits
  EXPECT_EQ(FitZoom(QSize(700, 500), QSize()), 0);
  // The slider's tens, half to even.
  for (const auto& [zoom, value] :
       {std::pair{117.83, 12}, {115.0, 12}, {125.0, 12}, {135.0, 14}, {230.0, 23}, {90.0, 9}})
    EXPECT_EQ(ZoomSliderValue(zoom), value) << zoom;
}

TEST(ColourDialogRules, TheSplitColumnIsThePictureColumnUnderTheLine) {
  struct Case {
    double line, a, z;
    int width, column;
  };
  for (const Case c : {Case{353, 0, 1.0, 600, 353}, Case{353, 53.5, 1.0, 600, 300},  // 299.5 to even
                       Case{0, 53, 1.0, 600, 0}, Case{706, 53, 1.0, 600, 600},       // clamped
                       Case{300, -100, 2.0, 600, 200}, Case{301, 0, 2.0, 600, 150},  // 150.5 to even
                       Case{100, 0, 0.0, 600, 0}}) {
    EXPECT_EQ(SplitColumn(c.line, c.a, c.z, c.width), c.column) << c.line << " " << c.a << " " << c.z;
  }
  EXPECT_EQ(ClampLineLeft(-5, 707), 0);
  EXPECT_EQ(ClampLineLeft(0, 707), 0);
  EXPECT_EQ(ClampLineLeft(300.7, 707), 300);
  EXPECT_EQ(ClampLineLeft(707, 707), 706);
  EXPECT_EQ(ClampLineLeft(900, 707), 706);
  EXPECT_EQ(CentredLineLeft(707), 354);  // 353.5 to even
  EXPECT_EQ(CentredLineLeft(705), 352);
}

TEST(ColourDialogRules, TheTwelveSettingsGoBetweenTheRecordAndTheControls) {
  LayerInfo info;
  info.gamma = -100, info.brightness = 50, info.contrast = -3, info.saturation = 7, info.whitening = 70;
  info.beauty = 255, info.balance_cyan_red = 1, info.balance_magenta_green = -1,
  info.balance_yellow_blue = 99;
  info.auto_colour_dialog = kYes, info.mirror_left_right = kYes, info.flip_top_bottom = kNo;
  const ColourSettings s = SettingsOf(info);
  EXPECT_EQ(s.sliders, (std::array<int, kSliderCount>{-100, 50, -3, 7, 70, 255, 1, -1, 99}));
  EXPECT_TRUE(s.auto_colour);
  EXPECT_TRUE(s.mirror_left_right);
  EXPECT_FALSE(s.flip_top_bottom);
  LayerInfo back;
  back.auto_colour_on_put = kYes;  // not one of the twelve: kept
  StoreSettings(s, back);
  EXPECT_EQ(SettingsOf(back), s);
  EXPECT_EQ(back.auto_colour_on_put, kYes);
  EXPECT_EQ(back.mirror_left_right, kYes);
}

TEST(ColourDialogRules, ThePendingFlagsCountForNothingInThePreview) {
  LayerInfo info;
  info.auto_colour_on_put = kYes;
  info.auto_skin_tone = kYes;
  EXPECT_TRUE(PreviewCorrections(info).IsNeutral());
  info.auto_colour_dialog = kYes;
  info.whitening = 20;
  const PhotoCorrections c = PreviewCorrections(info);
  EXPECT_TRUE(c.auto_levels);
  EXPECT_FALSE(c.skin_tone);
  EXPECT_EQ(c.whitening, 20);
}
