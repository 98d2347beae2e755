/*
 * Stateless geometry on plain sizes and boxes, so each result depends on its arguments and the
 * print size table alone. The photo size passed in has to be the upright one that TurnedPhotoSize
 * gives; with unturned sides the width quotient would be wrong. A box is fitted and measured in
 * view pixels, and ViewToPhoto turns it into photo pixels. Empty sizes and unknown print sizes are
 * refused before anything is divided.
 */
#include "ui/print/print_crop_rules.h"

#include "imaging/imaging_ops.h"
#include "imaging/picture_file.h"
#include "platform/rounding.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace PrintCrop {

namespace {

// Ties go to the even neighbour: 16.5 gives 16 and 17.5 gives 18, so a centred box with an odd
// remainder may lean either way.
int Round(double value) { return static_cast<int>(RoundHalfEven(value)); }

bool Usable(QSize size) { return size.width() > 0 && size.height() > 0; }

}  // namespace

QSize TurnedPhotoSize(int file_width, int file_height, int orientation, int rotate_degrees) {
  int width = file_width, height = file_height;
  if (OrientationSwapsSize(orientation)) std::swap(width, height);
  // Rotate works on the sides already swapped by the tag, so the two steps cannot change places.
  // An empty size skips the rotation and comes back as it is, for the callers' size checks to
  // refuse.
  if (rotate_degrees != 0 && width > 0 && height > 0)
    return RotatedSize(width, height, double(rotate_degrees));
  return QSize(width, height);
}

CropBox ViewToPhoto(const CropBox& box, QSize photo, QSize view) {
  if (!Usable(photo) || !Usable(view)) return CropBox{};
  const float s = float(photo.width()) / float(view.width());
  CropBox crop{Round(s * float(box.left)), Round(s * float(box.top)), Round(s * float(box.width)),
               Round(s * float(box.height))};
  // The width quotient can carry a box at the picture's bottom edge a pixel or so past the photo's.
  crop.left = std::clamp(crop.left, 0, photo.width());
  // Left and top are held first: the limits for width and height below are then never negative, as
  // std::clamp requires. Example: a 1000 x 665 photo in a 300 x 200 view turns a height of 200
  // into 667, which is cut to 665.
  crop.top = std::clamp(crop.top, 0, photo.height());
  crop.width = std::clamp(crop.width, 0, photo.width() - crop.left);
  crop.height = std::clamp(crop.height, 0, photo.height() - crop.top);
  return crop;
}

// Unlike ViewToPhoto, the result is not held to the view, so a caller with an unchecked box has to
// cut it itself, as ShownPhotoBox does.
CropBox PhotoToView(const CropBox& box, QSize photo, QSize view) {
  if (!Usable(photo) || !Usable(view)) return CropBox{};
  const float s = float(view.width()) / float(photo.width());
  return CropBox{Round(s * float(box.left)), Round(s * float(box.top)), Round(s * float(box.width)),
                 Round(s * float(box.height))};
}

std::optional<CropBox> ShownPhotoBox(const PrintPhotoInfo& record, QSize photo, QSize view) {
  if (!Usable(photo) || !Usable(view) || !ModulePhotoPrint::IsPrintSize(record.Size)) return std::nullopt;
  if (record.HasCrop()) {
    // The record's Right and Bottom go in as the box's width and height, not as its right and
    // bottom edges.
    const CropBox stored =
        PhotoToView(CropBox{record.Left, record.Top, record.Right, record.Bottom}, photo, view);
    // A crop from a hostile or older record is held to the picture.
    const QRect kept =
        QRect(stored.left, stored.top, stored.width, stored.height).intersected(QRect(QPoint(0, 0), view));
    if (!kept.isEmpty()) return CropBox{kept.left(), kept.top(), kept.width(), kept.height()};
  }
  double a = ModulePhotoPrint::GetPrintShortSide(record.Size);
  double b = ModulePhotoPrint::GetPrintLongSide(record.Size);
  if (photo.width() > photo.height() && a < b) std::swap(a, b);
  // The photo's own proportions choose the branch, but the box is measured on the rounded view,
  // hence the std::min in both. Example: 2:3 paper on a 3000 x 4000 photo shown at 300 x 400 has
  // 0.667 < 0.75, so the full height is kept, the width is 267 and left is 16.5 rounded to 16.
  if (a / b >= double(photo.width()) / photo.height()) {
    const int height = std::min(view.height(), Round(b / a * view.width()));
    return CropBox{0, 0, view.width(), height};
  }
  const int width = std::min(view.width(), Round(a / b * view.height()));
  return CropBox{Round((view.width() - width) / 2.0), 0, width, view.height()};
}

std::optional<CropBox> FitPrintCropBox(int size, FitMode mode, bool landscape, QSize view) {
  if (!Usable(view) || !ModulePhotoPrint::IsPrintSize(size)) return std::nullopt;
  double a = ModulePhotoPrint::GetPrintShortSide(size);
  double b = ModulePhotoPrint::GetPrintLongSide(size);
  // Only this mode reads `landscape`; the other turns the paper along the view. Example: upright
  // 2:3 paper in a 600 x 400 view gives a box of 267 x 400 at left 166, while landscape takes the
  // whole view.
  if (mode == FitMode::kOption) {
    if (landscape) std::swap(a, b);
  } else if (view.width() > view.height() && a < b) {
    std::swap(a, b);
  }
  int width = view.width(), height = view.height();
  if (a / b >= double(view.width()) / view.height())
    height = std::min(view.height(), Round(b / a * view.width()));
  else
    width = std::min(view.width(), Round(a / b * view.height()));
  return CropBox{Round((view.width() - width) / 2.0), Round((view.height() - height) / 2.0), width, height};
}

std::optional<QRect> BorderPaperRect(int size, QSize view) {
  if (!Usable(view) || !ModulePhotoPrint::IsPrintSize(size)) return std::nullopt;
  double pw = ModulePhotoPrint::GetPrintShortSide(size);
  double ph = ModulePhotoPrint::GetPrintLongSide(size);
  if (view.width() > view.height() && pw < ph) std::swap(pw, ph);
  // The larger quotient belongs to the tighter direction, where the picture touches first.
  // Example: a 300 x 250 view on paper of 1500 x 1000 gives k = 0.25 and a border of 16, so the
  // paper is 399 x 266 at (-50, -8). Left and top are negative because the paper reaches beyond
  // the picture.
  const double k = std::max(view.height() / ph, view.width() / pw);
  const int border = int(std::floor(k * 60)) + 1;
  int bw = 0, bh = 0;
  if (pw / ph > double(view.width()) / view.height()) {
    bh = view.height() + border;
    bw = int(std::floor(pw / ph * bh));
  } else {
    bw = view.width() + border;
    bh = int(std::floor(ph / pw * bw));
  }
  return QRect(Round((view.width() - bw) / 2.0), Round((view.height() - bh) / 2.0), bw, bh);
}

bool CropHasEnoughPixels(const QRect& measured, int size, QSize photo, QSize view) {
  if (!Usable(photo) || !Usable(view) || !ModulePhotoPrint::IsPrintSize(size)) return false;
  const float s = float(photo.width()) / float(view.width());
  const int cw = Round(float(measured.width()) * s);
  const int ch = Round(float(measured.height()) * s);
  int a = ModulePhotoPrint::GetPrintShortSide(size);
  int b = ModulePhotoPrint::GetPrintLongSide(size);
  if (cw > ch) std::swap(a, b);
  // The product is a double, so nothing is truncated before the comparison: a side of 1000 needs
  // 572 pixels, as 571 x 1.75 is only 999.25.
  return cw * 1.75 >= a && ch * 1.75 >= b;
}

QRect PrintWarningRect(const QRect& measured, double zoom_percent) {
  // A zoom of 0 or less cannot be divided by and gives 32. At 50 percent the side is 64 view
  // pixels, at 200 percent 16.
  const int side = zoom_percent > 0 ? Round(3200.0 / zoom_percent) : 32;
  const int cx = Round(measured.width() / 2.0 + measured.left());
  const int cy = Round(measured.height() / 2.0 + measured.top());
  return QRect(cx - Round(side / 2.0), cy - Round(side / 2.0), side, side);
}

}  // namespace PrintCrop
