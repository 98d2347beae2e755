// Reading pictures that come from outside (photos, resource parts, downloaded pictures): the type by
// content, the header without the pixels, and the pixels turned upright by their orientation tag, with
// JPEGs decoded at a reduced scale whenever a smaller result is wanted, or whenever the whole one would
// be larger than our pixel limit. Every header is checked against that limit before a pixel is
// decoded; a damaged or unknown file gives a failure.
#pragma once

#include "imaging/decode_budget.h"
#include "imaging/picture_file_limits.h"
#include "imaging/surface_codes.h"
#include "platform/read_gate.h"
#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>

// What a header tells without decoding pixels.
struct PictureInfo {
  int file_type = kFileTypeUnknown;
  int width = 0, height = 0;  // as stored, before any turn
  int orientation = 0;        // the orientation tag, 1..8, or 0 when there is none
  QString date_time_original;
  bool has_alpha = false;
};

// The named input parameters of a picture load, one table mapping each name to its field.
struct PictureParameters {
  bool adjust_tiff_orientation = true;  // "TIFF_ENABLEADJUSTORIENTATION"
  bool adjust_jpeg_orientation = true;  // "JPEG_ENABLEADJUSTORIENTATION"
  int jpeg_scale = 1;                   // "JPEG_SCALE": 1 full size, 2 half, 3 quarter, 4 eighth
  int jpeg_quality = 0;                 // "JPEG_QUALITY": 0 keeps layer-stream pictures lossless
  int file_type = kFileTypeUnknown;     // "FILETYPE": the type found by the last read
  int exif_orientation = 0;             // "EXIF_Orientation": 0 when the file has no tag
  int width = 0;                        // "Width", "OriginalWidth": as the file stores it
  int height = 0;                       // "Height", "OriginalHeight"
  QString exif_date_time_original;      // "EXIF_DateTimeOriginal"

  // Sets a parameter by name (the names above, any letter case); false for an unknown name or value.
  bool Set(const QString& name, const QString& value);
  // A parameter as text: numbers in decimal, flags "True"/"False"; "" for an unknown name.
  QString Get(const QString& name) const;
  // The type, size, orientation and date that a header told (all cleared for an empty one).
  void TakeInfo(const PictureInfo& info);
};

// A decoded picture: colour as Format_RGB32 and, when the file has transparency, an alpha plane of the
// same size as Format_Grayscale8.
struct DecodedPicture {
  QImage colour;
  QImage alpha;
  PictureInfo info;
};

struct DecodeOptions {
  int expected_type = kFileTypeUnknown;  // when set, content of another type fails
  bool adjust_orientation = true;        // turn the picture upright by its tag
  // JPEG only: decode at 1/scale_denominator (1, 2, 4 or 8), or, when min_size is not empty, at the
  // smallest scale whose result still covers min_size in both directions (after the turn); at a smaller
  // scale still where that one would be larger than kMaxPicturePixels.
  int scale_denominator = 1;
  QSize min_size;
  bool fast = false;  // faster, slightly coarser JPEG decoding (thumbnails)
  // When set, the decode holds its estimated working memory from this budget while it runs, waiting
  // for room first: only for decodes on worker threads.
  DecodeBudget* budget = nullptr;
  // When this is called while the decode waits for room or while it decodes, it gives up between its
  // rows and fails as stopped.
  const DecodeStop* stop = nullptr;
  // When set, the decode's share of the budget is moved here as it returns rather than given back, for
  // a caller that goes on working on the decoded picture (a thumbnail shrunk from it) within that share.
  DecodeBudget::Hold* keep_share = nullptr;
};

// The type by the first bytes: JPEG, PNG, GIF, BMP or TIFF; kFileTypeUnknown for anything else.
int SniffPictureType(const QByteArray& bytes);
// The type that a file name's extension names (TIF and TIFF 1, GIF 2, JPG and JPEG 3, BMP 5, PNG 8).
int PictureTypeOfExtension(const QString& path);

Result<PictureInfo> ReadPictureInfo(const QByteArray& bytes);
// A photo file read whole through the read gate (platform/read_gate.h); one past ReadLimits::kPhotoFile
// is refused as too large (kTooLarge in `refusal`) before a byte of it is read.
Result<QByteArray> ReadPictureFileBytes(const QString& path, ReadRefusal* refusal = nullptr);
// Its header, from its first bytes, or where they tell too little from where its header lies (a JPEG's
// frame after a large colour profile, a TIFF's directory at its end), without reading it whole.
Result<PictureInfo> ReadPictureFileInfo(const QString& path);
// The same as ReadPictureFileBytes, holding the decode's share of the options' budget (when they give
// one) in `held` before the file is read, counted with the file's bytes; `holding` says whether it
// was held (not where its header could not be found without the whole file). A failure when the wait
// for the share was called off.
Result<QByteArray> ReadPictureFileHolding(const QString& path, const DecodeOptions& options,
                                          DecodeBudget::Hold& held, bool& holding,
                                          ReadRefusal* refusal = nullptr);

Result<DecodedPicture> DecodePicture(const QByteArray& bytes, const DecodeOptions& options = {});
Result<DecodedPicture> LoadPictureFile(const QString& path, const DecodeOptions& options = {});

// A thumbnail: the picture decoded at the smallest JPEG scale that still covers the box, upright, then
// shrunk (area averaging) to fit the box, proportions kept; transparency kept as ARGB32. With a budget,
// the decode holds its memory from it (DecodeOptions::budget and stop).
Result<QImage> DecodeThumbnail(const QByteArray& bytes, QSize box, DecodeBudget* budget = nullptr,
                               const DecodeStop* stop = nullptr);
// The same of a picture file, with the header it was read by (as stored, before any turn) when asked.
// With a budget, the memory is held before the file is read, and the wait for it gives up when the
// stop is called.
Result<QImage> LoadThumbnailFile(const QString& path, QSize box, DecodeBudget* budget = nullptr,
                                 PictureInfo* info = nullptr, const DecodeStop* stop = nullptr);

// The JPEG_SCALE parameter (1..4) as the denominator it stands for (1, 2, 4, 8).
int JpegScaleDenominator(int jpeg_scale);
// The denominator (1, 2, 4 or 8) at which a JPEG of width x height is decoded when `denominator` is
// asked: that one, or the next that brings the decoded picture within kMaxPicturePixels; 0 when not
// even 1/8 does.
int JpegDenominatorWithinLimit(int width, int height, int denominator);

// Turns a picture upright by an orientation tag (the tag's own meaning: 2 mirrors left to right,
// 3 turns half round, 4 flips top to bottom, 5 transposes, 6 turns a quarter clockwise, 7 transverses,
// 8 turns a quarter anticlockwise); other codes leave it.
QImage ApplyOrientation(const QImage& picture, int orientation);
// Whether an orientation tag exchanges width and height (5 to 8).
bool OrientationSwapsSize(int orientation);

// The working memory of decoding a picture file of file_bytes whose header is `info` and whose first
// bytes (at least up to a JPEG's first scan, or the header of another type) are `head`, at its peak:
// the file's bytes; the picture its decoder fills (4 bytes a pixel, for a JPEG at 1/jpeg_denominator,
// for another type at 8 bits a channel whatever the file's depth); where the picture may have
// transparency, the colour and alpha planes it is split into; the turned copy when `turned`; and what
// the decoder holds itself: the coefficients that libjpeg keeps, libpng's rows, libtiff's strip or tile.
std::int64_t EstimateDecodeBytes(const QByteArray& head, std::int64_t file_bytes, const PictureInfo& info,
                                 int jpeg_denominator, bool turned);
