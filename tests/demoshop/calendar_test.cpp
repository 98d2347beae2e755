// The demo shop's calendars as the programs meet them: each calendar theme's description, its
// thirteen "CDTP" templates read back through the template readers with their CRC test, and the
// template set the shop serves for it; the month grids of 2027; the five calendar mock-ups read by
// the program's mock-up reader, with a month built by the program's applier laid into each as the
// calendars lay their sheets (pictures to build/screens/designs/themes); and every calendar file
// drawn again by its program into another folder, to the same bytes.
#include "calendar_mockups.h"
#include "calendar_products.h"
#include "calendar_themes.h"
#include "demoshop/shop_catalogue.h"
#include "designs_test_support.h"
#include "month_grid.h"
#include "test_support.h"
#include "theme_files.h"
#include "themes_test_support.h"

#include "engine/core/app_state.h"
#include "engine/core/json.h"
#include "engine/core/path_texts.h"
#include "engine/core/product_tables.h"
#include "engine/core/template_file.h"
#include "engine/document/cover_template.h"
#include "engine/templates/apply_template.h"
#include "imaging/compositor.h"
#include "imaging/page_surface.h"
#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <set>

using namespace ModuleTemplate;

namespace {

const std::vector<ThemeDesign>& Calendars() {
  static const std::vector<ThemeDesign> themes = MadeThemes(CalendarThemes);
  return themes;
}

QString TemplatePath(const ThemeDesign& theme, const QString& id) {
  return BuiltThemeFolder(theme) + QLatin1Char('/') + id + QStringLiteral(".tpt");
}

// The mock-up that the program takes for a sheet of the product (Data/Thumb).
QString MockupFor(const ShopProduct& product, int index) {
  const bool desk = product.type == QLatin1String("700000");
  if (product.shape == 2) return desk ? QStringLiteral("c1.abt") : QStringLiteral("c3.abt");
  if (desk) return QStringLiteral("c0.abt");
  return index % 2 == 0 ? QStringLiteral("c2_0.abt") : QStringLiteral("c2_1.abt");
}

// The bleed that a new work of the theme gives its sheets in the mock-ups: the page guide margin of
// 0.25 cm on the desk, 0.8 cm on the wall, at the work's resolution over its preview scale, where the
// desk calendar's print size is its size at its own resolution.
int BleedOf(const ShopProduct& product) {
  const bool desk = product.type == QLatin1String("700000");
  const double dpi_factor = desk ? GetProductDpi(QLatin1String(product.type)) / 254.0 : 1.0;
  const double real_w = RoundHalfEven(product.page.width() * dpi_factor);
  const double real_h = RoundHalfEven(product.page.height() * dpi_factor);
  const double scale = std::max(real_w / (2 * kStartViewBaseSize), real_h / kStartViewBaseSize);
  return int(RoundHalfEven((desk ? 0.25 : 0.8) * 254 / 2.54 / scale));
}

// Lays `sheet` into the mock-up as the calendars do: each "PICTURE" object, from the top down, takes
// it stretched to its rectangle grown by the bleed.
QImage LaidIn(PageSurface mockup, const QImage& sheet, int bleed) {
  for (int object = mockup.ObjectCount() - 1; object >= 0; --object) {
    if (!IsPicturePlaceholder(mockup.Text(object))) continue;
    const QRect place = mockup.Rect(object).adjusted(-bleed, -bleed, bleed, bleed);
    mockup.SetPicture(object, sheet.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    mockup.SetRect(object, place);
  }
  return RenderSurfaceObjects(mockup);
}

std::vector<int> PictureObjects(const PageSurface& mockup) {
  std::vector<int> found;
  for (int object = 0; object < mockup.ObjectCount(); ++object)
    if (IsPicturePlaceholder(mockup.Text(object))) found.push_back(object);
  return found;
}

// A month of a theme, built on the page by the program's applier and drawn at the view's size.
QImage SheetOf(const ThemeDesign& theme, int sheet) {
  SpreadBench bench(*theme.product);
  EXPECT_OK(ApplyTemplateToPage(bench.template_context, TemplatePath(theme, theme.entries[sheet]), 0, true));
  bench.PutPhotos(
      SamplePhotosFor(theme.templates[std::size_t(sheet)], FirstSceneOf(theme, sheet), kPreviewPhotoSide));
  return bench.Rendered(ViewSizeOf(*theme.product));
}

}  // namespace

TEST(CalendarThemes, EachDescribesItsCalendarAndListsItsCoverAndTwelveMonths) {
  ASSERT_EQ(Calendars().size(), 4u);
  std::set<std::pair<QString, int>> shapes;
  for (const ThemeDesign& theme : Calendars()) {
    SCOPED_TRACE(theme.uwid.toStdString());
    const ShopProduct& product = *theme.product;
    const ProductRow* row = FindProductRow(QLatin1String(product.type));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->product_class == ProductClass::DeskCalendar ||
                row->product_class == ProductClass::WallCalendar);
    EXPECT_EQ(QLatin1String(ConstantsOf(row->product_class).template_sign), QLatin1String("CDTP"));
    shapes.insert({QLatin1String(product.type), product.shape});
    EXPECT_TRUE(theme.caption.startsWith(QStringLiteral("2027 "))) << theme.caption;

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(
        QFile::encodeName(BuiltThemeFolder(theme) + QStringLiteral("/theme.xml")).constData()));
    const pugi::xml_node root = document.child("theme");
    EXPECT_EQ(QString::fromUtf8(root.attribute("caption").value()), theme.caption);
    EXPECT_EQ(QString::fromUtf8(root.attribute("proid").value()), theme.proid);
    EXPECT_EQ(root.attribute("albumwidth").as_int(), product.page.width()) << "one sheet to an entry";
    EXPECT_EQ(root.attribute("albumheight").as_int(), product.page.height());
    EXPECT_EQ(root.attribute("albumsize").as_int(), product.shape);
    QStringList tpids, names;
    for (pugi::xml_node item : root.children("template")) {
      tpids.append(QString::fromUtf8(item.attribute("tpid").value()));
      names.append(QString::fromUtf8(item.attribute("tpname").value()));
    }
    EXPECT_EQ(tpids, theme.entries);
    ASSERT_EQ(names.size(), 13);
    EXPECT_EQ(names.front(), QString::fromUtf8("封面"));
    for (int month = 1; month <= 12; ++month) EXPECT_EQ(names[month], MonthName(month));

    const ParsedJson data = JsonParse(QString::fromUtf8(root.child("data").text().get()).toLower());
    ASSERT_TRUE(data.JsonParserErrors.isEmpty()) << data.JsonParserErrors;
    const JsonValue& settings = data.Root();
    EXPECT_EQ(settings.Member(QStringLiteral("sort")).AsInteger(), product.shape);
    EXPECT_EQ(settings.Member(QStringLiteral("prowidth")).AsInteger(), product.page.width());
    EXPECT_EQ(settings.Member(QStringLiteral("proheight")).AsInteger(), product.page.height());
    for (const char* key : {"defaultpage", "minpage", "maxpage"})
      EXPECT_EQ(settings.Member(QLatin1String(key)).AsInteger(), 13) << key;

    // A page picture per sheet, in sheet order, and the preview is the first month.
    EXPECT_EQ(QDir(BuiltThemeFolder(theme) + QStringLiteral("/middle")).entryList(QDir::Files).size(), 13);
    EXPECT_EQ(DecodedColour(FileBytes(BuiltThemeFolder(theme) + QStringLiteral("/preview.jpg"))).size(),
              FittedInto(product.page, kThemePreviewSide));
  }
  // Both shapes of both calendars, so that every mock-up shows.
  const std::set<std::pair<QString, int>> wanted{{QStringLiteral("700000"), 0},
                                                 {QStringLiteral("700000"), 2},
                                                 {QStringLiteral("800000"), 0},
                                                 {QStringLiteral("800000"), 2}};
  EXPECT_EQ(shapes, wanted);
}

TEST(CalendarThemes, EveryTemplateIsACalendarTemplateOfVersion6ThatPassesItsCrcTest) {
  for (const ThemeDesign& theme : Calendars()) {
    for (const PageDesign& design : theme.templates) {
      SCOPED_TRACE(design.id.toStdString());
      const QString path = TemplatePath(theme, design.id);
      TemplateHeader header;
      ASSERT_TRUE(ReadTemplateHeader(path, header, QStringLiteral("CDTP")));
      EXPECT_EQ(TrimBlanks(header.TemplateId), design.id);
      EXPECT_EQ(GetTemplateVersion(path, true, QStringLiteral("CDTP")), kDesignVersion);
      EXPECT_EQ(GetTemplateVersion(path, true, QLatin1String(kAnyTemplateSign)), kDesignVersion);
      EXPECT_EQ(GetTemplateVersion(path, true, QStringLiteral("TPLT")), -1) << "a book's work refuses it";
      EXPECT_EQ(QSize(header.Width, header.Height), theme.product->page);
      EXPECT_EQ(header.AlbumSize, theme.product->shape);
      EXPECT_EQ(header.ProductPageCount, 13);
      EXPECT_EQ(header.LayerCount, int(design.layers.size()));
      QByteArray preview, stream;
      ASSERT_TRUE(ReadTemplateSection(path, QStringLiteral("PRE"), preview, QStringLiteral("CDTP")));
      EXPECT_FALSE(DecodedColour(preview).isNull());
      ASSERT_TRUE(ReadTemplateSection(path, QStringLiteral("LYR"), stream, QStringLiteral("CDTP")));
      ScratchFolder app;
      app.Put(QStringLiteral("Data/template/%1.tpt").arg(design.id), FileBytes(path));
      EXPECT_TRUE(VerifyTemplateFile(app.Path(), design.id));
      QByteArray damaged = FileBytes(path);
      damaged[damaged.size() - 40] = char(~damaged[damaged.size() - 40]);
      app.Put(QStringLiteral("Data/template/%1.tpt").arg(design.id), damaged);
      EXPECT_FALSE(VerifyTemplateFile(app.Path(), design.id));
    }
  }
}

TEST(CalendarThemes, TheShopServesEachSetWithItsMonthNamesUnderItsCategory) {
  const ShopCatalogue shop(BuiltDesignFolder());
  for (const ThemeDesign& theme : Calendars()) {
    SCOPED_TRACE(theme.uwid.toStdString());
    const QString type = QLatin1String(theme.product->type);
    EXPECT_TRUE(
        QString::fromUtf8(shop.ThemeList(type)).contains(QStringLiteral("<id>%1</id>").arg(theme.uwid)));
    Result<QByteArray> set = shop.TemplateSet(type, theme.uwid);
    ASSERT_OK(set);
    pugi::xml_document answer;
    ASSERT_TRUE(answer.load_buffer(set->constData(), std::size_t(set->size())));
    // What the calendars' new work reads: the caption, a template id and sheet name per sheet, and the
    // product id that the listing matches exactly.
    EXPECT_EQ(QString::fromUtf8(answer.select_node("ProTemplate/info").node().attribute("caption").value()),
              theme.caption);
    QStringList served, names;
    for (pugi::xml_node item : answer.child("ProTemplate").child("templates").children("TpItem")) {
      served.append(QString::fromUtf8(item.attribute("tpid").value()));
      names.append(QString::fromUtf8(item.attribute("tpname").value()));
    }
    EXPECT_EQ(served, theme.entries);
    EXPECT_EQ(names, theme.entry_names);
    EXPECT_EQ(
        QString::fromUtf8(answer.select_node("ProTemplate/userWork/Template/proid").node().text().get()),
        theme.proid);
    Result<QByteArray> middle = shop.MiddlePictures(type, theme.uwid);
    ASSERT_OK(middle);
    EXPECT_EQ(QString::fromUtf8(*middle).count(QStringLiteral("<mpurl>")), 13);
  }
}

TEST(MonthGrids, TheFirstOfEachMonthOf2027FallsOnItsWeekday) {
  // Columns from Sunday: 2027 begins on a Friday.
  const int kFirstColumn[12] = {5, 1, 1, 4, 6, 2, 4, 0, 3, 5, 1, 3};
  const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  MonthGridStyle style;
  style.family = QStringLiteral("Noto Sans CJK TC");
  style.ink = style.weekend = 0x000000;
  const QSize size(700, 600);
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    const MonthLayout layout = LayoutOfMonth(kCalendarYear, month);
    EXPECT_EQ(layout.first_column, kFirstColumn[month - 1]);
    EXPECT_EQ(layout.days, kDays[month - 1]);
    EXPECT_EQ(layout.rows, (kFirstColumn[month - 1] + kDays[month - 1] + 6) / 7);
    // In the drawn grid the first week is empty before the 1st and holds ink in the 1st's cell.
    const QImage grid = DrawMonthGrid(style, size, kCalendarYear, month);
    const double header = size.height() / (layout.rows + 0.8) * 0.8;
    const double cell_h = (size.height() - header) / layout.rows;
    const auto inked = [&](int column) {
      const QRect cell(column * 100 + 5, int(header + 5), 90, int(cell_h) - 10);
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
          if (qAlpha(grid.pixel(x, y)) > 128) return true;
      return false;
    };
    for (int column = 0; column < 7; ++column)
      EXPECT_EQ(inked(column), column >= kFirstColumn[month - 1]) << "column " << column;
  }
  EXPECT_EQ(MonthName(1), QString::fromUtf8("一月"));
  EXPECT_EQ(MonthName(12), QString::fromUtf8("十二月"));
}

TEST(CalendarMockups, EachReadsAsAMockupWithOnePictureOfItsSheetsProportions) {
  const struct {
    const char* name;
    const ShopProduct* product;
  } kMockups[] = {{"c0.abt", &kDeskCalendarWide},
                  {"c1.abt", &kDeskCalendarTall},
                  {"c2_0.abt", &kWallCalendarWide},
                  {"c2_1.abt", &kWallCalendarWide},
                  {"c3.abt", &kWallCalendarTall}};
  for (const auto& expected : kMockups) {
    SCOPED_TRACE(expected.name);
    PageSurface mockup;
    ASSERT_OK(LoadCoverTemplate(QStringLiteral(VELLORAN_APP_DIR), QLatin1String(expected.name), mockup));
    EXPECT_EQ(mockup.Rect(0).size(), QSize(960, 720));
    const std::vector<int> pictures = PictureObjects(mockup);
    ASSERT_EQ(pictures.size(), 1u);
    const QRect face = mockup.Rect(pictures.front());
    EXPECT_NEAR(double(face.width()) / face.height(),
                double(expected.product->page.width()) / expected.product->page.height(), 0.01);
    EXPECT_GT(pictures.front(), 0) << "above the scene";
    EXPECT_LT(pictures.front(), mockup.ObjectCount() - 1) << "something lies over the sheet";
    // Whatever the sheet's bleed, nothing of it shows outside the face: a loud sheet with the largest
    // bleed the surround hides leaves every pixel outside the face as the mock-up alone shows it.
    const QImage alone = RenderSurfaceObjects(mockup);
    QImage loud(face.size(), QImage::Format_RGB32);
    loud.fill(qRgb(255, 0, 255));
    const QImage shown = LaidIn(mockup, loud, kCalendarSurround - 2);
    int leaks = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (!face.contains(x, y) && shown.pixel(x, y) != alone.pixel(x, y)) ++leaks;
    EXPECT_EQ(leaks, 0);
  }
}

TEST(CalendarMockups, AMonthOfEachThemeStandsInItsCalendarUndistorted) {
  for (const ThemeDesign& theme : Calendars()) {
    SCOPED_TRACE(theme.uwid.toStdString());
    for (const int sheet : {0, 1, 2}) {
      const QImage page = SheetOf(theme, sheet);
      const QString name = MockupFor(*theme.product, sheet);
      PageSurface mockup;
      ASSERT_OK(LoadCoverTemplate(QStringLiteral(VELLORAN_APP_DIR), name, mockup));
      const int bleed = BleedOf(*theme.product);
      EXPECT_GT(bleed, 0);
      EXPECT_LT(bleed, kCalendarSurround);
      const QImage shown = LaidIn(mockup, page, bleed);
      EXPECT_TRUE(shown.save(
          ThemeScreensFolder() +
          QStringLiteral("/calendar-%1-%2-%3.png").arg(QFileInfo(name).baseName(), theme.uwid).arg(sheet)));
      // Below the binding the face shows the sheet less its bleed, under no more than a light sheen.
      const QRect face = mockup.Rect(PictureObjects(mockup).front());
      const QRect below = face.adjusted(0, 30, 0, 0);
      const QImage stretched = page.scaled(face.size() + QSize(2 * bleed, 2 * bleed), Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation)
                                   .copy(QRect(QPoint(bleed, bleed + 30), below.size()));
      EXPECT_LE(Difference(shown.copy(below), stretched, QSize(24, 24)).mean, 12.0);
    }
  }
}

TEST(CalendarFiles, AreTheSameBytesWhenTheirProgramsDrawThemAgain) {
  // The mock-ups' and the category pictures' programs run once more into a folder of their own,
  // against what the build drew (the themes are drawn again with every design, ThemeFiles).
  const auto run = [](const QString& program, const QString& folder) {
    QProcess process;
    process.start(program, {folder});
    EXPECT_TRUE(process.waitForFinished(600000)) << program;
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  };
  ScratchFolder again;
  run(QStringLiteral(VELLORAN_COVER_MOCKUPS_PROGRAM), again.File(QStringLiteral("thumb")));
  for (const char* name : {"c0.abt", "c1.abt", "c2_0.abt", "c2_1.abt", "c3.abt"}) {
    const QByteArray built = FileBytes(QStringLiteral(VELLORAN_COVER_MOCKUPS "/") + QLatin1String(name));
    EXPECT_FALSE(built.isEmpty()) << name;
    EXPECT_TRUE(FileBytes(again.File(QStringLiteral("thumb/")) + QLatin1String(name)) == built) << name;
  }
  run(QStringLiteral(VELLORAN_CALENDAR_PICTURES_PROGRAM), again.File(QStringLiteral("flash")));
  for (const char* folder : {"data/images/deskCalendar", "data/images/Calendar"}) {
    const QString built = QStringLiteral(VELLORAN_APP_DIR "/Data/flash/") + QLatin1String(folder);
    const QStringList files = QDir(built).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files.size(), 6) << folder;
    for (const QString& file : files)
      EXPECT_TRUE(FileBytes(again.File(QStringLiteral("flash/%1/%2").arg(QLatin1String(folder), file))) ==
                  FileBytes(built + QLatin1Char('/') + file))
          << file;
  }
}
