// The sheet products' themes in the design folder that the build writes, read back through the
// programs' own readers: each description and the sheet counts a new work takes from it, every
// template with its CRC test, the category files of the sheet tiles against the themes, and the
// designs program run again writing the same bytes.
#include "designs_test_support.h"
#include "test_support.h"
#include "theme_files.h"
#include "themes.h"

#include "engine/core/json.h"
#include "engine/core/product_tables.h"
#include "engine/core/template_file.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <QDir>
#include <QFile>

#include <map>

using namespace ModuleTemplate;

namespace {

// The themes are made on the first call and kept for the whole run, so the tests share one vector.
// The static outlives every caller, which lets the loops hold references into it, such as theme
// and its product.
const std::vector<ThemeDesign>& Sheets() {
  static const std::vector<ThemeDesign> themes = MadeThemes(SheetThemes);
  return themes;
}

// The sheet tiles' category files, by product type, as the product catalogue names them.
std::map<QString, QString> SheetCategoryFiles() {
  std::map<QString, QString> files;
  pugi::xml_document catalogue;
  const QString flash = QStringLiteral(VELLORAN_SOURCE_DIR "/data/flash/");
  // EXPECT is used because ASSERT needs a function that returns void. If the catalogue does not
  // load, the loop finds nothing and the map comes back empty, which the caller's count of twenty
  // then reports.
  EXPECT_TRUE(catalogue.load_file(QFile::encodeName(flash + QStringLiteral("Products.xml")).constData()));
  for (pugi::xml_node product : catalogue.child("products").children("product")) {
    const QString type = QString::fromUtf8(product.attribute("ptid").value());
    const ProductRow* row = FindProductRow(type);
    // FindProductRow gives null for a type without a row, so such catalogue entries are passed
    // over. Among the rest only the multi-page class counts as a sheet tile; a type listed twice
    // would keep its last file and count once.
    if (row && row->product_class == ProductClass::MultiPage)
      files[type] = flash + QString::fromUtf8(product.attribute("url").value());
  }
  return files;
}

}  // namespace

TEST(SheetThemes, EachDescribesItsSheetSizeAndTheSheetCountsOfANewWork) {
  ASSERT_FALSE(Sheets().empty());
  for (const ThemeDesign& theme : Sheets()) {
    SCOPED_TRACE(theme.uwid.toStdString());
    const ShopProduct& product = *theme.product;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(
        QFile::encodeName(BuiltThemeFolder(theme) + QStringLiteral("/theme.xml")).constData()));
    // pugixml answers a missing element or attribute with an empty handle, not an error, so a
    // description without its root fails in the checks below instead of crashing.
    const pugi::xml_node root = document.child("theme");
    EXPECT_EQ(QString::fromUtf8(root.attribute("proid").value()), theme.proid);
    EXPECT_EQ(root.attribute("albumwidth").as_int(), product.page.width()) << "one sheet to an entry";
    EXPECT_EQ(root.attribute("albumheight").as_int(), product.page.height());
    QStringList tpids, names;
    for (pugi::xml_node item : root.children("template")) {
      tpids.append(QString::fromUtf8(item.attribute("tpid").value()));
      names.append(QString::fromUtf8(item.attribute("tpname").value()));
    }
    // The whole lists are compared, so a missing, extra or reordered template fails here.
    EXPECT_EQ(tpids, theme.entries);
    // A missing tpname reads as an empty text, and Qt holds empty and null strings equal, so this
    // catches both a missing and an empty name.
    EXPECT_FALSE(names.contains(QString())) << "every sheet has its name";
    // The whole text is lower-cased before parsing, so the member names looked up below must be
    // written in lower case too.
    const ParsedJson data = JsonParse(QString::fromUtf8(root.child("data").text().get()).toLower());
    ASSERT_TRUE(data.JsonParserErrors.isEmpty()) << data.JsonParserErrors;
    const JsonValue& settings = data.Root();
    EXPECT_EQ(settings.Member(QStringLiteral("prowidth")).AsInteger(), product.page.width());
    EXPECT_EQ(settings.Member(QStringLiteral("proheight")).AsInteger(), product.page.height());
    const int default_pages = settings.Member(QStringLiteral("defaultpage")).AsInteger();
    const int minimum = settings.Member(QStringLiteral("minpage")).AsInteger();
    const int maximum = settings.Member(QStringLiteral("maxpage")).AsInteger();
    // With four templates listed, defaultpage must be 4, minpage at most 4 and maxpage at least 4.
    // For the card type below the limits are strict: at most 3 and at least 5.
    EXPECT_EQ(default_pages, tpids.size()) << "a template per sheet";
    EXPECT_LE(minimum, default_pages);
    EXPECT_GE(maximum, default_pages);
    if (product.type == QLatin1String("1300000")) {
      // A card's sheets can be added and removed in a new work.
      EXPECT_LT(minimum, default_pages);
      EXPECT_GT(maximum, default_pages);
    }
    // A folder that does not exist lists no files, so missing page pictures show up here as a
    // count of 0.
    EXPECT_EQ(QDir(BuiltThemeFolder(theme) + QStringLiteral("/middle")).entryList(QDir::Files).size(),
              tpids.size());
    EXPECT_EQ(DecodedColour(FileBytes(BuiltThemeFolder(theme) + QStringLiteral("/thumb.jpg"))).size(),
              FittedInto(product.page, kThemeThumbSide));
  }
}

TEST(SheetThemes, EveryTemplateReadsBackAsAVersion6TemplateOfItsSheetAndPassesItsCrcTest) {
  // The multi-page class takes templates of any sign.
  const QString sign = QLatin1String(ConstantsOf(ProductClass::MultiPage).template_sign);
  // This sign goes to every reader call below, so the test stops here if the class's constant
  // changes, before any file is read with it.
  ASSERT_EQ(sign, QLatin1String(kAnyTemplateSign));
  for (const ThemeDesign& theme : Sheets()) {
    int photos = 0;
    for (const PageDesign& design : theme.templates) photos += design.PhotoPlaceCount();
    // The photo places are summed over the theme, so a single template may have none as long as
    // another has some.
    EXPECT_GT(photos, 0) << theme.uwid << " takes the customer's photos";
    for (const PageDesign& design : theme.templates) {
      SCOPED_TRACE(design.id.toStdString());
      const QString path = BuiltThemeFolder(theme) + QLatin1Char('/') + design.id + QStringLiteral(".tpt");
      TemplateHeader header;
      ASSERT_TRUE(ReadTemplateHeader(path, header, sign));
      EXPECT_EQ(GetTemplateVersion(path, true, sign), 6);
      EXPECT_EQ(QSize(header.Width, header.Height), theme.product->page);
      EXPECT_EQ(header.LayerCount, int(design.layers.size()));
      QByteArray preview;
      ASSERT_TRUE(ReadTemplateSection(path, QStringLiteral("PRE"), preview, sign));
      EXPECT_FALSE(DecodedColour(preview).isNull());
      // The download job's CRC test on a copy in a program folder: it passes, and fails once damaged.
      ScratchFolder app;
      // The folder is new for each template, and the file must lie at Data/template under the
      // template's id, since VerifyTemplateFile is given only the folder and the id.
      const QByteArray bytes = FileBytes(path);
      app.Put(QStringLiteral("Data/template/%1.tpt").arg(design.id), bytes);
      EXPECT_TRUE(VerifyTemplateFile(app.Path(), design.id));
      QByteArray damaged = bytes;
      // Inverting all the bits always changes the byte, for example 0x00 to 0xFF. In a file of
      // 1000 bytes it is the one at index 990. Writing to damaged detaches it from bytes, which
      // stays as read.
      damaged[damaged.size() - 10] = char(~damaged[damaged.size() - 10]);
      app.Put(QStringLiteral("Data/template/%1.tpt").arg(design.id), damaged);
      EXPECT_FALSE(VerifyTemplateFile(app.Path(), design.id));
    }
  }
}

TEST(SheetThemes, EveryProductOfTheSheetTilesHasAThemeOfItsTypeAndIdAndItsPictures) {
  const std::map<QString, QString> files = SheetCategoryFiles();
  EXPECT_EQ(files.size(), 20u) << "the twenty sheet tiles";
  for (const auto& [type, path] : files) {
    SCOPED_TRACE(path.toStdString());
    pugi::xml_document category;
    ASSERT_TRUE(category.load_file(QFile::encodeName(path).constData()));
    // The catalogue's type and the type inside the category file must agree, because the type also
    // picks the themes folder searched below.
    EXPECT_EQ(QString::fromUtf8(category.child("products").attribute("protype").value()), type);
    int products = 0;
    for (pugi::xml_node product : category.child("products").children("productCategory")) {
      ++products;
      const QString proid = QString::fromUtf8(product.attribute("proid").value());
      int themes = 0;
      // Themes are looked for on disk and not in Sheets(), so this checks what was built. A type
      // without a folder gives an empty list, and the product then fails with 0 themes.
      for (const QString& uwid : QDir(BuiltDesignFolder() + QStringLiteral("/themes/") + type)
                                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        pugi::xml_document theme;
        const QString file = BuiltDesignFolder() + QStringLiteral("/themes/%1/%2/theme.xml").arg(type, uwid);
        // A description that does not load is not counted and raises no failure of its own; the
        // product fails only if no other theme carries its id.
        if (theme.load_file(QFile::encodeName(file).constData()) &&
            QString::fromUtf8(theme.child("theme").attribute("proid").value()) == proid)
          ++themes;
      }
      EXPECT_GE(themes, 1) << "product " << proid.toStdString();
      int pictures = 0;
      for (pugi::xml_node picture : product.children("showpicture")) {
        ++pictures;
        const QString url = QString::fromUtf8(picture.attribute("url").value());
        // The picture addresses are resolved against the program's own Data/flash folder, while
        // the category files came from the source folder, so the pictures must have reached the
        // program's folder as well.
        EXPECT_FALSE(DecodedColour(FileBytes(QStringLiteral(VELLORAN_APP_DIR "/Data/flash/") + url)).isNull())
            << url.toStdString();
      }
      // Without this a product that lists no pictures would pass, since the loop above would check
      // nothing. The count of products below guards an empty category in the same way.
      EXPECT_GE(pictures, 1);
    }
    EXPECT_GE(products, 1);
  }
  // The product ids that the sheet rules name.
  const std::map<QString, QStringList> named{
      {QStringLiteral("1300000"), {QStringLiteral("37"), QStringLiteral("38")}},
      {QStringLiteral("1500000"), {QStringLiteral("58")}},
      {QStringLiteral("1200000"), {QStringLiteral("1113")}},
      {QStringLiteral("3900000"), {QStringLiteral("67")}},
      {QStringLiteral("900000"), {QStringLiteral("70")}},
      {QStringLiteral("4300000"), {QStringLiteral("80")}},
      {QStringLiteral("4600000"), {QStringLiteral("1107")}}};
  for (const auto& [type, ids] : named) {
    QStringList listed;
    int count = 0;
    for (const ThemeDesign& theme : Sheets())
      if (theme.product->type == type) {
        listed << theme.proid;
        ++count;
      }
    for (const QString& id : ids)
      EXPECT_TRUE(listed.contains(id)) << type.toStdString() << " " << id.toStdString();
    // Several themes may belong to one product, so repeats are dropped before counting: themes for
    // 58 and 58 make one product and fail, while 58 and another id make two and pass.
    listed.removeDuplicates();
    EXPECT_GE(listed.size(), 2) << type.toStdString() << ": a product under the rule and one outside it";
  }
}
