// The colour dialog's side of the imaging benchmark:
//   colour-setup PHOTO PREVIEW LUT   the photo as the dialog loads it (1200-pixel cap, then the
//                                    600-pixel preview) as a PNG, and the whitening-20 table as a
//                                    256 x 1 PNG for the peer
//   colour-preview IN OUT WHITENING  one whitening step through the dialog's preview chain, as PNG
#include "colour_preview_bench.h"

#include "engine/core/app_state.h"
#include "engine/layers/picture_loading.h"
#include "imaging/imaging_ops.h"
#include "imaging/tone_curve.h"
#include "ui/photoedit/colour_dialog_rules.h"

#include <QImage>

#include <cstdio>

namespace {

constexpr int kBenchWhitening = 20;

int Failed(const QString& text) {
  std::fprintf(stderr, "%s\n", qPrintable(text));
  return 1;
}

}  // namespace

int ColourSetup(const QString& photo, const QString& preview_path, const QString& lut_path) {
  AppState state;
  LayerInfo info;
  WorkImage loaded;
  if (Result<void> read = ModuleLayer::LoadPictureToImage(state, photo, info, loaded, false); !read)
    return Failed(read.error());
  const QSize size = ColourDialog::PreviewSize(loaded.picture.width(), loaded.picture.height());
  const QImage preview = ResizePicture(loaded.picture, size.width(), size.height(), kFilterSmooth);
  if (!preview.convertToFormat(QImage::Format_RGB888).save(preview_path, "PNG")) return Failed(preview_path);
  Cruve curve;
  const Cruve::Table table = curve.AutoCruve(100, 100 + kBenchWhitening);
  QImage lut(256, 1, QImage::Format_RGB888);
  for (int i = 0; i < 256; ++i)
    lut.setPixel(i, 0, qRgb(table[size_t(i)], table[size_t(i)], table[size_t(i)]));
  return lut.save(lut_path, "PNG") ? 0 : Failed(lut_path);
}

int ColourPreview(const QString& in, const QString& out, int whitening) {
  const QImage preview(in);
  if (preview.isNull()) return Failed(in);
  LayerInfo info;
  info.whitening = whitening;
  Cruve curve;
  // The 600-pixel picture stands for both the work picture and the unchanged one: the per-pixel step
  // runs on it and no resampling follows.
  const QImage result = ColourDialog::ProcessPreviewPicture(preview, preview, info, curve);
  return result.convertToFormat(QImage::Format_RGB888).save(out, "PNG") ? 0 : Failed(out);
}
