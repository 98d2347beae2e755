/*
 * Computes the sizes, positions and pictures of the colour dialog in free functions that keep no
 * state but constant tables. Settings go from the layer record to the controls and back, and the
 * zoom and line functions convert between view pixels and picture columns. For the preview,
 * WorkPicture brings the photo to the layer's size, DetailPixelSize sizes the detail picture made
 * from it, ShownPartOf picks the visible piece, PartPicture cuts it out and ProcessPreviewPart
 * corrects it. Where that piece is the whole detail picture, the last two hand over to
 * PreviewOriginal and ProcessPreviewPicture.
 */
#include "ui/photoedit/colour_dialog_rules.h"

#include "engine/layers/photo_corrections.h"
#include "imaging/imaging_ops.h"
#include "platform/rounding.h"

#include <algorithm>
#include <cmath>

namespace ColourDialog {

// The rows follow SliderIndex, and kSliderSlots below has the same order; a row moved in one must
// move in the other. Row 4, whitening, for example, runs from 0 to 70.
const std::array<SliderRange, kSliderCount>& SliderRanges() {
  static const std::array<SliderRange, kSliderCount> ranges{{{-100, 100},
                                                             {-50, 50},
                                                             {-50, 50},
                                                             {-50, 50},
                                                             {0, 70},
                                                             {0, 255},
                                                             {-100, 100},
                                                             {-100, 100},
                                                             {-100, 100}}};
  return ranges;
}

namespace {

// The record's slot of each slider, in slider order.
constexpr std::array<std::int32_t LayerInfo::*, kSliderCount> kSliderSlots{&LayerInfo::gamma,
                                                                           &LayerInfo::brightness,
                                                                           &LayerInfo::contrast,
                                                                           &LayerInfo::saturation,
                                                                           &LayerInfo::whitening,
                                                                           &LayerInfo::beauty,
                                                                           &LayerInfo::balance_cyan_red,
                                                                           &LayerInfo::balance_magenta_green,
                                                                           &LayerInfo::balance_yellow_blue};

}  // namespace

// A value outside its slider's range is brought to the nearest end, so a stored whitening of 90
// shows as 70, and storing the settings afterwards writes 70. A flag counts as set only when it
// equals kYes.
ColourSettings SettingsOf(const LayerInfo& info) {
  ColourSettings s;
  for (int i = 0; i < kSliderCount; ++i) {
    const SliderRange r = SliderRanges()[size_t(i)];
    s.sliders[size_t(i)] = std::clamp(int(info.*kSliderSlots[size_t(i)]), r.minimum, r.maximum);
  }
  s.auto_colour = info.auto_colour_dialog == kYes;
  s.mirror_left_right = info.mirror_left_right == kYes;
  s.flip_top_bottom = info.flip_top_bottom == kYes;
  return s;
}

// Writes the values as they come, without clamping, and leaves the record's other fields alone.
void StoreSettings(const ColourSettings& s, LayerInfo& info) {
  for (int i = 0; i < kSliderCount; ++i) info.*kSliderSlots[size_t(i)] = s.sliders[size_t(i)];
  info.auto_colour_dialog = s.auto_colour ? kYes : kNo;
  info.mirror_left_right = s.mirror_left_right ? kYes : kNo;
  info.flip_top_bottom = s.flip_top_bottom ? kYes : kNo;
}

QString ValueLabelText(int value, int maximum) {
  if (maximum == 0) return QStringLiteral("0%");
  // Rounding down keeps "100%" for the maximum itself: 254 of 255 is 99.6 and shows "99%".
  const auto shown = std::int64_t(std::floor(double(value) * 100.0 / double(maximum)));
  return QString::number(shown) + QLatin1Char('%');
}

float PreviewScale(int width, int height) {
  if (width <= 0 || height <= 0) return 0.0f;
  // The smaller ratio makes both sides fit: 3000 x 2000 gives min(0.3, 0.2) = 0.2 and so a preview
  // of 600 x 400. A smaller picture is enlarged: 300 x 200 has scale 2 and the same preview.
  return std::min(float(kPreviewSide) / float(height), float(kPreviewSide) / float(width));
}

QSize PreviewSize(int width, int height) {
  const float s = PreviewScale(width, height);
  if (s <= 0.0f) return QSize();
  return QSize(int(RoundHalfEven(double(float(width) * s))), int(RoundHalfEven(double(float(height) * s))));
}

double FitZoom(QSize view, QSize picture) {
  if (picture.isEmpty() || view.isEmpty()) return 0;
  // A 600 x 400 preview in a 707 x 547 view gives min(1.3675, 1.1783), a fit of about 117.8 per
  // cent; the width decides.
  return std::min(double(view.height()) / picture.height(), double(view.width()) / picture.width()) * 100.0;
}

double ClampZoom(double zoom, double fit) { return std::max(fit, std::min(zoom, kMostZoom)); }

int ZoomSliderValue(double zoom) { return int(RoundHalfEven(zoom / kZoomStep)); }

int SplitColumn(double line_left, double a, double z, int picture_width) {
  if (z <= 0) return 0;
  // With the line at 300, the picture's left at 50 and z = 1.25 this is 250 / 1.25 = column 200.
  // The clamp comes before the narrowing to int.
  const auto x = RoundHalfEven((line_left - a) / z);
  return int(std::clamp<std::int64_t>(x, 0, std::max(0, picture_width)));
}

int ClampLineLeft(double n, int view_width) {
  if (n <= 0) return 0;
  // In a view 707 wide a drag to 800 stops at 706. The max keeps a view of no width at 0 rather
  // than -1.
  if (n >= view_width) return std::max(0, view_width - 1);
  return int(n);
}

int CentredLineLeft(int view_width) { return int(RoundHalfEven(view_width / 2.0)); }

PhotoCorrections PreviewCorrections(const LayerInfo& work_info) {
  // The flags are cleared on a copy, so the caller's record keeps them.
  LayerInfo applied = work_info;
  applied.auto_colour_on_put = kNo;
  applied.auto_skin_tone = kNo;
  return ModuleLayer::CorrectionsOf(applied);
}

QImage WorkPicture(const QImage& loaded_photo, QSize layer_picture) {
  if (layer_picture.isEmpty()) return loaded_photo;
  return ResizePicture(loaded_photo, layer_picture.width(), layer_picture.height(), kFilterSmooth);
}

QSize PreviewPixelSize(QSize preview, QSize view, double pixel_ratio, QSize layer_picture) {
  // For a 600 x 400 preview in a 707 x 547 view at ratio 1 the factor is 1.1783, which gives 707 x
  // 471 pixels.
  const double fit = FitZoom(view, preview) / 100.0 * std::max(pixel_ratio, 1.0);
  if (fit <= 0) return QSize();
  const QSize pixels(std::max(1, int(RoundHalfEven(preview.width() * fit))),
                     std::max(1, int(RoundHalfEven(preview.height() * fit))));
  if (!layer_picture.isEmpty() &&
      (pixels.width() > layer_picture.width() || pixels.height() > layer_picture.height()))
    return layer_picture;
  return pixels;
}

QImage PreviewOriginal(const QImage& work, QSize pixels) {
  if (pixels.isEmpty() || work.isNull()) return QImage();
  // At equal size the picture itself is returned, without another resampling to soften it.
  if (work.size() == pixels) return work;
  return ResizePicture(work, pixels.width(), pixels.height(), kFilterSmooth);
}

QSize DetailPixelSize(QSize preview, double pixel_ratio, QSize work_picture) {
  if (preview.isEmpty() || work_picture.isEmpty()) return QSize();
  // At ratio 1 a 600 x 400 preview asks for 1380 x 920, and at ratio 2 for twice that on each
  // side.
  const double scale = kMostZoom / 100.0 * std::max(pixel_ratio, 1.0);
  const QSize pixels(std::max(1, int(RoundHalfEven(preview.width() * scale))),
                     std::max(1, int(RoundHalfEven(preview.height() * scale))));
  if (pixels.width() > work_picture.width() || pixels.height() > work_picture.height()) return work_picture;
  return pixels;
}

// Works out the visible rectangle in preview columns, scales it to detail pixels and rounds it
// outwards. With view 707 x 547, preview 600 x 400, detail 1380 x 920, zoom 230, ratio 1 and
// origin (-300, -200), left is 130.43 and right 437.83; times 2.3 they give columns 300 to 1007.
// The source is then 707 x 547 at (300, 200), shown pixel for pixel.
ShownPart ShownPartOf(QSize view, QSize preview, QPointF origin, double zoom, double pixel_ratio,
                      QSize detail, int margin) {
  const double z = zoom / 100.0;
  if (view.isEmpty() || preview.isEmpty() || detail.isEmpty() || z <= 0) return {};
  // What shows, in the preview's measure.
  const double left = std::max(0.0, -origin.x() / z), top = std::max(0.0, -origin.y() / z);
  const double right = std::min(double(preview.width()), (view.width() - origin.x()) / z);
  const double bottom = std::min(double(preview.height()), (view.height() - origin.y()) / z);
  if (right <= left || bottom <= top) return {};
  // Detail pixels per preview column and row, and screen pixels per detail pixel (at most 1).
  const double kx = double(detail.width()) / preview.width(), ky = double(detail.height()) / preview.height();
  const double scale = z * std::max(pixel_ratio, 1.0);
  double fx = scale / kx, fy = scale / ky;
  // Above 1 the screen would need more pixels than the detail picture has. If either side does,
  // both keep the source's own pixels and the view enlarges them when drawing.
  const bool own_pixels = fx > 1 || fy > 1;
  if (own_pixels) fx = fy = 1;
  // The margin is given in the part's pixels, so it is divided back into detail pixels: at a
  // factor of 0.5 a margin of 10 takes in 20.
  const double mx = std::max(0, margin) / fx, my = std::max(0, margin) / fy;
  // Edges reached through a division may miss a whole pixel by a rounding error; they take it.
  constexpr double kSlack = 1e-6;
  const int x0 = std::max(0, int(std::floor(left * kx - mx + kSlack)));
  const int y0 = std::max(0, int(std::floor(top * ky - my + kSlack)));
  const int x1 = std::min(detail.width(), int(std::ceil(right * kx + mx - kSlack)));
  const int y1 = std::min(detail.height(), int(std::ceil(bottom * ky + my - kSlack)));
  if (x1 <= x0 || y1 <= y0) return {};
  ShownPart part;
  part.source = QRect(x0, y0, x1 - x0, y1 - y0);
  if (own_pixels) {
    part.pixels = part.source.size();
  } else {
    // In this order the whole detail picture gives exactly PreviewPixelSize's sides.
    const double sx = double(part.source.width()) / detail.width(),
                 sy = double(part.source.height()) / detail.height();
    part.pixels = QSize(std::max(1, int(RoundHalfEven(preview.width() * scale * sx))),
                        std::max(1, int(RoundHalfEven(preview.height() * scale * sy))));
  }
  return part;
}

QRectF PartInPicture(const QRect& source, QSize detail, QSize preview) {
  if (detail.isEmpty() || preview.isEmpty()) return {};
  // The way back from detail pixels to preview columns: with the sizes traced in ShownPartOf, x =
  // 300 becomes 130.43.
  const double kx = double(preview.width()) / detail.width(), ky = double(preview.height()) / detail.height();
  return QRectF(source.x() * kx, source.y() * ky, source.width() * kx, source.height() * ky);
}

int WholeLongerSide(const ShownPart& part, QSize detail) {
  if (part.source.isEmpty()) return 0;
  // If 1000 of 1380 detail columns are shown with 500 pixels, the whole picture at that scale
  // would be 690 wide.
  const double w = double(detail.width()) * part.pixels.width() / part.source.width();
  const double h = double(detail.height()) * part.pixels.height() / part.source.height();
  return int(RoundHalfEven(std::max(w, h)));
}

QImage PartPicture(const QImage& work, const QImage& detail, const ShownPart& part) {
  if (detail.isNull() || part.source.isEmpty()) return QImage();
  if (part.source == detail.rect()) return PreviewOriginal(work, part.pixels);
  // Cutting before resampling keeps the cost to the visible part.
  return PreviewOriginal(detail.copy(part.source), part.pixels);
}

QImage ProcessPreviewPart(const QImage& part_picture, const ShownPart& part, const QImage& detail,
                          const LayerInfo& work_info, Cruve& curve, int mask_longer_side) {
  if (part.source == detail.rect()) return ProcessPreviewPicture(part_picture, work_info, curve);
  const PhotoCorrections all = PreviewCorrections(work_info);
  // Returning the input itself also keeps its size, which ColourSplitView::paintEvent compares
  // with the original's before it draws a result.
  if (all.IsNeutral() || part_picture.isNull()) return part_picture;
  const WholePicture whole{detail, WholeLongerSide(part, detail.size()), mask_longer_side};
  return ::ApplyPhotoCorrectionsToPart(part_picture, whole, all, curve).picture;
}

QImage ProcessPreviewPicture(const QImage& original, const LayerInfo& work_info, Cruve& curve) {
  const PhotoCorrections all = PreviewCorrections(work_info);
  if (all.IsNeutral() || original.isNull()) return original;
  return ::ApplyPhotoCorrections(original, all, curve).picture;
}

}  // namespace ColourDialog
