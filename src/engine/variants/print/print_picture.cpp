/*
 * Turns a photo and its settings into a picture for the screen or into the finished print for the
 * shop. Both routes read the file's header first, pick a reduced decoding size from it and apply
 * the same corrections; the screen route stops there, uncropped. The print route then asks
 * PlanPrint for the crop or the bordered canvas, scales the result to the paper's pixels and
 * encodes it twice, large and small. Because decoding may shrink the picture, stored crop numbers,
 * which count full-size pixels, must be scaled before use.
 */
#include "engine/variants/print/print_picture.h"

#include "imaging/imaging_ops.h"
#include "imaging/jpeg_codec.h"
#include "imaging/picture_file.h"
#include "imaging/picture_file_limits.h"
#include "imaging/tone_curve.h"
#include "platform/paths.h"
#include "platform/rounding.h"

#include <QColor>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kBorderHundredthsCm = 60;  // the white border: 0.6 cm at the photo's scale
constexpr int kAutoLightX = 100;            // the brightening curve's middle point (100, 255 - 120)
constexpr int kAutoLightY = 120;
constexpr int kAutoColourClip = 16;   // hundredths of a per cent, at either end
constexpr int kSmallWideWidth = 900;  // the small picture of a print more than twice as wide as high

int Floor(double value) { return int(std::floor(value)); }

using namespace ModulePhotoPrint;

// The paper upright (short side across), turned to lie like a wider-than-high picture.
std::pair<int, int> PaperLyingLike(int size, int width, int height) {
  int paper_w = GetPrintShortSide(size);
  int paper_h = GetPrintLongSide(size);
  if (width > height && paper_w < paper_h) std::swap(paper_w, paper_h);
  return {paper_w, paper_h};
}

// The largest part with the paper's shape. A picture wider than the paper keeps its height and
// loses equal strips left and right: 6000 x 3000 on 1520 x 1020 gives a width of 4470, starting at
// 765. Otherwise the full width stays and the part starts at the top edge: 4000 x 3000 gives 4000
// x 2684.
QRect DefaultCrop(int width, int height, int paper_w, int paper_h) {
  const double paper_ratio = double(paper_w) / double(paper_h);
  if (paper_ratio < double(width) / double(height)) {
    const int w = Floor(paper_ratio * height);
    return QRect(int(RoundHalfEven((width - w) / 2.0)), 0, w, height);
  }
  return QRect(0, 0, width, Floor(double(paper_h) / double(paper_w) * width));
}

// The stored rectangle (scaled) within the picture, computed wide so that no sum of stored values
// overflows.
QRect ClampedCrop(const PrintPhotoInfo& info, int width, int height, double scale) {
  // Edges are scaled and rounded one by one, then held within the picture. At scale 0.5, Left 100
  // with Right 201 gives the edges 50 and 150 (150.5 rounded to even), thus a width of 100.
  const auto edge = [scale](std::int64_t stored, int limit) {
    return std::clamp<std::int64_t>(RoundHalfEven(double(stored) * scale), 0, limit);
  };
  const std::int64_t left = edge(info.Left, width);
  const std::int64_t top = edge(info.Top, height);
  const std::int64_t right = edge(std::int64_t(info.Left) + info.Right, width);
  const std::int64_t bottom = edge(std::int64_t(info.Top) + info.Bottom, height);
  // A rectangle wholly outside the picture, or scaled down to nothing, comes back empty, and
  // PlanPrint then takes the default crop.
  if (right <= left || bottom <= top) return {};
  return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

}  // namespace

namespace ModulePhotoPrint {

// The answer is a step from 1 to 4 that JpegScaleDenominator translates, not a denominator. The
// side with the smaller ratio decides: six times the view base across and three times down gives
// step 2.
int ScreenJpegScale(int width, int height) {
  const double s = std::min(width / double(kPrintViewBase), height / double(kPrintViewBase));
  if (s >= 8) return 4;
  if (s >= 4) return 3;
  if (s >= 2) return 2;
  return 1;
}

// Works on sizes alone, so PrintDecodeScale can plan before a picture is decoded. The two checks
// at the top also keep the divisions below from meeting a zero side.
Result<PrintPlan> PlanPrint(int width, int height, const PrintPhotoInfo& info, double crop_scale) {
  if (!IsPrintSize(info.Size))
    return Fail(QStringLiteral("print size %1 is no size of the table").arg(info.Size));
  if (width < 1 || height < 1) return Fail(QStringLiteral("the picture is empty"));
  PrintPlan plan;
  // A border sets the stored crop aside: the whole picture is printed. Only the value 1 asks for
  // it.
  if (info.EnableBorder == 1) {
    const auto [paper_w, paper_h] = PaperLyingLike(info.Size, width, height);
    // Picture pixels per hundredth of a centimetre, from the side that fills the paper more
    // tightly.
    const double scale = std::max(double(width) / paper_w, double(height) / paper_h);
    // The border is the sum of both opposite margins, and at least one pixel. A 3000 x 2000
    // picture on 1520 x 1020 has scale 1.97, so border 119 and canvas 3119 x 2093.
    const int border = Floor(scale * kBorderHundredthsCm) + 1;
    QSize canvas;
    // The border is added to the side that limits the picture; the other canvas side follows from
    // the paper's shape and is no smaller than the picture's.
    if (double(paper_w) / paper_h > double(width) / height) {
      canvas.setHeight(height + border);
      canvas.setWidth(Floor(double(paper_w) / paper_h * canvas.height()));
    } else {
      canvas.setWidth(width + border);
      canvas.setHeight(Floor(double(paper_h) / paper_w * canvas.width()));
    }
    plan.border = true;
    plan.border_px = border;
    plan.crop = QRect(0, 0, width, height);
    plan.canvas = canvas;
    plan.paper = QSize(paper_w, paper_h);
    return plan;
  }
  QRect crop = info.HasCrop() ? ClampedCrop(info, width, height, crop_scale) : QRect();
  if (crop.isEmpty()) {
    const auto [paper_w, paper_h] = PaperLyingLike(info.Size, width, height);
    crop = DefaultCrop(width, height, paper_w, paper_h);
  }
  int paper_w = GetPrintShortSide(info.Size);
  int paper_h = GetPrintLongSide(info.Size);
  // The paper turns with the crop, not with the picture: an upright crop from a wide photo prints
  // on upright paper, and a square one does too.
  if (crop.width() > crop.height()) std::swap(paper_w, paper_h);
  plan.crop = crop;
  plan.canvas = crop.size();
  plan.paper = QSize(paper_w, paper_h);
  return plan;
}

// Finds the strongest reduction that still leaves at least the paper's pixels. A crop of 4200 x
// 6200 for 1020 x 1520 gives 4: a quarter less one pixel is 1049 x 1549, while an eighth would be
// too small.
int PrintDecodeScale(int width, int height, const PrintPhotoInfo& info) {
  const QSize turned =
      info.Rotate != 0 ? RotatedSize(width, height, double(info.Rotate)) : QSize(width, height);
  const Result<PrintPlan> plan = PlanPrint(turned.width(), turned.height(), info);
  // Without a plan the picture is decoded at full size, and the caller's own planning reports the
  // reason.
  if (!plan) return 1;
  const QSize printed = plan->border ? plan->canvas : plan->crop.size();
  for (const int scale : {8, 4, 2}) {
    // The smaller picture's part is a little smaller again where the edges round; a pixel's margin.
    if (printed.width() / scale - 1 >= plan->paper.width() &&
        printed.height() / scale - 1 >= plan->paper.height())
      return scale;
  }
  return 1;
}

// Changes the picture in place. The turn comes first because the stored crop refers to the turned
// picture; the colour levels are set before the brightening, which therefore works on their
// result.
void ApplyPrintCorrections(QImage& picture, const PrintPhotoInfo& info) {
  if (info.Rotate != 0) {
    picture = RotatePicture(picture, double(info.Rotate), QColor(Qt::black));
  }
  if (info.Autocolor != 0) AutoColourLevels(picture, kAutoColourClip, kAutoColourClip);
  if (info.AutoLight != 0) {
    Cruve curve;
    RemapChannels(picture, curve.AutoCruve(kAutoLightX, kAutoLightY));
  }
}

Result<QImage> LoadProcessedPrintPhoto(const QString& photo_path, const PrintPhotoInfo& info,
                                       DecodeBudget* budget, const DecodeStop* stop) {
  if (photo_path.isEmpty()) return Fail(QStringLiteral("no photo"));
  const QString path = ResolvePath(photo_path);
  if (!QFileInfo(path).isFile()) return Fail(QStringLiteral("there is no photo %1").arg(photo_path));
  const Result<PictureInfo> header = ReadPictureFileInfo(path);
  if (!header) return Fail(header.error());
  if (header->file_type != kFileTypeJpeg) return Fail(QStringLiteral("%1 is no JPEG photo").arg(photo_path));
  int width = header->width;
  int height = header->height;
  if (OrientationSwapsSize(header->orientation)) std::swap(width, height);
  DecodeOptions options;
  options.expected_type = kFileTypeJpeg;
  options.scale_denominator = JpegScaleDenominator(ScreenJpegScale(width, height));
  options.budget = budget;
  options.stop = stop;
  DecodeBudget::Hold share;  // held while the corrections work on the decoded picture
  options.keep_share = &share;
  Result<DecodedPicture> decoded = LoadPictureFile(path, options);
  if (!decoded) return Fail(decoded.error());
  QImage picture = std::move(decoded->colour);
  if (picture.isNull()) return Fail(QStringLiteral("%1 decoded to nothing").arg(photo_path));
  ApplyPrintCorrections(picture, info);
  return picture;
}

Result<ProcessedPrint> ProcessPrintPhoto(const QString& photo_path, const QString& info_xml,
                                         int quality_factor, int resolution_dpi) {
  const QString path = ResolvePath(photo_path);
  if (!QFileInfo(path).isFile()) return Fail(QStringLiteral("there is no photo %1").arg(photo_path));
  const PrintPhotoInfo info = ParsePrintInfo(info_xml);
  // Checked before the file is opened, so that a wrong size costs no decoding.
  if (!IsPrintSize(info.Size))
    return Fail(QStringLiteral("print size %1 is no size of the table").arg(info.Size));
  const Result<PictureInfo> header = ReadPictureFileInfo(path);
  if (!header) return Fail(header.error());
  int full_width = header->width;
  int full_height = header->height;
  if (OrientationSwapsSize(header->orientation)) std::swap(full_width, full_height);
  // A JPEG is decoded no larger than its print needs.
  DecodeOptions options;
  if (header->file_type == kFileTypeJpeg)
    options.scale_denominator = PrintDecodeScale(full_width, full_height, info);
  Result<DecodedPicture> decoded = LoadPictureFile(path, options);
  if (!decoded) return Fail(decoded.error());
  // JPEG has no transparency, so a picture with an alpha plane is laid on white first.
  QImage picture =
      decoded->alpha.isNull() ? std::move(decoded->colour) : FlattenOnWhite(decoded->colour, decoded->alpha);
  // Lets go of the decoded colours when flattening has made a second picture, before the
  // corrections need more memory.
  decoded->colour = QImage();
  if (picture.isNull()) return Fail(QStringLiteral("%1 decoded to nothing").arg(photo_path));
  // A slanted turn can need a larger frame than the decoded picture, so the size is worked out in
  // 64 bits and refused before RotatePicture runs.
  if (info.Rotate != 0) {
    const QSize turned = RotatedSize(picture.width(), picture.height(), double(info.Rotate));
    if (std::int64_t(turned.width()) * turned.height() > kMaxPicturePixels)
      return Fail(QStringLiteral("%1 turned by %2 degrees is larger than we decode")
                      .arg(photo_path)
                      .arg(info.Rotate));
  }
  // Must be measured before the corrections: a quarter turn swaps the sides, and the width would
  // then be compared with the wrong one. Decoded at 1000 from 4000 the scale is 0.25, and a stored
  // Left of 800 becomes 200.
  const double crop_scale = full_width > 0 ? double(picture.width()) / full_width : 1.0;
  ApplyPrintCorrections(picture, info);
  const Result<PrintPlan> plan = PlanPrint(picture.width(), picture.height(), info, crop_scale);
  if (!plan) return Fail(plan.error());
  if (plan->border) {
    if (std::int64_t(plan->canvas.width()) * plan->canvas.height() > kMaxPicturePixels)
      return Fail(QStringLiteral("the bordered canvas of %1 is larger than we decode").arg(photo_path));
    QImage canvas = BlankPicture(plan->canvas.width(), plan->canvas.height(), Qt::white);
    // Centring splits the border: a 3000 x 2000 picture on a 3119 x 2093 canvas starts at 59, 46.
    CopyInto(canvas, picture, (plan->canvas.width() - picture.width()) / 2,
             (plan->canvas.height() - picture.height()) / 2);
    picture = std::move(canvas);
  } else {
    picture = picture.copy(plan->crop);
  }
  picture = ResizePicture(picture, plan->paper.width(), plan->paper.height());
  if (picture.size() != plan->paper)
    return Fail(QStringLiteral("%1 could not be scaled to its paper").arg(photo_path));
  JpegSettings settings = JpegForQualityFactor(quality_factor);
  // The resolution goes only into the JPEG settings; the pixel size is the paper's whatever its
  // value.
  settings.density_dpi = resolution_dpi;
  ProcessedPrint processed;
  processed.print_size = picture.size();
  Result<QByteArray> print = EncodeJpeg(picture, settings);
  if (!print) return Fail(print.error());
  processed.print = std::move(*print);
  // Made from the finished print, so it shows the same crop, border and corrections.
  const QImage small = picture.height() < picture.width() / 2.0 ? ResizePicture(picture, kSmallWideWidth, 0)
                                                                : ResizePicture(picture, 0, kPrintViewBase);
  Result<QByteArray> small_bytes = EncodeJpeg(small, settings);
  if (!small_bytes) return Fail(small_bytes.error());
  processed.small = std::move(*small_bytes);
  return processed;
}

}  // namespace ModulePhotoPrint
