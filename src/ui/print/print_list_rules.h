// The rules of the print list window that need no window: how a thumbnail is cut (or bordered) and
// flagged, the best size for a photo, the thumbnail side for the list's width, the price list in
// cents, and the sort keys.
#pragma once

#include "engine/variants/print/print_info.h"
#include "engine/variants/print/print_picture.h"
#include "platform/result.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// A thumbnail of a list item: the plan over the processed screen picture and the item's two flags.
struct ListThumbPlan {
  PrintPlan plan;
  std::int32_t cutting = 0;
  std::int32_t warning = 0;
};

// Plans the thumbnail of a photo whose full-size picture, turned upright and by Rotate, is `full`,
// shown as a processed picture of `picture` pixels. The crop is the one the print uses (the stored
// crop in full-size pixels scaled down, else the default crop); Cutting is 0 with the border or when
// the crop keeps the whole picture; Warning is 1 when the printed part's full-size pixels times 1.75
// fall short of the paper's sides in hundredths of a centimetre.
Result<ListThumbPlan> PlanListThumb(QSize full, QSize picture, const PrintPhotoInfo& info);

// A list item's thumbnail as drawn: the processed screen picture of the photo cut by its plan (or
// centred on the white canvas of its border), brought down to `longest` pixels on its longer side,
// with the item's two flags. A failure for a size outside the table, a photo that is no JPEG, or one
// that does not load. It touches no widget, so the list makes them on worker threads, their decodes
// within the budget when one is given, giving up when the stop is called.
struct ListThumb {
  QImage picture;
  std::int32_t cutting = 0;
  std::int32_t warning = 0;
};
Result<ListThumb> MakeListThumb(const QString& photo_path, const PrintPhotoInfo& info, int longest,
                                DecodeBudget* budget = nullptr, const DecodeStop* stop = nullptr);

// Where a list item draws in its square: the caption strip along the square's foot, and the thumbnail
// whole and centred in the room above the strip, a margin inside the square and above the strip, so
// that no thumbnail runs behind its name.
struct PrintCellLayout {
  QRect caption;
  QRect picture;  // empty for an empty picture
};
PrintCellLayout LayOutPrintCell(const QRect& square, QSize picture);

// The print size whose paper proportions come nearest to a width x height photo: sizes 4 down to 0,
// a strictly smaller difference wins (single precision), so ties keep the larger size; 0 for an empty
// photo.
int BestPrintSize(int width, int height);

// The thumbnail side for a list `list_width` pixels wide with a horizontal gap and a wished width:
// n = halfEven((L - 20 - 2g) / V) columns and t = halfEven((L - 20 - g) / n - g). Nothing when no
// column fits or the side would be below one pixel.
std::optional<int> ListThumbnailSide(int list_width, int gap, int wished_width);

struct PriceRow {
  std::int64_t count = 0;
  std::int64_t cents = 0;
};
struct PriceTable {
  std::array<PriceRow, kPrintSizeCount> sizes{};
  PriceRow total;
};
// The price list from the prints per size and the table's unit prices, in whole cents.
PriceTable ComputePriceTable(const PrintSizeTotals& totals);

// The sort orders of the list's sort box.
enum class PrintSortOrder { Name = 0, Date = 1, Size = 2, Count = 3 };
// Whether item a comes before item b: names and dates compare as text, sizes and counts as numbers
// (so a count of 2 comes before one of 10).
bool PrintSortsBefore(PrintSortOrder order, const QString& key_a, const QString& key_b);

// A photo's date key: the EXIF date as "YYYY:MM:DD" where it reads as a date, else the text as it
// stands; with no EXIF date, the file's birth time (or its last change) as "YYYY:MM:DD".
QString PrintDateKey(const QString& exif_date, const QString& file_path);
