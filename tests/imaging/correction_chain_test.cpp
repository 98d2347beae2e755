#include "imaging/correction_chain.h"

#include "imaging/imaging_ops.h"
#include "test_pictures.h"
#include "test_support.h"

#include <QDir>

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

// The smoother's reach follows the picture's size, so that the beauty step on a picture twice as
// large gives what the smaller one gives, enlarged.
TEST(CorrectionChain, TheBeautyRadiiScaleWithThePicture) {
  struct Case {
    int longer, smooth, blur;
  };
  for (const Case c : {Case{600, 10, 2}, Case{1200, 20, 4}, Case{300, 5, 1}, Case{30, 1, 1}, Case{1, 1, 1},
                       Case{690, 12, 2}, Case{1500, 25, 5}}) {
    EXPECT_EQ(BeautySmoothRadius(c.longer), c.smooth) << c.longer;
    EXPECT_EQ(BeautyMaskBlurRadius(c.longer), c.blur) << c.longer;
  }
  // A scene with texture at the smoother's reach: a bright disc on a mid-grey ground, both striped
  // every 1/50 of the side, which a smoother of the right reach flattens and one too short keeps.
  auto scene = [](int side) {
    QImage p(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const double fx = double(x) / side - 0.5, fy = double(y) / side - 0.5;
        int v = fx * fx + fy * fy < 0.09 ? 190 : 120;
        if (int(std::floor((fx + 0.5) * 50)) % 2 == 0) v += 40;
        p.setPixel(x, y, qRgb(v, std::min(255, v + 10), v));
      }
    return p;
  };
  Cruve curve;
  const Cruve::Table brighten = curve.AutoCruve(120, 150);
  const QImage small = BeautyComposition(scene(300), 255, brighten);
  const QImage large = BeautyComposition(scene(1200), 255, brighten)
                           .scaled(300, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double sum = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) sum += std::abs(qGreen(small.pixel(x, y)) - qGreen(large.pixel(x, y)));
  EXPECT_LE(sum / (300 * 300), 1.2);  // a smoother of one reach at every size gives 2.3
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

// A faded photo: the landscape's levels squeezed into 70..190, with a blue tint.
QImage FadedLandscape() {
  QImage p = DrawnLandscape(QSize(300, 200), 30);
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const QRgb c = p.pixel(x, y);
      p.setPixel(x, y, qRgb(70 + qRed(c) * 120 / 255, 70 + qGreen(c) * 120 / 255, 80 + qBlue(c) * 120 / 255));
    }
  return p;
}

// A town at night: a dark blue sky over dark houses, with lit windows and a moon.
QImage NightTown() {
  QImage p(300, 200, QImage::Format_RGB32);
  QPainter painter(&p);
  QLinearGradient sky(0, 0, 0, 200);
  sky.setColorAt(0, QColor(22, 26, 48));
  sky.setColorAt(1, QColor(40, 44, 64));
  painter.fillRect(p.rect(), sky);
  painter.fillRect(0, 120, 300, 80, QColor(30, 28, 30));
  for (int x = 20; x < 300; x += 45) painter.fillRect(x, 140, 10, 14, QColor(250, 220, 150));
  painter.setBrush(QColor(245, 245, 230));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(230, 25, 30, 30);
  return p;
}

// Snow under a pale sky, with a dark fir.
QImage SnowField() {
  QImage p(300, 200, QImage::Format_RGB32);
  QPainter painter(&p);
  painter.fillRect(0, 0, 300, 90, QColor(205, 218, 232));
  painter.fillRect(0, 90, 300, 110, QColor(232, 236, 240));
  painter.setBrush(QColor(40, 62, 48));
  painter.setPen(Qt::NoPen);
  const QPoint fir[] = {{60, 40}, {30, 150}, {90, 150}};
  painter.drawPolygon(fir, 3);
  return p;
}

// Runs the automatic colour of a photo put into a layer, alone and with the skin tone as the photo
// tray sets them by default, leaves original and results side by side in the screens folder, and
// checks that the photo keeps its tones.
void ExpectTonesKept(const QString& name, const QImage& photo) {
  SCOPED_TRACE(name.toStdString());
  Cruve curve;
  PhotoCorrections colour;
  colour.auto_levels = true;
  PhotoCorrections colour_and_skin = colour;
  colour_and_skin.skin_tone = true;
  const QImage levelled = ApplyPhotoCorrections(photo, colour, curve).picture;
  const QImage tray = ApplyPhotoCorrections(photo, colour_and_skin, curve).picture;

  QImage strip(photo.width() * 3, photo.height(), QImage::Format_RGB32);
  QPainter painter(&strip);
  painter.drawImage(0, 0, photo);
  painter.drawImage(photo.width(), 0, levelled);
  painter.drawImage(photo.width() * 2, 0, tray);
  painter.end();
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  strip.save(QStringLiteral(VELLORAN_SCREENS_DIR "/auto-colour-") + name + QStringLiteral(".png"));

  constexpr double kMeanMove = 12;        // levels of luma
  constexpr double kClippedShare = 0.02;  // of the picture
  const Tones before = TonesOf(photo), after = TonesOf(levelled), both = TonesOf(tray);
  EXPECT_NEAR(after.mean, before.mean, kMeanMove);
  EXPECT_LE(after.near_black, before.near_black + kClippedShare);
  EXPECT_LE(after.near_white, before.near_white + kClippedShare);
  // The skin tone curve brightens; together they must not darken the photo or blacken an area.
  EXPECT_GE(both.mean, before.mean - kMeanMove);
  EXPECT_LE(both.near_black, before.near_black + kClippedShare);
}

TEST(CorrectionChain, AutomaticColourKeepsThePhotosTones) {
  for (int hue : {0, 53, 212})
    ExpectTonesKept(QStringLiteral("landscape-%1").arg(hue), DrawnLandscape(QSize(300, 200), hue));
  ExpectTonesKept(QStringLiteral("faded"), FadedLandscape());
  ExpectTonesKept(QStringLiteral("night"), NightTown());
  ExpectTonesKept(QStringLiteral("snow"), SnowField());
}

TEST(CorrectionChain, AutomaticColourKeepsTheCorpusPhotosTones) {
  SKIP_WITHOUT_CORPUS();
  for (const char* name : {"Landscape_0", "Portrait_0"}) {
    const QImage photo(CorpusFolder() + QStringLiteral("/exif-orientation/") + QLatin1String(name) +
                       QStringLiteral(".jpg"));
    ASSERT_FALSE(photo.isNull()) << name;
    ExpectTonesKept(QString::fromLatin1(name), photo.scaledToWidth(600, Qt::SmoothTransformation));
  }
}

}  // namespace
