// The processed print picture: a photo of the print list with its print settings applied. The photo
// file itself never changes; each setting is applied whenever a picture of it is needed, in one
// order: upright by its orientation tag, then Rotate (clockwise, canvas enlarged, black corners),
// then automatic colour levels, then the automatic brightening curve. The screen gets a reduced
// picture without crop or border; the shop gets the full-size picture cropped (or bordered in white)
// to the paper's proportions and scaled to one pixel per hundredth of a centimetre of paper.
#pragma once

#include "engine/variants/print/print_info.h"
#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class DecodeBudget;
class DecodeStop;

// The base view side: the screen picture is decoded so that its shorter side stays about this long.
inline constexpr int kPrintViewBase = 450;

// How a picture of W x H (upright and turned) becomes a print of a size.
struct PrintPlan {
  bool border = false;
  QRect crop;    // the part of the picture printed (without border)
  QSize canvas;  // with border: the white canvas the whole picture is centred on
  QSize paper;   // the print's pixel size: the paper's sides, lying like the print
  int border_px = 0;
};

// What the shop gets of one photo: the print (the paper's pixel size, the JPEG resolution field set)
// and the small picture (450 high, or 900 wide for a print more than twice as wide as high).
struct ProcessedPrint {
  QByteArray print;
  QByteArray small;
  QSize print_size;
};

// The photo prints' picture routines (the routine group ModulePhotoPrint).
namespace ModulePhotoPrint {

// The JPEG_SCALE of the screen picture of an upright width x height photo: s = min(w, h) / 450, then
// 4 (an eighth) from s >= 8, 3 (a quarter) from 4, 2 (a half) from 2, else 1.
int ScreenJpegScale(int width, int height);

// The plan for a picture of width x height and the print settings. A stored crop is clamped to the
// picture (a crop made over another turn of the photo may reach outside it); one that keeps nothing
// of the picture falls back to the default crop, which is centred across and keeps the top of a photo
// too high for the paper. A failure for a size outside 0..4 or an empty picture. For a picture decoded
// at a reduced size, crop_scale is its size over the full size, and the stored crop (in full-size
// pixels) is scaled by it, each edge to the nearest pixel.
Result<PrintPlan> PlanPrint(int width, int height, const PrintPhotoInfo& info, double crop_scale = 1.0);

// The JPEG decoding scale (1, 2, 4 or 8) for the print of an upright width x height photo: the largest
// that leaves the printed part (after the turn) at least the paper's pixel sides in both directions, so
// that the print is never enlarged from a reduced decoding.
int PrintDecodeScale(int width, int height, const PrintPhotoInfo& info);

// The turn, automatic colour and automatic light of the settings, in that order, on an upright picture.
void ApplyPrintCorrections(QImage& picture, const PrintPhotoInfo& info);

// The screen picture (LoadProcessedPrintPhoto): JPEG photos only, decoded at ScreenJpegScale, upright
// and corrected, neither cropped nor bordered. A failure for a missing file or another type. With a
// budget, the decode holds its memory from it (worker threads only), and gives up when the stop is
// called.
Result<QImage> LoadProcessedPrintPhoto(const QString& photo_path, const PrintPhotoInfo& info,
                                       DecodeBudget* budget = nullptr, const DecodeStop* stop = nullptr);

// The full processing of a photo (any picture type) for its Info text, encoded with the imaging
// quality factor. The turned canvas is held to our own pixel limit as the decoded photo is.
Result<ProcessedPrint> ProcessPrintPhoto(const QString& photo_path, const QString& info_xml,
                                         int quality_factor, int resolution_dpi);

}  // namespace ModulePhotoPrint
