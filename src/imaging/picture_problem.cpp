#include "imaging/picture_problem.h"

#include "imaging/decode_budget.h"
#include "imaging/decode_memory.h"
#include "imaging/jpeg_codec.h"
#include "imaging/photo_decoders.h"
#include "imaging/picture_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr uchar kMarkerByte = 0xFF;
constexpr uchar kEndOfImage = 0xD9;
constexpr uchar kStartOfScan = 0xDA;
constexpr uchar kFirstRestart = 0xD0, kLastRestart = 0xD7;
constexpr uchar kTemporary = 0x01;  // TEM, a marker without a length
constexpr int kSmallestScale = 8;

// Where a JPEG's bytes end, walked by its segments' lengths: at its end marker, before its first scan's
// data begins (its headers cut short), or after it (the rest is for the decoder to tell).
enum class JpegEnd { kEndMarker, kInHeaders, kAfterFirstScan };

// The entropy-coded data after each start of scan is passed over to the next marker (a 0xFF there is
// followed by 0x00 or a restart marker). Stray bytes between segments are passed over to the next
// marker, as libjpeg does.
JpegEnd WalkJpeg(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const qsizetype size = bytes.size();
  bool scanned = false;
  const auto ran_out = [&] { return scanned ? JpegEnd::kAfterFirstScan : JpegEnd::kInHeaders; };
  qsizetype i = 2;  // past the start of image
  while (true) {
    while (i < size && data[i] != kMarkerByte) ++i;
    while (i < size && data[i] == kMarkerByte) ++i;  // the marker and any fill bytes before it
    if (i >= size) return ran_out();
    const uchar marker = data[i++];
    if (marker == kEndOfImage) return JpegEnd::kEndMarker;
    if ((marker >= kFirstRestart && marker <= kLastRestart) || marker == kTemporary || marker == 0) continue;
    if (i + 2 > size) return ran_out();
    const qsizetype length = qsizetype(data[i]) << 8 | data[i + 1];
    if (i + length > size) return ran_out();
    i += length;
    if (marker != kStartOfScan) continue;
    scanned = true;
    // The scan's data: up to a 0xFF that begins a marker other than a restart.
    while (true) {
      const void* next = std::memchr(data + i, kMarkerByte, std::size_t(size - i));
      if (!next) return ran_out();
      i = static_cast<const uchar*>(next) - data;
      if (i + 1 >= size) return ran_out();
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

// The memory that the decodes of a check hold while they run, when it runs on a worker thread.
struct CheckShare {
  DecodeBudget* budget = nullptr;
  const DecodeStop* stop = nullptr;
};

// What a decode of a JPEG tells: kNone when it decoded (or its wait for memory was called off);
// `otherwise` when it failed on damaged data. It keeps every coefficient at any scale, and holds its
// share of the budget for them.
PictureProblem ProblemOfJpegDecode(const QByteArray& bytes, PictureProblem otherwise, CheckShare share) {
  std::optional<DecodeBudget::Hold> held;
  if (share.budget) {
    const Result<PictureInfo> info = ReadPictureInfo(bytes);
    const std::int64_t estimate =
        info ? EstimateDecodeBytes(bytes, bytes.size(), *info, kSmallestScale, false) : bytes.size();
    held = share.budget->Take(estimate, share.stop);
    if (!held) return PictureProblem::kNone;
  }
  JpegDecodeStatus status = JpegDecodeStatus::kOk;
  (void)DecodeJpeg(bytes, kSmallestScale, true, &status, share.stop)
      .has_value();  // only the status is wanted
  switch (status) {
    case JpegDecodeStatus::kOk:
    case JpegDecodeStatus::kStopped:   // for the caller to drop
    case JpegDecodeStatus::kNoMemory:  // nothing found in the file
      return PictureProblem::kNone;
    case JpegDecodeStatus::kTooLarge:
      return PictureProblem::kTooLarge;
    case JpegDecodeStatus::kTruncated:
      return PictureProblem::kCutShort;
    case JpegDecodeStatus::kNotJpeg:
    case JpegDecodeStatus::kBadScale:
    case JpegDecodeStatus::kDamaged:
      break;
  }
  return otherwise;
}

// A JPEG is told by its segments and its decoder, not by its size: a plain picture packs millions of
// pixels into a few kilobytes. Its decoding stays bounded by the pixel limit (decoded at a smaller
// scale) and by libjpeg's working memory, which its headers tell it would pass.
PictureProblem FindJpegProblem(const QByteArray& bytes, const PictureInfo& info, JpegEnd end,
                               CheckShare share) {
  if (JpegDenominatorWithinLimit(info.width, info.height, 1) == 0 ||
      ReadJpegDecodeLayout(bytes).PassesWorkMemory())
    return PictureProblem::kTooLarge;
  if (end == JpegEnd::kEndMarker) return PictureProblem::kNone;
  // Its end marker is missing: it is whole only if it decodes with the marker put back (jpeg_decoder.h).
  return ProblemOfJpegDecode(bytes, PictureProblem::kCutShort, share);
}

PictureProblem ProblemOfReport(DecodeReport report) {
  switch (report) {
    case DecodeReport::kWhole:
    case DecodeReport::kStopped:  // for the caller to drop
      return PictureProblem::kNone;
    case DecodeReport::kCutShort:
      return PictureProblem::kCutShort;
    case DecodeReport::kTooLarge:
      return PictureProblem::kTooLarge;
    case DecodeReport::kDamaged:
      break;
  }
  return PictureProblem::kNotAPicture;
}

// What the header of a photo of another type than JPEG tells, by its decoder: a header it cannot read,
// the pixel limit (before any walk of the file's structure) and whether the bytes can hold the pixels.
PictureProblem ProblemOfHeader(const PhotoDecoder& decoder, qsizetype file_bytes) {
  if (decoder.HeaderReport() != DecodeReport::kWhole) return ProblemOfReport(decoder.HeaderReport());
  const PhotoHeader& header = decoder.Header();
  const std::int64_t pixels = std::int64_t(header.width) * header.height;
  if (std::max(pixels, header.decoded_pixels) > kMaxPicturePixels) return PictureProblem::kTooLarge;
  // A TIFF's strips or tiles tell whether it is whole (a fax page packs millions of pixels into a
  // kilobyte); the bytes of the other types are measured against their pixels.
  if (header.file_type != kFileTypeTiff && std::int64_t(file_bytes) * kMaxPixelsPerByte < pixels)
    return PictureProblem::kCutShort;
  return PictureProblem::kNone;
}

// What the decoder of a photo of another type than JPEG reports once it has decoded it: kNone when it
// decoded whole (or its wait for memory or its decode was stopped).
PictureProblem ProblemOfOtherDecode(const QByteArray& bytes, int type, CheckShare share) {
  const std::unique_ptr<PhotoDecoder> decoder = OpenPhotoDecoder(bytes, type);
  if (!decoder) return PictureProblem::kNotAPicture;
  if (const PictureProblem found = ProblemOfHeader(*decoder, bytes.size()); found != PictureProblem::kNone)
    return found;
  std::optional<DecodeBudget::Hold> held;
  if (share.budget) {
    PictureInfo info;
    info.file_type = type;
    info.width = decoder->Header().width;
    info.height = decoder->Header().height;
    held = share.budget->Take(EstimateDecodeBytes(bytes, bytes.size(), info, 1, false), share.stop);
    if (!held) return PictureProblem::kNone;
  }
  QImage picture = FilledPicture(decoder->Header());
  if (picture.isNull()) return PictureProblem::kNone;  // no memory: nothing found in the file
  return ProblemOfReport(decoder->Decode(picture, share.stop ? &share.stop->Flag() : nullptr));
}

PictureProblem FindProblem(const QByteArray& bytes, CheckShare share) {
  const int type = SniffPictureType(bytes);
  if (type == kFileTypeUnknown) return PictureProblem::kNotAPicture;
  if (type != kFileTypeJpeg) {
    const std::unique_ptr<PhotoDecoder> decoder = OpenPhotoDecoder(bytes, type);
    if (const PictureProblem found = ProblemOfHeader(*decoder, bytes.size()); found != PictureProblem::kNone)
      return found;
    // The quick walk over its structure: a copy broken off before the data its headers promise.
    return PictureEndsEarly(bytes, type) ? PictureProblem::kCutShort : PictureProblem::kNone;
  }
  const JpegEnd end = WalkJpeg(bytes);
  if (end == JpegEnd::kInHeaders) return PictureProblem::kCutShort;
  const Result<PictureInfo> info = ReadPictureInfo(bytes);
  if (!info || info->width <= 0 || info->height <= 0) return PictureProblem::kNotAPicture;
  return FindJpegProblem(bytes, *info, end, share);
}

// What a photo file that the read gate refused is: too large past its limit, else missing.
}  // namespace

PictureProblem ProblemOfRefusal(ReadRefusal refusal) {
  return refusal == ReadRefusal::kTooLarge ? PictureProblem::kTooLarge : PictureProblem::kMissing;
}

PictureProblem FindPictureProblem(const QByteArray& bytes) { return FindProblem(bytes, CheckShare()); }

PictureProblem FindPictureFileProblem(const QString& path) {
  ReadRefusal refusal = ReadRefusal::kNone;
  const Result<QByteArray> bytes = ReadPictureFileBytes(path, &refusal);
  if (!bytes) return ProblemOfRefusal(refusal);
  return FindPictureProblem(*bytes);
}

PictureProblem ProblemOfFailedDecode(const QByteArray& bytes, DecodeBudget* budget, const DecodeStop* stop) {
  const CheckShare share{budget, stop};
  const int type = SniffPictureType(bytes);
  if (type == kFileTypeUnknown) return PictureProblem::kNotAPicture;
  // The decoder's verdict stands over the walk's.
  if (type != kFileTypeJpeg) {
    const PictureProblem decoded = ProblemOfOtherDecode(bytes, type, share);
    return decoded != PictureProblem::kNone ? decoded : PictureProblem::kNotAPicture;
  }
  const PictureProblem found = FindProblem(bytes, share);
  if (found != PictureProblem::kNone) return found;
  // What only a decode tells of a JPEG: a scan that stops at its end marker, or libjpeg's memory.
  const PictureProblem decoded = ProblemOfJpegDecode(bytes, PictureProblem::kNotAPicture, share);
  return decoded != PictureProblem::kNone ? decoded : PictureProblem::kNotAPicture;
}

PictureProblem CheckPictureFile(const QString& path, DecodeBudget* budget) {
  // Its share (for a JPEG at the smallest scale, which keeps every coefficient) is held before the file
  // is read, where its header can be found.
  DecodeOptions options;
  options.scale_denominator = kSmallestScale;
  options.adjust_orientation = false;
  options.budget = budget;
  DecodeBudget::Hold held;
  bool holding = false;
  ReadRefusal refusal = ReadRefusal::kNone;
  const Result<QByteArray> bytes = ReadPictureFileHolding(path, options, held, holding, &refusal);
  if (!bytes) return ProblemOfRefusal(refusal);
  const CheckShare share{holding ? nullptr : budget, nullptr};
  const int type = SniffPictureType(*bytes);
  if (type != kFileTypeJpeg && type != kFileTypeUnknown) return ProblemOfOtherDecode(*bytes, type, share);
  if (const PictureProblem found = FindProblem(*bytes, share); found != PictureProblem::kNone) return found;
  return ProblemOfJpegDecode(*bytes, PictureProblem::kNotAPicture, share);
}
