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
    EXPECT_TRUE(made.has_value()) << (made ? QString() : made.error());
    return made ? *made : std::vector<ThemeDesign>{};
  }();
  return themes;
}

const std::vector<LayoutDesign>& Layouts() {
  static const std::vector<LayoutDesign> layouts = PhotoBookLayouts();
  return layouts;
}

double PhotoBookPreviewScale() {
  // A new work's preview scale: the spread's print size over twice the view base by the view base.
  return std::max(double(kPhotoBookSpread.width()) / (2 * kStartViewBaseSize),
                  double(kPhotoBookSpread.height()) / kStartViewBaseSize);
}

QSize PhotoBookViewSize() {
  const double scale = PhotoBookPreviewScale();
  return QSize(int(RoundHalfEven(kPhotoBookSpread.width() / scale)),
               int(RoundHalfEven(kPhotoBookSpread.height() / scale)));
}

SpreadBench::SpreadBench() {
  const QSize view = PhotoBookViewSize();
  state.CurrentWorkFolder = folder.Path();
  state.PreviewScale = PhotoBookPreviewScale();
  work.page_width = view.width();
  work.page_height = view.height();
  MakePage(surface, view.width(), view.height());
  // The sample photos go in as they are drawn: the tray's automatic corrections are off.
  panel.auto_colour = false;
  panel.auto_skin = false;
}

std::vector<QImage> SpreadBench::PutPhotos(const std::vector<QImage>& photos) {
  std::vector<QImage> decoded;
  std::size_t next = 0;
  for (int layer = 1; layer <= ModuleLayer::GetLayerCount(surface) && next < photos.size(); ++layer) {
    LayerInfo info = ModuleLayer::GetLayerInfo(surface, layer);
    if (info.kind != kLayerPhoto) continue;
    Result<QByteArray> jpeg = EncodeJpeg(photos[next], JpegForQuality(kPhotoQuality));
    EXPECT_TRUE(jpeg.has_value());
    if (!jpeg) return decoded;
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

QImage SpreadBench::Rendered(QSize size) const {
  QImage page(size, QImage::Format_ARGB32_Premultiplied);
  page.fill(surface.Background());
  QPainter painter(&page);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(double(size.width()) / surface.PageSize().width(),
                double(size.height()) / surface.PageSize().height());
  PaintObjects(surface, painter);
  painter.end();
  return page;
}

PictureDifference Difference(const QImage& a, const QImage& b, QSize grain) {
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
  difference.mean = sum / (3.0 * grain.width() * grain.height());
  return difference;
}

QString ThemeScreensFolder() {
  const QString folder = QStringLiteral(VELLORAN_SCREENS_DIR "/themes");
  QDir().mkpath(folder);
  return folder;
}
