// The layouts of the album, the magazine, the mini album and the note book. Each is laid on the grid
// of its product's page (shop_products.h), as the themes' pages are: the album's, the magazine's and
// the note book's cover one page, since the editor lays a layout on the half of a spread being
// edited; the mini album's cover its opening of two square pages, which it edits as one surface.
// Every product has one to four photos in portrait and in landscape places, and a photo that leaves a
// text place clear, so that the texts the page keeps (or the customer adds) have their room.
#include "page_design.h"
#include "themes.h"

#include <initializer_list>

namespace {

// A photo place on the grid of page `page` of the layout, or over both pages of an opening.
struct Cell {
  int page, column, row, columns, rows;
};
// The whole page to its edges.
constexpr Cell kBleed{0, -1, -1, 0, 0};
// Columns `column`... of both pages of an opening, across the fold.
constexpr int kAcross = 2;

QRect PlaceOf(const PageGrid& grid, const Cell& cell) {
  if (cell.column < 0) return grid.Page(cell.page);
  if (cell.page == kAcross)
    return grid.Cell(kLeftPage, cell.column, cell.row, cell.columns, cell.rows)
        .united(grid.Cell(kRightPage, cell.column, cell.row, cell.columns, cell.rows));
  return grid.Cell(cell.page, cell.column, cell.row, cell.columns, cell.rows);
}

struct Laid {
  const char* subject;
  const char* name;  // the id after the product's prefix
  std::initializer_list<Cell> cells;
};

void Lay(std::vector<LayoutDesign>& layouts, const ShopProduct& product, const char* prefix,
         std::initializer_list<Laid> laid) {
  const PageGrid grid{product.page, product.grid_margin, product.grid_gutter};
  for (const Laid& one : laid) {
    LayoutDesign layout;
    layout.subject = QString::fromUtf8(one.subject);
    layout.product = &product;
    layout.design.id = QStringLiteral("ly-%1-%2").arg(QLatin1String(prefix), QLatin1String(one.name));
    layout.design.size = product.TemplateSize();
    for (const Cell& cell : one.cells) layout.design.layers.push_back(PhotoLayer(PlaceOf(grid, cell)));
    layouts.push_back(std::move(layout));
  }
}

// The subjects: the number of photos, and a photo with a text place.
constexpr char k1[] = "1張";
constexpr char k2[] = "2張";
constexpr char k3[] = "3張";
constexpr char k4[] = "4張";
constexpr char kText[] = "圖文";

// A landscape page: the album's 24 x 18 cm.
void LandscapePage(std::vector<LayoutDesign>& layouts, const ShopProduct& product, const char* prefix) {
  Lay(layouts, product, prefix,
      {
          {k1, "1-01-full", {{0, 0, 0, 12, 12}}},
          {k1, "1-02-portrait", {{0, 3, 0, 6, 12}}},
          {k1, "1-03-bleed", {kBleed}},
          {k2, "2-01-portraits", {{0, 0, 0, 6, 12}, {0, 6, 0, 6, 12}}},
          {k2, "2-02-mixed", {{0, 0, 0, 7, 12}, {0, 7, 3, 5, 6}}},
          {k3, "3-01-one-two", {{0, 0, 0, 7, 12}, {0, 7, 0, 5, 6}, {0, 7, 6, 5, 6}}},
          {k3, "3-02-portraits", {{0, 0, 0, 4, 12}, {0, 4, 0, 4, 12}, {0, 8, 0, 4, 12}}},
          {k4, "4-01-grid", {{0, 0, 0, 6, 6}, {0, 6, 0, 6, 6}, {0, 0, 6, 6, 6}, {0, 6, 6, 6, 6}}},
          {k4, "4-02-one-three", {{0, 0, 0, 12, 7}, {0, 0, 7, 4, 5}, {0, 4, 7, 4, 5}, {0, 8, 7, 4, 5}}},
          {kText, "t-01-beside", {{0, 0, 0, 7, 12}}},
          {kText, "t-02-above", {{0, 0, 0, 12, 8}}},
      });
}

// A portrait page: the magazine's 21 x 28 cm and the note book's 15 x 21 cm. The note book's wire
// binding runs through the fold, so none of its photos runs to the page's edge.
void PortraitPage(std::vector<LayoutDesign>& layouts, const ShopProduct& product, const char* prefix,
                  bool bleed) {
  if (bleed) Lay(layouts, product, prefix, {{k1, "1-03-bleed", {kBleed}}});
  Lay(layouts, product, prefix,
      {
          {k1, "1-01-full", {{0, 0, 0, 12, 12}}},
          {k1, "1-02-landscape", {{0, 0, 3, 12, 6}}},
          {k2, "2-01-landscapes", {{0, 0, 0, 12, 6}, {0, 0, 6, 12, 6}}},
          {k2, "2-02-portraits", {{0, 0, 0, 6, 12}, {0, 6, 0, 6, 12}}},
          {k3, "3-01-one-two", {{0, 0, 0, 12, 6}, {0, 0, 6, 6, 6}, {0, 6, 6, 6, 6}}},
          {k3, "3-02-landscapes", {{0, 0, 0, 12, 4}, {0, 0, 4, 12, 4}, {0, 0, 8, 12, 4}}},
          {k4, "4-01-grid", {{0, 0, 0, 6, 6}, {0, 6, 0, 6, 6}, {0, 0, 6, 6, 6}, {0, 6, 6, 6, 6}}},
          {k4, "4-02-one-three", {{0, 0, 0, 12, 8}, {0, 0, 8, 4, 4}, {0, 4, 8, 4, 4}, {0, 8, 8, 4, 4}}},
          {kText, "t-01-above", {{0, 0, 0, 12, 8}}},
          {kText, "t-02-below", {{0, 0, 4, 12, 8}}},
      });
}

// The mini album's opening: two square pages of 12 cm.
void Opening(std::vector<LayoutDesign>& layouts, const ShopProduct& product, const char* prefix) {
  constexpr int L = kLeftPage, R = kRightPage;
  Lay(layouts, product, prefix,
      {
          {k1, "1-01-right", {{R, 0, 0, 12, 12}}},
          {k1, "1-02-portrait", {{R, 2, 0, 8, 12}}},
          {k1, "1-03-panorama", {{kAcross, 0, 2, 12, 8}}},
          {k2, "2-01-pair", {{L, 0, 0, 12, 12}, {R, 0, 0, 12, 12}}},
          {k2, "2-02-mixed", {{L, 0, 2, 12, 8}, {R, 2, 0, 8, 12}}},
          {k3, "3-01-one-two", {{L, 0, 0, 12, 12}, {R, 0, 0, 12, 6}, {R, 0, 6, 12, 6}}},
          {k3, "3-02-two-one", {{L, 0, 0, 6, 12}, {L, 6, 0, 6, 12}, {R, 0, 0, 12, 12}}},
          {k4, "4-01-pairs", {{L, 0, 0, 6, 12}, {L, 6, 0, 6, 12}, {R, 0, 0, 12, 6}, {R, 0, 6, 12, 6}}},
          {k4, "4-02-one-three", {{L, 0, 0, 12, 12}, {R, 0, 0, 12, 6}, {R, 0, 6, 6, 6}, {R, 6, 6, 6, 6}}},
          {kText, "t-01-left-clear", {{R, 0, 0, 12, 12}}},
          {kText, "t-02-caption", {{kAcross, 0, 0, 12, 8}}},
      });
}

}  // namespace

std::vector<LayoutDesign> BookVariantLayouts() {
  std::vector<LayoutDesign> layouts;
  LandscapePage(layouts, kAlbumProduct, "ab");
  PortraitPage(layouts, kMagazineProduct, "mg", true);
  Opening(layouts, kMiniAlbumProduct, "ma");
  PortraitPage(layouts, kNoteBookProduct, "nb", false);
  return layouts;
}

std::vector<LayoutDesign> AllLayouts() {
  std::vector<LayoutDesign> layouts = PhotoBookLayouts();
  for (LayoutDesign& layout : BookVariantLayouts()) layouts.push_back(std::move(layout));
  return layouts;
}
