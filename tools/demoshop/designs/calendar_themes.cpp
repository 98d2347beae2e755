/*
 * Builds the four calendar themes, one for each product, as thirteen page designs apiece. A theme
 * joins a look, which holds the styles, papers and grid colours, to a planner, which turns a month
 * number into rectangles on the sheet. For each month from 0, the cover, to 12, the planner runs
 * first, then the background, photos, texts and ornament go into a spread, and the month grid is
 * added to the finished design as its last layer. The planners use fixed pixel positions for one
 * page size each, so a look may be changed freely but a planner must stay with its product.
 */
#include "calendar_themes.h"

#include "calendar_products.h"
#include "drawing.h"
#include "month_grid.h"
#include "theme_layers.h"

#include "engine/layers/layer_info.h"

#include <QLatin1String>

#include <functional>
#include <utility>

namespace {

// The loop over the sheets runs from 0 to this number inclusive, which gives the thirteen sheets
// that a calendar product asks for.
constexpr int kMonths = 12;

// Where a sheet's parts lie, in the sheet's pixels.
struct SheetPlan {
  // A default rectangle is empty, so a planner leaves a part out by not setting it. The texts have
  // no such test and need their rectangles on every sheet.
  std::vector<QRect> photos;
  QRect title;      // the month's name, or the cover's year
  QRect year;       // the year beside the month's name, or the theme's name on the cover
  QRect grid;       // empty on the cover
  QRectF ornament;  // a small drawn ornament, empty for none
};

// What a calendar theme lays its sheets with.
struct CalendarLook {
  // The alignments inside these text styles do not decide how the cover's year, the month's name
  // or the year line are set: Sheet replaces them when it lays the texts.
  ThemeStyle style;
  MonthGridStyle grid;
  const char* paper;
  const char* cover_paper;
  const char* ornament = nullptr;  // an adornment of the shop, or none
  // Serves the twelve months only, since the cover's texts are centred in every look.
  Qt::Alignment title_alignment = Qt::AlignLeft;
};

using Planner = std::function<SheetPlan(int month)>;  // month 0 is the cover

// ---- the plans of the four sizes ----

// 桌曆 橫式 21 × 15: the photo on one side, the month on the other, changing sides month by month.
SheetPlan DeskWidePlan(int month) {
  // The page is 2100 by 1500, so the parts lie between y 190 and 1400. The month's column is what
  // the photo leaves over: 2100 less two margins of 100, the photo's 1180 and a gap of 80 makes
  // 640.
  const QSize page = kDeskCalendarWide.page;
  const int top = kDeskBindingClear + 40, margin = 100, bottom = page.height() - margin;
  SheetPlan plan;
  if (month == 0) {
    plan.photos = {QRect(760, top, page.width() - margin - 760, bottom - top)};
    plan.title = QRect(margin, 520, 600, 260);
    plan.year = QRect(margin, 800, 600, 220);
    // The ornament is 300 wide and starts 150 into the 600 wide text column, which centres it
    // under the year.
    plan.ornament = QRectF(margin + 150, 1090, 300, 80);
    return plan;
  }
  // Odd months have the photo at x 100 and the column at 1360; even months have the column at 100
  // and the photo at 820.
  const bool photo_left = month % 2 == 1;
  const int photo_w = 1180, column_w = page.width() - 2 * margin - photo_w - 80;
  const int photo_x = photo_left ? margin : page.width() - margin - photo_w;
  const int column_x = photo_left ? photo_x + photo_w + 80 : margin;
  if (month % 3 == 0) {
    // Every third month two photos, one above the other.
    const int half = (bottom - top - 40) / 2;
    // Each half is (1210 - 40) / 2 = 585 high, so the second photo starts at 815 and ends at 1400,
    // level with the foot of the grid. This falls on months 3, 6, 9 and 12, so the pairs also
    // change sides.
    plan.photos = {QRect(photo_x, top, photo_w, half), QRect(photo_x, top + half + 40, photo_w, half)};
  } else {
    plan.photos = {QRect(photo_x, top, photo_w, bottom - top)};
  }
  plan.title = QRect(column_x, top + 10, column_w, 200);
  plan.year = QRect(column_x, top + 200, column_w, 110);
  // The grid takes the rest of the column, from y 570 down to 1400. A month's plan sets no
  // ornament in this size, so the look's ornament appears on the cover alone.
  plan.grid = QRect(column_x, top + 380, column_w, bottom - top - 380);
  return plan;
}

// 桌曆 直式 15 × 21: the photo above, the month below it.
SheetPlan DeskTallPlan(int month) {
  // The page is 1500 by 2100 and the top of the photo is at 200, so offsets from `top` are 200
  // less than the position on the page.
  const QSize page = kDeskCalendarTall.page;
  const int top = kDeskBindingClear + 50, margin = 110;
  SheetPlan plan;
  if (month == 0) {
    plan.photos = {QRect(margin, top, page.width() - 2 * margin, 1350)};
    plan.title = QRect(margin, top + 1420, page.width() - 2 * margin, 230);
    plan.year = QRect(margin, top + 1660, page.width() - 2 * margin, 120);
    plan.ornament = QRectF(page.width() / 2.0 - 170, top + 1800, 340, 60);
    return plan;
  }
  plan.photos = {QRect(margin, top, page.width() - 2 * margin, 960)};
  plan.title = QRect(margin, top + 1000, 700, 170);
  // The year has its own box at the right margin, from x 890 to 1390. Because it starts further
  // right than the title, Sheet sets its text to the right edge.
  plan.year = QRect(page.width() - margin - 500, top + 1030, 500, 120);
  // The height is worked out from the page's foot: 2100 - 110 - 200 - 1190 = 600. Moving the
  // grid's top without changing the last term would push it past the bottom margin or leave a gap.
  plan.grid = QRect(margin, top + 1190, page.width() - 2 * margin, page.height() - margin - top - 1190);
  return plan;
}

// 掛曆 橫式 36 × 26: a wide photo across the top, the month's name and its grid beneath.
SheetPlan WallWidePlan(int month) {
  // The page is 3600 by 2600 and the photo starts at y 260. The cover has no ornament, unlike the
  // covers of the other three sizes.
  const QSize page = kWallCalendarWide.page;
  const int top = kWallBindingClear + 60, margin = 160;
  SheetPlan plan;
  if (month == 0) {
    plan.photos = {QRect(margin, top, page.width() - 2 * margin, 1750)};
    plan.title = QRect(margin, top + 1800, 1400, 330);
    plan.year = QRect(margin + 1500, top + 1880, page.width() - 2 * margin - 1500, 200);
    return plan;
  }
  const int photo_h = 1480;
  // True for months 2, 6 and 10. Each photo is (3280 - 60) / 2 = 1610 wide, and the second ends at
  // x 3440, on the right margin.
  if (month % 4 == 2) {
    // A pair of photos side by side.
    const int half = (page.width() - 2 * margin - 60) / 2;
    plan.photos = {QRect(margin, top, half, photo_h), QRect(margin + half + 60, top, half, photo_h)};
  } else {
    plan.photos = {QRect(margin, top, page.width() - 2 * margin, photo_h)};
  }
  // Everything under the photo hangs from this line, y 1820, so a change to the photo's height
  // moves the name, year, ornament and grid together and the grid's height takes up the
  // difference.
  const int below = top + photo_h + 80;
  plan.title = QRect(margin, below + 40, 820, 240);
  plan.year = QRect(margin, below + 300, 820, 130);
  plan.ornament = QRectF(margin, below + 470, 380, 70);
  plan.grid = QRect(margin + 950, below, page.width() - 2 * margin - 950, page.height() - 110 - below);
  return plan;
}

// 掛曆 直式 30 × 42: a large photo, the month's name in the middle, a grid with room to write.
SheetPlan WallTallPlan(int month) {
  // The page is 3000 by 4200 and the photo starts at y 280. As on the desk calendars, only the
  // cover has an ornament.
  const QSize page = kWallCalendarTall.page;
  const int top = kWallBindingClear + 80, margin = 220;
  SheetPlan plan;
  if (month == 0) {
    plan.photos = {QRect(margin, top, page.width() - 2 * margin, 2900)};
    plan.title = QRect(margin, top + 3000, page.width() - 2 * margin, 420);
    plan.year = QRect(margin, top + 3430, page.width() - 2 * margin, 200);
    plan.ornament = QRectF(page.width() / 2.0 - 300, top + 3680, 600, 90);
    return plan;
  }
  plan.photos = {QRect(margin, top, page.width() - 2 * margin, 2150)};
  plan.title = QRect(margin, top + 2260, page.width() - 2 * margin, 260);
  plan.year = QRect(margin, top + 2520, page.width() - 2 * margin, 140);
  // The grid runs from y 3000 to 4030, leaving 170 at the foot, a little less than the side
  // margins of 220.
  plan.grid = QRect(margin, top + 2720, page.width() - 2 * margin, page.height() - 170 - top - 2720);
  return plan;
}

// ---- laying a sheet ----

TextStyle Styled(TextStyle style, Qt::Alignment alignment) {
  style.alignment = alignment;
  return style;
}

Result<PageDesign> Sheet(MaterialShelf& shelf, const ShopProduct& product, const CalendarLook& look,
                         const QString& id, const Planner& planner, int month, const QString& caption) {
  // The plan depends on the month alone and is in the pixels of one page size, so `planner` must
  // be the one written for `product`.
  const SheetPlan plan = planner(month);
  Spread spread(shelf, look.style, id, product.page);
  spread.Background(month == 0 ? look.cover_paper : look.paper);
  for (const QRect& photo : plan.photos) spread.Photo(photo);
  const Qt::Alignment alignment = month == 0 ? Qt::AlignHCenter : look.title_alignment;
  const ThemeStyle& style = look.style;
  if (month == 0) {
    // The upper text sits at the bottom of its box and the lower one at the top of its own, which
    // keeps the two lines close together whatever their type sizes.
    spread.Text(QString::number(kCalendarYear), Styled(style.cover_title, alignment), plan.title,
                Qt::AlignBottom);
    spread.Text(caption, Styled(style.title, alignment), plan.year, Qt::AlignTop);
  } else {
    spread.Text(MonthName(month), Styled(style.title, alignment), plan.title, Qt::AlignBottom);
    // Only the upright desk calendar has the year's box to the right of the title's. In the other
    // sizes both start at the same x, and the year follows the look's alignment.
    spread.Text(QString::number(kCalendarYear) + QString::fromUtf8(" 年"),
                Styled(style.body, plan.year.x() > plan.title.x() ? Qt::AlignRight : alignment), plan.year,
                Qt::AlignTop);
  }
  if (look.ornament && !plan.ornament.isEmpty()) spread.Adornment(look.ornament, plan.ornament);
  Result<PageDesign> design = spread.Done();
  // Hands back either the failure or the finished cover, which has no grid. Below this point the
  // design is known to be there.
  if (!design || plan.grid.isEmpty()) return design;
  DesignLayer grid;
  grid.kind = kLayerAdornment;
  grid.rect = plan.grid;
  // Drawn at exactly the size of its rectangle, so the grid needs no scaling within the sheet.
  grid.picture = DrawMonthGrid(look.grid, plan.grid.size(), kCalendarYear, month);
  design->layers.push_back(std::move(grid));
  return design;
}

Result<ThemeDesign> CalendarTheme(MaterialShelf& shelf, const ShopProduct& product, const char* proid,
                                  const char* uwid, const char* prefix, const char* name,
                                  const DesignPalette& palette, const CalendarLook& look,
                                  const Planner& planner, int first_scene) {
  // The theme keeps the addresses of `product` and `palette`, so both must outlive it; a temporary
  // must not be passed for either.
  ThemeDesign theme;
  theme.product = &product;
  theme.uwid = QLatin1String(uwid);
  theme.caption = QString::number(kCalendarYear) + QLatin1Char(' ') + QString::fromUtf8(name);
  theme.proid = QLatin1String(proid);
  theme.palette = &palette;
  theme.first_scene = first_scene;
  for (int month = 0; month <= kMonths; ++month) {
    // The prefix "xiaorizi" gives "xiaorizi-cover" for month 0 and "xiaorizi-m03" for month 3. The
    // number is padded to two digits.
    const QString id =
        QLatin1String(prefix) + QLatin1Char('-') +
        (month == 0 ? QStringLiteral("cover") : QStringLiteral("m%1").arg(month, 2, 10, QLatin1Char('0')));
    Result<PageDesign> sheet = Sheet(shelf, product, look, id, planner, month, QString::fromUtf8(name));
    if (!sheet) return Fail(QStringLiteral("theme %1: %2").arg(theme.caption, sheet.error()));
    // The templates, entries and entry names grow together, so one index serves all three: 0 is
    // the cover and 1 to 12 are the months.
    theme.templates.push_back(std::move(*sheet));
    theme.entries.append(id);
    theme.entry_names.append(month == 0 ? QString::fromUtf8("封面") : MonthName(month));
  }
  return theme;
}

// ---- the four looks ----

MonthGridStyle GridOf(const DesignPalette& p, const char* family) {
  MonthGridStyle grid;
  grid.family = QLatin1String(family);
  grid.ink = p.ink;
  grid.ink_soft = p.ink_soft;
  // The weekend colour is a default taken from the palette's bloom; three of the four looks put
  // the accent in its place.
  grid.weekend = p.bloom;
  return grid;
}

// 「四季小日子」: fresh paper and a brush hand, rounded photos.
CalendarLook SmallDaysLook() {
  const DesignPalette& p = kFreshPalette;
  const QString hand = QLatin1String(kTitleHandFamily);
  CalendarLook look;
  look.style.cover_title = TextStyle{hand, 58, p.ink, Qt::AlignHCenter, false};
  look.style.title = TextStyle{hand, 30, p.ink, Qt::AlignLeft, false};
  look.style.body = TextStyle{hand, 13, p.ink_soft, Qt::AlignLeft, false};
  look.style.caption = TextStyle{hand, 11, p.ink_soft, Qt::AlignLeft, false};
  // The function is kept in the look and called later with each photo's rectangle, so it must not
  // hold references to the locals here.
  look.style.place = [](const QRect& rect) {
    return PhotoPlace{RoundedShape(rect.size(), 36), {}, {}, {}, {}};
  };
  look.grid = GridOf(p, kTitleHandFamily);
  look.grid.weekend_tint = p.accent_soft;
  look.paper = "bg-paper-06-sand";
  look.cover_paper = "bg-gradient-02-seamist";
  look.ornament = "ac-dot-02-trail";
  return look;
}

// 「靜好時光」: ivory paper, a serif, photos with a fine gold line round them.
CalendarLook QuietTimeLook() {
  const DesignPalette& p = kClassicPalette;
  const QString serif = QLatin1String(kTitleSerifFamily);
  CalendarLook look;
  look.style.cover_title = TextStyle{serif, 54, p.ink, Qt::AlignHCenter, false};
  look.style.title = TextStyle{serif, 26, p.ink, Qt::AlignLeft, false};
  look.style.body = TextStyle{serif, 12, p.ink_soft, Qt::AlignLeft, false};
  look.style.caption = TextStyle{serif, 10, p.ink_soft, Qt::AlignLeft, false};
  look.style.place = [](const QRect& rect) {
    // The palette is named directly rather than through `p`, so the function depends on nothing
    // that ends with this call.
    return HairlineFrame(rect, 14, 2.5, Colour(kClassicPalette.accent, 210));
  };
  // The grid in the sans: a serif's hairlines vanish when the sheet is shown small.
  look.grid = GridOf(p, kTitleSansFamily);
  look.grid.weekend = p.accent;
  look.grid.rules = true;
  look.paper = "bg-paper-01-ivory";
  look.cover_paper = "bg-gradient-04-champagne";
  look.ornament = "ac-line-03-diamond";
  return look;
}

// 「山海日常」: warm grey paper, a clean sans, photos to the edge of their places.
CalendarLook SeaAndHillsLook() {
  const DesignPalette& p = kCityPalette;
  const QString sans = QLatin1String(kTitleSansFamily);
  CalendarLook look;
  look.style.cover_title = TextStyle{sans, 80, p.ink, Qt::AlignLeft, true};
  look.style.title = TextStyle{sans, 44, p.ink, Qt::AlignLeft, true};
  look.style.body = TextStyle{sans, 20, p.ink_soft, Qt::AlignLeft, false};
  look.style.caption = TextStyle{sans, 14, p.ink_soft, Qt::AlignLeft, false};
  // A default place, whatever the rectangle, adds no frame or shape of its own.
  look.style.place = [](const QRect&) { return PhotoPlace{}; };
  look.grid = GridOf(p, kTitleSansFamily);
  look.grid.weekend = p.accent;
  look.grid.long_names = true;
  look.grid.rules = true;
  look.paper = "bg-paper-03-warmgrey";
  look.cover_paper = "bg-paper-03-warmgrey";
  look.ornament = "ac-line-01-double";
  return look;
}

// 「花間歲月」: blush paper, a serif, photos mounted as prints, a grid with room to write.
CalendarLook FlowerYearsLook() {
  const DesignPalette& p = kRosePalette;
  const QString serif = QLatin1String(kTitleSerifFamily);
  CalendarLook look;
  look.style.cover_title = TextStyle{serif, 96, p.ink, Qt::AlignHCenter, false};
  look.style.title = TextStyle{serif, 44, p.ink, Qt::AlignHCenter, false};
  look.style.body = TextStyle{serif, 20, p.ink_soft, Qt::AlignHCenter, false};
  look.style.caption = TextStyle{serif, 14, p.ink_soft, Qt::AlignHCenter, false};
  look.style.place = [](const QRect& rect) { return PrintFrame(rect, 40, kMatCard); };
  look.grid = GridOf(p, kTitleSansFamily);
  look.grid.weekend = p.accent;
  look.grid.weekend_tint = p.bloom_soft;
  look.grid.long_names = true;
  look.grid.numbers_in_corner = true;
  look.grid.rules = true;
  look.paper = "bg-paper-04-blush";
  look.cover_paper = "bg-gradient-01-dawn";
  look.ornament = "ac-leaf-03-laurel";
  // Needed besides the alignment in the styles above, because Sheet overrides that one with this;
  // without it the month names would be set to the left.
  look.title_alignment = Qt::AlignHCenter;
  return look;
}

}  // namespace

Result<std::vector<ThemeDesign>> CalendarThemes(MaterialShelf& shelf) {
  // All four themes are attempted before any result is looked at. If several fail, the error
  // returned is that of the first in this order.
  std::vector<Result<ThemeDesign>> made;
  made.push_back(CalendarTheme(shelf, kDeskCalendarWide, kDeskCalendarWideId, "70001", "xiaorizi",
                               "四季小日子", kFreshPalette, SmallDaysLook(), DeskWidePlan, 2));
  made.push_back(CalendarTheme(shelf, kDeskCalendarTall, kDeskCalendarTallId, "70002", "jinghao", "靜好時光",
                               kClassicPalette, QuietTimeLook(), DeskTallPlan, 0));
  made.push_back(CalendarTheme(shelf, kWallCalendarWide, kWallCalendarWideId, "80001", "shanhai", "山海日常",
                               kCityPalette, SeaAndHillsLook(), WallWidePlan, 4));
  made.push_back(CalendarTheme(shelf, kWallCalendarTall, kWallCalendarTallId, "80002", "huajian", "花間歲月",
                               kRosePalette, FlowerYearsLook(), WallTallPlan, 1));
  std::vector<ThemeDesign> themes;
  for (Result<ThemeDesign>& theme : made) {
    if (!theme) return Fail(theme.error());
    // Moving the theme out spares a copy of its thirteen designs. The pointers to product and
    // palette stay valid, as they lead to constants outside the theme.
    themes.push_back(std::move(*theme));
  }
  return themes;
}
