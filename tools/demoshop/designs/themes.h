// The photo book's themes as the demo shop offers them, 「靜好」 (classic) and 「出走」 (fresh): each a
// cover and inner spreads laid on the one page grid, from the shop's own backgrounds, adornments and
// borders, with the order in which a new work takes them; and the layouts, the same grid as photo
// places only. The files and pictures made from them are theme_files.h's.
#pragma once

#include "materials.h"
#include "page_design.h"
#include "shop_products.h"

#include "platform/result.h"

#include <QString>

#include <map>
#include <vector>

struct ThemeDesign {
  const ShopProduct* product = &kPhotoBookProduct;
  QString uwid;     // the theme's identifier: digits, since the programs lower-case it
  QString caption;  // its name in the theme list
  QString proid;    // the product id of the category it is listed under
  const DesignPalette* palette = &kClassicPalette;
  std::vector<PageDesign> templates;  // each template once, the cover first
  // The template of each item of a new work's template list, the cover first: one per page entry, or
  // for a product whose templates cover a half each, the left and then the right half of each entry.
  QStringList entries;
  QStringList entry_names;  // the caption ("tpname") of each item, for a product that shows them
  int first_scene = 0;      // the sample photo its previews begin with
};

// The product id of the photo book's square 20 × 20 cm category, under which both themes are listed
// (the category file's "proid" must name it).
inline constexpr char kSquareBookProductId[] = "58";
// The photo book's "sort", its shape code: square pages (cover mock-up 1.abt).
inline constexpr int kSquareBookShape = 1;

// The materials that the designs take their pictures from, each drawn once when first asked for.
class MaterialShelf {
 public:
  MaterialShelf();
  // A background's or adornment's picture.
  Result<QImage> Picture(const QString& id);
  // A border as drawn.
  Result<FrameArt> Frame(const QString& id);

 private:
  std::map<QString, Material> materials_;
  std::map<QString, QImage> pictures_;
  std::map<QString, FrameArt> frames_;
};

Result<std::vector<ThemeDesign>> PhotoBookThemes(MaterialShelf& shelf);

// The categories of the album, the magazine, the mini album and the note book, under whose product
// ids their themes are listed (their category files' "proid"). The mini album's is one of the
// categories whose works the lower panel lets add and remove pages.
inline constexpr char kAlbumProductId[] = "201";
inline constexpr char kMagazineProductId[] = "371";
inline constexpr char kMiniAlbumProductId[] = "59";
inline constexpr char kNoteBookProductId[] = "301";

// The themes of the album, the magazine, the mini album and the note book, two of each, in that order.
Result<std::vector<ThemeDesign>> BookVariantThemes(MaterialShelf& shelf);

// The themes of the sheet products (sheet_themes.cpp): at least one for every product id that the
// sheet tiles' category files list, in the order of kSheetThemeRows.
Result<std::vector<ThemeDesign>> SheetThemes(MaterialShelf& shelf);

// A layout with the subject it is listed under and the product whose pages it fits: the photo book's
// and the mini album's cover a whole entry, the album's, the magazine's and the note book's one page.
struct LayoutDesign {
  QString subject;
  PageDesign design;
  const ShopProduct* product = &kPhotoBookProduct;
};
// The photo book's layouts, in listing order.
std::vector<LayoutDesign> PhotoBookLayouts();
// The layouts of the album, the magazine, the mini album and the note book, each product's in listing
// order (book_layouts.cpp): one to four photos, and a photo that leaves a text place clear.
std::vector<LayoutDesign> BookVariantLayouts();
// Every layout of the shop, the photo book's first.
std::vector<LayoutDesign> AllLayouts();
