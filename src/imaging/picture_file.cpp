#include "imaging/picture_file.h"

#include "imaging/band_shrinker.h"
#include "imaging/bmp_decoder.h"
#include "imaging/decode_budget.h"
#include "imaging/decode_memory.h"
#include "imaging/gif_decoder.h"
#include "imaging/imaging_ops.h"
#include "imaging/jpeg_codec.h"
#include "imaging/photo_decoders.h"
#include "imaging/png_decoder.h"
#include "imaging/tiff_decoder.h"
#include "platform/read_gate.h"
#include "platform/rounding.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTransform>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The header lies at the start for every type we read; a JPEG's Exif marker can be up to 64 KiB.
constexpr qint64 kHeaderBytes = 256 * 1024;

bool ParseFlag(const QString& value, bool& out) {
  const QString v = value.trimmed().toLower();
  if (v == QLatin1String("true") || v == QLatin1String("1") || v == QLatin1String("-1")) {
    out = true;
    return true;
  }
  if (v == QLatin1String("false") || v == QLatin1String("0")) {
    out = false;
    return true;
  }
  return false;
}

bool ParseInt(const QString& value, int& out) {
  bool ok = false;
  const int v = value.trimmed().toInt(&ok);
  if (ok) out = v;
  return ok;
}

// Splits a decoded image into colour and an alpha plane (none when every pixel is opaque).
DecodedPicture SplitAlpha(const QImage& image) {
  DecodedPicture out;
  if (!image.hasAlphaChannel()) {
    out.colour = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    return out;
  }
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  QImage colour(argb.size(), QImage::Format_RGB32);
  QImage alpha(argb.size(), QImage::Format_Grayscale8);
  bool any_transparent = false;
  for (int y = 0; y < argb.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    QRgb* c = reinterpret_cast<QRgb*>(colour.scanLine(y));
    uchar* a = alpha.scanLine(y);
    for (int x = 0; x < argb.width(); ++x) {
      c[x] = in[x] | 0xFF000000u;
      a[x] = uchar(qAlpha(in[x]));
      any_transparent |= a[x] != 0xFF;
    }
  }
  out.colour = colour;
  if (any_transparent) out.alpha = alpha;
  return out;
}

// The denominator at which a JPEG of this header is decoded with these options.
int JpegDecodeDenominator(const PictureInfo& info, const DecodeOptions& options) {
  int denominator = std::clamp(options.scale_denominator, 1, 8);
  if (denominator != 1 && denominator != 2 && denominator != 4) denominator = 8;
  if (!options.min_size.isEmpty()) {
    const bool swap = options.adjust_orientation && OrientationSwapsSize(info.orientation);
    const int w = swap ? info.height : info.width;
    const int h = swap ? info.width : info.height;
    denominator = 1;
    for (int d : {8, 4, 2}) {
      if (JpegScaledLength(w, d) >= options.min_size.width() &&
          JpegScaledLength(h, d) >= options.min_size.height()) {
        denominator = d;
        break;
      }
    }
  }
  // A photo over the limit at the scale asked comes at the largest scale that fits.
  return JpegDenominatorWithinLimit(info.width, info.height, denominator);
}

// Whether a decoder's picture, or what it decodes for it, passes the pixel limit.
bool TooManyPixels(const PhotoHeader& header) {
  return std::max(std::int64_t(header.width) * header.height, header.decoded_pixels) > kMaxPicturePixels;
}

// What a header of another type than JPEG tells, by its type's decoder.
Result<PictureInfo> ReadOtherInfo(const QByteArray& bytes, int type) {
  const std::unique_ptr<PhotoDecoder> decoder = OpenPhotoDecoder(bytes, type);
  if (!decoder) return Fail(QStringLiteral("not a picture of a known type"));
  if (decoder->HeaderReport() != DecodeReport::kWhole)
    return Fail(QStringLiteral("damaged picture header: %1").arg(decoder->Message()));
  PictureInfo info;
  info.file_type = type;
  info.width = decoder->Header().width;
  info.height = decoder->Header().height;
  if (type == kFileTypeTiff) info.orientation = decoder->Header().orientation;
  return info;
}

// The failure that a decoder's report gives; its texts are what ProblemOfDecodeReport reads back.
QString ReportText(DecodeReport report, const QString& message) {
  switch (report) {
    case DecodeReport::kCutShort:
      return QStringLiteral("the picture file is cut short (%1)").arg(message);
    case DecodeReport::kTooLarge:
      return QStringLiteral("the picture is larger than the limit");
    case DecodeReport::kStopped:
      return QStringLiteral("the decode was stopped");
    case DecodeReport::kDamaged:
    case DecodeReport::kWhole:
      break;
  }
  return QStringLiteral("damaged picture: %1").arg(message);
}

constexpr char kCalledOff[] = "the decode was called off while it waited for memory";
constexpr char kStopped[] = "the decode was stopped";

constexpr std::int64_t kDecodedColourBytesPerPixel = 4;
constexpr std::int64_t kDecodedAlphaBytesPerPixel = 1;

// The working memory of decoding a photo of another type than JPEG of file_bytes by its decoder: the
// file's bytes, the picture its decoder fills and, where it may have transparency, the colour and alpha
// planes it is split into (SplitAlpha); what the decoder holds itself; the turned copy when `turned`.
std::int64_t EstimateFromHeader(const PhotoHeader& header, std::int64_t file_bytes, bool turned) {
  const std::int64_t pixels = std::int64_t(std::max(0, header.width)) * std::max(0, header.height);
  const bool alpha = header.may_have_alpha;
  std::int64_t per_pixel =
      kDecodedColourBytesPerPixel + (alpha ? kDecodedColourBytesPerPixel + kDecodedAlphaBytesPerPixel : 0);
  if (turned) per_pixel += kDecodedColourBytesPerPixel + (alpha ? kDecodedAlphaBytesPerPixel : 0);
  return std::max<std::int64_t>(0, file_bytes) + pixels * per_pixel +
         std::max<std::int64_t>(0, header.working_bytes);
}

// Holds a decode's share of the options' budget, when they give one, in `held`; false when the wait
// for it was called off first.
bool HoldShare(const DecodeOptions& options, std::int64_t bytes, DecodeBudget::Hold& held) {
  if (!options.budget) return true;
  std::optional<DecodeBudget::Hold> taken = options.budget->Take(bytes, options.stop);
  if (!taken) return false;
  held = std::move(*taken);
  return true;
}

}  // namespace

bool PictureParameters::Set(const QString& name, const QString& value) {
  const QString key = name.toUpper();
  if (key == QLatin1String("TIFF_ENABLEADJUSTORIENTATION")) return ParseFlag(value, adjust_tiff_orientation);
  if (key == QLatin1String("JPEG_ENABLEADJUSTORIENTATION")) return ParseFlag(value, adjust_jpeg_orientation);
  if (key == QLatin1String("JPEG_SCALE")) {
    int v = 0;
    if (!ParseInt(value, v) || v < 1 || v > 4) return false;
    jpeg_scale = v;
    return true;
  }
  if (key == QLatin1String("JPEG_QUALITY")) {
    int v = 0;
    if (!ParseInt(value, v) || v < 0 || v > 100) return false;
    jpeg_quality = v;
    return true;
  }
  if (key == QLatin1String("FILETYPE")) return ParseInt(value, file_type);
  if (key == QLatin1String("EXIF_ORIENTATION")) return ParseInt(value, exif_orientation);
  if (key == QLatin1String("WIDTH") || key == QLatin1String("ORIGINALWIDTH")) return ParseInt(value, width);
  if (key == QLatin1String("HEIGHT") || key == QLatin1String("ORIGINALHEIGHT"))
    return ParseInt(value, height);
  if (key == QLatin1String("EXIF_DATETIMEORIGINAL")) {
    exif_date_time_original = value;
    return true;
  }
  return false;
}

QString PictureParameters::Get(const QString& name) const {
  const QString key = name.toUpper();
  auto flag = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
  if (key == QLatin1String("TIFF_ENABLEADJUSTORIENTATION")) return flag(adjust_tiff_orientation);
  if (key == QLatin1String("JPEG_ENABLEADJUSTORIENTATION")) return flag(adjust_jpeg_orientation);
  if (key == QLatin1String("JPEG_SCALE")) return QString::number(jpeg_scale);
  if (key == QLatin1String("JPEG_QUALITY")) return QString::number(jpeg_quality);
  if (key == QLatin1String("FILETYPE")) return QString::number(file_type);
  if (key == QLatin1String("EXIF_ORIENTATION")) return QString::number(exif_orientation);
  if (key == QLatin1String("WIDTH") || key == QLatin1String("ORIGINALWIDTH")) return QString::number(width);
  if (key == QLatin1String("HEIGHT") || key == QLatin1String("ORIGINALHEIGHT"))
    return QString::number(height);
  if (key == QLatin1String("EXIF_DATETIMEORIGINAL")) return exif_date_time_original;
  return QString();
}

void PictureParameters::TakeInfo(const PictureInfo& info) {
  file_type = info.file_type;
  width = info.width;
  height = info.height;
  exif_orientation = info.orientation;
  exif_date_time_original = info.date_time_original;
}

int SniffPictureType(const QByteArray& b) {
  auto at = [&](int i) { return i < b.size() ? uchar(b[i]) : 0u; };
  if (at(0) == 0xFF && at(1) == 0xD8 && at(2) == 0xFF) return kFileTypeJpeg;
  // Each type's quick check lives beside its decoder.
  if (LooksLikePng(b)) return kFileTypePng;
  if (LooksLikeGif(b)) return kFileTypeGif;
  if (LooksLikeBmp(b)) return kFileTypeBmp;
  if (LooksLikeTiff(b)) return kFileTypeTiff;
  return kFileTypeUnknown;
}

int PictureTypeOfExtension(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toUpper();
  if (suffix == QLatin1String("TIF") || suffix == QLatin1String("TIFF")) return kFileTypeTiff;
  if (suffix == QLatin1String("GIF")) return kFileTypeGif;
  if (suffix == QLatin1String("JPG") || suffix == QLatin1String("JPEG")) return kFileTypeJpeg;
  if (suffix == QLatin1String("BMP")) return kFileTypeBmp;
  if (suffix == QLatin1String("PNG")) return kFileTypePng;
  return kFileTypeUnknown;
}

Result<PictureInfo> ReadPictureInfo(const QByteArray& bytes) {
  const int type = SniffPictureType(bytes);
  if (type == kFileTypeUnknown) return Fail(QStringLiteral("not a picture of a known type"));
  if (type == kFileTypeJpeg) {
    Result<JpegHeader> header = ReadJpegHeader(bytes);
    if (!header) return Fail(header.error());
    PictureInfo info;
    info.file_type = type;
    info.width = header->width;
    info.height = header->height;
    info.orientation = header->orientation;
    info.date_time_original = header->date_time_original;
    return info;
  }
  return ReadOtherInfo(bytes, type);
}

namespace {

constexpr int kJpegMarker = 0xFF;
constexpr int kJpegStartOfScan = 0xDA, kJpegEndOfImage = 0xD9, kJpegComment = 0xFE;
constexpr int kJpegFirstApplication = 0xE0, kJpegExif = 0xE1, kJpegLastApplication = 0xEF;
// How far the segments before a JPEG's first scan are followed, and how many bytes of them are kept.
constexpr int kMostJpegSegments = 4096;
constexpr qsizetype kMostJpegHeadBytes = 1024 * 1024;

// A JPEG's segments up to its first scan's header, read where they lie in the file, less the blocks
// that tell nothing of its picture (colour profiles, comments, other applications' data): what its
// header readers need, however far into its file its frame comes.
QByteArray JpegHeadOf(QIODevice& file) {
  if (!file.seek(0)) return {};
  QByteArray head = file.read(2);
  char byte = 0;
  for (int segments = 0; segments < kMostJpegSegments && head.size() < kMostJpegHeadBytes; ++segments) {
    // Stray bytes and fill bytes before the marker are passed over, as libjpeg passes them.
    int marker = 0;
    for (qsizetype passed = 0; passed < kMostJpegHeadBytes; ++passed) {
      if (!file.getChar(&byte)) return head;
      if (uchar(byte) != kJpegMarker) continue;
      do {
        if (!file.getChar(&byte)) return head;
      } while (uchar(byte) == kJpegMarker);
      marker = uchar(byte);
      if (marker != 0) break;
    }
    if (marker == kJpegEndOfImage || marker == 0) return head;
    const QByteArray length_bytes = file.read(2);
    if (length_bytes.size() < 2) return head;
    const int length = uchar(length_bytes[0]) << 8 | uchar(length_bytes[1]);
    const bool told_nothing =
        (marker >= kJpegFirstApplication && marker <= kJpegLastApplication && marker != kJpegExif) ||
        marker == kJpegComment;
    if (told_nothing) {
      if (length < 2 || !file.seek(file.pos() + length - 2)) return head;
      continue;
    }
    head += char(kJpegMarker);
    head += char(marker);
    head += length_bytes;
    head += file.read(std::max(0, length - 2));
    if (marker == kJpegStartOfScan) return head;
  }
  return head;
}

// What the header of an open photo file tells, and the bytes it was read from: its first bytes, or
// where they tell too little, what is read of it where its header lies (a JPEG's frame after a large
// colour profile, a TIFF's directory at its end).
struct FileHead {
  QByteArray head;
  Result<PictureInfo> info = Fail(QString());
  std::unique_ptr<PhotoDecoder> tiff;  // a TIFF's decoder over the file, when its head did not tell
};

FileHead ReadHeadOf(QFile& file) {
  FileHead read;
  read.head = file.read(kHeaderBytes);
  read.info = ReadPictureInfo(read.head);
  const int type = SniffPictureType(read.head);
  const bool told = read.info && read.info->width > 0 && read.info->height > 0 &&
                    (type != kFileTypeJpeg || ReadJpegDecodeLayout(read.head).width > 0);
  if (told || file.size() <= read.head.size()) return read;
  if (type == kFileTypeJpeg) {
    QByteArray head = JpegHeadOf(file);
    Result<PictureInfo> info = ReadPictureInfo(head);
    if (info) {
      read.head = std::move(head);
      read.info = std::move(info);
    }
  } else if (type == kFileTypeTiff) {
    std::unique_ptr<PhotoDecoder> decoder = OpenTiffDecoder(file);
    if (decoder->HeaderReport() == DecodeReport::kWhole) {
      PictureInfo info;
      info.file_type = type;
      info.width = decoder->Header().width;
      info.height = decoder->Header().height;
      info.orientation = decoder->Header().orientation;
      read.info = info;
      read.tiff = std::move(decoder);
    }
  }
  return read;
}

// The whole of an open file, in one buffer of its size (readAll() grows its buffer to about twice the
// file); a file past the photo's limit is refused as too large before a byte of it is read.
Result<QByteArray> ReadOpenFile(QFile& file, const QString& path, ReadRefusal* refusal) {
  const std::int64_t size = file.size();
  if (size > ReadLimits::kPhotoFile) {
    if (refusal) *refusal = ReadRefusal::kTooLarge;
    return Fail(QStringLiteral("%1 is too large").arg(path));
  }
  QByteArray bytes(qsizetype(size), Qt::Uninitialized);
  if (!file.seek(0) || file.read(bytes.data(), bytes.size()) != bytes.size() || !file.atEnd()) {
    if (refusal) *refusal = ReadRefusal::kUnreadable;
    return Fail(QStringLiteral("cannot read %1").arg(path));
  }
  return bytes;
}

}  // namespace

Result<QByteArray> ReadPictureFileBytes(const QString& path, ReadRefusal* refusal) {
  if (refusal) *refusal = ReadRefusal::kNone;
  QFile file;
  if (const Result<void> opened = OpenRegularFile(file, path, LinkRule::kFollow, refusal); !opened)
    return Fail(opened.error());
  return ReadOpenFile(file, path, refusal);
}

Result<PictureInfo> ReadPictureFileInfo(const QString& path) {
  QFile file;
  if (const Result<void> opened = OpenRegularFile(file, path); !opened) return Fail(opened.error());
  FileHead read = ReadHeadOf(file);
  if (read.info) return std::move(read.info);
  if (file.size() <= read.head.size()) return std::move(read.info);
  // Some writers put large blocks before the frame header: read the whole file.
  Result<QByteArray> bytes = ReadOpenFile(file, path, nullptr);
  if (!bytes) return Fail(bytes.error());
  return ReadPictureInfo(*bytes);
}

int JpegDenominatorWithinLimit(int width, int height, int denominator) {
  constexpr int kSmallestScale = 8;
  for (int d = std::max(1, denominator); d <= kSmallestScale; d *= 2) {
    if (std::int64_t(JpegScaledLength(width, d)) * JpegScaledLength(height, d) <= kMaxPicturePixels) return d;
  }
  return 0;
}

int JpegScaleDenominator(int jpeg_scale) {
  switch (jpeg_scale) {
    case 2:
      return 2;
    case 3:
      return 4;
    case 4:
      return 8;
    default:
      return 1;
  }
}

Result<DecodedPicture> DecodePicture(const QByteArray& bytes, const DecodeOptions& options) {
  const int type = SniffPictureType(bytes);
  if (type == kFileTypeUnknown) return Fail(QStringLiteral("not a picture of a known type"));
  if (options.expected_type != kFileTypeUnknown && options.expected_type != type)
    return Fail(QStringLiteral("the picture's content is not of the type its name says"));
  DecodedPicture out;
  DecodeBudget::Hold held;  // the decode's working memory, until the turned picture is made
  PictureInfo info;
  if (type == kFileTypeJpeg) {
    Result<PictureInfo> header = ReadPictureInfo(bytes);
    if (!header) return Fail(header.error());
    info = *header;
    if (info.width <= 0 || info.height <= 0) return Fail(QStringLiteral("the picture has no size"));
    // A JPEG is decoded smaller where it is over the pixel limit, but never past libjpeg's working
    // memory; its bytes are not measured against its pixels, since a plain picture packs millions into a
    // few kilobytes (its segments and its decoder tell whether its data is whole).
    if (JpegDenominatorWithinLimit(info.width, info.height, 1) == 0 ||
        ReadJpegDecodeLayout(bytes).PassesWorkMemory())
      return Fail(QStringLiteral("picture of %1 x %2 pixels is larger than the limit")
                      .arg(info.width)
                      .arg(info.height));
    const int denominator = JpegDecodeDenominator(info, options);
    const bool turned = options.adjust_orientation && info.orientation > 1;
    if (!HoldShare(options, EstimateDecodeBytes(bytes, bytes.size(), info, denominator, turned), held))
      return Fail(QString::fromLatin1(kCalledOff));
    Result<QImage> colour = DecodeJpeg(bytes, denominator, options.fast, nullptr, options.stop);
    if (!colour) return Fail(colour.error());
    out.colour = *colour;
  } else {
    // The type's decoder is the judge: its header, its decode and its report, the file's bytes gone
    // through once; what it could not decode refuses the photo.
    const std::unique_ptr<PhotoDecoder> decoder = OpenPhotoDecoder(bytes, type);
    if (!decoder) return Fail(QStringLiteral("not a picture of a known type"));
    if (decoder->HeaderReport() != DecodeReport::kWhole)
      return Fail(ReportText(decoder->HeaderReport(), decoder->Message()));
    const PhotoHeader& header = decoder->Header();
    info.file_type = type;
    info.width = header.width;
    info.height = header.height;
    if (type == kFileTypeTiff) info.orientation = header.orientation;
    if (TooManyPixels(header))
      return Fail(QStringLiteral("picture of %1 x %2 pixels is larger than the limit")
                      .arg(header.width)
                      .arg(header.height));
    // A TIFF's strips or tiles tell whether it is whole (a fax page packs millions of pixels into a
    // kilobyte); the bytes of the other types are measured against their pixels before their picture
    // is made.
    if (type != kFileTypeTiff &&
        std::int64_t(bytes.size()) * kMaxPixelsPerByte < std::int64_t(header.width) * header.height)
      return Fail(QStringLiteral("the picture file is too short for its %1 x %2 pixels")
                      .arg(header.width)
                      .arg(header.height));
    const bool turned = options.adjust_orientation && info.orientation > 1;
    if (!HoldShare(options, EstimateFromHeader(header, bytes.size(), turned), held))
      return Fail(QString::fromLatin1(kCalledOff));
    QImage picture = FilledPicture(header);
    if (picture.isNull()) return Fail(QStringLiteral("not enough memory for the picture"));
    const DecodeReport report = decoder->Decode(picture, options.stop ? &options.stop->Flag() : nullptr);
    if (report != DecodeReport::kWhole) return Fail(ReportText(report, decoder->Message()));
    out = SplitAlpha(picture);
  }
  out.info = info;
  out.info.has_alpha = !out.alpha.isNull();
  if (options.stop && options.stop->Called()) return Fail(QString::fromLatin1(kStopped));
  if (options.adjust_orientation && info.orientation > 1) {
    out.colour = ApplyOrientation(out.colour, info.orientation);
    if (!out.alpha.isNull()) out.alpha = ApplyOrientation(out.alpha, info.orientation);
  }
  if (options.keep_share) *options.keep_share = std::move(held);
  return out;
}

Result<QByteArray> ReadPictureFileHolding(const QString& path, const DecodeOptions& options,
                                          DecodeBudget::Hold& held, bool& holding, ReadRefusal* refusal) {
  holding = false;
  if (refusal) *refusal = ReadRefusal::kNone;
  QFile file;
  if (const Result<void> opened = OpenRegularFile(file, path, LinkRule::kFollow, refusal); !opened)
    return Fail(opened.error());
  if (options.budget && file.size() <= ReadLimits::kPhotoFile) {
    // The share is held before the file is read, so that a decode waiting for room holds nothing yet;
    // it counts the file's bytes. Where its header cannot be found without reading it whole, the
    // decode holds its share once the bytes are read.
    const FileHead read = ReadHeadOf(file);
    if (read.info && read.info->width > 0 && read.info->height > 0) {
      const PictureInfo& info = *read.info;
      const int denominator = info.file_type == kFileTypeJpeg ? JpegDecodeDenominator(info, options) : 1;
      const bool turned = options.adjust_orientation && info.orientation > 1;
      const std::int64_t estimate =
          read.tiff ? EstimateFromHeader(read.tiff->Header(), file.size(), turned)
                    : EstimateDecodeBytes(read.head, file.size(), info, denominator, turned);
      if (!HoldShare(options, estimate, held)) return Fail(QString::fromLatin1(kCalledOff));
      holding = true;
    }
  }
  return ReadOpenFile(file, path, refusal);
}

Result<DecodedPicture> LoadPictureFile(const QString& path, const DecodeOptions& options) {
  DecodeOptions inner = options;
  DecodeBudget::Hold held;
  bool holding = false;
  Result<QByteArray> bytes = ReadPictureFileHolding(path, options, held, holding);
  if (!bytes) return Fail(bytes.error());
  if (holding) {
    inner.budget = nullptr;
    inner.keep_share = nullptr;
  }
  if (options.stop && options.stop->Called()) return Fail(QString::fromLatin1(kStopped));
  Result<DecodedPicture> decoded = DecodePicture(*bytes, inner);
  if (decoded && holding && options.keep_share) *options.keep_share = std::move(held);
  return decoded;
}

namespace {

// The options of a thumbnail's decode; its share is kept in `share` until the thumbnail is shrunk from
// the decoded picture, which holds it whole until then.
DecodeOptions ThumbnailOptions(QSize box, DecodeBudget* budget, const DecodeStop* stop,
                               DecodeBudget::Hold& share) {
  DecodeOptions options;
  options.min_size = box;
  options.fast = true;
  options.budget = budget;
  options.stop = stop;
  options.keep_share = &share;
  return options;
}

// A picture shrunk to fit the box; its size is that of `source` fitted, where it was shrunk from a
// picture of that size already (whose sides it need not have kept in proportion to the pixel).
QImage FitPictureToBox(const QImage& picture, QSize box, QSize source = QSize()) {
  if (source.isEmpty()) source = picture.size();
  if (picture.width() <= box.width() && picture.height() <= box.height() && source == picture.size())
    return picture;
  const double scale =
      std::min({1.0, double(box.width()) / source.width(), double(box.height()) / source.height()});
  const int w = std::max(1, int(RoundHalfEven(source.width() * scale)));
  const int h = std::max(1, int(RoundHalfEven(source.height() * scale)));
  return ResizePicture(picture, w, h, kFilterThumbnail);
}

// A decoded picture shrunk to fit the box, its transparency kept.
QImage FitToBox(const DecodedPicture& decoded, QSize box) {
  return FitPictureToBox(
      decoded.alpha.isNull() ? decoded.colour : CombineAlpha(decoded.colour, decoded.alpha), box);
}

bool AnyTransparent(const QImage& picture) {
  if (!picture.hasAlphaChannel()) return false;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    if (std::any_of(row, row + picture.width(), [](QRgb p) { return qAlpha(p) != 0xFF; })) return true;
  }
  return false;
}

// A thumbnail of a photo whose decoder decodes in bands (a TIFF's strips or tiles), shrunk while its
// file is read a strip at a time, so that neither the file nor its picture is ever held whole: the
// picture is shrunk by a whole factor to the smallest size that still covers the box (after its turn),
// then fitted to the box. Its share of the budget is what it holds, taken before a pixel is read.
// nullopt for a photo of another kind, or a file that the whole read refuses, which the whole read takes.
std::optional<Result<QImage>> LoadBandedThumbnail(const QString& path, QSize box, DecodeBudget* budget,
                                                  PictureInfo* info, const DecodeStop* stop) {
  QFile file;
  if (!OpenRegularFile(file, path, LinkRule::kFollow) || file.size() > ReadLimits::kPhotoFile)
    return std::nullopt;
  constexpr qint64 kSignatureBytes = 4;
  if (!LooksLikeTiff(file.peek(kSignatureBytes))) return std::nullopt;
  const std::unique_ptr<PhotoDecoder> decoder = OpenTiffDecoder(file);
  if (decoder->HeaderReport() != DecodeReport::kWhole)
    return Fail(ReportText(decoder->HeaderReport(), decoder->Message()));
  const PhotoHeader& header = decoder->Header();
  if (header.band_rows <= 0) return std::nullopt;
  if (TooManyPixels(header))
    return Fail(QStringLiteral("picture of %1 x %2 pixels is larger than the limit")
                    .arg(header.width)
                    .arg(header.height));
  const int orientation = header.orientation;
  const bool swaps = OrientationSwapsSize(orientation);
  const int want_width = std::max(1, swaps ? box.height() : box.width());
  const int want_height = std::max(1, swaps ? box.width() : box.height());
  const int factor = std::max(1, std::min(header.width / want_width, header.height / want_height));
  const std::int64_t band_bytes = std::int64_t(header.width) * header.band_rows * kDecodedColourBytesPerPixel;
  const std::int64_t shrunk_bytes = BandShrinker::HeldBytes(header.width, header.height, factor);
  // The decoder's strip, its band, the shrunk picture with its turned copy, and the thumbnail.
  const std::int64_t estimate = std::max<std::int64_t>(0, header.working_bytes) + band_bytes +
                                2 * shrunk_bytes + std::int64_t(box.width()) * box.height() * 4;
  DecodeOptions options;
  options.budget = budget;
  options.stop = stop;
  DecodeBudget::Hold held;
  if (!HoldShare(options, estimate, held)) return Fail(QString::fromLatin1(kCalledOff));
  BandShrinker shrinker(header.width, header.height, factor, header.may_have_alpha);
  if (shrinker.IsNull()) return Fail(QStringLiteral("not enough memory for the picture"));
  const DecodeReport report = decoder->DecodeInBands(
      [&shrinker](const QImage& band, int first_row, int rows) { shrinker.Take(band, first_row, rows); },
      stop ? &stop->Flag() : nullptr);
  if (report != DecodeReport::kWhole) return Fail(ReportText(report, decoder->Message()));
  if (stop && stop->Called()) return Fail(QString::fromLatin1(kStopped));
  QImage picture = shrinker.Picture();
  const bool transparent = AnyTransparent(picture);
  if (!transparent && picture.hasAlphaChannel()) picture = picture.convertToFormat(QImage::Format_RGB32);
  if (orientation > 1) picture = ApplyOrientation(picture, orientation);
  if (info) {
    *info = PictureInfo();
    info->file_type = kFileTypeTiff;
    info->width = header.width;
    info->height = header.height;
    info->orientation = orientation;
    info->has_alpha = transparent;
  }
  return FitPictureToBox(picture, box,
                         swaps ? QSize(header.height, header.width) : QSize(header.width, header.height));
}

}  // namespace

Result<QImage> DecodeThumbnail(const QByteArray& bytes, QSize box, DecodeBudget* budget,
                               const DecodeStop* stop) {
  if (box.isEmpty()) return Fail(QStringLiteral("no thumbnail size"));
  DecodeBudget::Hold share;
  const Result<DecodedPicture> decoded = DecodePicture(bytes, ThumbnailOptions(box, budget, stop, share));
  if (!decoded) return Fail(decoded.error());
  return FitToBox(*decoded, box);
}

Result<QImage> LoadThumbnailFile(const QString& path, QSize box, DecodeBudget* budget, PictureInfo* info,
                                 const DecodeStop* stop) {
  if (box.isEmpty()) return Fail(QStringLiteral("no thumbnail size"));
  if (std::optional<Result<QImage>> banded = LoadBandedThumbnail(path, box, budget, info, stop))
    return std::move(*banded);
  DecodeBudget::Hold share;
  const Result<DecodedPicture> decoded = LoadPictureFile(path, ThumbnailOptions(box, budget, stop, share));
  if (!decoded) return Fail(decoded.error());
  if (info) *info = decoded->info;
  return FitToBox(*decoded, box);
}

bool OrientationSwapsSize(int orientation) { return orientation >= 5 && orientation <= 8; }

QImage ApplyOrientation(const QImage& picture, int orientation) {
  switch (orientation) {
    case 2:
      return picture.mirrored(true, false);
    case 3:
      return picture.transformed(QTransform().rotate(180));
    case 4:
      return picture.mirrored(false, true);
    case 5:
      return picture.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
      return picture.transformed(QTransform().rotate(90));
    case 7:
      return picture.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8:
      return picture.transformed(QTransform().rotate(270));
    default:
      return picture;
  }
}

std::int64_t EstimateDecodeBytes(const QByteArray& head, std::int64_t file_bytes, const PictureInfo& info,
                                 int jpeg_denominator, bool turned) {
  std::int64_t pixels = std::int64_t(std::max(0, info.width)) * std::max(0, info.height);
  std::int64_t kept = 0;
  std::int64_t per_pixel = kDecodedColourBytesPerPixel;
  bool alpha = info.has_alpha;
  if (info.file_type == kFileTypeJpeg) {
    const int denominator = std::max(1, jpeg_denominator);
    pixels = std::int64_t(JpegScaledLength(std::max(0, info.width), denominator)) *
             JpegScaledLength(std::max(0, info.height), denominator);
    const JpegDecodeLayout layout = ReadJpegDecodeLayout(head);
    if (layout.keeps_coefficients) kept = layout.coefficient_bytes;
    if (alpha) per_pixel += kDecodedColourBytesPerPixel + kDecodedAlphaBytesPerPixel;
  } else if (const std::unique_ptr<PhotoDecoder> decoder = OpenPhotoDecoder(head, info.file_type);
             decoder && decoder->HeaderReport() == DecodeReport::kWhole) {
    PhotoHeader header = decoder->Header();
    header.may_have_alpha = header.may_have_alpha || alpha;
    return EstimateFromHeader(header, file_bytes, turned);
  } else {
    // A header its decoder cannot read from these bytes: the picture as if it had transparency.
    alpha = true;
    per_pixel = 2 * kDecodedColourBytesPerPixel + kDecodedAlphaBytesPerPixel;
  }
  if (turned) per_pixel += kDecodedColourBytesPerPixel + (alpha ? kDecodedAlphaBytesPerPixel : 0);
  return std::max<std::int64_t>(0, file_bytes) + pixels * per_pixel + kept;
}
