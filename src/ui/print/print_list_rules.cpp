/*
 * Works out what the print list shows without touching a widget or shared state. MakeListThumb
 * reads a photo's header for its full size, loads the processed picture, lets PlanListThumb decide
 * the cut and the flags, and only then cuts and scales, because the plan is in the processed
 * picture's pixels. The other functions are plain arithmetic on sizes, prices and sort keys; the
 * keys of PrintDateKey are meant for the text comparison in PrintSortsBefore.
 */
#include "ui/print/print_list_rules.h"

#include "imaging/imaging_ops.h"
#include "imaging/picture_file.h"
#include "platform/paths.h"
#include "platform/rounding.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// CropHasEnoughPixels in print_crop_rules.cpp uses the same factor; change both together, or the
// list and the crop dialog will disagree about the warning.
constexpr double kPixelsPerPaperHundredth = 1.75;
constexpr int kScrollBarRoom = 20;
constexpr int kCaptionStrip = 20;  // the name's strip at the foot of an item's square
constexpr int kPictureMargin = 6;  // around the thumbnail, inside the square and above the strip

}  // namespace

Result<ListThumbPlan> PlanListThumb(QSize full, QSize picture, const PrintPhotoInfo& info) {
  if (picture.width() < 1 || picture.height() < 1) return Fail(QStringLiteral("the picture is empty"));
  // Without a known full size the picture stands in for it: the crop scale becomes 1 and the
  // warning is judged on the picture's own pixels.
  if (full.width() < 1 || full.height() < 1) full = picture;
  // Brings a stored crop from full-size pixels to the picture's: a 4000 pixel wide photo shown at
  // 800 gives 0.2.
  const double crop_scale = double(picture.width()) / full.width();
  Result<PrintPlan> plan = ModulePhotoPrint::PlanPrint(picture.width(), picture.height(), info, crop_scale);
  if (!plan) return Fail(plan.error());
  ListThumbPlan out;
  out.plan = *plan;
  const QRect& crop = plan->crop;
  out.cutting = (plan->border || (crop.x() < 1 && crop.y() < 1 && crop.size() == picture)) ? 0 : 1;
  // The resolution test measures the printed part in full-size pixels, as the print takes it (the
  // screen picture's rounding would move the boundary by a few photo pixels).
  Result<PrintPlan> full_plan = ModulePhotoPrint::PlanPrint(full.width(), full.height(), info);
  if (!full_plan) return Fail(full_plan.error());
  // With a border the whole canvas is measured, white margin included, since that is what fills
  // the paper.
  const QSize cut = full_plan->border ? full_plan->canvas : full_plan->crop.size();
  std::int32_t paper_w = ModulePhotoPrint::GetPrintShortSide(info.Size);
  std::int32_t paper_h = ModulePhotoPrint::GetPrintLongSide(info.Size);
  // The paper is turned to lie along the cut, so the long side is compared with the longer one; a
  // square cut keeps the short side across.
  if (cut.width() > cut.height()) std::swap(paper_w, paper_h);
  const bool enough =
      cut.width() * kPixelsPerPaperHundredth >= paper_w && cut.height() * kPixelsPerPaperHundredth >= paper_h;
  out.warning = enough ? 0 : 1;
  return out;
}

Result<ListThumb> MakeListThumb(const QString& photo_path, const PrintPhotoInfo& info, int longest,
                                DecodeBudget* budget, const DecodeStop* stop) {
  // Checked before the file is opened, so that a bad record costs no reading or decoding.
  if (!ModulePhotoPrint::IsPrintSize(info.Size))
    return Fail(QStringLiteral("print size %1 is no size of the table").arg(info.Size));
  const QString path = ResolvePath(photo_path);
  const Result<PictureInfo> header = ReadPictureFileInfo(path);
  if (!header) return Fail(header.error());
  if (header->file_type != kFileTypeJpeg) return Fail(QStringLiteral("%1 is no JPEG photo").arg(path));
  QSize full(header->width, header->height);
  // The tag's swap comes before Rotate, in the same order as TurnedPhotoSize, so that `full`
  // describes the upright photo PlanListThumb expects.
  if (OrientationSwapsSize(header->orientation)) full.transpose();
  if (info.Rotate != 0) full = RotatedSize(full.width(), full.height(), double(info.Rotate));
  const Result<QImage> picture = ModulePhotoPrint::LoadProcessedPrintPhoto(path, info, budget, stop);
  if (!picture) return Fail(picture.error());
  const Result<ListThumbPlan> plan = PlanListThumb(full, picture->size(), info);
  if (!plan) return Fail(plan.error());
  ListThumb out;
  if (plan->plan.border) {
    out.picture = QImage(plan->plan.canvas, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the canvas is filled before the picture is painted;
    // what stays uncovered is the border.
    out.picture.fill(Qt::white);
    // The painter ends with this block, before the scaling below replaces the image it paints on.
    QPainter painter(&out.picture);
    painter.drawImage((out.picture.width() - picture->width()) / 2,
                      (out.picture.height() - picture->height()) / 2, *picture);
  } else {
    out.picture = picture->copy(plan->plan.crop);
  }
  // Only ever shrinks; a `longest` of 0 or less keeps the size. With 100, a 300 x 200 picture
  // becomes 100 x 67.
  if (longest > 0 && std::max(out.picture.width(), out.picture.height()) > longest)
    out.picture = out.picture.scaled(longest, longest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  out.cutting = plan->cutting;
  out.warning = plan->warning;
  return out;
}

PrintCellLayout LayOutPrintCell(const QRect& square, QSize picture) {
  PrintCellLayout out;
  // QRect's bottom() is the last row inside the square, hence the + 1. A 120 pixel square at 0 has
  // its strip at rows 100 to 119, which leaves a room of 108 x 88 from (6, 6). A 300 x 200 picture
  // then fits as 108 x 72 at (6, 14).
  out.caption = QRect(square.left(), square.bottom() - kCaptionStrip + 1, square.width(), kCaptionStrip);
  const QRect room(square.left() + kPictureMargin, square.top() + kPictureMargin,
                   square.width() - 2 * kPictureMargin,
                   out.caption.top() - kPictureMargin - square.top() - kPictureMargin);
  // A square too small for its margins has no room either: the caption stands and the picture
  // rectangle stays empty.
  if (picture.isEmpty() || room.isEmpty()) return out;
  const QSize fitted = picture.scaled(room.size(), Qt::KeepAspectRatio);
  out.picture = QRect(room.left() + (room.width() - fitted.width()) / 2,
                      room.top() + (room.height() - fitted.height()) / 2, fitted.width(), fitted.height());
  return out;
}

int BestPrintSize(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  // Short side over long side, so an upright photo and the same photo lying down get the same
  // size.
  const float rho = float(std::min(width, height)) / float(std::max(width, height));
  int best = 0;
  float best_difference = 1.0F;
  for (int size = kPrintSizeCount - 1; size >= 0; --size) {
    const float a = float(ModulePhotoPrint::GetPrintShortSide(size));
    const float b = float(ModulePhotoPrint::GetPrintLongSide(size));
    if (b <= 0.0F) continue;
    const float d = std::fabs(a / b - rho);
    if (d < best_difference) {
      best = size;
      best_difference = d;
    }
  }
  return best;
}

std::optional<int> ListThumbnailSide(int list_width, int gap, int wished_width) {
  if (wished_width <= 0) return std::nullopt;
  // Rounding may choose one column more than fits at the wished width, and the side then comes out
  // smaller than wished. Example: a list of 630 with gap 10 and wish 150 gives 590 / 150, so 4
  // columns, and 600 / 4 - 10 = 140. Four cells and five gaps fill the 610 pixels beside the
  // scroll bar.
  const std::int64_t columns =
      RoundHalfEven(double(list_width - kScrollBarRoom - 2 * gap) / double(wished_width));
  // Fewer than one column would make the next division one by zero or by a negative number.
  if (columns < 1) return std::nullopt;
  const std::int64_t side = RoundHalfEven(double(list_width - kScrollBarRoom - gap) / double(columns) - gap);
  if (side < 1) return std::nullopt;
  return int(side);
}

PriceTable ComputePriceTable(const PrintSizeTotals& totals) {
  PriceTable table;
  for (int size = 0; size < kPrintSizeCount; ++size) {
    const PrintSize* row = ModulePhotoPrint::FindPrintSize(size);
    PriceRow& out = table.sizes[std::size_t(size)];
    out.count = totals[std::size_t(size)];
    // A size without a row in the table still adds its prints to the total count, at a price of 0.
    out.cents = out.count * (row ? row->unit_price_cents : 0);
    table.total.count += out.count;
    table.total.cents += out.cents;
  }
  return table;
}

bool PrintSortsBefore(PrintSortOrder order, const QString& key_a, const QString& key_b) {
  if (order == PrintSortOrder::Size || order == PrintSortOrder::Count) {
    bool ok_a = false;
    bool ok_b = false;
    const qlonglong a = key_a.trimmed().toLongLong(&ok_a);
    const qlonglong b = key_b.trimmed().toLongLong(&ok_b);
    if (ok_a && ok_b) return a < b;
    // Keeping readable numbers ahead of all other keys makes the order consistent for a sort; two
    // unreadable keys fall through to the text comparison.
    if (ok_a != ok_b) return ok_a;  // numbers before anything unreadable
  }
  return key_a < key_b;
}

QString PrintDateKey(const QString& exif_date, const QString& file_path) {
  const QString text = exif_date.trimmed();
  if (!text.isEmpty()) {
    // Only the first 19 characters are read, so a trailing fraction or zone does no harm. If the
    // time is unreadable, the first 10 are tried as a day alone.
    const QDateTime stamp = QDateTime::fromString(text.left(19), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (stamp.isValid()) return stamp.toString(QStringLiteral("yyyy:MM:dd"));
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy:MM:dd"));
    if (day.isValid()) return day.toString(QStringLiteral("yyyy:MM:dd"));
    // An EXIF text that is no date is still the key; the file's own times serve only when the text
    // is empty.
    return text;
  }
  const QFileInfo file(file_path);
  QDateTime when = file.birthTime();
  // Not every file system records a birth time. When neither time is valid, as for a missing file,
  // the key is empty and sorts before all others.
  if (!when.isValid()) when = file.lastModified();
  return when.isValid() ? when.toString(QStringLiteral("yyyy:MM:dd")) : QString();
}
