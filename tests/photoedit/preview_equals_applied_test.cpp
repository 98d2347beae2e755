// What the colour dialog's preview shows is what the layer gets: for a table of settings on a handful
// of photos in layers larger and smaller than the view shows them, the preview runs the chain on the
// picture the view shows (its size on the screen in the screen's pixels, never more than the layer's
// picture), and the layer picture after Apply, brought to the preview's size, differs from it by at
// most 2 levels per channel on average and 20 at the 99th percentile (a point operation before and
// after a reduction differs only at edges). The figures of each row are printed.
#include "colour_dialog_bench.h"
#include "imaging/imaging_ops.h"
#include "ui/controls/rail_slider.h"
#include "ui/photoedit/colour_split_view.h"

#include <gtest/gtest.h>

#include <QCheckBox>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

using namespace ColourDialog;

namespace {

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
  // A landscape in a layer picture far larger than the view shows it, one stored turned (its EXIF
  // tag stands it upright) in a layer smaller than that, a portrait, and the first of them as a CMYK
  // JPEG (the corpus holds none).
  const QString cmyk = QStringLiteral("cmyk");
  struct Photo {
    QString file;
    QSize layer_picture;
  } photos[] = {{QStringLiteral("exif-orientation/Landscape_1.jpg"), QSize(2000, 1333)},
                {QStringLiteral("exif-orientation/Landscape_6.jpg"), QSize(450, 300)},
                {QStringLiteral("exif-orientation/Portrait_3.jpg"), QSize(667, 1000)},
                {cmyk, QSize(1000, 667)}};
  for (const Photo& photo : photos) {
    ColourDialogBench page;
    const QString name = QStringLiteral("photo.jpg");
    QImage cmyk_source;
    if (photo.file == cmyk) {
      const QImage source(CorpusFolder() + QStringLiteral("/exif-orientation/Landscape_0.jpg"));
      ASSERT_FALSE(source.isNull());
      cmyk_source = source;
      page.PutBytes(name, CmykJpeg(source));
    } else {
      page.PutPhoto(name, photo.file);
    }
    const QImage upright = QImage(page.folder.File(QStringLiteral("image/") + name));
    ASSERT_FALSE(upright.isNull()) << photo.file;
    const QSize picture = photo.layer_picture;
    const int layer = page.AddPhotoLayer(name, picture, QRect(QPoint(100, 50), picture / 2));
    frmEditPhotoColor& dialog = page.Open(layer);
    ASSERT_TRUE(dialog.PhotoLoaded()) << photo.file;
    ColourSplitView* view = dialog.View();
    // The zoom is measured in the 600-pixel preview; its pictures hold the pixels the view shows at
    // the fit, on this screen, unless the layer's picture has fewer.
    EXPECT_EQ(std::max(view->PictureSize().width(), view->PictureSize().height()), kPreviewSide);
    const double on_screen = view->Fit() / 100 * view->devicePixelRatioF();
    const QSize shown(int(std::lround(view->PictureSize().width() * on_screen)),
                      int(std::lround(view->PictureSize().height() * on_screen)));
    const bool layer_is_smaller = picture.width() < shown.width() || picture.height() < shown.height();
    const QSize preview = view->Original().size();
    EXPECT_EQ(preview, layer_is_smaller ? picture : shown) << photo.file;
    if (photo.file == cmyk) {  // read as the photo it came from, not inverted or tinted
      const Difference read =
          Compare(view->Original(), ResizePicture(cmyk_source, preview.width(), preview.height()));
      EXPECT_LE(read.mean[0] + read.mean[1] + read.mean[2], 12.0);
    }
    for (const Setting& s : Settings()) {
      for (int i = 0; i < kSliderCount; ++i) dialog.Slider(i)->SetValue(i == s.slider ? s.value : 0);
      if (dialog.AutoColourBox()->isChecked() != s.auto_colour) dialog.AutoColourBox()->click();
      const QImage shown_result = view->Result();
      dialog.ApplyChange();
      ASSERT_TRUE(dialog.NoPendingChanges()) << s.name;
      ASSERT_EQ(page.LayerPicture(layer).size(), picture) << s.name;
      const QImage applied = ResizePicture(page.LayerPicture(layer), preview.width(), preview.height());
      ASSERT_EQ(shown_result.size(), preview) << s.name;
      const Difference d = Compare(shown_result, applied);
      const QString what = photo.file + QStringLiteral(" ") + QString::fromLatin1(s.name) +
                           QStringLiteral(" ") + QString::number(s.value);
      std::printf("%s: mean %.3f %.3f %.3f, p99 %d %d %d\n", qPrintable(what), d.mean[0], d.mean[1],
                  d.mean[2], d.percentile_99[0], d.percentile_99[1], d.percentile_99[2]);
      for (int c = 0; c < 3; ++c) {
        EXPECT_LE(d.mean[size_t(c)], 2.0) << what << " channel " << c;
        EXPECT_LE(d.percentile_99[size_t(c)], 20) << what << " channel " << c;
      }
      // The layer's picture at the preview's own size is the preview to the level.
      if (layer_is_smaller) {
        EXPECT_EQ(*std::max_element(d.percentile_99.begin(), d.percentile_99.end()), 0) << what;
      }
      // And the applied picture is the correction, not the photo as it was.
      if (s.slider >= 0 && s.slider != kBeautySlider) {
        const Difference moved = Compare(view->Original(), applied);
        EXPECT_GT(moved.mean[0] + moved.mean[1] + moved.mean[2], 1.0) << what;
      }
    }
  }
}
