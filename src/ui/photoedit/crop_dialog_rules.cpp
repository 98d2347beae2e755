/*
 * Converts between a crop box over the preview and the picture layer's rectangle behind its mask,
 * by arithmetic alone and without kept state. InitialCropBox and CropPlacement undo each other
 * apart from rounding. CropPictureSize scales a placement to layer pixels, CropPictureFits limits
 * them, and SmallestStorableBox searches with both. Whole-number products are taken in 64 bits,
 * and a size of zero is caught before it would divide.
 */
#include "ui/photoedit/crop_dialog_rules.h"

#include "engine/core/numbers.h"
#include "engine/layers/layer_box.h"
#include "imaging/picture_file_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace CropDialogRules {

namespace {

int Round(double value) { return static_cast<int>(RoundHalfEven(value)); }
// std::floor goes towards minus infinity where a plain cast goes towards zero: a mask that starts
// half a preview pixel left of the picture gives -1, not 0.
int Floor(double value) { return static_cast<int>(std::floor(value)); }

}  // namespace

float PreviewFit(QSize preview, QSize photo) {
  if (photo.width() <= 0 || photo.height() <= 0) return 0;
  const float down = float(preview.height()) / float(photo.height());
  const float across = float(preview.width()) / float(photo.width());
  // A 4000 x 3000 photo in a 600 x 600 preview gives 0.2 down and 0.15 across; the smaller times
  // 0.98 is 0.147, which makes the preview picture 588 x 441.
  return MinOf(down, across) * kPreviewFill;
}

QSize PreviewPictureSize(QSize preview, QSize photo) {
  const float fit = PreviewFit(preview, photo);
  return QSize(Round(double(fit) * photo.width()), Round(double(photo.height()) * double(fit)));
}

std::optional<CropBox> InitialCropBox(const QRect& picture, const QRect& mask, QSize shown) {
  if (picture.width() <= 0 || picture.height() <= 0) return std::nullopt;
  const std::int64_t pw = picture.width(), ph = picture.height();
  CropBox box;
  // With the picture at 0, 0 of 400 x 300, the mask at 100, 50 of 200 x 150 and 800 x 600 shown,
  // the box is 200, 100 of 400 x 300. CropPlacement turns that back into 0, 0 of 400 x 300.
  box.left = Floor(double(std::int64_t(mask.left() - picture.left()) * shown.width()) / double(pw));
  box.top = Floor(double(std::int64_t(mask.top() - picture.top()) * shown.height()) / double(ph));
  box.width = Floor(double(std::int64_t(mask.width()) * shown.width()) / double(pw));
  box.height = Floor(double(std::int64_t(shown.height()) * mask.height()) / double(ph));
  return box;
}

std::optional<QRect> CropPlacement(const CropBox& box, const QRect& mask, QSize shown) {
  if (box.width <= 0 || box.height <= 0) return std::nullopt;
  const double w = box.width, h = box.height;
  const int x = Round(mask.left() - double(std::int64_t(box.left) * mask.width()) / w);
  const int y = Round(mask.top() - double(std::int64_t(box.top) * mask.height()) / h);
  const int width = Round(double(std::int64_t(mask.width()) * shown.width()) / w);
  const int height = Round(double(std::int64_t(shown.height()) * mask.height()) / h);
  return QRect(x, y, width, height);
}

QSize CropPictureSize(const CropBox& box, const QRect& mask, QSize shown, float layer_scale) {
  const std::optional<QRect> placed = CropPlacement(box, mask, shown);
  if (!placed || placed->isEmpty()) return QSize();
  return QSize(Round(double(layer_scale) * placed->width()), Round(double(layer_scale) * placed->height()));
}

bool CropPictureFits(QSize picture) {
  return !picture.isEmpty() && std::int64_t(picture.width()) * picture.height() <= kMaxPicturePixels;
}

std::optional<QSize> SmallestStorableBox(const QRect& mask, QSize shown, float layer_scale) {
  if (mask.width() <= 0 || mask.height() <= 0 || shown.isEmpty()) return std::nullopt;
  // The ratio and the largest box of it in the picture as the resize reckons them.
  const float ratio = float(mask.width()) / float(mask.height());
  int widest = shown.width(), tallest = shown.height();
  if (float(shown.width()) / float(shown.height()) >= ratio)
    widest = std::clamp(Round(ratio * float(tallest)), 1, shown.width());
  else
    tallest = std::clamp(Round(float(widest) / ratio), 1, shown.height());
  const auto height_for = [&](int width) { return std::clamp(Round(float(width) / ratio), 1, tallest); };
  const auto fits = [&](int width) {
    return CropPictureFits(
        CropPictureSize(CropBox{0, 0, width, height_for(width)}, mask, shown, layer_scale));
  };
  // When the widest box fails, the smaller ones fail too. Past this test `high` holds a width that
  // fits throughout, which the search below relies on.
  if (!fits(widest)) return std::nullopt;
  // The picture shrinks as the box grows: the first width that fits.
  int low = 1, high = widest;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (fits(middle))
      high = middle;
    else
      low = middle + 1;
  }
  return QSize(low, height_for(low));
}

std::optional<CropEnlargement> EnlargementOfCrop(const CropBox& box, const CropFrame& frame,
                                                 double preview_scale, int photo_width, int photo_height) {
  if (box.width <= 0 || box.height <= 0 || photo_width <= 0 || photo_height <= 0) return std::nullopt;
  // The whole photo's width in page pixels once the box fills the crop frame: 800 shown, a frame
  // of 200 and a box of 400 make 400. At a preview scale of 5, a photo 1000 pixels wide is then
  // enlarged 2 times.
  const std::int64_t lw =
      RoundHalfEven(double(std::int64_t(frame.pic_width) * frame.crop_width) / double(box.width));
  const std::int64_t lh =
      RoundHalfEven(double(std::int64_t(frame.pic_height) * frame.crop_height) / double(box.height));
  return CropEnlargement{float(double(lw) * preview_scale / photo_width),
                         float(double(lh) * preview_scale / photo_height)};
}

bool NeedsCropWarning(const CropBox& box, const CropFrame& frame, double preview_scale, int photo_width,
                      int photo_height) {
  const std::optional<CropEnlargement> e =
      EnlargementOfCrop(box, frame, preview_scale, photo_width, photo_height);
  return e && (e->across > ModuleLayer::kEnlargementLimit || e->down > ModuleLayer::kEnlargementLimit);
}

QRect WarningIconRect(const CropBox& box, double zoom_percent) {
  // The side is 32 at 100 per cent and 16 at 200; a zoom of zero or less gives an empty rectangle
  // instead of a division by zero.
  const int side = zoom_percent > 0 ? Round(kWarningIconZoomedSide / zoom_percent) : 0;
  const int cx = Round(box.width / 2.0 + box.left);
  const int cy = Round(box.height / 2.0 + box.top);
  return QRect(Round(cx - side / 2.0), Round(cy - side / 2.0), side, side);
}

int StripThumbnailSide(QSize strip, int spacing, int count) {
  int side = strip.width() - 2 * spacing;
  const int row = spacing + side;
  // In a strip of 112 x 600 with spacing 4 the side is 104 and a row 108, so 596 / 108 holds 5
  // whole rows: five thumbnails keep 104, a sixth brings them to 89.
  if (row > 0 && Floor(double(strip.height() - spacing) / row) < count) side -= kStripScrollBarAllowance;
  return MaxOf(side, 1);
}

}  // namespace CropDialogRules
