/*
 * Lays the theme and layout lists once per test program, and draws and compares pages. A
 * SpreadBench takes its size from the product's album: PreviewScaleOf gives the scale, ViewSizeOf
 * the view, and the constructor sets up work and surface from them. PutPhotos then fills photo
 * layers, Rendered and RenderedSide paint the surface into images, and Difference measures how far
 * two images are apart. The lists are function statics, so a failed laying is reported once, and
 * later callers get a shorter or empty list.
 */
#include "themes_test_support.h"

#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_photos.h"
#include "imaging/compositor.h"
#include "imaging/jpeg_codec.h"
#include "imaging/picture_file.h"
#include "layer_fixtures.h"
#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kPhotoQuality = 92;

}  // namespace

const std::vector<ThemeDesign>& Themes() {
  static const std::vector<ThemeDesign> themes = [] {
    MaterialShelf shelf;
    Result<std::vector<ThemeDesign>> made = PhotoBookThemes(shelf);
    // The conditional keeps error() from being asked of a result that holds a value.
    EXPECT_TRUE(made.has_value()) << (made ? QString() : made.error());
    return made ? *made : std::vector<ThemeDesign>{};
  }();
  return themes;
}

const std::vector<ThemeDesign>& AllThemes() {
  static const std::vector<ThemeDesign> themes = [] {
    // Starts from a copy of the photo book's themes, so that those come first; if the variants
    // fail, this list holds them alone.
    std::vector<ThemeDesign> all = Themes();
    MaterialShelf shelf;
    Result<std::vector<ThemeDesign>> made = BookVariantThemes(shelf);
    EXPECT_TRUE(made.has_value()) << (made ? QString() : made.error());
    if (made) all.insert(all.end(), made->begin(), made->end());
    return all;
  }();
  return themes;
}

const std::vector<ThemeDesign>& SheetThemeDesigns() {
  static const std::vector<ThemeDesign> themes = [] {
    MaterialShelf shelf;
    Result<std::vector<ThemeDesign>> made = SheetThemes(shelf);
    EXPECT_TRUE(made.has_value()) << (made ? QString() : made.error());
    return made ? *made : std::vector<ThemeDesign>{};
  }();
  return themes;
}

const std::vector<LayoutDesign>& Layouts() {
  static const std::vector<LayoutDesign> layouts = PhotoBookLayouts();
  return layouts;
}

const std::vector<LayoutDesign>& EveryLayout() {
  static const std::vector<LayoutDesign> layouts = AllLayouts();
  return layouts;
}

double PreviewScaleOf(const ShopProduct& product) {
  // A new work's preview scale: the entry's print size over twice the view base by the view base.
  const QSize album = product.Album();
  // The larger ratio wins, so that both sides fit. With a base of 450, an album of 3600 × 1500
  // gives max(4, 3.33) = 4 and a view of 900 × 375.
  return std::max(double(album.width()) / (2 * kStartViewBaseSize),
                  double(album.height()) / kStartViewBaseSize);
}

QSize ViewSizeOf(const ShopProduct& product) {
  const double scale = PreviewScaleOf(product);
  const QSize album = product.Album();
  return QSize(int(RoundHalfEven(album.width() / scale)), int(RoundHalfEven(album.height() / scale)));
}

SpreadBench::SpreadBench(const ShopProduct& product) {
  const QSize view = ViewSizeOf(product);
  state.CurrentWorkFolder = folder.Path();
  state.PreviewScale = PreviewScaleOf(product);
  // The page width of the spread classes is half the album's, halves to the even neighbour.
  work.page_width =
      product.span == TemplateSpan::Half ? int(RoundHalfEven(view.width() / 2.0)) : view.width();
  work.page_height = view.height();
  template_work.sign = QLatin1String(product.template_sign);
  // The surface takes the full view width even where work.page_width is half of it; RenderedSide
  // tells the two cases apart by that.
  MakePage(surface, view.width(), view.height());
  // The sample photos go in as they are drawn: the tray's automatic corrections are off.
  panel.auto_colour = false;
  panel.auto_skin = false;
}

// The answer is decoded from the same JPEG bytes that go into the file, so it carries the
// compression loss and compares fairly with a drawn page. Surplus photos are left out once the
// layers end, and a photo that fails to decode adds no entry.
std::vector<QImage> SpreadBench::PutPhotos(const std::vector<QImage>& photos) {
  std::vector<QImage> decoded;
  std::size_t next = 0;
  for (int layer = 1; layer <= ModuleLayer::GetLayerCount(surface) && next < photos.size(); ++layer) {
    LayerInfo info = ModuleLayer::GetLayerInfo(surface, layer);
    if (info.kind != kLayerPhoto) continue;
    Result<QByteArray> jpeg = EncodeJpeg(photos[next], JpegForQuality(kPhotoQuality));
    EXPECT_TRUE(jpeg.has_value());
    if (!jpeg) return decoded;
    // The number is padded to two digits: the first photo becomes PHOTO01.JPG.
    const QString path =
        folder.Put(QStringLiteral("image/PHOTO%1.JPG").arg(next + 1, 2, 10, QLatin1Char('0')), *jpeg);
    Result<DecodedPicture> picture = DecodePicture(*jpeg);
    EXPECT_TRUE(picture.has_value());
    if (picture) decoded.push_back(picture->colour);
    EXPECT_OK(ModuleLayer::PutListPhotoInLayer(context, layer, info, path, false));
    ++next;
  }
  return decoded;
}

// Width and height are scaled separately, so a size of other proportions than the page stretches
// the picture.
QImage SpreadBench::Rendered(QSize size) const {
  QImage page(size, QImage::Format_ARGB32_Premultiplied);
  page.fill(surface.Background());
  QPainter painter(&page);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(double(size.width()) / surface.PageSize().width(),
                double(size.height()) / surface.PageSize().height());
  PaintObjects(surface, painter);
  // Painting must end before the image is returned, as the painter is destroyed only after the
  // return value is made.
  painter.end();
  return page;
}

QImage SpreadBench::RenderedSide(int side, QSize size) const {
  const QSize page = surface.PageSize();
  // Without halves, side is ignored and the whole page is drawn. With a page 900 wide and
  // page_width 450, side 1 covers x from 450 to 899.
  const bool halves = work.page_width < page.width();
  const QRect part =
      halves ? QRect(side * work.page_width, 0, work.page_width, page.height()) : QRect({}, page);
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(surface.Background());
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(double(size.width()) / part.width(), double(size.height()) / part.height());
  // Set after the scale, so the shift counts in page units: the part's left edge lands on x = 0,
  // and the other half falls outside the picture.
  painter.translate(-part.topLeft());
  PaintObjects(surface, painter);
  painter.end();
  return picture;
}

// Shrinking averages out fine noise before the comparison. The grain needs at least one pixel,
// since the mean divides by its area.
PictureDifference Difference(const QImage& a, const QImage& b, QSize grain) {
  // Format_RGB32 stores each pixel as a QRgb, which the row casts below rely on.
  const QImage small_a =
      a.convertToFormat(QImage::Format_RGB32).scaled(grain, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage small_b =
      b.convertToFormat(QImage::Format_RGB32).scaled(grain, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  PictureDifference difference;
  double sum = 0;
  for (int y = 0; y < grain.height(); ++y) {
    const auto* row_a = reinterpret_cast<const QRgb*>(small_a.constScanLine(y));
    const auto* row_b = reinterpret_cast<const QRgb*>(small_b.constScanLine(y));
    for (int x = 0; x < grain.width(); ++x) {
      for (const int d :
           {std::abs(qRed(row_a[x]) - qRed(row_b[x])), std::abs(qGreen(row_a[x]) - qGreen(row_b[x])),
            std::abs(qBlue(row_a[x]) - qBlue(row_b[x]))}) {
        sum += d;
        difference.largest = std::max(difference.largest, d);
      }
    }
  }
  // Three channels count per pixel: a 2 × 1 grain with one channel off by 60 gives a mean of 60 /
  // 6 = 10 and a largest of 60.
  difference.mean = sum / (3.0 * grain.width() * grain.height());
  return difference;
}

QString ThemeScreensFolder() {
  const QString folder = QStringLiteral(VELLORAN_SCREENS_DIR "/themes");
  // Creates missing parents too and accepts a folder that already exists.
  QDir().mkpath(folder);
  return folder;
}
