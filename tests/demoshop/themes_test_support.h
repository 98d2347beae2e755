// What the theme tests share: the themes as the shop's code lays them (what each page is meant to
// look like), a page of the photo book as the editor holds it, with the program's own applier and
// layer model over it, and the comparison of two page pictures.
#pragma once

#include "page_design.h"
#include "template_doubles.h"
#include "test_support.h"
#include "themes.h"

#include <QImage>
#include <QString>

#include <vector>

// The themes and layouts, laid once for the whole test program: the photo book's, and every theme of
// every product, the photo book's first.
const std::vector<ThemeDesign>& Themes();
const std::vector<ThemeDesign>& AllThemes();
// The sheet products' themes, laid once.
const std::vector<ThemeDesign>& SheetThemeDesigns();
const std::vector<LayoutDesign>& Layouts();      // the photo book's
const std::vector<LayoutDesign>& EveryLayout();  // every product's, the photo book's first

// The page view of a product: an entry drawn at the size that the theme's settings give it (the
// preview scale of a new work: the two pages fitted to 900 × 450 view units).
double PreviewScaleOf(const ShopProduct& product);
QSize ViewSizeOf(const ShopProduct& product);
inline double PhotoBookPreviewScale() { return PreviewScaleOf(kPhotoBookProduct); }
inline QSize PhotoBookViewSize() { return ViewSizeOf(kPhotoBookProduct); }

// An entry of a new work of the product on the page surface, in the view's pixels (a page side is
// half of it where the product's templates cover a half each), with a work folder whose image folder
// receives the photos.
struct SpreadBench : TemplateBench {
  ScratchFolder folder;
  explicit SpreadBench(const ShopProduct& product = kPhotoBookProduct);
  // Writes the photos into the work's image folder as JPEG files and puts them into the page's photo
  // layers, lowest first, as the photo tray does; answers the photos as the files decode.
  std::vector<QImage> PutPhotos(const std::vector<QImage>& photos);
  // The page's layers drawn by the program's compositor at `size`.
  QImage Rendered(QSize size) const;
  // The side's part of the page (the half of a spread class's entry that the page model gives it, or
  // the whole entry), drawn at `size`.
  QImage RenderedSide(int side, QSize size) const;
};

// How far two pictures of one size differ once both are shrunk to `grain`: the mean and the largest
// difference of a colour channel, 0 to 255.
struct PictureDifference {
  double mean = 0;
  int largest = 0;
};
PictureDifference Difference(const QImage& a, const QImage& b, QSize grain);

// build/screens/designs/themes: the pictures of the pages to look at.
QString ThemeScreensFolder();
