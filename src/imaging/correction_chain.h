// The one photo correction chain: automatic colour levels, colour balance, brightness, contrast,
// saturation, gamma, whitening or skin tone, and the beauty composition, in that order and with the
// same constants for the colour dialog's preview and for the picture put into a layer. Each step
// runs only when its setting is not neutral.
#pragma once

#include "imaging/tone_curve.h"

#include <QImage>

#include <functional>

// The settings as the layer record and the colour dialog hold them (slider scales).
struct PhotoCorrections {
  bool auto_levels = false;
  int balance_cyan_red = 0;       // -100..100, midtones
  int balance_magenta_green = 0;  // -100..100
  int balance_yellow_blue = 0;    // -100..100
  int brightness = 0;             // -50..50, applied as 10 times
  int contrast = 0;               // -50..50, applied as 10 times
  int saturation = 0;             // -50..50, doubled when negative, applied as 10 times
  int gamma = 0;                  // -100..100
  int whitening = 0;              // 0..70: the tone curve through (100, 100 + whitening)
  bool skin_tone = false;         // the tone curve through (100, 120), whatever the whitening
  int beauty = 0;                 // 0..255: strength of the beauty composition

  bool IsNeutral() const;
};

// The gamma value (hundredths) that a gamma setting gives: positive settings are stretched by 1.6
// (rounded half to even), then 100 is added; a result of 0 or less becomes 1.
int GammaHundredths(int setting);
// The saturation amount that a saturation setting gives (doubled when negative, then times 10).
int SaturationAmount(int setting);

// Reports progress in per cent (10, 20, ... 100) between the steps; answering false stops the chain.
using CorrectionProgress = std::function<bool(int percent)>;

struct CorrectionResult {
  QImage picture;        // the picture as far as the chain came
  bool stopped = false;  // the progress callback asked to stop
  int last_step = 0;     // the last report given (0 when none)
  // When the beauty step ran: the picture as the steps before it left it, so that a caller whose user
  // stopped during that step can keep a picture that no half-done composition has touched.
  QImage before_beauty;
};

// Runs the chain on a copy of the picture. `curve` is the program's one tone-curve calculator.
CorrectionResult ApplyPhotoCorrections(const QImage& picture, const PhotoCorrections& settings, Cruve& curve,
                                       const CorrectionProgress& progress = {});

// What the chain needs of the whole picture when it runs on a part of it: automatic colour finds its
// levels on `picture` (the whole, at any size), and the beauty step takes its radii from
// `longer_side`, the whole's longer side at the part's scale; so a part shows what the same place of
// the whole shows once corrected (the beauty's smoothing reaches its radii past the part's edges,
// which the caller widens the part by). Where `mask_longer_side` is smaller than `longer_side`, the
// beauty's mask is made at that scale and brought back to the part's, so that its cost, which grows
// with the square of its radius, stays that of a picture of that size.
struct WholePicture {
  QImage picture;
  int longer_side = 0;
  int mask_longer_side = 0;
};
CorrectionResult ApplyPhotoCorrectionsToPart(const QImage& part, const WholePicture& whole,
                                             const PhotoCorrections& settings, Cruve& curve);

// The beauty step's smoothing radius and mask blur radius for a picture whose longer side is that
// many pixels: 10 and 2 at 600 pixels (the colour dialog's preview), in proportion otherwise (rounded
// half to even, at least 1), so that a preview and the picture applied from it agree.
int BeautySmoothRadius(int longer_side);
int BeautyMaskBlurRadius(int longer_side);
// How far from a pixel the beauty step looks: its two radii together.
int BeautyReach(int longer_side);

// The tone curve through (120, 150) that the beauty composition brightens with.
Cruve::Table BeautyBrightening(Cruve& curve);

// The beauty composition on its own: the green plane of the adjusted photo, smoothed and sharpened
// into a mask by four overlay blends with itself and a light blur; through that mask the photo
// brightened by the tone curve through (120, 150) is laid over the adjusted photo at strength/255.
// Its radii follow `longer_side` (the picture's own longer side when 0); its mask is made at the scale
// of `mask_longer_side` where that is smaller (see WholePicture).
QImage BeautyComposition(const QImage& adjusted, int strength, const Cruve::Table& brighten,
                         int longer_side = 0, int mask_longer_side = 0);
