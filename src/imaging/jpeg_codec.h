// JPEG through libjpeg-turbo: the header and orientation tag without decoding, decoding at 1/2, 1/4 or
// 1/8 of the size, and encoding with a chosen quality, chroma subsampling and density. The imaging
// "quality factor" (2 best, larger smaller) is turned into these settings here and nowhere else.
#pragma once

#include "imaging/jpeg_decoder.h"
#include "platform/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class DecodeStop;

struct JpegHeader {
  int width = 0, height = 0;
  int components = 0;
  int orientation = 0;  // 0 when the file carries no orientation tag
  QString date_time_original;
};

// How a picture is encoded: quality 1..100 and either full chroma (4:4:4) or 4:2:0.
struct JpegSettings {
  int quality = 90;
  bool full_chroma = false;
  int density_dpi = 0;  // 0 writes no density
};

// A quality factor f is quality 100 - f (2 gives 98, 10 gives 90, 20 gives 80), with full chroma for
// f <= 5 and 4:2:0 above; f is kept within 0..99.
JpegSettings JpegForQualityFactor(int quality_factor);
// A plain quality 0..100 is used as it stands (clamped to 1..100), with 4:2:0 chroma.
JpegSettings JpegForQuality(int quality);

Result<JpegHeader> ReadJpegHeader(const QByteArray& bytes);
// Decodes at 1/scale_denominator (1, 2, 4 or 8) into Format_RGB32. The size it decodes to is checked
// against the pixel limit first; a file cut short, too large or not a JPEG is a failure, whose kind
// goes to `status` when it is given (jpeg_decoder.h); so is a decode whose stop is called while it runs.
Result<QImage> DecodeJpeg(const QByteArray& bytes, int scale_denominator = 1, bool fast = false,
                          JpegDecodeStatus* status = nullptr, const DecodeStop* stop = nullptr);
// The size a decode at 1/scale_denominator gives (libjpeg rounds up).
int JpegScaledLength(int length, int scale_denominator);

// Encodes colour only (alpha is dropped; callers that want it on white paint it there first).
Result<QByteArray> EncodeJpeg(const QImage& picture, const JpegSettings& settings);
// Encodes and writes the file whole, replacing it (platform/safe_file.h).
Result<void> WriteJpegFile(const QString& path, const QImage& picture, const JpegSettings& settings);
