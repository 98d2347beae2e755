// Every template and layout of the shop put on a page by the program's own applier from the file the
// shop serves, given photos through the layer model as the photo tray gives them, drawn by the
// program's compositor and held against the page as its designer laid it. The pages are left in
// build/screens/designs/themes to be looked at.
#include "designs_test_support.h"
#include "theme_files.h"
#include "themes_test_support.h"

#include "engine/core/design_file.h"
#include "engine/core/path_texts.h"
#include "engine/layers/layer_addressing.h"
#include "engine/templates/apply_template.h"
#include "layer_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

#include <algorithm>

using namespace ModuleLayer;
using namespace ModuleTemplate;

namespace {

// The pictures compared, and how closely. The program draws each layer at the page view's size and
// stretches it; the designer's drawing scales from the design's own pixels. The applier puts every
// place on whole view pixels of the page model, cutting a position's fraction below 0.949 and
// rounding a size up, so an edge may stand up to a view pixel from where the design has it, and the
// photo in the place moves with it. Shrunk to a grain of 11.25 view pixels (0.5 cm of the photo
// book, the same share of every product's view), an edge a whole view pixel off between a photo and
// the paper changes a cell by up to about 23, a little more where two such edges meet; a photo
// dense with sharp detail that moves with its place (the album's forest page) lifts the mean. None
// of this grows with a product's size, since the grain is counted in view pixels.
constexpr QSize kDrawnSize{2000, 1000};
constexpr QSize kGrain{80, 40};
constexpr double kMeanTolerance = 2.25;
constexpr int kLargestTolerance = 26;

QString TemplatePath(const ThemeDesign& theme, const QString& id) {
  return BuiltDesignFolder() +
         QStringLiteral("/themes/%1/%2/%3.tpt").arg(QLatin1String(theme.product->type), theme.uwid, id);
}

QString LayoutPath(const LayoutDesign& layout) {
  return BuiltDesignFolder() +
         QStringLiteral("/materials/layout/%1/%2/%3.lyt")
             .arg(QLatin1String(layout.product->type), layout.subject, layout.design.id);
}

// The page's layers match the design's, kind by kind, lowest first.
void ExpectLayersOf(const SpreadBench& bench, const PageDesign& design, int side = 0) {
  ASSERT_EQ(GetLayerCount(bench.surface), int(design.layers.size()));
  for (int n = 1; n <= GetLayerCount(bench.surface); ++n) {
    const LayerInfo info = GetLayerInfo(bench.surface, n);
    const DesignLayer& layer = design.layers[std::size_t(n - 1)];
    SCOPED_TRACE(testing::Message() << "layer " << n);
    EXPECT_EQ(info.kind, layer.kind);
    EXPECT_EQ(info.side, side);
    EXPECT_EQ(info.transparency, kOpaque);
    if (layer.kind == kLayerPhoto) {
      EXPECT_EQ(info.has_mask, kYes);
      EXPECT_EQ(info.has_frame, layer.photo.frame.isNull() ? kNo : kYes);
      EXPECT_GE(GetLayerBoxObject(bench.surface, n), 1) << "a photo place has its placeholder box";
    } else {
      EXPECT_EQ(info.picture_source, layer.source);
    }
    if (layer.kind == kLayerText) {
      EXPECT_FALSE(info.text.isEmpty());
      EXPECT_EQ(info.font_name, layer.text.family);
    }
  }
}

// The spreads two to a row on the page view's desk, to look at a theme as a whole; `folds` draws the
// fold in the middle of each.
QImage ContactSheet(const std::vector<QImage>& spreads, QSize cell = {900, 450}, bool folds = true) {
  const QSize kCell = cell;
  constexpr int kGap = 24, kColumns = 2;
  const int rows = (int(spreads.size()) + kColumns - 1) / kColumns;
  QImage sheet(kGap + kColumns * (kCell.width() + kGap), kGap + rows * (kCell.height() + kGap),
               QImage::Format_RGB32);
  sheet.fill(QColor(0xD9D9D4));
  QPainter painter(&sheet);
  for (std::size_t i = 0; i < spreads.size(); ++i) {
    const QPoint at(kGap + int(i % kColumns) * (kCell.width() + kGap),
                    kGap + int(i / kColumns) * (kCell.height() + kGap));
    painter.drawImage(at, spreads[i].scaled(kCell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    if (folds)
      painter.fillRect(QRect(at.x() + kCell.width() / 2, at.y(), 1, kCell.height()),
                       QColor(0, 0, 0, 28));  // the fold
  }
  return sheet;
}

void ExpectDrawnAsMeant(const QImage& built, const QImage& meant, const QString& name, QSize grain = kGrain) {
  const PictureDifference difference = Difference(built, meant, grain);
  EXPECT_LE(difference.mean, kMeanTolerance) << name;
  EXPECT_LE(difference.largest, kLargestTolerance) << name;
}

}  // namespace

namespace {

// Each template of the theme applied by the program's own applier to a new page of its product and
// drawn, against the page as its designer laid it.
void ExpectEachTemplateBuiltAsLaid(const ThemeDesign& theme) {
  const ShopProduct& product = *theme.product;
  const bool halves = product.span == TemplateSpan::Half;
  // The program's drawing of the whole entry, and the part of it that the template covers.
  const QSize drawn_size = FittedInto(product.Album(), kDrawnSize.width());
  const QSize part_size = halves ? QSize(drawn_size.width() / 2, drawn_size.height()) : drawn_size;
  // A sheet fills the view only on its longer side, so its grain is counted from its own view: cells of
  // the same 11.25 view pixels as the books'.
  const QSize view = ViewSizeOf(product);
  const QSize grain =
      product.span == TemplateSpan::Sheet
          ? QSize(std::max(1, int(std::lround(view.width() * kGrain.width() / (2.0 * kStartViewBaseSize)))),
                  std::max(1, int(std::lround(view.height() * kGrain.height() / double(kStartViewBaseSize)))))
          : FittedInto(product.TemplateSize(),
                       kGrain.width() * product.TemplateSize().width() / product.Album().width());
  std::vector<QImage> pages;
  for (const PageDesign& design : theme.templates) {
    SCOPED_TRACE(design.id.toStdString());
    SpreadBench bench(product);
    // As a new work is made: the page's template applied to its side of a white page (the side of
    // the first item that names it), its photo places left empty for the photos.
    const int item = std::max<int>(0, int(theme.entries.indexOf(design.id)));
    const int side = halves ? item % 2 : 0;
    ASSERT_OK(ApplyTemplateToPage(bench.template_context, TemplatePath(theme, design.id), side, true));
    ExpectLayersOf(bench, design, side);
    ASSERT_EQ(bench.template_work.template_ids.size(), 1u);
    EXPECT_EQ(TrimBlanks(bench.template_work.template_ids.begin()->second), design.id);
    for (int n = 1; n <= GetLayerCount(bench.surface); ++n) {
      const LayerInfo info = GetLayerInfo(bench.surface, n);
      if (info.kind == kLayerPhoto) {
        EXPECT_EQ(info.has_picture, kNo) << "an empty place for a photo";
      }
    }

    // The photos of the shop's own preview of the template.
    const std::vector<QImage> photos =
        bench.PutPhotos(SamplePhotosFor(design, FirstSceneOf(theme, item), kPreviewPhotoSide));
    ASSERT_EQ(int(photos.size()), design.PhotoPlaceCount());
    for (int n = 1; n <= GetLayerCount(bench.surface); ++n) {
      const LayerInfo info = GetLayerInfo(bench.surface, n);
      if (info.kind == kLayerPhoto) {
        EXPECT_EQ(info.has_picture, kYes) << "layer " << n << " holds its photo";
      }
    }
    // The side as the page model lays it: a spread class's half is pageWidth view pixels wide, which
    // in an odd view (the magazine's 675) is half a pixel more than half the drawing.
    const QImage built = bench.RenderedSide(side, part_size);
    ExpectDrawnAsMeant(built, RenderDesign(design, part_size, photos), design.id, grain);
    EXPECT_TRUE(built.save(ThemeScreensFolder() + QStringLiteral("/%1-%2.png").arg(theme.uwid, design.id)));
    pages.push_back(built);
  }
  EXPECT_TRUE(ContactSheet(pages, FittedInto(part_size, 900), product.span != TemplateSpan::Sheet)
                  .save(ThemeScreensFolder() + QStringLiteral("/sheet-%1.png").arg(theme.uwid)));
}

}  // namespace

TEST(ThemePages, TheApplierBuildsEveryTemplateAsItsDesignerLaidIt) {
  ASSERT_FALSE(AllThemes().empty());
  for (const ThemeDesign& theme : AllThemes()) ExpectEachTemplateBuiltAsLaid(theme);
}

TEST(ThemePages, TheApplierBuildsEverySheetTemplateAsItsDesignerLaidIt) {
  ASSERT_FALSE(SheetThemeDesigns().empty());
  for (const ThemeDesign& theme : SheetThemeDesigns()) ExpectEachTemplateBuiltAsLaid(theme);
}

TEST(ThemePages, TheApplierBuildsEveryLayoutOverABlankPage) {
  ASSERT_FALSE(Layouts().empty());
  int scene = 0;
  for (const LayoutDesign& layout : Layouts()) {
    SCOPED_TRACE(layout.design.id.toStdString());
    SpreadBench bench;
    ASSERT_OK(ApplyLayoutToPage(bench.template_context, LayoutPath(layout), 0, false, false));
    // A blank side first gets a background of its own; then the layout's places, empty.
    ASSERT_EQ(GetLayerCount(bench.surface), 1 + layout.design.PhotoPlaceCount());
    EXPECT_EQ(GetLayerInfo(bench.surface, 1).kind, kLayerBackground);
    for (int n = 2; n <= GetLayerCount(bench.surface); ++n) {
      const LayerInfo info = GetLayerInfo(bench.surface, n);
      EXPECT_EQ(info.kind, kLayerPhoto);
      EXPECT_EQ(info.has_picture, kNo);
    }
    EXPECT_TRUE(bench.questions.asked.empty());
    const std::vector<QImage> photos =
        bench.PutPhotos(SamplePhotosFor(layout.design, scene, kPreviewPhotoSide));
    ASSERT_EQ(int(photos.size()), layout.design.PhotoPlaceCount());
    const QImage built = bench.Rendered(kDrawnSize);
    ExpectDrawnAsMeant(built, RenderDesign(layout.design, kDrawnSize, photos), layout.design.id);
    EXPECT_TRUE(built.save(ThemeScreensFolder() + QStringLiteral("/layout-%1.png").arg(layout.design.id)));
    scene += 2;
  }
}

// A variant's layout laid by the program's applier on a half of a spread (or on the mini album's
// opening) of a new work of that product: the half gets a background of its own and the layout's
// places, every place inside that half, the other half untouched; with photos in them the half looks
// as the layout's designer laid it. Pictures of each product's layouts go to the themes folder.
TEST(ThemePages, AVariantsLayoutLiesInsideTheHalfItIsLaidOn) {
  for (const ShopProduct* product :
       {&kAlbumProduct, &kMagazineProduct, &kMiniAlbumProduct, &kNoteBookProduct}) {
    SCOPED_TRACE(product->type);
    const bool halves = product->span == TemplateSpan::Half;
    const QSize drawn_size = FittedInto(product->Album(), kDrawnSize.width());
    const QSize part_size = halves ? QSize(drawn_size.width() / 2, drawn_size.height()) : drawn_size;
    const QSize grain = FittedInto(
        product->TemplateSize(), kGrain.width() * product->TemplateSize().width() / product->Album().width());
    std::vector<QImage> pages;
    int laid = 0, scene = 0;
    for (const LayoutDesign& layout : EveryLayout()) {
      if (layout.product != product) continue;
      SCOPED_TRACE(layout.design.id.toStdString());
      ++laid;
      // The album's, the magazine's and the note book's halves in turn; the mini album's one surface.
      const int side = halves ? laid % 2 : 0;
      SpreadBench bench(*product);
      const int page_width = bench.work.page_width;
      const QRect half(side * page_width, 0, halves ? page_width : 2 * page_width, bench.work.page_height);
      ASSERT_OK(ApplyLayoutToPage(bench.template_context, LayoutPath(layout), side, false, false));
      ASSERT_EQ(GetLayerCount(bench.surface), 1 + layout.design.PhotoPlaceCount());
      EXPECT_EQ(GetLayerInfo(bench.surface, 1).kind, kLayerBackground);
      std::vector<QRect> places;
      for (int n = 1; n <= GetLayerCount(bench.surface); ++n) {
        const LayerInfo info = GetLayerInfo(bench.surface, n);
        EXPECT_EQ(info.side, side) << "layer " << n;
        if (info.kind != kLayerPhoto) continue;
        EXPECT_EQ(info.has_picture, kNo);
        places.emplace_back(info.mask_left, info.mask_top, info.mask_width, info.mask_height);
      }
      ASSERT_EQ(int(places.size()), layout.design.PhotoPlaceCount());
      // Each place where the design puts it, scaled from the design's page to the half.
      const std::vector<QRect> designed = layout.design.PhotoRects();
      const double sx = double(page_width) / layout.design.size.width();
      const double sy = double(bench.work.page_height) / layout.design.size.height();
      for (std::size_t i = 0; i < places.size(); ++i) {
        // A size is rounded up, so a place to the page's edge may stand a view pixel over it.
        EXPECT_TRUE(half.adjusted(0, 0, 1, 1).contains(places[i]))
            << "place " << i << " inside the half: " << places[i].x() << "," << places[i].y() << " "
            << places[i].width() << "x" << places[i].height();
        EXPECT_NEAR(places[i].left(), half.left() + designed[i].left() * sx, 1.0) << i;
        EXPECT_NEAR(places[i].top(), designed[i].top() * sy, 1.0) << i;
        EXPECT_NEAR(places[i].width(), designed[i].width() * sx, 1.0) << i;
        EXPECT_NEAR(places[i].height(), designed[i].height() * sy, 1.0) << i;
      }
      EXPECT_TRUE(bench.questions.asked.empty());

      const std::vector<QImage> photos =
          bench.PutPhotos(SamplePhotosFor(layout.design, scene, kPreviewPhotoSide));
      ASSERT_EQ(int(photos.size()), layout.design.PhotoPlaceCount());
      const QImage built = bench.RenderedSide(side, part_size);
      ExpectDrawnAsMeant(built, RenderDesign(layout.design, part_size, photos), layout.design.id, grain);
      if (halves) {
        // The other half keeps the white of the page it had.
        const QImage other = bench.RenderedSide(1 - side, part_size);
        QImage white(part_size, QImage::Format_RGB32);
        white.fill(bench.surface.Background());
        EXPECT_LE(Difference(other, white, grain).largest, 1) << "the other half is untouched";
      }
      EXPECT_TRUE(built.save(ThemeScreensFolder() + QStringLiteral("/layout-%1.png").arg(layout.design.id)));
      pages.push_back(built);
      scene += 2;
    }
    EXPECT_GE(laid, 10);
    EXPECT_TRUE(ContactSheet(pages, FittedInto(part_size, 600), !halves)
                    .save(ThemeScreensFolder() + QStringLiteral("/layouts-%1.png").arg(product->type)));
  }
}

// A customer who has filled a spread of a theme takes a layout of as many places: the photos move into
// the layout's places in their stacking order, the spread keeps its background and its texts.
TEST(ThemePages, ALayoutTakesOverTheSpreadsPhotosAndKeepsItsBackgroundAndTexts) {
  ASSERT_FALSE(Themes().empty());
  const ThemeDesign& theme = Themes().front();
  const auto design = std::find_if(theme.templates.begin(), theme.templates.end(), [](const PageDesign& d) {
    return d.PhotoPlaceCount() == 3 && std::any_of(d.layers.begin(), d.layers.end(),
                                                   [](const DesignLayer& l) { return l.kind == kLayerText; });
  });
  ASSERT_NE(design, theme.templates.end()) << "a spread of three photos with a caption";
  const auto layout = std::find_if(Layouts().begin(), Layouts().end(),
                                   [](const LayoutDesign& l) { return l.design.PhotoPlaceCount() == 3; });
  ASSERT_NE(layout, Layouts().end());

  SpreadBench bench;
  ASSERT_OK(ApplyTemplateToPage(bench.template_context, TemplatePath(theme, design->id), 0, true));
  bench.PutPhotos(SamplePhotosFor(*design, 0, 600));
  std::vector<QString> before;
  for (int n = 1; n <= GetLayerCount(bench.surface); ++n)
    if (GetLayerInfo(bench.surface, n).kind == kLayerPhoto)
      before.push_back(GetLayerInfo(bench.surface, n).picture_source);
  ASSERT_EQ(before.size(), 3u);

  ASSERT_OK(ApplyLayoutToPage(bench.template_context, LayoutPath(*layout), 0, false, false));
  std::vector<QString> after;
  int backgrounds = 0, texts = 0;
  for (int n = 1; n <= GetLayerCount(bench.surface); ++n) {
    const LayerInfo info = GetLayerInfo(bench.surface, n);
    if (info.kind == kLayerPhoto) after.push_back(info.picture_source);
    backgrounds += info.kind == kLayerBackground;
    texts += info.kind == kLayerText;
  }
  EXPECT_EQ(after, before) << "the photos in their old stacking order";
  EXPECT_EQ(backgrounds, 1);
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(GetLayerInfo(bench.surface, GetLayerCount(bench.surface)).kind, kLayerText)
      << "the caption on top";
  EXPECT_TRUE(bench.questions.asked.empty()) << "a layout without a background asks nothing";
  EXPECT_TRUE(bench.Rendered(kDrawnSize)
                  .save(ThemeScreensFolder() +
                        QStringLiteral("/relayout-%1-%2.png").arg(design->id, layout->design.id)));
}
