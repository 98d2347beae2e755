// The rules of the colour correction dialog and its split view, without a window: the value labels,
// the preview's size, the zoom's bounds and the slider's tens, the split column under the line, the
// twelve settings between the layer record and the controls, and the preview chain.
#pragma once

#include "engine/layers/layer_info.h"
#include "imaging/correction_chain.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>

namespace ColourDialog {

// The nine sliders in their order: gamma, brightness, contrast, saturation, whitening, beauty and the
// three colour balances.
enum SliderIndex : int {
  kGammaSlider = 0,
  kBrightnessSlider = 1,
  kContrastSlider = 2,
  kSaturationSlider = 3,
  kWhiteningSlider = 4,
  kBeautySlider = 5,
  kCyanRedSlider = 6,
  kMagentaGreenSlider = 7,
  kYellowBlueSlider = 8,
};
inline constexpr int kSliderCount = 9;

struct SliderRange {
  int minimum = 0, maximum = 0;
};
const std::array<SliderRange, kSliderCount>& SliderRanges();

// The whitening a photo placed with skin-tone optimisation (V26) opens with.
inline constexpr int kSkinToneWhitening = 20;

// The settings the dialog's controls show: the nine sliders and the three boxes.
struct ColourSettings {
  std::array<int, kSliderCount> sliders{};
  bool auto_colour = false;        // Check1, V25
  bool mirror_left_right = false;  // Check2(0), V15
  bool flip_top_bottom = false;    // Check2(1), V14
  bool operator==(const ColourSettings&) const = default;
};
ColourSettings SettingsOf(const LayerInfo& info);
void StoreSettings(const ColourSettings& settings, LayerInfo& info);

// The value label: floor(value * 100 / max) followed by "%" (brightness -1 gives "-2%").
QString ValueLabelText(int value, int maximum);

// The preview's scale for a w x h picture: min(600 / h, 600 / w) in single precision; and the preview
// size, each side times the scale rounded half to even. An empty size gives 0 and an empty size.
inline constexpr int kPreviewSide = 600;
float PreviewScale(int width, int height);
QSize PreviewSize(int width, int height);

// The before-and-after view's size in pixels (the preview frame less its border).
inline constexpr QSize kViewSize{707, 547};

// The zoom in per cent at which the whole picture shows in the view; 0 for an empty picture or view.
double FitZoom(QSize view, QSize picture);
inline constexpr double kMostZoom = 230;
inline constexpr double kZoomStep = 10;
// A zoom brought into [fit, 230] (fit wins when it is above 230).
double ClampZoom(double zoom, double fit);
// The zoom slider's value for a zoom: zoom / 10 rounded half to even; and the zoom a value asks for.
int ZoomSliderValue(double zoom);
inline constexpr int kZoomSliderMinimum = 9, kZoomSliderMaximum = 23;

// The picture column under the line at line_left (view pixels): round((line_left - a) / z), clamped
// to 0..picture_width; a is the picture's left in the view and z the zoom / 100. A zoom of 0 gives 0.
int SplitColumn(double line_left, double a, double z, int picture_width);
// The line's place for a drag to n (view pixels): n itself inside the view, width - 1 at or past the
// right edge, 0 at or before the left.
int ClampLineLeft(double n, int view_width);
// Where a hidden line is centred: round(view_width / 2).
int CentredLineLeft(int view_width);

// The chain's settings for the record the dialog edits: as the layer will hold them once applied
// (the pending flags V24 and V26 act only when a photo opens, so they count for nothing here).
PhotoCorrections PreviewCorrections(const LayerInfo& work_info);
// The picture Apply corrects: the loaded photo resampled to the layer picture's size. When the layer
// has no picture size the photo stands as it is.
QImage WorkPicture(const QImage& loaded_photo, QSize layer_picture);
// The pixels of the preview's pictures: the preview (PreviewSize) as large as the view shows it at
// its fit, times the screen's pixel ratio (at least 1), each side rounded half to even; the layer picture's
// own size when that is larger than the layer picture on either side, so that no preview is made larger than
// the picture it stands for. Empty for an empty preview or view.
QSize PreviewPixelSize(QSize preview, QSize view, double pixel_ratio, QSize layer_picture);
// The preview's unchanged picture: the work picture brought to those pixels (itself at its own size).
QImage PreviewOriginal(const QImage& work, QSize pixels);

// Past the fit the view shows a part of the picture, and the preview holds only that part, at the
// pixels the screen shows it with. The part is cut from the detail picture: the work picture brought
// to the pixels of the whole picture at the most zoom on this screen (PreviewPixelSize's rule at
// 230 per cent: the work picture itself where that is larger than it).
QSize DetailPixelSize(QSize preview, double pixel_ratio, QSize work_picture);
// The part the view shows: the picture's columns and rows inside the view at the zoom (per cent) with
// the picture's top-left at `origin` (view pixels), widened by `margin` of the part's pixels on each
// side, as whole pixels of the detail picture (`source`); and its picture's pixels, the source at the
// zoom times the pixel ratio (at least 1), each side rounded half to even, but never more pixels
// than the source holds: at a scale above 1 the source's own. At the fit the part is the whole
// detail picture at PreviewPixelSize. Empty when nothing shows.
struct ShownPart {
  QRect source;
  QSize pixels;
  bool operator==(const ShownPart&) const = default;
};
ShownPart ShownPartOf(QSize view, QSize preview, QPointF origin, double zoom, double pixel_ratio,
                      QSize detail, int margin = 0);
// The part's place in the picture's measure (the preview's columns and rows), where the view draws it.
QRectF PartInPicture(const QRect& source, QSize detail, QSize preview);
// The whole picture's longer side at the part's scale, from which the beauty's radii follow.
int WholeLongerSide(const ShownPart& part, QSize detail);
// The part's picture: a part cut from the detail picture and brought to its pixels; the whole made
// from the work picture itself, once resampled as the fit's preview always is.
QImage PartPicture(const QImage& work, const QImage& detail, const ShownPart& part);
// The preview chain: the one correction chain of Apply, with the same settings, run on the preview's
// unchanged picture, so that a step costs the same whatever the layer's size. All settings neutral
// give the unchanged picture itself.
QImage ProcessPreviewPicture(const QImage& original, const LayerInfo& work_info, Cruve& curve);
// The same chain on a part of the detail picture: automatic colour takes its levels from the whole
// detail picture and the beauty its radii from the whole at the part's scale, so that the part shows
// what the same place of the applied picture shows. The beauty's mask is made at the scale where the
// whole's longer side is `mask_longer_side` (the fit's, so that a step costs what it costs at the
// fit; 0 for the part's own scale). A part that is the whole detail picture runs as
// ProcessPreviewPicture.
QImage ProcessPreviewPart(const QImage& part_picture, const ShownPart& part, const QImage& detail,
                          const LayerInfo& work_info, Cruve& curve, int mask_longer_side = 0);

}  // namespace ColourDialog
