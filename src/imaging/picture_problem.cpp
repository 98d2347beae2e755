#include "imaging/picture_problem.h"

#include "imaging/picture_completeness.h"
#include "imaging/picture_file.h"

#include <cstring>

namespace {

constexpr uchar kMarkerByte = 0xFF;
constexpr uchar kEndOfImage = 0xD9;
constexpr uchar kStartOfScan = 0xDA;
constexpr uchar kFirstRestart = 0xD0, kLastRestart = 0xD7;
constexpr uchar kTemporary = 0x01;  // TEM, a marker without a length
constexpr int kSmallestScale = 8;

// Whether a JPEG's data runs out before its end marker: its segments walked by their lengths, the
// entropy-coded data after each start of scan passed over to the next marker (a 0xFF there is
// followed by 0x00 or a restart marker). Stray bytes between segments are passed over to the next
// marker, as libjpeg does.
bool JpegEndsEarly(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const qsizetype size = bytes.size();
  qsizetype i = 2;  // past the start of image
  while (true) {
    while (i < size && data[i] != kMarkerByte) ++i;
    while (i < size && data[i] == kMarkerByte) ++i;  // the marker and any fill bytes before it
    if (i >= size) return true;
    const uchar marker = data[i++];
    if (marker == kEndOfImage) return false;
    if ((marker >= kFirstRestart && marker <= kLastRestart) || marker == kTemporary || marker == 0) continue;
    if (i + 2 > size) return true;
    const qsizetype length = qsizetype(data[i]) << 8 | data[i + 1];
    if (i + length > size) return true;
    i += length;
    if (marker != kStartOfScan) continue;
    // The scan's data: up to a 0xFF that begins a marker other than a restart.
    while (true) {
      const void* next = std::memchr(data + i, kMarkerByte, std::size_t(size - i));
      if (!next) return true;
      i = static_cast<const uchar*>(next) - data;
      if (i + 1 >= size) return true;
      const uchar after = data[i + 1];
      if (after == kMarkerByte) {  // a fill byte: the marker begins at the next one
        ++i;
        continue;
      }
      if (after == 0 || (after >= kFirstRestart && after <= kLastRestart)) {
        i += 2;
        continue;
      }
      break;
    }
  }
}

}  // namespace

PictureProblem FindPictureProblem(const QByteArray& bytes) {
  const int type = SniffPictureType(bytes);
  if (type == kFileTypeUnknown) return PictureProblem::kNotAPicture;
  if (type == kFileTypeJpeg && JpegEndsEarly(bytes)) return PictureProblem::kCutShort;
  if (PictureEndsEarly(bytes, type)) return PictureProblem::kCutShort;
  const Result<PictureInfo> info = ReadPictureInfo(bytes);
  if (!info || info->width <= 0 || info->height <= 0) return PictureProblem::kNotAPicture;
  const std::int64_t pixels = std::int64_t(info->width) * info->height;
  const bool too_large = type == kFileTypeJpeg ? JpegDenominatorWithinLimit(info->width, info->height, 1) == 0
                                               : pixels > kMaxPicturePixels;
  if (too_large) return PictureProblem::kTooLarge;
  const std::int64_t per_byte = type == kFileTypeJpeg ? kMaxJpegPixelsPerByte : kMaxPixelsPerByte;
  if (std::int64_t(bytes.size()) * per_byte < pixels) return PictureProblem::kCutShort;
  return PictureProblem::kNone;
}

PictureProblem FindPictureFileProblem(const QString& path) {
  const Result<QByteArray> bytes = ReadPictureFileBytes(path);
  if (!bytes) return PictureProblem::kMissing;
  return FindPictureProblem(*bytes);
}

PictureProblem ProblemOfFailedDecode(const QByteArray& bytes) {
  const PictureProblem found = FindPictureProblem(bytes);
  return found == PictureProblem::kNone ? PictureProblem::kNotAPicture : found;
}

PictureProblem CheckPictureFile(const QString& path) {
  const Result<QByteArray> bytes = ReadPictureFileBytes(path);
  if (!bytes) return PictureProblem::kMissing;
  if (const PictureProblem found = FindPictureProblem(*bytes); found != PictureProblem::kNone) return found;
  DecodeOptions options;
  options.scale_denominator = kSmallestScale;
  options.fast = true;
  options.adjust_orientation = false;
  return DecodePicture(*bytes, options) ? PictureProblem::kNone : PictureProblem::kNotAPicture;
}
