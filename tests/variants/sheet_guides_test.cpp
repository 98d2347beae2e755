// The guides over a sheet being edited: the margin band's worked sizes at three zooms, which products
// get which guides (and which are left as they stand, whatever is asked), the folded card's centre
// line, the empty-sheet hint and hiding.
#include "engine/document/page_guides.h"
#include "engine/variants/sheet/sheet_document.h"
#include "engine/variants/sheet/sheet_products.h"

#include "document_world.h"
#include "imaging/compositor.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace ModuleLayer;

namespace {

// A sheet work of a product with an 800 x 600 sheet on the surface, at 300 dpi and scale 4.
struct Sheet {
  explicit Sheet(const char* code, const char* pro_id = "1", ProductClass made = ProductClass::PhotoPrint) {
    RegisterSheetProducts(world.factory);
    if (made == ProductClass::PhotoPrint) {
      EXPECT_TRUE(CreateProductByType(world.services, world.factory, QString::fromLatin1(code)));
      work = world.state.CurrentWork.get();
    } else {
      owned = world.factory.Make(made, world.services);
      work = owned.get();
    }
    work->ProType = QString::fromLatin1(code);
    work->ProID = QString::fromLatin1(pro_id);
    work->resolution = 300;
    work->SetalbumWidth(800);
    work->SetalbumHeight(600);
    EXPECT_OK(work->SetPagesCount(3));
    world.state.PreviewScale = 4;
    world.state.PageGuideMargin = 0.25f;
    world.surface.Reset();
    world.surface.NewPicture(0, 800, 600);
  }
  PageSurface& surface() { return world.surface; }
  QString Property(const char* name, const char* property) {
    return surface().VectorProperty(surface().FindVector(QString::fromLatin1(name)),
                                    QString::fromLatin1(property));
  }
  QRect Place(const char* name) {
    const auto n = [&](const char* p) { return Property(name, p).toInt(); };
    return QRect(n("LEFT"), n("TOP"), n("WIDTH"), n("HEIGHT"));
  }
  bool Exists(const char* name) {
    return surface().FindVector(QString::fromLatin1(name)) != PageSurface::kNone;
  }
  bool Shown(const char* name) { return Exists(name) && Property(name, "VISIBLE") == QLatin1String("1"); }
  int Count(const char* name) {
    int count = 0;
    for (const VectorObject& v : surface().Vectors())
      for (const auto& [key, value] : v.properties)
        if (key == QLatin1String("NAME") && value == QLatin1String(name)) ++count;
    return count;
  }

  DocumentWorld world;
  std::shared_ptr<ProductDocument> owned;
  ProductDocument* work = nullptr;
};

}  // namespace

// The band's pen is its width in view pixels: it widens with the zoom, and the place through the
// pen's middle follows; above 100 per cent the pen covers fewer sheet pixels.
TEST(SheetGuides, TheMarginBandOfTheWorkedExampleAtEachZoom) {
  struct Case {
    double zoom;
    int pen;
    QRect band;
  };
  for (const Case& c :
       {Case{100, 8, {4, 4, 793, 593}}, Case{200, 16, {3, 3, 794, 594}}, Case{80, 6, {3, 3, 795, 595}}}) {
    SCOPED_TRACE(c.zoom);
    Sheet sheet("900000");
    sheet.surface().SetZoom(c.zoom);
    sheet.work->ShowMargin(true);
    EXPECT_EQ(sheet.Property("Margin", "PENWIDTH"), QString::number(c.pen));
    EXPECT_EQ(sheet.Place("Margin"), c.band);
    EXPECT_EQ(sheet.Property("Margin", "TRANSPARENCY"), QStringLiteral("235"));
    EXPECT_EQ(sheet.Property("Margin", "BRUSHSTYLE"), QStringLiteral("1"));
    EXPECT_EQ(sheet.Property("Margin", "PENCOLOR"), QStringLiteral("200,200,200"));
    EXPECT_TRUE(sheet.Shown("Margin"));
    EXPECT_FALSE(sheet.Exists("MarginCenter"));
  }
  // Without a preview scale nothing divides by it: the band is the formula's one pixel.
  Sheet unscaled("700000");
  unscaled.world.state.PreviewScale = 0;
  unscaled.work->ShowMargin(true);
  EXPECT_EQ(unscaled.Property("Margin", "PENWIDTH"), QStringLiteral("1"));
  EXPECT_EQ(unscaled.Place("Margin"), QRect(0, 0, 800, 600));
}

// Which products draw guides; a product without them leaves the surface as it is, even when asked to
// hide them.
TEST(SheetGuides, EachProductGetsItsGuidesOrNoneAtAll) {
  struct Case {
    const char* code;
    const char* pro_id;
    ProductClass made;  // PhotoPrint: the class the code selects
    bool guides;
  };
  const Case cases[] = {
      {"900000", "70", ProductClass::PhotoPrint, true},
      {"2500000", "1", ProductClass::PhotoPrint, true},
      {"3100000", "1", ProductClass::PhotoPrint, true},
      {"5200000", "1", ProductClass::PhotoPrint, true},
      {"1500000", "58", ProductClass::PhotoPrint, true},
      {"1500000", "60", ProductClass::PhotoPrint, true},
      {"1500000", "59", ProductClass::PhotoPrint, false},
      {"9900000", "1", ProductClass::MultiPage, true},  // a code of no list
      {"400000 ", "1", ProductClass::MultiPage, true},  // codes compare exactly
      {"700000", "1", ProductClass::PhotoPrint, true},
      {"800000", "1", ProductClass::PhotoPrint, true},
      {"1400000", "1", ProductClass::SinglePage, false},
      {"4300000", "1", ProductClass::SinglePage, true},
      {"1400000", "1", ProductClass::DeskCalendar, true},  // the calendars test no code
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (const char* code : {"400000", "500000", "1000000", "1100000", "1200000", "1400000", "3800000",
                           "3900000", "4100000", "4200000", "4300000", "4400000", "4600000", "4700000"})
    all.push_back({code, "1", ProductClass::PhotoPrint, false});
  for (const Case& c : all) {
    SCOPED_TRACE(QStringLiteral("%1/%2").arg(QLatin1String(c.code), QLatin1String(c.pro_id)).toStdString());
    Sheet sheet(c.code, c.pro_id, c.made);
    // A guide left on the surface from before.
    const int old = sheet.surface().AddVector();
    sheet.surface().SetVectorProperty(old, QStringLiteral("NAME"), QStringLiteral("Margin"));
    sheet.surface().SetVectorProperty(old, QStringLiteral("VISIBLE"), QStringLiteral("1"));
    sheet.work->ShowMargin(true);
    EXPECT_EQ(sheet.Exists("PageInfo"), c.guides);
    EXPECT_EQ(sheet.Property("Margin", "TRANSPARENCY") == QLatin1String("235"), c.guides);
    sheet.work->ShowMargin(false);
    EXPECT_EQ(sheet.Shown("Margin"), !c.guides);
    EXPECT_EQ(sheet.Count("Margin"), 1);
  }
}

// The folded card's line across its fold: upright for "38", lying for "37" and any other id; it keeps
// its size at any zoom. The card's guide margin of 0.1 cm narrows the band.
TEST(SheetGuides, TheFoldedCardsCentreLine) {
  for (const char* pro_id : {"38", "37", "99"}) {
    SCOPED_TRACE(pro_id);
    Sheet card("1300000", pro_id);
    card.world.state.PageGuideMargin = 0.1f;
    card.surface().SetZoom(200);
    card.work->ShowMargin(true);
    const bool upright = std::string_view(pro_id) == "38";
    EXPECT_EQ(card.Place("MarginCenter"), upright ? QRect(399, 0, 2, 600) : QRect(0, 299, 800, 2));
    EXPECT_EQ(card.Property("MarginCenter", "TRANSPARENCY"), QStringLiteral("150"));
    EXPECT_EQ(card.Property("MarginCenter", "BRUSHCOLOR"), QStringLiteral("200,200,200"));
    EXPECT_EQ(card.Property("MarginCenter", "PENWIDTH"), QStringLiteral("2"));
    EXPECT_EQ(card.Property("Margin", "PENWIDTH"), QStringLiteral("8"));  // 6 twice, 4 at 100 per cent
    card.work->ShowMargin(false);
    EXPECT_FALSE(card.Shown("MarginCenter"));
    EXPECT_FALSE(card.Shown("Margin"));
    EXPECT_FALSE(card.Shown("PageInfo"));
    card.work->ShowMargin(true);
    EXPECT_TRUE(card.Shown("MarginCenter"));
    EXPECT_EQ(card.Count("MarginCenter"), 1);
  }
}

// How the guides look over a folded card at 100 per cent.
TEST(SheetGuides, TheFoldedCardsGuidesAsShown) {
  Sheet card("1300000", "37");
  card.world.state.PageGuideMargin = 0.1f;
  card.surface().Fill(0, QColor(250, 235, 215));
  card.work->ShowMargin(true);
  const QImage shown = RenderSurfaceWithVectors(card.surface());
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  shown.save(QStringLiteral(VELLORAN_SCREENS_DIR "/folded-card-guides.png"));
  // The line stands over the hint's panel, the band along the edges.
  EXPECT_LT(shown.pixelColor(100, 299).lightness(), shown.pixelColor(100, 250).lightness());
  EXPECT_LT(shown.pixelColor(1, 100).lightness(), shown.pixelColor(100, 100).lightness());
}

// The hint stands over a sheet without a layer of side 0, goes with the first layer and comes back
// when the sheet is empty again; each guide is found again, never doubled.
TEST(SheetGuides, TheEmptySheetHintFollowsTheSheetsLayers) {
  Sheet sheet("800000");
  sheet.world.templates.AddLayer(kLayerPhoto, QRect(40, 40, 100, 100), 1);  // side 1 is never edited
  sheet.work->ShowMargin(true);
  EXPECT_TRUE(sheet.Shown("PageInfo"));
  EXPECT_EQ(sheet.Place("PageInfo"), QRect(0, 0, 800, 600));
  EXPECT_EQ(sheet.Property("PageInfo", "TEXT"), NumberedText(169));
  EXPECT_EQ(sheet.Property("PageInfo", "KIND"), QStringLiteral("6"));
  const int layer = sheet.world.templates.AddLayer(kLayerPhoto, QRect(40, 40, 100, 100), 0);
  sheet.work->ShowMargin(true);
  EXPECT_FALSE(sheet.Shown("PageInfo"));
  sheet.world.templates.DeleteLayerGroup(layer);
  sheet.work->ShowMargin(true);
  sheet.work->ShowMargin(true);
  EXPECT_TRUE(sheet.Shown("PageInfo"));
  for (const char* name : {"Margin", "PageInfo"}) EXPECT_EQ(sheet.Count(name), 1) << name;
  EXPECT_FALSE(sheet.Exists("MarginCenter"));
  // A surface without a page: nothing is made.
  sheet.surface().Reset();
  sheet.surface().RemoveAllVectors();
  sheet.work->ShowMargin(true);
  sheet.work->ShowMargin(false);
  EXPECT_EQ(sheet.surface().VectorCount(), 0);
}
