// The colour dialog's side of the imaging benchmark:
//   colour-setup PHOTO PREVIEW LUT   the photo as the dialog loads it (1200-pixel cap, then the
//                                    600-pixel preview) as a PNG, and the whitening-20 table as a
//                                    256 x 1 PNG for the peer
//   colour-preview IN OUT WHITENING  one whitening step through the dialog's preview chain, as PNG
//   colour-live PHOTO WIDTH HEIGHT   the preview chain's time per setting (median of 9, in ms) for a
//                                    photo layer whose picture is WIDTH x HEIGHT, as a slider drag
//                                    asks for it on a screen of one pixel a point
#include "colour_preview_bench.h"

#include "engine/core/app_state.h"
#include "engine/layers/picture_loading.h"
#include "imaging/imaging_ops.h"
#include "imaging/tone_curve.h"
#include "ui/photoedit/colour_dialog_rules.h"

#include <QImage>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Used by ColourSetup alone; ColourPreview takes its whitening from the caller, so a comparison
// against the table needs 20 passed there as well.
constexpr int kBenchWhitening = 20;

// Returns 1 so that a caller can report and leave in one statement, with the value as its own
// result. The text goes to standard error, which keeps it out of the timings that ColourLive
// prints on standard output.
int Failed(const QString& text) {
  std::fprintf(stderr, "%s\n", qPrintable(text));
  return 1;
}

}  // namespace

// Writes the preview first and the table second, and stops at the first failure, so a failed table
// leaves the preview file behind.
int ColourSetup(const QString& photo, const QString& preview_path, const QString& lut_path) {
  AppState state;
  LayerInfo info;
  WorkImage loaded;
  if (Result<void> read = ModuleLayer::LoadPictureToImage(state, photo, info, loaded, false); !read)
    return Failed(read.error());
  const QSize size = ColourDialog::PreviewSize(loaded.picture.width(), loaded.picture.height());
  const QImage preview = ResizePicture(loaded.picture, size.width(), size.height(), kFilterSmooth);
  // RGB888 fixes the file at three 8-bit channels without alpha, whatever format the resize
  // returned.
  if (!preview.convertToFormat(QImage::Format_RGB888).save(preview_path, "PNG")) return Failed(preview_path);
  Cruve curve;
  // The curve's second argument is 100 plus the whitening, so 20 asks for the table of (100, 120).
  const Cruve::Table table = curve.AutoCruve(100, 100 + kBenchWhitening);
  QImage lut(256, 1, QImage::Format_RGB888);
  // Column i holds table[i] in red, green and blue alike, so a reader finds the output for input
  // level 200 at x = 200 in any channel.
  for (int i = 0; i < 256; ++i)
    lut.setPixel(i, 0, qRgb(table[size_t(i)], table[size_t(i)], table[size_t(i)]));
  return lut.save(lut_path, "PNG") ? 0 : Failed(lut_path);
}

// The input goes into the chain at the size it has in the file; nothing here scales it, so it
// should already be a preview such as ColourSetup writes.
int ColourPreview(const QString& in, const QString& out, int whitening) {
  const QImage preview(in);
  if (preview.isNull()) return Failed(in);
  LayerInfo info;
  info.whitening = whitening;
  Cruve curve;
  const QImage result = ColourDialog::ProcessPreviewPicture(preview, info, curve);
  return result.convertToFormat(QImage::Format_RGB888).save(out, "PNG") ? 0 : Failed(out);
}

// Loading and scaling happen once, ahead of the cases, and stay out of the times.
int ColourLive(const QString& photo, int width, int height) {
  AppState state;
  LayerInfo info;
  WorkImage loaded;
  if (Result<void> read = ModuleLayer::LoadPictureToImage(state, photo, info, loaded, false); !read)
    return Failed(read.error());
  const QImage work = ColourDialog::WorkPicture(loaded.picture, QSize(width, height));
  const QSize preview = ColourDialog::PreviewSize(loaded.picture.width(), loaded.picture.height());
  // The preview's shape comes from the loaded photo, while its pixels come from the work picture,
  // whose size is also passed to PreviewPixelSize. The 1.0 is the screen's pixel ratio.
  const QImage original = ColourDialog::PreviewOriginal(
      work, ColourDialog::PreviewPixelSize(preview, ColourDialog::kViewSize, 1.0, work.size()));
  // The sizes really used are printed, since the times below mean little without the pixel count
  // they were taken at.
  std::printf("work %d x %d, preview %d x %d\n", work.width(), work.height(), original.width(),
              original.height());
  using Slot = std::int32_t LayerInfo::*;
  // Each setting pairs a pointer to a LayerInfo field with its value, so a new case is one more
  // row of data. A field must be a 32-bit integer to fit Slot.
  struct Case {
    const char* name;
    std::vector<std::pair<Slot, int>> settings;
  };
  const std::vector<std::pair<Slot, int>> every_step{{&LayerInfo::auto_colour_dialog, kYes},
                                                     {&LayerInfo::balance_cyan_red, 40},
                                                     {&LayerInfo::brightness, 10},
                                                     {&LayerInfo::contrast, 20},
                                                     {&LayerInfo::saturation, 20},
                                                     {&LayerInfo::gamma, 30},
                                                     {&LayerInfo::whitening, 20}};
  // A copy, so that the "every step" row below still runs without beauty.
  std::vector<std::pair<Slot, int>> with_beauty = every_step;
  with_beauty.push_back({&LayerInfo::beauty, 128});
  const std::vector<Case> cases{{"neutral", {}},
                                {"gamma -100", {{&LayerInfo::gamma, -100}}},
                                {"brightness 50", {{&LayerInfo::brightness, 50}}},
                                {"contrast 50", {{&LayerInfo::contrast, 50}}},
                                {"saturation 50", {{&LayerInfo::saturation, 50}}},
                                {"whitening 70", {{&LayerInfo::whitening, 70}}},
                                {"cyan-red 100", {{&LayerInfo::balance_cyan_red, 100}}},
                                {"automatic colour", {{&LayerInfo::auto_colour_dialog, kYes}}},
                                {"beauty 255", {{&LayerInfo::beauty, 255}}},
                                {"every step", every_step},
                                {"every step, beauty", with_beauty}};
  Cruve curve;
  for (const Case& c : cases) {
    // Starts from zero for each case, so no setting carries over from the case before; the curve
    // object, in contrast, is shared by them all.
    LayerInfo settings = LayerInfo::Zero();
    for (const auto& [slot, value] : c.settings) settings.*slot = value;
    std::vector<double> ms;
    for (int run = 0; run < 9; ++run) {
      QElapsedTimer timer;
      timer.start();
      // Each run starts again from the untouched original, so the nine runs do the same work and
      // effects do not pile up.
      const QImage result = ColourDialog::ProcessPreviewPicture(original, settings, curve);
      ms.push_back(double(timer.nsecsElapsed()) / 1e6);
      if (result.isNull()) return Failed(QStringLiteral("no result"));
    }
    // Sorting puts the median in the middle: with nine runs ms[4] has four times on either side,
    // so one slow first run does not move it much.
    std::sort(ms.begin(), ms.end());
    std::printf("%-20s %7.1f ms\n", c.name, ms[ms.size() / 2]);
  }
  return 0;
}
