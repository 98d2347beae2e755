/*
 * Corrects a 32-bit copy of a photo in RunChain, which both entry points call: one with no whole
 * picture, the other with the whole that a part belongs to. The steps work on the result's own
 * picture with a progress report after each, so an early return hands back the work done so far.
 * The beauty step turns the green plane into a grey mask and mixes a brightened copy in through
 * it. Small functions turn settings and picture sizes into the amounts and radii that the steps
 * use.
 */
#include "imaging/correction_chain.h"

#include "imaging/imaging_ops.h"
#include "platform/rounding.h"

#include <algorithm>

namespace {

constexpr int kAmountScale = 10;  // the sliders' units to the operations' units
constexpr int kAutoLevelClip = 16;
constexpr int kWhiteningX = 100;
constexpr int kSkinToneY = 120;
constexpr int kBeautyX = 120, kBeautyY = 150;
constexpr int kSmoothStrength = 100;
constexpr int kMaskRounds = 4;
// The smoother's and the mask blur's radii at the colour dialog's preview size; on a picture of
// another size they scale with its longer side, so that the preview and the applied picture agree.
constexpr int kSmoothRadiusAtPreview = 10;
constexpr int kMaskBlurRadiusAtPreview = 2;
constexpr int kPreviewLongerSide = 600;

// A radius of 10 becomes 50 at 3000 pixels; at 30 pixels it comes to 0.5, rounds to the even 0 and
// is raised to 1.
int ScaledRadius(int radius_at_preview, int longer_side) {
  return std::max(1, int(RoundHalfEven(double(radius_at_preview) * longer_side / kPreviewLongerSide)));
}

// A grey picture overlay-blended with itself: darks darker, lights lighter.
void SelfOverlay(QImage& grey) {
  // The formula runs once for each of the 256 greys, and pixels are then only looked up. 64 gives
  // 2 * 64 * 64 / 255 = 32 and 192 gives 255 - 31 = 224; over four rounds 64 falls through 32 and
  // 8 to 0.
  std::array<uchar, 256> t;
  for (int a = 0; a < 256; ++a) {
    const int v = a < 128 ? 2 * a * a / 255 : 255 - 2 * (255 - a) * (255 - a) / 255;
    t[size_t(a)] = uchar(std::clamp(v, 0, 255));
  }
  for (int y = 0; y < grey.height(); ++y) {
    uchar* p = grey.scanLine(y);
    for (int x = 0; x < grey.width(); ++x) p[x] = t[p[x]];
  }
}

}  // namespace

// The tests mirror RunChain's conditions: a negative whitening or beauty runs no step there, so it
// counts as neutral here.
bool PhotoCorrections::IsNeutral() const {
  return !auto_levels && balance_cyan_red == 0 && balance_magenta_green == 0 && balance_yellow_blue == 0 &&
         brightness == 0 && contrast == 0 && saturation == 0 && gamma == 0 && whitening <= 0 && !skin_tone &&
         beauty < 1;
}

int GammaHundredths(int setting) {
  int g = setting;
  // 50 gives 50 + 30 + 100 = 180; -50 is not stretched and gives 50; -100 gives 0 and so 1.
  if (g > 0) g = int(g + RoundHalfEven(g * 0.6));
  g += 100;
  return g <= 0 ? 1 : g;
}

int BeautySmoothRadius(int longer_side) { return ScaledRadius(kSmoothRadiusAtPreview, longer_side); }

int BeautyMaskBlurRadius(int longer_side) { return ScaledRadius(kMaskBlurRadiusAtPreview, longer_side); }

int BeautyReach(int longer_side) {
  return BeautySmoothRadius(longer_side) + BeautyMaskBlurRadius(longer_side);
}

int SaturationAmount(int setting) { return (setting < 0 ? setting * 2 : setting) * kAmountScale; }

Cruve::Table BeautyBrightening(Cruve& curve) { return curve.AutoCruve(kBeautyX, kBeautyY); }

QImage BeautyComposition(const QImage& adjusted_in, int strength, const Cruve::Table& brighten,
                         int longer_side, int mask_longer_side) {
  const QImage adjusted = adjusted_in.convertToFormat(QImage::Format_RGB32);
  const int longer = longer_side > 0 ? longer_side : std::max(adjusted.width(), adjusted.height());
  const bool reduced = mask_longer_side > 0 && mask_longer_side < longer;
  const int mask_longer = reduced ? mask_longer_side : longer;
  QImage green = SplitPlanes(adjusted, kPlanesRgb)[1];
  if (reduced) {
    // With a longer side of 3000 and a mask side of 600 the scale is 0.2: a part of 1000 x 500 is
    // smoothed at 200 x 100, with radius 10 instead of 50.
    const double scale = double(mask_longer) / longer;
    green = ResizePicture(green, std::max(1, int(RoundHalfEven(adjusted.width() * scale))),
                          std::max(1, int(RoundHalfEven(adjusted.height() * scale))));
  }
  QImage mask = SmoothPicture(green, BeautySmoothRadius(mask_longer), kSmoothStrength);
  for (int round = 0; round < kMaskRounds; ++round) SelfOverlay(mask);
  mask = BlurPicture(mask, BeautyMaskBlurRadius(mask_longer));
  // The blend below walks mask and photo in step, so the mask must have the photo's exact size
  // again.
  if (reduced) mask = ResizePicture(mask, adjusted.width(), adjusted.height());
  QImage bright = adjusted;
  std::array<int, 256> table;
  std::copy(brighten.begin(), brighten.end(), table.begin());
  RemapChannels(bright, table);
  QImage out = adjusted.copy();
  const int s = std::clamp(strength, 0, 255);
  for (int y = 0; y < out.height(); ++y) {
    uchar* o = out.scanLine(y);
    const uchar* b = bright.constScanLine(y);
    const uchar* m = mask.constScanLine(y);
    for (int x = 0; x < out.width(); ++x, o += 4, b += 4) {
      // The weight is out of 65025 = 255 * 255, and adding 32512 rounds to nearest. With mask 255,
      // strength 128, photo 100 and brightened 140, w is 32640 and the result 120.
      const int w = m[x] * s;  // 0 .. 255 * 255
      for (int c = 0; c < 3; ++c) o[c] = uchar((o[c] * (65025 - w) + b[c] * w + 32512) / 65025);
    }
  }
  return out;
}

namespace {

// The chain, on the whole picture (whole null) or on a part of it.
CorrectionResult RunChain(const QImage& picture, const WholePicture* whole, const PhotoCorrections& s,
                          Cruve& curve, const CorrectionProgress& progress) {
  CorrectionResult result;
  result.picture = picture.convertToFormat(QImage::Format_RGB32);
  // A null picture comes back null, with last_step 0 and no report made.
  if (result.picture.isNull()) return result;
  QImage& p = result.picture;
  auto report = [&](int percent) {
    result.last_step = percent;
    if (progress && !progress(percent)) {
      result.stopped = true;
      return false;
    }
    return true;
  };
  // A part takes its levels from the whole; measured on itself, a dark corner could be stretched
  // differently from the same place in the whole.
  if (s.auto_levels && whole)
    ApplyLevelTables(p, AutoColourLevelTables(whole->picture, kAutoLevelClip, kAutoLevelClip));
  else if (s.auto_levels)
    AutoColourLevels(p, kAutoLevelClip, kAutoLevelClip);
  if (!report(10)) return result;
  if (s.balance_cyan_red != 0 || s.balance_magenta_green != 0 || s.balance_yellow_blue != 0)
    ColourIntensityBalance(p, {}, {s.balance_cyan_red, s.balance_magenta_green, s.balance_yellow_blue}, {});
  if (!report(20)) return result;
  if (s.brightness != 0) ChangeBrightness(p, s.brightness * kAmountScale);
  if (s.contrast != 0) ChangeContrast(p, s.contrast * kAmountScale);
  if (!report(30)) return result;
  if (s.saturation != 0) ChangeSaturation(p, SaturationAmount(s.saturation));
  if (!report(40)) return result;
  if (s.gamma != 0) ChangeGamma(p, GammaHundredths(s.gamma));
  if (!report(50)) return result;
  if (s.whitening > 0 || s.skin_tone) {
    // Skin tone wins over whitening, so at most one of the two curves is applied; whitening 70
    // alone puts the curve through (100, 170).
    const int y = s.skin_tone ? kSkinToneY : s.whitening + kWhiteningX;
    const Cruve::Table t = curve.AutoCruve(kWhiteningX, y);
    std::array<int, 256> table;
    std::copy(t.begin(), t.end(), table.begin());
    RemapChannels(p, table);
  }
  if (!report(60)) return result;
  if (s.beauty >= 1) {
    // Kept before 70 is reported, so a stop at 70, 80 or 90 finds it filled. By 80 the picture
    // already holds the finished composition.
    result.before_beauty = p;
    const Cruve::Table brighten = BeautyBrightening(curve);
    if (!report(70)) return result;
    p = BeautyComposition(p, s.beauty, brighten, whole ? whole->longer_side : 0,
                          whole ? whole->mask_longer_side : 0);
    if (!report(80) || !report(90)) return result;
  }
  report(100);
  result.stopped = false;  // the last report changes nothing
  return result;
}

}  // namespace

CorrectionResult ApplyPhotoCorrections(const QImage& picture, const PhotoCorrections& settings, Cruve& curve,
                                       const CorrectionProgress& progress) {
  return RunChain(picture, nullptr, settings, curve, progress);
}

CorrectionResult ApplyPhotoCorrectionsToPart(const QImage& part, const WholePicture& whole,
                                             const PhotoCorrections& settings, Cruve& curve) {
  return RunChain(part, &whole, settings, curve, {});
}
