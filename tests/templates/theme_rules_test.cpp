// The theme browser's rules: the request sent to the shop, the settings a theme gives a new work,
// and the texts and spreads the browser shows.
#include "document_world.h"
#include "engine/variants/book/book_products.h"

#include "ui/templates/theme_rules.h"

#include <cmath>

namespace {

// The whole text is lower-cased, values as well as keys, so Ab12 comes back as ab12 and EDITION-X
// as edition-x. The comparison is exact: the order of the keys and the unquoted number 1 matter
// too. The last argument decides whether sn is written at all.
TEST(ThemeRequest, KeepsTheDataAndPutsTheProgramsKeysLastInLowerCase) {
  EXPECT_EQ(
      ThemeRequest(QStringLiteral("{\"uwid\":\"Ab12\",\"Sort\":1}"), QStringLiteral("2400000"),
                   QStringLiteral("58"), QStringLiteral("EDITION-X"), true),
      QStringLiteral(
          "{\"uwid\":\"ab12\",\"sort\":1,\"protype\":\"2400000\",\"proid\":\"58\",\"sn\":\"edition-x\"}"));
  // The preview's request carries no edition.
  EXPECT_EQ(ThemeRequest(QStringLiteral("{\"uwid\":\"Ab12\"}"), QStringLiteral("2400000"),
                         QStringLiteral("58"), QStringLiteral("EDITION-X"), false),
            QStringLiteral("{\"uwid\":\"ab12\",\"protype\":\"2400000\",\"proid\":\"58\"}"));
  // No Data: just the program's keys.
  EXPECT_EQ(ThemeRequest(QString(), QStringLiteral("200000"), QStringLiteral("7"), QStringLiteral("E"), true),
            QStringLiteral("{\"protype\":\"200000\",\"proid\":\"7\",\"sn\":\"e\"}"));
}

// The Data here brings its own protype, ProId and sn, one of them in another case, plus a name
// holding an escaped quote and braces. The program's values must win and the name must survive.
TEST(ThemeRequest, DataCannotOverrideTheProductOrBreakTheText) {
  const QString request = ThemeRequest(
      QStringLiteral("{\"protype\":\"100000\",\"ProId\":\"1\",\"sn\":\"x\",\"name\":\"a\\\"b{c}\"}"),
      QStringLiteral("2400000"), QStringLiteral("58"), QStringLiteral("E"), true);
  // Reading the request back checks which value takes effect, without fixing how a clash of keys
  // is settled in the text.
  const ThemeSettings settings = ReadThemeSettings(request);
  EXPECT_EQ(settings.protype, QStringLiteral("2400000"));
  EXPECT_EQ(settings.proid, QStringLiteral("58"));
  const ParsedJson parsed = JsonParse(request);
  EXPECT_TRUE(parsed.JsonParserErrors.isEmpty()) << parsed.JsonParserErrors;
  EXPECT_EQ(parsed.Root().Member(QStringLiteral("name")).ToText(), QStringLiteral("a\"b{c}"));
  EXPECT_EQ(parsed.Root().Member(QStringLiteral("sn")).ToText(), QStringLiteral("e"));
}

// The limits a theme brings (in) and those the product leaves (out).
struct LimitCase {
  const char* type;
  const char* id;
  int min_in, max_in, min_out, max_out;
};

TEST(ThemeSettingsForWork, PageLimitsFollowTheProduct) {
  // A photo book keeps its minimum and gains one page at the top, 40 to 41. Type 900000 depends on
  // the id: 70 gets the fixed range 1 to 30, while 71 keeps the theme's 4 to 12.
  const LimitCase cases[] = {
      {"2400000", "58", 6, 40, 6, 41}, {"900000", "70", 4, 12, 1, 30}, {"900000", "71", 4, 12, 4, 12},
      {"1100000", "1", 4, 12, 1, 30},  {"700000", "1", 4, 12, 4, 12},  {"4600000", "1109", 2, 2, 1, 30},
  };
  for (const LimitCase& c : cases) {
    // The limits are changed in place, so each case works on copies and the table stays as it is.
    std::int32_t min = c.min_in, max = c.max_in;
    ApplyProductPageLimits(QLatin1String(c.type), QLatin1String(c.id), min, max);
    EXPECT_EQ(min, c.min_out) << c.type << " " << c.id;
    EXPECT_EQ(max, c.max_out) << c.type << " " << c.id;
  }
}

TEST(ThemeSettingsForWork, CanvasSizesAreSwappedForSCaptionsAndConverted) {
  DocumentWorld world;
  ProductDocument& work = world.MakePhotobook();
  ThemeSettings settings;
  settings.protype = QStringLiteral("400000");
  settings.proid = QStringLiteral("1");
  settings.uwid = QStringLiteral("77");
  settings.prowidth = 3000;  // tenths of a millimetre
  settings.proheight = 2000;
  settings.defaultpage = 2;
  ASSERT_OK(ApplyThemeToWork(world.state, work, settings, QStringLiteral("sB-01")));
  // Swapped, then at 200 dpi: 2000 * 200 / 254 = 1574.8 and 3000 * 200 / 254 = 2362.2.
  EXPECT_EQ(work.RealWidth, 1575.0f);
  // Sizes round to the nearest pixel: 1574.8 goes up to 1575, which cutting off would miss, and
  // 2362.2 goes down.
  EXPECT_EQ(work.RealHeight, 2362.0f);
  // An inch is 254 tenths of a millimetre, so resolution is the scale of the theme's sizes and
  // resolutionTpt that of the pixels they become.
  EXPECT_EQ(work.resolution, 254);
  EXPECT_EQ(work.resolutionTpt, 200);
  EXPECT_EQ(work.AlbumSourceID, 77);
  EXPECT_EQ(work.Minpage, 1);
  EXPECT_EQ(work.Maxpage, 30);

  // Sizes beyond 16 bits are kept (a poster 4 m wide at 300 dpi); a size no number holds fails.
  settings.protype = QStringLiteral("1000000");
  settings.prowidth = 40000;
  settings.proheight = 10000;
  ASSERT_OK(ApplyThemeToWork(world.state, work, settings, QStringLiteral("Banner")));
  // 40000 * 300 / 254 = 47244.1, above the 32767 that a signed 16-bit number holds. This caption
  // causes no swap, so the width stays the width.
  EXPECT_EQ(work.RealWidth, 47244.0f);
  settings.prowidth = 1e12;
  EXPECT_FALSE(ApplyThemeToWork(world.state, work, settings, QStringLiteral("Banner")).has_value());
}

// A theme goes in whole or not at all. Each case spoils a fresh copy of settings that work, so the
// refusal can only come from the spoiled value.
TEST(ThemeSettingsForWork, ASettingThatDoesNotFitChangesNothing) {
  DocumentWorld world;
  ProductDocument& work = world.MakePhotobook();
  ThemeSettings usable;
  usable.protype = QStringLiteral("2400000");
  usable.proid = QStringLiteral("58");
  usable.pcid = QStringLiteral("58");
  usable.uwid = QStringLiteral("24001");
  usable.minpage = 6;
  usable.maxpage = 30;
  usable.defaultpage = 11;
  usable.sort = 1;
  usable.prowidth = 4000;
  usable.proheight = 2000;
  // The second maxpage, 2147483647, still fits 32 bits, but a photo book adds one page to its
  // maximum, and that sum no longer does.
  const struct {
    const char* what;
    void (*spoil)(ThemeSettings&);
  } cases[] = {
      {"maxpage", [](ThemeSettings& s) { s.maxpage = 1e12; }},
      {"photo book maxpage", [](ThemeSettings& s) { s.maxpage = 2147483647.0; }},
      {"minpage", [](ThemeSettings& s) { s.minpage = std::nan(""); }},
      {"defaultpage", [](ThemeSettings& s) { s.defaultpage = 99999; }},
      {"sort", [](ThemeSettings& s) { s.sort = -1e12; }},
      {"uwid", [](ThemeSettings& s) { s.uwid = QStringLiteral("99999999999"); }},
      {"width", [](ThemeSettings& s) { s.prowidth = 0; }},
      {"converted size",
       [](ThemeSettings& s) {
         // The width is positive and finite, so what must fail is its conversion to pixels, which
         // this type does at 300 dpi.
         s.protype = QStringLiteral("1000000");
         s.prowidth = 1e12;
       }},
  };
  for (const auto& c : cases) {
    // These marks differ from what the usable settings would write, for example 77 against a
    // maximum of 31, so a half-finished change shows. They are set again for every case.
    work.ProType = QStringLiteral("before");
    work.ProID = QStringLiteral("before");
    work.pcid = QStringLiteral("before");
    work.Minpage = 3;
    work.Maxpage = 77;
    work.AlbumSourceID = 5;
    work.Shape = 9;
    work.RealWidth = 123;
    work.resolutionTpt = 1;
    world.state.PreviewScale = 2.5;
    // The count is read from the work, since the theme's defaultpage could change it.
    const int pages = work.PagesCount();
    ThemeSettings settings = usable;
    c.spoil(settings);
    EXPECT_FALSE(ApplyThemeToWork(world.state, work, settings, QStringLiteral("x")).has_value()) << c.what;
    EXPECT_EQ(work.ProType, QStringLiteral("before")) << c.what;
    EXPECT_EQ(work.ProID, QStringLiteral("before")) << c.what;
    EXPECT_EQ(work.pcid, QStringLiteral("before")) << c.what;
    EXPECT_EQ(work.Minpage, 3) << c.what;
    EXPECT_EQ(work.Maxpage, 77) << c.what;
    EXPECT_EQ(work.AlbumSourceID, 5) << c.what;
    EXPECT_EQ(work.Shape, 9) << c.what;
    EXPECT_EQ(work.RealWidth, 123.0f) << c.what;
    EXPECT_EQ(work.resolutionTpt, 1) << c.what;
    // The scale belongs to the program's state and not to the work, so a refusal must leave both
    // alone.
    EXPECT_EQ(world.state.PreviewScale, 2.5) << c.what;
    EXPECT_EQ(work.PagesCount(), pages) << c.what;
  }
  // The usable settings themselves go in whole.
  ASSERT_OK(ApplyThemeToWork(world.state, work, usable, QStringLiteral("x")));
  // Without this success, the refusals above could stem from the shared settings instead of the
  // spoiled value.
  EXPECT_EQ(work.ProType, QStringLiteral("2400000"));
  EXPECT_EQ(work.Maxpage, 31);
}

TEST(ThemeTexts, PagesPhotosFilterKeysAndCanvasLabels) {
  // For a photo book one page of the total is shown apart as the cover: 21 becomes 20 + 1. Other
  // types show the number unchanged.
  EXPECT_EQ(ThemePageText(QStringLiteral("21"), QStringLiteral("2400000"), QStringLiteral("封面")),
            QStringLiteral("20P + 1P封面"));
  EXPECT_EQ(ThemePageText(QStringLiteral("21"), QStringLiteral("200000"), QStringLiteral("封面")),
            QStringLiteral("21"));
  EXPECT_EQ(ThemePhotoCount(QStringLiteral("24")), 24);
  EXPECT_EQ(ThemePhotoCount(QStringLiteral("99999")), 32767);  // the service's number, clamped
  EXPECT_EQ(ThemePhotoCount(QStringLiteral("x")), 0);
  // The key is the part before the dash, or the whole caption when there is none.
  EXPECT_EQ(FilterKey(QStringLiteral("Rose-01")), QStringLiteral("Rose"));
  EXPECT_EQ(FilterKey(QStringLiteral("Plain")), QStringLiteral("Plain"));
  EXPECT_TRUE(IsFilterProduct(QStringLiteral("2400000")));
  EXPECT_FALSE(IsFilterProduct(QStringLiteral("400000")));
  // Stands in for the language texts and answers with the number asked for, so a label shows which
  // texts were joined and in what order.
  const auto texts = [](int n) { return QStringLiteral("t%1").arg(n); };
  // SB replaces the old label with texts 453 and 454, while xb keeps it. Both add 464 and 465
  // after a full-width space, and a caption like Q adds nothing.
  EXPECT_EQ(ShapeStyleLabel(QStringLiteral("SB-1"), QStringLiteral("old"), texts),
            QStringLiteral("t453t454") + QChar(0x3000) + QStringLiteral("t464t465"));
  EXPECT_EQ(ShapeStyleLabel(QStringLiteral("xb"), QStringLiteral("old"), texts),
            QStringLiteral("old") + QChar(0x3000) + QStringLiteral("t464t465"));
  EXPECT_EQ(ShapeStyleLabel(QStringLiteral("Q"), QStringLiteral("old"), texts), QStringLiteral("old"));
}

// The argument counts all pages, but the first and the last are not inside pages. Of 8, pages 1 to
// 6 make three pairs; of 7, page 5 is left alone and gets -1 as its partner. Two pages or fewer
// leave nothing to pair.
TEST(ThemePreviewSpreads, InsidePagesPairAndAnOddLastPageKeepsABlankHalf) {
  using Spreads = std::vector<std::pair<int, int>>;
  EXPECT_EQ(InsideSpreads(8), (Spreads{{1, 2}, {3, 4}, {5, 6}}));
  EXPECT_EQ(InsideSpreads(7), (Spreads{{1, 2}, {3, 4}, {5, -1}}));
  EXPECT_EQ(InsideSpreads(2), Spreads{});
  EXPECT_EQ(InsideSpreads(1), Spreads{});
}

}  // namespace

// A note book theme of one page would leave the note book without a spread: the theme is refused
// and the work stays as it was.
TEST(ThemeSettingsForWork, ANoteBookThemeOfOnePageIsRefused) {
  DocumentWorld world;
  RegisterBookProducts(world.factory);
  ASSERT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(kProductNoteBook)));
  ProductDocument& work = *world.state.CurrentWork;
  // A note book counts in spreads of two pages: 6 pages set here read back as 3.
  ASSERT_OK(work.SetPagesCount(6));
  work.ProType = QStringLiteral("before");
  ThemeSettings settings;
  settings.protype = QString::fromLatin1(kProductNoteBook);
  settings.proid = QStringLiteral("30");
  settings.uwid = QStringLiteral("3001");
  settings.minpage = 1;
  settings.maxpage = 40;
  settings.defaultpage = 1;
  settings.prowidth = 4000;
  settings.proheight = 2000;
  EXPECT_FALSE(ApplyThemeToWork(world.state, work, settings, QStringLiteral("x")).has_value());
  EXPECT_EQ(work.PagesCount(), 3);
  EXPECT_EQ(work.ProType, QStringLiteral("before"));
  // Only the page count changes, so it alone caused the refusal, although minpage allows one page.
  // Two pages make the one spread needed.
  settings.defaultpage = 2;
  ASSERT_OK(ApplyThemeToWork(world.state, work, settings, QStringLiteral("x")));
  EXPECT_EQ(work.PagesCount(), 1);
}
