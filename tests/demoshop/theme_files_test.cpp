// The themes and layouts of the design folder that the build writes, read back through the
// programs' own readers: each theme's description and the settings a new work takes from it, its
// pictures, every template file with its CRC test, every layout; the shop serving them; and the
// folder written again to the same bytes.
#include "theme_files.h"
#include "demoshop/shop_catalogue.h"
#include "designs_test_support.h"
#include "themes_test_support.h"

#include "engine/core/design_file.h"
#include "engine/core/json.h"
#include "engine/core/path_texts.h"
#include "engine/core/product_tables.h"
#include "engine/core/template_file.h"
#include "engine/layers/layer_info.h"
#include "engine/text/rtf_reader.h"
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <set>

using namespace ModuleTemplate;

namespace {

QString ThemeFolder(const ThemeDesign& theme) {
  return BuiltDesignFolder() +
         QStringLiteral("/themes/%1/%2").arg(QLatin1String(theme.product->type), theme.uwid);
}

// The class that the program makes for the theme's product.
const ProductClassConstants& ClassOf(const ThemeDesign& theme) {
  const ProductRow* row = FindProductRow(QLatin1String(theme.product->type));
  EXPECT_NE(row, nullptr) << theme.product->type;
  return ConstantsOf(row ? row->product_class : ProductClass::Photobook);
}

// The entries that writing the default page count gives the class's page list.
int EntriesOf(const ProductClassConstants& constants, int pages) {
  const int m = std::max(pages, 1);
  switch (constants.page_list_sizing) {
    case PageListSizing::SpreadsWithCover:
      return int(RoundHalfEven((m + 1) / 2.0));
    case PageListSizing::Spreads:
      return int(RoundHalfEven(m / 2.0));
    case PageListSizing::Entries:
      break;
  }
  return m;
}

const PageDesign* TemplateOf(const ThemeDesign& theme, const QString& id) {
  for (const PageDesign& design : theme.templates)
    if (design.id == id) return &design;
  return nullptr;
}

// A design's layer stream as the applier reads it: a page of the design's size, then five objects per
// layer whose picture object carries a readable record of the layer's kind.
void ExpectLayerStreamOf(const QByteArray& stream, const PageDesign& design) {
  PageSurface surface;
  ASSERT_OK(ReadLayerStream(stream, surface));
  EXPECT_EQ(surface.PageSize(), design.size);
  ASSERT_EQ(surface.ObjectCount(), 1 + 5 * int(design.layers.size()));
  for (std::size_t n = 1; n <= design.layers.size(); ++n) {
    Result<LayerInfo> record = ParseLayerInfo(surface.Text(int(5 * n - 1)));
    ASSERT_OK(record);
    EXPECT_EQ(record->kind, design.layers[n - 1].kind) << "layer " << n;
    EXPECT_EQ(surface.Rect(int(5 * n - 1)), design.layers[n - 1].rect) << "layer " << n;
    if (record->kind == kLayerText) {
      // The text editor reads the text back from the record, in the font that the record names.
      QTextDocument text;
      ASSERT_OK(ReadRtf(record->text.toLatin1(), text));
      EXPECT_FALSE(text.toPlainText().trimmed().isEmpty());
      EXPECT_EQ(text.begin().begin().fragment().charFormat().fontFamilies().toStringList().value(0),
                record->font_name);
    }
  }
}

// The template's CRC test as the download job makes it, on a copy in a program folder: the file
// passes; with one byte changed past the header it fails and is deleted.
void ExpectCrcTestHolds(const QString& path, const QString& id) {
  ScratchFolder app;
  const QByteArray bytes = FileBytes(path);
  const QString copy = app.Put(QStringLiteral("Data/template/%1.tpt").arg(id), bytes);
  EXPECT_TRUE(VerifyTemplateFile(app.Path(), id)) << path;
  EXPECT_TRUE(QFile::exists(copy));
  QByteArray damaged = bytes;
  const qsizetype at = kTemplateCrcStart + (bytes.size() - kTemplateCrcStart) / 2;
  damaged[at] = char(~damaged[at]);
  app.Put(QStringLiteral("Data/template/%1.tpt").arg(id), damaged);
  EXPECT_FALSE(VerifyTemplateFile(app.Path(), id)) << path;
  EXPECT_FALSE(QFile::exists(copy)) << "a damaged template is deleted";
}

}  // namespace

TEST(ThemeFiles, EachThemeDescribesItsBookAndListsItsTemplatesInPageOrder) {
  ASSERT_EQ(Themes().size(), 2u);
  ASSERT_EQ(AllThemes().size(), 10u)
      << "two of the photo book, the album, the magazine, the mini album, the note book";
  for (const ThemeDesign& theme : AllThemes()) {
    SCOPED_TRACE(theme.uwid.toStdString());
    const ShopProduct& product = *theme.product;
    const ProductClassConstants& constants = ClassOf(theme);
    pugi::xml_document document;
    ASSERT_TRUE(
        document.load_file(QFile::encodeName(ThemeFolder(theme) + QStringLiteral("/theme.xml")).constData()));
    const pugi::xml_node root = document.child("theme");
    EXPECT_EQ(QString::fromUtf8(root.attribute("caption").value()), theme.caption);
    EXPECT_EQ(QString::fromUtf8(root.attribute("proid").value()), theme.proid);
    EXPECT_EQ(root.attribute("albumwidth").as_int(), 2 * product.page.width()) << "two pages to an entry";
    EXPECT_EQ(root.attribute("albumheight").as_int(), product.page.height());
    QStringList tpids, names;
    for (pugi::xml_node item : root.children("template")) {
      tpids.append(QString::fromUtf8(item.attribute("tpid").value()));
      names.append(QString::fromUtf8(item.attribute("tpname").value()));
    }
    EXPECT_EQ(tpids, theme.entries);
    int photos = 0;
    for (const QString& tpid : tpids) {
      // The programs lower-case template ids in their requests, and join them into paths.
      EXPECT_TRUE(IsPlainFileName(tpid)) << tpid;
      EXPECT_EQ(tpid, tpid.toLower());
      EXPECT_LE(tpid.toUtf8().size(), kDesignIdWidth);
      ASSERT_NE(TemplateOf(theme, tpid), nullptr) << tpid;
      EXPECT_EQ(TemplateOf(theme, tpid)->size, product.TemplateSize()) << tpid;
      photos += TemplateOf(theme, tpid)->PhotoPlaceCount();
    }
    EXPECT_EQ(root.attribute("photocount").as_int(), photos);
    // The note book's template list shows each template's caption.
    if (product.type == QLatin1String(kProductNoteBook)) {
      EXPECT_EQ(names, theme.entry_names);
      EXPECT_FALSE(names.contains(QString()));
    }

    // The settings a new work takes from the theme (after the programs lower-case the whole text).
    const ParsedJson data = JsonParse(QString::fromUtf8(root.child("data").text().get()).toLower());
    ASSERT_TRUE(data.JsonParserErrors.isEmpty()) << data.JsonParserErrors;
    const JsonValue& settings = data.Root();
    EXPECT_EQ(settings.Member(QStringLiteral("uwid")).ToText(), theme.uwid);
    EXPECT_EQ(settings.Member(QStringLiteral("pcid")).ToText(), theme.proid);
    EXPECT_EQ(settings.Member(QStringLiteral("sort")).AsInteger(), product.shape);
    EXPECT_EQ(settings.Member(QStringLiteral("prowidth")).AsInteger(), 2 * product.page.width());
    EXPECT_EQ(settings.Member(QStringLiteral("proheight")).AsInteger(), product.page.height());
    // The default page count makes, by the class's own rule, an entry for every template of the
    // list (a half of a spread each in the two-page books).
    const int default_pages = settings.Member(QStringLiteral("defaultpage")).AsInteger();
    const int entries = EntriesOf(constants, default_pages);
    EXPECT_EQ(constants.has_title_page ? 2 * entries : entries, tpids.size()) << "a template per item";
    const int minimum = settings.Member(QStringLiteral("minpage")).AsInteger();
    const int maximum = settings.Member(QStringLiteral("maxpage")).AsInteger();
    if (&product == &kPhotoBookProduct) {
      EXPECT_LE(minimum, default_pages);
      EXPECT_GE(maximum, default_pages);
    } else {
      // Pages can be added and removed in a new work.
      EXPECT_LT(minimum, default_pages);
      EXPECT_GT(maximum, default_pages);
    }
    // The album, the magazine and the mini album take the photo book's cover mock-ups 0, 1 and 2.
    if (product.type != QLatin1String(kProductNoteBook)) {
      EXPECT_TRUE(product.shape >= 0 && product.shape <= 2);
    }

    // Its pictures: the thumbnail, the large preview, and a page picture per page of the book, the
    // front cover first and the back cover last.
    EXPECT_EQ(DecodedColour(FileBytes(ThemeFolder(theme) + QStringLiteral("/thumb.jpg"))).size(),
              FittedInto(product.page, kThemeThumbSide));
    EXPECT_EQ(DecodedColour(FileBytes(ThemeFolder(theme) + QStringLiteral("/preview.jpg"))).size(),
              FittedInto(product.Album(), kThemePreviewSide));
    const QStringList middle =
        QDir(ThemeFolder(theme) + QStringLiteral("/middle")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(middle.size(), 2 * entries);
    for (const QString& page : middle)
      EXPECT_EQ(DecodedColour(FileBytes(ThemeFolder(theme) + QStringLiteral("/middle/") + page)).size(),
                FittedInto(product.page, kMiddlePageSide))
          << page;
  }
  // The photo book's pictures keep their sizes.
  EXPECT_EQ(FittedInto(kPhotoBookPage, kThemeThumbSide), QSize(300, 300));
  EXPECT_EQ(FittedInto(kPhotoBookSpread, kThemePreviewSide), QSize(1200, 600));
  EXPECT_EQ(FittedInto(kPhotoBookSpread, kTemplatePreviewSide), QSize(1000, 500));
}

TEST(ThemeFiles, EveryTemplateReadsBackThroughTheTemplateReadersAndPassesItsCrcTest) {
  for (const ThemeDesign& theme : AllThemes()) {
    // The product's template signature, as its class reads its templates.
    const QString sign = QLatin1String(ClassOf(theme).template_sign);
    ASSERT_EQ(sign, QLatin1String(theme.product->template_sign));
    const QString other = sign == QLatin1String("NOTE") ? QStringLiteral("TPLT") : QStringLiteral("NOTE");
    for (const PageDesign& design : theme.templates) {
      SCOPED_TRACE(design.id.toStdString());
      const QString path = ThemeFolder(theme) + QLatin1Char('/') + design.id + QStringLiteral(".tpt");
      TemplateHeader header;
      ASSERT_TRUE(ReadTemplateHeader(path, header, sign));
      EXPECT_EQ(TrimBlanks(header.TemplateId), design.id);
      EXPECT_EQ(GetTemplateVersion(path, true, sign), kDesignVersion);
      EXPECT_EQ(QSize(header.Width, header.Height), theme.product->TemplateSize());
      EXPECT_EQ(header.AlbumSize, theme.product->shape);
      EXPECT_EQ(header.LayerCount, int(design.layers.size()));
      EXPECT_EQ(header.ProductPageCount, theme.product->page_count);
      EXPECT_FALSE(ReadTemplateHeader(path, header, other)) << "another product's templates";
      QByteArray preview, stream;
      ASSERT_TRUE(ReadTemplateSection(path, QStringLiteral("PRE"), preview, sign));
      EXPECT_EQ(DecodedColour(preview).size(), FittedInto(design.size, kTemplatePreviewSide));
      ASSERT_TRUE(ReadTemplateSection(path, QStringLiteral("LYR"), stream, sign));
      ExpectLayerStreamOf(stream, design);
      ExpectCrcTestHolds(path, design.id);
    }
  }
}

TEST(ThemeFiles, EveryLayoutReadsBackThroughTheLayoutReaders) {
  std::vector<FoundMaterial> found;
  for (const FoundMaterial& material : FindMaterials(BuiltDesignFolder()))
    if (material.kind == QLatin1String("layout")) found.push_back(material);
  ASSERT_EQ(found.size(), EveryLayout().size());
  for (const FoundMaterial& file : found) {
    SCOPED_TRACE(file.path.toStdString());
    const auto drawn = std::find_if(EveryLayout().begin(), EveryLayout().end(),
                                    [&](const LayoutDesign& l) { return l.design.id == file.id; });
    ASSERT_NE(drawn, EveryLayout().end());
    const LayoutDesign& layout = *drawn;
    EXPECT_EQ(file.product, QLatin1String(layout.product->type)) << "in its product's folder";
    EXPECT_EQ(file.subject, layout.subject);
    LayoutHeader header;
    ASSERT_TRUE(ReadLayoutHeader(file.path, header));
    EXPECT_EQ(TrimBlanks(header.LayoutId), layout.design.id);
    EXPECT_EQ(GetLayoutVersion(file.path), kDesignVersion);
    // The page it fits: the photo book's spread and the mini album's opening are landscape, the
    // album's page too, the magazine's and the note book's portrait.
    const QSize size = layout.design.size;
    const QChar shape = size.width() > size.height() ? u'1' : size.width() < size.height() ? u'0' : u'2';
    EXPECT_EQ(QString::number(header.ShapeCode).front(), shape);
    EXPECT_EQ(header.LayerCount, int(layout.design.layers.size()));
    EXPECT_EQ(header.PhotoPlaceCount, layout.design.PhotoPlaceCount());
    QByteArray preview, stream;
    ASSERT_TRUE(ReadLayoutSection(file.path, QStringLiteral("PRE"), preview));
    EXPECT_EQ(preview, FileBytes(file.preview_path)) << "the preview beside the file is its PRE";
    EXPECT_EQ(DecodedColour(preview).size(), FittedInto(size, kBackgroundPreviewBox.width()));
    ASSERT_TRUE(ReadLayoutSection(file.path, QStringLiteral("LYR"), stream));
    ExpectLayerStreamOf(stream, layout.design);
  }
  // Every count of photos from one to six has a photo book layout, for the storyboard's pick by photo
  // count.
  for (int photos = 1; photos <= 6; ++photos) {
    EXPECT_TRUE(std::any_of(Layouts().begin(), Layouts().end(), [&](const LayoutDesign& l) {
      return l.design.PhotoPlaceCount() == photos;
    })) << photos;
  }
}

// Each variant's layouts are of its own page: the album's, the magazine's and the note book's one
// page of the spread, the mini album's its opening of two pages; every place lies on that page, a
// place of one page keeps out of the fold, and each product offers one to four photos in portrait and
// in landscape places and a photo that leaves a text place clear.
TEST(ThemeFiles, EachVariantsLayoutsAreOfItsOwnPageShape) {
  for (const ShopProduct* product :
       {&kAlbumProduct, &kMagazineProduct, &kMiniAlbumProduct, &kNoteBookProduct}) {
    SCOPED_TRACE(product->type);
    const QSize page = product->TemplateSize();
    std::set<int> portrait_counts, landscape_counts;
    int text_places = 0;
    for (const LayoutDesign& layout : EveryLayout()) {
      if (layout.product != product) continue;
      SCOPED_TRACE(layout.design.id.toStdString());
      EXPECT_EQ(layout.design.size, page);
      long long covered = 0;
      for (const QRect& place : layout.design.PhotoRects()) {
        EXPECT_TRUE(QRect(QPoint(), page).contains(place)) << "on the page";
        if (product->span == TemplateSpan::Entry && place.width() <= product->page.width()) {
          EXPECT_TRUE(place.right() < product->page.width() || place.left() >= product->page.width())
              << "a place of one page keeps to its page";
        }
        (place.width() >= place.height() ? landscape_counts : portrait_counts)
            .insert(layout.design.PhotoPlaceCount());
        covered += qint64(place.width()) * place.height();
      }
      EXPECT_EQ(int(layout.design.layers.size()), layout.design.PhotoPlaceCount()) << "photo places only";
      if (layout.subject == QString::fromUtf8("圖文")) {
        ++text_places;
        EXPECT_EQ(layout.design.PhotoPlaceCount(), 1);
        EXPECT_LE(double(covered), 0.6 * page.width() * page.height()) << "room left for a text";
      }
    }
    for (int photos = 1; photos <= 4; ++photos) {
      EXPECT_TRUE(portrait_counts.count(photos) || landscape_counts.count(photos)) << photos;
    }
    EXPECT_GE(portrait_counts.size(), 3u);
    EXPECT_GE(landscape_counts.size(), 3u);
    EXPECT_GE(text_places, 2);
  }
}

// The shop lists a product's own layouts for the product type that the program's request names, and
// only those; a type with none, or one that is no plain name, gets an empty list.
TEST(ThemeFiles, TheShopListsEachProductsLayoutsOnly) {
  const ShopCatalogue shop(BuiltDesignFolder());
  for (const ShopProduct* product :
       {&kPhotoBookProduct, &kAlbumProduct, &kMagazineProduct, &kMiniAlbumProduct, &kNoteBookProduct}) {
    SCOPED_TRACE(product->type);
    Result<QByteArray> answer = shop.Subjects(QStringLiteral("GetLayout"), QLatin1String(product->type));
    ASSERT_OK(answer);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(answer->constData(), std::size_t(answer->size())));
    QSet<QString> listed, subjects;
    for (pugi::xml_node subject : document.child("Subjects").child("SubjectArray").children("Subject")) {
      subjects.insert(QString::fromUtf8(subject.attribute("Name").value()));
      for (pugi::xml_node group : subject.children("Group")) {
        listed.insert(QString::fromUtf8(group.attribute("Id").value()));
        for (const char* address : {"TpUrl", "PreviewImg"}) {
          const QString url = QString::fromUtf8(group.attribute(address).value());
          ASSERT_TRUE(url.startsWith(ShopCatalogue::FilePrefix())) << url;
          EXPECT_TRUE(QFileInfo::exists(BuiltDesignFolder() + QLatin1Char('/') +
                                        url.mid(ShopCatalogue::FilePrefix().size())))
              << url;
        }
      }
    }
    QSet<QString> own, own_subjects;
    for (const LayoutDesign& layout : EveryLayout()) {
      if (layout.product != product) continue;
      own.insert(layout.design.id);
      own_subjects.insert(layout.subject);
    }
    EXPECT_FALSE(own.isEmpty());
    EXPECT_EQ(listed, own);
    EXPECT_EQ(subjects, own_subjects);
  }
  for (const char* type : {"100000", "", "..", "2400000/../200000"}) {
    Result<QByteArray> answer = shop.Subjects(QStringLiteral("GetLayout"), QLatin1String(type));
    ASSERT_OK(answer);
    EXPECT_FALSE(QString::fromUtf8(*answer).contains(QStringLiteral("<Subject "))) << type;
  }
  // The other kinds are every product's, whatever type the request names.
  ASSERT_OK(shop.Subjects(QStringLiteral("GetBorder")));
  EXPECT_EQ(*shop.Subjects(QStringLiteral("GetBorder"), QStringLiteral("200000")),
            *shop.Subjects(QStringLiteral("GetBorder")));
}

TEST(ThemeFiles, TheShopServesEachThemeWithItsTemplatesAndPagePictures) {
  const ShopCatalogue shop(BuiltDesignFolder());
  for (const ThemeDesign& theme : AllThemes()) {
    SCOPED_TRACE(theme.uwid.toStdString());
    const QString type = QLatin1String(theme.product->type);
    const QString list = QString::fromUtf8(shop.ThemeList(type));
    EXPECT_TRUE(list.contains(QStringLiteral("<id>%1</id>").arg(theme.uwid)));
    EXPECT_TRUE(list.contains(QStringLiteral("<Caption>%1</Caption>").arg(theme.caption)));
    EXPECT_TRUE(list.contains(QStringLiteral("<proid>%1</proid>").arg(theme.proid)));
    Result<QByteArray> set = shop.TemplateSet(type, theme.uwid);
    ASSERT_OK(set);
    pugi::xml_document answer;
    ASSERT_TRUE(answer.load_buffer(set->constData(), std::size_t(set->size())));
    QStringList served, names;
    for (pugi::xml_node item : answer.child("ProTemplate").child("templates").children("TpItem")) {
      served.append(QString::fromUtf8(item.attribute("tpid").value()));
      names.append(QString::fromUtf8(item.attribute("tpname").value()));
      const QString url = QString::fromUtf8(item.attribute("tpurl").value());
      ASSERT_TRUE(url.startsWith(ShopCatalogue::FilePrefix()));
      EXPECT_TRUE(QFileInfo::exists(BuiltDesignFolder() + QLatin1Char('/') +
                                    url.mid(ShopCatalogue::FilePrefix().size())))
          << url;
    }
    EXPECT_EQ(served, theme.entries);
    EXPECT_EQ(names, theme.entry_names.isEmpty() ? QStringList(served.size(), QString()) : theme.entry_names);
    // The note book's listing finds the set by the product id under its Template element.
    EXPECT_EQ(
        QString::fromUtf8(answer.select_node("ProTemplate/userWork/Template/proid").node().text().get()),
        theme.proid);
    Result<QByteArray> middle = shop.MiddlePictures(type, theme.uwid);
    ASSERT_OK(middle);
    EXPECT_EQ(QString::fromUtf8(*middle).count(QStringLiteral("<mpurl>")), 2 * theme.product->Entries());
    // Each product lists its own themes only.
    for (const ThemeDesign& other : AllThemes()) {
      if (other.product != theme.product) {
        EXPECT_FALSE(list.contains(QStringLiteral("<id>%1</id>").arg(other.uwid)))
            << other.uwid.toStdString();
      }
    }
  }
}

// The designs program run once more into a folder of its own writes the same files, byte for byte,
// as the build's run: every material, theme and layout of every product.
TEST(ThemeFiles, AreTheSameBytesWhenDrawnAgain) {
  ScratchFolder again;
  QProcess program;
  program.start(QStringLiteral(VELLORAN_DESIGNS_PROGRAM), {again.Path()});
  ASSERT_TRUE(program.waitForFinished(600000));
  ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  const QStringList built = FilesBelow(BuiltDesignFolder());
  ASSERT_FALSE(built.isEmpty());
  EXPECT_EQ(FilesBelow(again.Path()), built);
  for (const QString& file : built)
    EXPECT_TRUE(FileBytes(BuiltDesignFolder() + QLatin1Char('/') + file) ==
                FileBytes(again.Path() + QLatin1Char('/') + file))
        << file.toStdString();
}
