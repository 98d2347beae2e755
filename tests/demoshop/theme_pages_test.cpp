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

// The pictures compared, and how closely: the program draws each layer at the page view's size and
// stretches it, the designer's drawing scales from the design's own pixels, so edges may stand a
// view pixel apart; shrunk to a grain of 0.5 cm they agree closely.
constexpr QSize kDrawnSize{2000, 1000};
constexpr QSize kGrain{80, 40};
constexpr double kMeanTolerance = 2.0;
constexpr int kLargestTolerance = 24;

QString TemplatePath(const ThemeDesign& theme, const QString& id) {
  return BuiltDesignFolder() +
         QStringLiteral("/themes/%1/%2/%3.tpt").arg(QLatin1String(theme.product->type), theme.uwid, id);
}

QString LayoutPath(const LayoutDesign& layout) {
  return BuiltDesignFolder() +
         QStringLiteral("/materials/layout/%1/%2.lyt").arg(layout.subject, layout.design.id);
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

// The spreads two to a row on the page view's desk, to look at a theme as a whole.
QImage ContactSheet(const std::vector<QImage>& spreads, QSize cell = {900, 450}) {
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
    painter.fillRect(QRect(at.x() + kCell.width() / 2, at.y(), 1, kCell.height()),
                     QColor(0, 0, 0, 28));  // the fold
  }
  return sheet;
}

// `coarser`: how many times more print pixels a view pixel holds than in the photo book's view, which
// the tolerances grow by.
void ExpectDrawnAsMeant(const QImage& built, const QImage& meant, const QString& name, QSize grain = kGrain,
                        double coarser = 1.0) {
  const PictureDifference difference = Difference(built, meant, grain);
  EXPECT_LE(difference.mean, kMeanTolerance * coarser) << name;
  EXPECT_LE(difference.largest, kLargestTolerance * coarser) << name;
}

}  // namespace

TEST(ThemePages, TheApplierBuildsEveryTemplateAsItsDesignerLaidIt) {
  ASSERT_FALSE(AllThemes().empty());
  for (const ThemeDesign& theme : AllThemes()) {
    const ShopProduct& product = *theme.product;
    const bool halves = product.span == TemplateSpan::Half;
    // The program's drawing of the whole entry, and the part of it that the template covers.
    const QSize drawn_size = FittedInto(product.Album(), kDrawnSize.width());
    const QSize part_size = halves ? QSize(drawn_size.width() / 2, drawn_size.height()) : drawn_size;
    const QSize grain = FittedInto(product.TemplateSize(),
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
      const QImage whole = bench.Rendered(drawn_size);
      const QImage built = whole.copy(QRect(QPoint(halves ? side * part_size.width() : 0, 0), part_size));
      // A larger book fitted into the same view has larger view pixels, whose edges stand further apart.
      const double coarser = std::max(1.0, PreviewScaleOf(product) / PreviewScaleOf(kPhotoBookProduct));
      ExpectDrawnAsMeant(built, RenderDesign(design, part_size, photos), design.id, grain, coarser);
      EXPECT_TRUE(built.save(ThemeScreensFolder() + QStringLiteral("/%1-%2.png").arg(theme.uwid, design.id)));
      pages.push_back(built);
    }
    EXPECT_TRUE(ContactSheet(pages, FittedInto(part_size, 900))
                    .save(ThemeScreensFolder() + QStringLiteral("/sheet-%1.png").arg(theme.uwid)));
  }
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
