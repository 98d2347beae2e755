/*
 * Makes the preview pictures by laying real theme sheets into the encoded mock-ups. A table pairs
 * each output path with a product, a mock-up file and a sheet index. The product leads to its
 * theme, the index picks one of that theme's templates, and the template is rendered with sample
 * photos. The sheet then replaces the blank face in the mock-up's layer stream, and the whole
 * surface is rendered to one image. The first failure ends the work, and no pictures are returned.
 */
#include "calendar_pictures.h"

#include "calendar_products.h"
#include "calendar_themes.h"
#include "theme_files.h"

#include "imaging/compositor.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "platform/rounding.h"

#include <algorithm>

namespace {

// The bleed that a new work's sheet takes at the mock-up's size, near enough for a preview.
constexpr int kPreviewBleed = 6;

// The pointer leads into `mockups`, so the vector must outlive it and stay unchanged.
const CalendarMockup* MockupNamed(const std::vector<CalendarMockup>& mockups, const char* name) {
  for (const CalendarMockup& mockup : mockups)
    if (mockup.file_name == QLatin1String(name)) return &mockup;
  return nullptr;
}

// Themes are matched by the product's address, not its contents, so the theme and the caller must
// refer to the same constant. A copy of an equal product would find nothing.
const ThemeDesign* ThemeOf(const std::vector<ThemeDesign>& themes, const ShopProduct& product) {
  for (const ThemeDesign& theme : themes)
    if (theme.product == &product) return &theme;
  return nullptr;
}

}  // namespace

Result<QImage> SheetInMockup(const CalendarMockup& mockup, const QImage& sheet, int bleed) {
  // The mock-up is encoded and read back, so the sheet is laid into the same stream that a mock-up
  // file holds.
  Result<QByteArray> stream = EncodeCalendarMockup(mockup);
  if (!stream) return Fail(stream.error());
  PageSurface surface;
  if (Result<void> read = ReadLayerStream(*stream, surface); !read) return Fail(read.error());
  for (int object = surface.ObjectCount() - 1; object >= 0; --object) {
    if (surface.Text(object).compare(QLatin1String(kCalendarPictureName), Qt::CaseInsensitive) != 0) continue;
    // With a bleed of 6, a face of 504 by 360 gives a place of 516 by 372. The surround above it
    // reaches 28 pixels past the face, so the bleed stays hidden as long as it is no wider than
    // that.
    const QRect place = surface.Rect(object).adjusted(-bleed, -bleed, bleed, bleed);
    surface.SetPicture(object, sheet.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_RGB32));
    surface.SetRect(object, place);
  }
  return RenderSurfaceObjects(surface);
}

Result<std::vector<CalendarPicture>> CalendarCategoryPictures() {
  MaterialShelf shelf;
  Result<std::vector<ThemeDesign>> themes = CalendarThemes(shelf);
  if (!themes) return Fail(themes.error());
  const std::vector<CalendarMockup> mockups = CalendarMockups();
  struct Shown {
    const char* path;
    const ShopProduct* product;
    const char* mockup;
    int sheet;  // 0 the cover, 1 ... 12 the months
  };
  static const Shown kShown[] = {
      {"data/images/deskCalendar/wide-1.jpg", &kDeskCalendarWide, "c0.abt", 0},
      {"data/images/deskCalendar/wide-2.jpg", &kDeskCalendarWide, "c0.abt", 1},
      {"data/images/deskCalendar/wide-3.jpg", &kDeskCalendarWide, "c0.abt", 6},
      {"data/images/deskCalendar/tall-1.jpg", &kDeskCalendarTall, "c1.abt", 0},
      {"data/images/deskCalendar/tall-2.jpg", &kDeskCalendarTall, "c1.abt", 3},
      {"data/images/deskCalendar/tall-3.jpg", &kDeskCalendarTall, "c1.abt", 10},
      {"data/images/Calendar/wide-1.jpg", &kWallCalendarWide, "c2_0.abt", 0},
      {"data/images/Calendar/wide-2.jpg", &kWallCalendarWide, "c2_1.abt", 1},
      {"data/images/Calendar/wide-3.jpg", &kWallCalendarWide, "c2_0.abt", 2},
      {"data/images/Calendar/tall-1.jpg", &kWallCalendarTall, "c3.abt", 0},
      {"data/images/Calendar/tall-2.jpg", &kWallCalendarTall, "c3.abt", 5},
      {"data/images/Calendar/tall-3.jpg", &kWallCalendarTall, "c3.abt", 9},
  };
  std::vector<CalendarPicture> pictures;
  for (const Shown& shown : kShown) {
    const CalendarMockup* mockup = MockupNamed(mockups, shown.mockup);
    const ThemeDesign* theme = ThemeOf(*themes, *shown.product);
    // The test on the sheet index guards the unchecked access to the templates below.
    if (!mockup || !theme || shown.sheet >= int(theme->templates.size()))
      return Fail(QStringLiteral("no mock-up or theme for %1").arg(QLatin1String(shown.path)));
    const PageDesign& design = theme->templates[std::size_t(shown.sheet)];
    // The sheet drawn at twice the face's size, so that it comes down crisply.
    const QSize size = (mockup->face.size() + QSize(2 * kPreviewBleed, 2 * kPreviewBleed)) * 2;
    const QImage sheet = RenderDesign(
        design, size, SamplePhotosFor(design, FirstSceneOf(*theme, shown.sheet), kPreviewPhotoSide));
    Result<QImage> picture = SheetInMockup(*mockup, sheet, kPreviewBleed);
    if (!picture) return Fail(QStringLiteral("%1: %2").arg(QLatin1String(shown.path), picture.error()));
    pictures.push_back({QLatin1String(shown.path), picture->convertToFormat(QImage::Format_RGB32)});
  }
  return pictures;
}
