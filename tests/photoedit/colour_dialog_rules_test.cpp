// The colour dialog's rules without its window: value labels, the preview's size, the part of the
// picture that the view shows and its chain, the zoom's bounds and tens, the split column, and the
// settings between the record and the controls.
#include "ui/photoedit/colour_dialog_rules.h"

#include "imaging/correction_chain.h"
#include "picture_difference.h"

#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>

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

TEST(ColourDialogRules, ThePartShownIsWhatTheViewShowsAtItsZoomOnTheScreensPixels) {
  // The 600 x 400 preview of a 9000 x 6000 layer: its detail picture holds the whole at 230 per cent,
  // 1380 x 920 on one pixel a point and 2760 x 1840 on two; a 1000 x 667 layer has fewer, its own.
  const QSize preview(600, 400), big(9000, 6000), small(1000, 667);
  EXPECT_EQ(DetailPixelSize(preview, 1.0, big), QSize(1380, 920));
  EXPECT_EQ(DetailPixelSize(preview, 2.0, big), QSize(2760, 1840));
  EXPECT_EQ(DetailPixelSize(preview, 1.0, small), small);
  EXPECT_EQ(DetailPixelSize(QSize(), 1.0, big), QSize());

  const double fit = FitZoom(kViewSize, preview);
  const QPointF fit_origin(0, (kViewSize.height() - 400 * fit / 100) / 2);
  struct Case {
    const char* what;
    QPointF origin;
    double zoom, ratio;
    QSize detail;
    int margin;
    QRect source;
    QSize pixels;
  };
  for (const Case& c : {
           // At the fit the part is the whole, at PreviewPixelSize.
           Case{"fit", fit_origin, fit, 1.0, {1380, 920}, 0, {0, 0, 1380, 920}, {707, 471}},
           Case{"fit 2x", fit_origin, fit, 2.0, {2760, 1840}, 0, {0, 0, 2760, 1840}, {1414, 943}},
           Case{"fit, small layer", fit_origin, fit, 1.0, {1000, 667}, 0, {0, 0, 1000, 667}, {707, 471}},
           // At 230 per cent a detail pixel is a screen pixel: the view's own pixels, cut out.
           Case{"most", {0, 0}, 230, 1.0, {1380, 920}, 0, {0, 0, 707, 547}, {707, 547}},
           Case{"most, panned to the far corner",
                {-673, -373},
                230,
                1.0,
                {1380, 920},
                0,
                {673, 373, 707, 547},
                {707, 547}},
           Case{"most 2x", {0, 0}, 230, 2.0, {2760, 1840}, 0, {0, 0, 1414, 1094}, {1414, 1094}},
           // Widened by the margin where the picture goes on, not past its edges.
           Case{"most, margin", {-100, -100}, 230, 1.0, {1380, 920}, 10, {90, 90, 727, 567}, {727, 567}},
           Case{
               "most, margin at the corner", {0, 0}, 230, 1.0, {1380, 920}, 10, {0, 0, 717, 557}, {717, 557}},
           // Between, the part is brought down to the screen's pixels.
           Case{"150", {0, 0}, 150, 1.0, {1380, 920}, 0, {0, 0, 1085, 839}, {708, 547}},
           // A layer with fewer pixels than the screen shows gives its own, never more.
           Case{"most, small layer", {0, 0}, 230, 1.0, {1000, 667}, 0, {0, 0, 513, 397}, {513, 397}},
       }) {
    const ShownPart part = ShownPartOf(kViewSize, preview, c.origin, c.zoom, c.ratio, c.detail, c.margin);
    EXPECT_EQ(part.source, c.source) << c.what;
    EXPECT_EQ(part.pixels, c.pixels) << c.what;
  }
  // The fit gives PreviewPixelSize's pixels at any ratio.
  for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    const QSize detail = DetailPixelSize(preview, ratio, big);
    EXPECT_EQ(ShownPartOf(kViewSize, preview, fit_origin, fit, ratio, detail).pixels,
              PreviewPixelSize(preview, kViewSize, ratio, big))
        << ratio;
  }
  EXPECT_EQ(ShownPartOf(kViewSize, preview, {0, 0}, 0, 1.0, {1380, 920}), ShownPart{});
  EXPECT_EQ(ShownPartOf(QSize(), preview, {0, 0}, 230, 1.0, {1380, 920}), ShownPart{});
  EXPECT_EQ(ShownPartOf(kViewSize, preview, {800, 0}, 230, 1.0, {1380, 920}), ShownPart{});  // off the view

  // Where the view draws a part, and the whole's longer side at its scale.
  const QRectF place = PartInPicture(QRect(673, 373, 707, 547), QSize(1380, 920), preview);
  EXPECT_NEAR(place.left(), 673 / 2.3, 1e-9);
  EXPECT_NEAR(place.top(), 373 / 2.3, 1e-9);
  EXPECT_NEAR(place.width(), 707 / 2.3, 1e-9);
  EXPECT_EQ(WholeLongerSide({{673, 373, 707, 547}, {707, 547}}, QSize(1380, 920)), 1380);
  EXPECT_EQ(WholeLongerSide({{0, 0, 1380, 920}, {707, 471}}, QSize(1380, 920)), 707);
}

TEST(ColourDialogRules, APartIsCorrectedAsTheSamePlaceOfTheWhole) {
  // A detail picture with light and dark, colour and edges, whose levels differ from part to part.
  QImage detail(1380, 920, QImage::Format_RGB32);
  {
    QPainter p(&detail);
    QLinearGradient g(0, 0, 1380, 920);
    g.setColorAt(0, QColor(20, 40, 90));
    g.setColorAt(1, QColor(230, 200, 120));
    p.fillRect(detail.rect(), g);
    for (int i = 0; i < 40; ++i)
      p.fillRect(QRect(i * 34, (i * 97) % 800, 30, 90),
                 QColor((i * 53) % 256, (i * 29) % 256, (i * 71) % 256));
  }
  LayerInfo info;
  info.auto_colour_dialog = kYes;
  info.brightness = 6;
  info.beauty = 200;
  Cruve curve;
  const QImage whole = ProcessPreviewPicture(detail, info, curve);
  // A part at the most zoom (one detail pixel a screen pixel), widened by the beauty's reach.
  const int reach = BeautyReach(1380);
  const ShownPart part =
      ShownPartOf(kViewSize, QSize(600, 400), {-400, -200}, kMostZoom, 1.0, detail.size(), reach);
  ASSERT_EQ(part.pixels, part.source.size());
  const QImage corrected = ProcessPreviewPart(PartPicture(detail, detail, part), part, detail, info, curve);
  ASSERT_EQ(corrected.size(), part.pixels);
  // Inside the margin every pixel is the whole's.
  const QRect inside = QRect(QPoint(0, 0), part.pixels).adjusted(reach, reach, -reach, -reach);
  int differing = 0, most = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb a = corrected.pixel(x, y), b = whole.pixel(x + part.source.x(), y + part.source.y());
      const int d = std::max(
          {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      differing += d > 0;
      most = std::max(most, d);
    }
  EXPECT_LE(most, 1);
  EXPECT_LE(differing, inside.width() * inside.height() / 100);
  // With the beauty's mask made at the fit's scale, the part stays close to the whole's same place.
  const QImage cheaper =
      ProcessPreviewPart(PartPicture(detail, detail, part), part, detail, info, curve, 707);
  const QImage same_place = whole.copy(part.source).copy(inside);
  const Difference near = Compare(cheaper.copy(inside), same_place);
  for (size_t c = 0; c < 3; ++c) EXPECT_LE(near.mean[c], 1.0) << "channel " << c;
  // A part that is the whole is the whole.
  const ShownPart all{detail.rect(), detail.size()};
  EXPECT_EQ(ProcessPreviewPart(detail, all, detail, info, curve), whole);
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
