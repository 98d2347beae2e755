// What the colour dialog's preview shows is what the layer gets: for a table of settings on a handful
// of photos, the preview's result and the layer picture after Apply brought to the preview's size
// differ by at most 2 levels per channel on average and 8 levels at the 99th percentile; every setting
// but beauty agrees to the level. VELLORAN_PREVIEW_FIGURES=1 prints the figures of each row.
#include "colour_dialog_bench.h"
#include "imaging/imaging_ops.h"
#include "ui/controls/rail_slider.h"
#include "ui/photoedit/colour_split_view.h"

#include <gtest/gtest.h>

#include <QCheckBox>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

using namespace ColourDialog;

namespace {

struct Difference {
  std::array<double, 3> mean{};
  int percentile_99 = 0;
};

Difference Compare(const QImage& a_in, const QImage& b_in) {
  const QImage a = a_in.convertToFormat(QImage::Format_RGB32), b = b_in.convertToFormat(QImage::Format_RGB32);
  Difference d;
  std::array<std::int64_t, 256> counts{};
  std::int64_t samples = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const std::array<int, 3> diff{std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))};
      for (int c = 0; c < 3; ++c) {
        d.mean[size_t(c)] += diff[size_t(c)];
        ++counts[size_t(diff[size_t(c)])];
      }
      ++samples;
    }
  for (double& m : d.mean) m /= double(std::max<std::int64_t>(1, samples));
  std::int64_t seen = 0;
  for (int level = 0; level < 256; ++level) {
    seen += counts[size_t(level)];
    if (seen * 100 >= samples * 3 * 99) {
      d.percentile_99 = level;
      break;
    }
  }
  return d;
}

// The picture as a four-component JPEG, stored inverted as the common writers store CMYK: each
// colour channel over the key, so that a reader's R = C x K / 255 gives the picture back.
QByteArray CmykJpeg(const QImage& picture_in) {
  const QImage picture = picture_in.convertToFormat(QImage::Format_RGB32);
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = JDIMENSION(picture.width());
  info.image_height = JDIMENSION(picture.height());
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  info.write_Adobe_marker = TRUE;
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(size_t(picture.width()) * 4);
  while (info.next_scanline < info.image_height) {
    const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(int(info.next_scanline)));
    for (int x = 0; x < picture.width(); ++x) {
      const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
      const int k = std::max({r, g, b, 1});
      unsigned char* px = &row[size_t(x) * 4];
      px[0] = uchar(r * 255 / k), px[1] = uchar(g * 255 / k), px[2] = uchar(b * 255 / k), px[3] = uchar(k);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
  std::free(out);
  return bytes;
}

struct Setting {
  const char* name;
  int slider = -1, value = 0;
  bool auto_colour = false;
};

std::vector<Setting> Settings() {
  std::vector<Setting> table;
  table.push_back({"neutral", -1, 0});
  static const char* names[] = {"gamma",  "brightness", "contrast",      "saturation", "whitening",
                                "beauty", "cyan-red",   "magenta-green", "yellow-blue"};
  for (int i = 0; i < kSliderCount; ++i) {
    const SliderRange r = SliderRanges()[size_t(i)];
    if (r.minimum != 0) table.push_back({names[i], i, r.minimum});
    table.push_back({names[i], i, r.maximum});
  }
  table.push_back({"automatic colour", -1, 0, true});
  table.push_back({"beauty", kBeautySlider, 128});
  return table;
}

}  // namespace

TEST(PreviewEqualsApplied, OnCorpusPhotos) {
  SKIP_WITHOUT_CORPUS();
  // A landscape, one stored turned (its EXIF tag stands it upright), and a portrait.
  const QStringList photos{QStringLiteral("exif-orientation/Landscape_1.jpg"),
                           QStringLiteral("exif-orientation/Landscape_6.jpg"),
                           QStringLiteral("exif-orientation/Portrait_3.jpg")};
  // And the first of them as a CMYK JPEG (the corpus holds none).
  const QString cmyk = QStringLiteral("cmyk");
  for (const QString& photo : photos + QStringList{cmyk}) {
    ColourDialogBench page;
    const QString name = QStringLiteral("photo.jpg");
    QImage cmyk_source;
    if (photo == cmyk) {
      const QImage source(CorpusFolder() + QStringLiteral("/exif-orientation/Landscape_0.jpg"));
      ASSERT_FALSE(source.isNull());
      cmyk_source = source;
      page.PutBytes(name, CmykJpeg(source));
    } else {
      page.PutPhoto(name, photo);
    }
    const QImage upright = QImage(page.folder.File(QStringLiteral("image/") + name));
    ASSERT_FALSE(upright.isNull()) << photo;
    // The layer picture is larger than the preview: 1000 pixels on its longer side.
    const bool landscape = !photo.contains(QLatin1String("Portrait"));
    const QSize picture = landscape ? QSize(1000, 667) : QSize(667, 1000);
    const int layer = page.AddPhotoLayer(name, picture, QRect(QPoint(100, 50), picture / 2));
    frmEditPhotoColor& dialog = page.Open(layer);
    ASSERT_TRUE(dialog.PhotoLoaded()) << photo;
    const QSize preview = dialog.View()->Original().size();
    EXPECT_EQ(std::max(preview.width(), preview.height()), kPreviewSide);
    if (photo == cmyk) {  // read as the photo it came from, not inverted or tinted
      const Difference read =
          Compare(dialog.View()->Original(), ResizePicture(cmyk_source, preview.width(), preview.height()));
      EXPECT_LE(read.mean[0] + read.mean[1] + read.mean[2], 12.0);
    }
    for (const Setting& s : Settings()) {
      for (int i = 0; i < kSliderCount; ++i) dialog.Slider(i)->SetValue(i == s.slider ? s.value : 0);
      if (dialog.AutoColourBox()->isChecked() != s.auto_colour) dialog.AutoColourBox()->click();
      const QImage shown = dialog.View()->Result();
      dialog.ApplyChange();
      ASSERT_TRUE(dialog.NoPendingChanges()) << s.name;
      const QImage applied = ResizePicture(page.LayerPicture(layer), preview.width(), preview.height());
      ASSERT_EQ(shown.size(), preview) << s.name;
      const Difference d = Compare(shown, applied);
      const QString what = photo + QStringLiteral(" ") + QString::fromLatin1(s.name) + QStringLiteral(" ") +
                           QString::number(s.value);
      for (int c = 0; c < 3; ++c) EXPECT_LE(d.mean[size_t(c)], 2.0) << what << " channel " << c;
      EXPECT_LE(d.percentile_99, 8) << what;
      // Every step before the beauty composition runs at the layer's size and is then shrunk exactly
      // as the layer is: those settings agree to the level.
      if (s.slider != kBeautySlider) {
        EXPECT_EQ(d.percentile_99, 0) << what;
      }
      if (std::getenv("VELLORAN_PREVIEW_FIGURES")) {
        std::printf("%s: mean %.3f %.3f %.3f, p99 %d\n", qPrintable(what), d.mean[0], d.mean[1], d.mean[2],
                    d.percentile_99);
      }
      // And the applied picture is the correction, not the photo as it was.
      if (s.slider >= 0 && s.slider != kBeautySlider) {
        const Difference moved = Compare(dialog.View()->Original(), applied);
        EXPECT_GT(moved.mean[0] + moved.mean[1] + moved.mean[2], 1.0) << what;
      }
    }
  }
}
