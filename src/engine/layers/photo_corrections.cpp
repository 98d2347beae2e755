/*
 * Translates a layer's record into settings for the imaging chain, runs the chain and picks the
 * picture to hand back if it was stopped. Progress flows from the chain through
 * ShowProcessProgress to the busy window, and its answer flows back as the wish to go on or stop.
 */
#include "engine/layers/photo_corrections.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "imaging/tone_curve.h"

namespace ModuleLayer {

namespace {

constexpr int kLastStepBeforeBeauty = 60;

}  // namespace

PhotoCorrections CorrectionsOf(const LayerInfo& info) {
  PhotoCorrections c;
  c.auto_levels = info.auto_colour_dialog == kYes || info.auto_colour_on_put == kYes;
  c.balance_cyan_red = info.balance_cyan_red;
  c.balance_magenta_green = info.balance_magenta_green;
  c.balance_yellow_blue = info.balance_yellow_blue;
  c.brightness = info.brightness;
  c.contrast = info.contrast;
  c.saturation = info.saturation;
  c.gamma = info.gamma;
  c.whitening = info.whitening;
  c.skin_tone = info.auto_skin_tone == kYes;
  c.beauty = info.beauty;
  return c;
}

bool ShowProcessProgress(const AppState& state, ProcessWindow* window, int percent) {
  if (!window) return true;
  // Events run before the window's state is read, and again after the caption so that a stop
  // pressed meanwhile is seen below.
  window->LetEventsRun();
  if (!window->IsActiveWindow()) return true;
  window->ShowCaption(QString::number(percent) + QLatin1Char('%') +
                      LanguageText(state, Texts::kProcessingPercent));
  window->LetEventsRun();
  return !window->StopRequested();
}

CorrectedPicture ApplyPhotoCorrections(const AppState& state, const QImage& picture, const LayerInfo& info,
                                       CorrectionUse use, ProcessWindow* window) {
  if (picture.isNull()) return {picture, false};
  Cruve curve;
  // Left empty without a window, so the chain has no callback through which to be stopped.
  CorrectionProgress progress;
  if (window) progress = [&](int percent) { return ShowProcessProgress(state, window, percent); };
  CorrectionResult result = ::ApplyPhotoCorrections(picture, CorrectionsOf(info), curve, progress);
  if (!result.stopped || use == CorrectionUse::IntoLayer) return {result.picture, result.stopped};
  // For the dialog, a stop at step 60 returns the untouched input; a later one returns
  // before_beauty if the chain kept it.
  if (result.last_step <= kLastStepBeforeBeauty) return {picture, true};
  return {result.before_beauty.isNull() ? result.picture : result.before_beauty, true};
}

}  // namespace ModuleLayer
