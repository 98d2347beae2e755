#include "imaging/picture_file.h"

#include "imaging/decode_budget.h"
#include "imaging/decode_memory.h"
#include "imaging/imaging_ops.h"
#include "imaging/jpeg_codec.h"
#include "imaging/picture_completeness.h"
#include "platform/rounding.h"
#include "platform/safe_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The header lies at the start for every type we read; a JPEG's Exif marker can be up to 64 KiB.
constexpr qint64 kHeaderBytes = 256 * 1024;

// QImageReader refuses large pictures by default; our own limit is checked on the header first, and
// the reader's own allocation limit is raised to match (in MiB of 32-bit pixels).
void RaiseReaderLimit() {
  constexpr int kBytesPerPixel = 4;
  constexpr int kMiB = 1024 * 1024;
  const int limit_mib = int(kMaxPicturePixels * kBytesPerPixel / kMiB) + 1;
  if (QImageReader::allocationLimit() < limit_mib) QImageReader::setAllocationLimit(limit_mib);
}

const char* QtFormatOf(int type) {
  switch (type) {
    case kFileTypeTiff:
      return "tiff";
    case kFileTypeGif:
      return "gif";
    case kFileTypeBmp:
      return "bmp";
    case kFileTypePng:
      return "png";
    default:
      return nullptr;
  }
}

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

// The platform's reader over a picture's bytes, for what its header tells.
struct PlatformHeader {
  QBuffer buffer;
  QImageReader reader;
};

// None for a PNG whose chunk before its pixels declares more bytes than follow: libpng would take the
// declared length first.
std::unique_ptr<PlatformHeader> OpenPlatformHeader(const QByteArray& bytes, int type) {
  if (type == kFileTypePng && PngHeadRunsPastItsBytes(bytes)) return nullptr;
  auto header = std::make_unique<PlatformHeader>();
  header->buffer.setData(bytes);
  header->buffer.open(QIODevice::ReadOnly);
  header->reader.setDevice(&header->buffer);
  header->reader.setFormat(QtFormatOf(type));
  return header;
}

Result<PictureInfo> ReadOtherInfo(const QByteArray& bytes, int type) {
  const std::unique_ptr<PlatformHeader> header = OpenPlatformHeader(bytes, type);
  if (!header) return Fail(QStringLiteral("a chunk of the picture's header runs past its bytes"));
  QImageReader& reader = header->reader;
  reader.setAutoTransform(false);
  QSize size = reader.size();
  // Qt tells a bitmap stored top row first by a negative height, as the file does, and decodes it.
  if (type == kFileTypeBmp && size.height() < 0 && size.height() > std::numeric_limits<int>::min())
    size.setHeight(-size.height());
  if (!size.isValid() || size.isEmpty()) return Fail(QStringLiteral("damaged picture header"));
  PictureInfo info;
  info.file_type = type;
  info.width = size.width();
  info.height = size.height();
  if (type == kFileTypeTiff) {
    // Qt reports the tag as a transformation; map it back to the tag's number.
    switch (reader.transformation()) {
      case QImageIOHandler::TransformationNone:
        info.orientation = 1;
        break;
      case QImageIOHandler::TransformationMirror:
        info.orientation = 2;
        break;
      case QImageIOHandler::TransformationRotate180:
        info.orientation = 3;
        break;
      case QImageIOHandler::TransformationFlip:
        info.orientation = 4;
        break;
      case QImageIOHandler::TransformationFlipAndRotate90:
        info.orientation = 5;
        break;
      case QImageIOHandler::TransformationRotate90:
        info.orientation = 6;
        break;
      case QImageIOHandler::TransformationMirrorAndRotate90:
        info.orientation = 7;
        break;
      case QImageIOHandler::TransformationRotate270:
        info.orientation = 8;
        break;
    }
  }
  return info;
}

constexpr char kCalledOff[] = "the decode was called off while it waited for memory";
constexpr char kStopped[] = "the decode was stopped";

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
  if (b.startsWith("\x89PNG\r\n\x1a\n")) return kFileTypePng;
  if (b.startsWith("GIF87a") || b.startsWith("GIF89a")) return kFileTypeGif;
  if (b.startsWith("BM") && b.size() >= 26) return kFileTypeBmp;
  if (b.startsWith("II*\0") || b.startsWith(QByteArray("MM\0*", 4))) return kFileTypeTiff;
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
  if (type == kFileTypeGif) {
    Result<GifHeader> header = ReadGifHeader(bytes);
    if (!header) return Fail(header.error());
    PictureInfo info;
    info.file_type = type;
    info.width = header->PictureWidth();
    info.height = header->PictureHeight();
    return info;
  }
  return ReadOtherInfo(bytes, type);
}

Result<QByteArray> ReadPictureFileBytes(const QString& path) {
  QFile file;
  if (const Result<void> opened = OpenRegularFile(file, path); !opened) return Fail(opened.error());
  if (file.size() > kMaxPictureFileBytes) return Fail(QStringLiteral("%1 is too large").arg(path));
  // One buffer of the file's size: readAll() grows its buffer to about twice the file.
  QByteArray bytes(file.size(), Qt::Uninitialized);
  if (file.read(bytes.data(), bytes.size()) != bytes.size() || !file.atEnd())
    return Fail(QStringLiteral("cannot read %1").arg(path));
  return bytes;
}

Result<PictureInfo> ReadPictureFileInfo(const QString& path) {
  QFile file;
  if (const Result<void> opened = OpenRegularFile(file, path); !opened) return Fail(opened.error());
  const QByteArray head = file.read(kHeaderBytes);
  Result<PictureInfo> info = ReadPictureInfo(head);
  if (info || file.atEnd()) return info;
  // Some writers put large blocks before the frame header: read the whole file.
  Result<QByteArray> bytes = ReadPictureFileBytes(path);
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
  Result<PictureInfo> info = ReadPictureInfo(bytes);
  if (!info) return Fail(info.error());
  if (info->width <= 0 || info->height <= 0) return Fail(QStringLiteral("the picture has no size"));
  // A JPEG is decoded smaller where it is over the pixel limit, but never past libjpeg's working memory;
  // its bytes are not measured against its pixels, since a plain picture packs millions into a few
  // kilobytes (its segments and its decoder tell whether its data is whole).
  const bool too_large = type == kFileTypeJpeg
                             ? JpegDenominatorWithinLimit(info->width, info->height, 1) == 0 ||
                                   ReadJpegDecodeLayout(bytes).PassesWorkMemory()
                             : std::int64_t(info->width) * info->height > kMaxPicturePixels;
  if (too_large)
    return Fail(QStringLiteral("picture of %1 x %2 pixels is larger than the limit")
                    .arg(info->width)
                    .arg(info->height));
  // Nor a TIFF's, whose strips or tiles tell (PictureEndsEarly below): a fax page packs millions of
  // pixels into a kilobyte.
  if (type != kFileTypeJpeg && type != kFileTypeTiff &&
      std::int64_t(bytes.size()) * kMaxPixelsPerByte < std::int64_t(info->width) * info->height)
    return Fail(QStringLiteral("the picture file is too short for its %1 x %2 pixels")
                    .arg(info->width)
                    .arg(info->height));
  if (type == kFileTypeGif) {
    // The picture's own size was checked above; the first frame is decoded whole as well, however
    // far it reaches past the screen.
    Result<GifHeader> gif = ReadGifHeader(bytes);
    if (!gif) return Fail(gif.error());
    const std::int64_t pixels = std::int64_t(gif->width) * gif->height;
    if (pixels > kMaxPicturePixels)
      return Fail(QStringLiteral("GIF frame of %1 x %2 pixels is larger than the limit")
                      .arg(gif->width)
                      .arg(gif->height));
    if (gif->coded_bytes * kMaxPixelsPerByte < pixels)
      return Fail(QStringLiteral("the GIF frame is too short for its %1 x %2 pixels")
                      .arg(gif->width)
                      .arg(gif->height));
  }

  DecodedPicture out;
  const bool turned = options.adjust_orientation && info->orientation > 1;
  DecodeBudget::Hold held;  // the decode's working memory, until the turned picture is made
  if (type == kFileTypeJpeg) {
    const int denominator = JpegDecodeDenominator(*info, options);
    if (!HoldShare(options, EstimateDecodeBytes(bytes, bytes.size(), *info, denominator, turned), held))
      return Fail(QString::fromLatin1(kCalledOff));
    Result<QImage> colour = DecodeJpeg(bytes, denominator, options.fast, nullptr, options.stop);
    if (!colour) return Fail(colour.error());
    out.colour = *colour;
  } else {
    // The platform's decoders fill what a file cut short lacks (a bitmap's missing rows come black).
    if (PictureEndsEarly(bytes, type)) return Fail(QStringLiteral("the picture file is cut short"));
    if (!HoldShare(options, EstimateDecodeBytes(bytes, bytes.size(), *info, 1, turned), held))
      return Fail(QString::fromLatin1(kCalledOff));
    RaiseReaderLimit();
    QBuffer buffer;
    buffer.setData(type == kFileTypePng ? PngPictureBytes(bytes) : bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QtFormatOf(type));
    reader.setAutoTransform(false);
    QImage image;
    if (options.stop && options.stop->Called()) return Fail(QString::fromLatin1(kStopped));
    if (!reader.read(&image) || image.isNull())
      return Fail(QStringLiteral("damaged picture: %1").arg(reader.errorString()));
    out = SplitAlpha(image);
  }
  out.info = *info;
  out.info.has_alpha = !out.alpha.isNull();
  if (options.stop && options.stop->Called()) return Fail(QString::fromLatin1(kStopped));
  if (turned) {
    out.colour = ApplyOrientation(out.colour, info->orientation);
    if (!out.alpha.isNull()) out.alpha = ApplyOrientation(out.alpha, info->orientation);
  }
  return out;
}

Result<DecodedPicture> LoadPictureFile(const QString& path, const DecodeOptions& options) {
  // With a budget, the decode's memory is held before the file is read, so that a decode waiting for
  // room holds nothing yet; from the file's first bytes and its size. Where those tell too little,
  // the decode holds its memory once the bytes are read.
  DecodeOptions inner = options;
  DecodeBudget::Hold held;
  if (options.budget) {
    QFile file;
    const QByteArray head = OpenRegularFile(file, path) ? file.read(kHeaderBytes) : QByteArray();
    const Result<PictureInfo> info = ReadPictureInfo(head);
    const bool told = info && info->width > 0 && info->height > 0 &&
                      (info->file_type != kFileTypeJpeg || ReadJpegDecodeLayout(head).width > 0);
    if (told) {
      const int denominator = info->file_type == kFileTypeJpeg ? JpegDecodeDenominator(*info, options) : 1;
      const bool turned = options.adjust_orientation && info->orientation > 1;
      if (!HoldShare(options, EstimateDecodeBytes(head, file.size(), *info, denominator, turned), held))
        return Fail(QString::fromLatin1(kCalledOff));
      inner.budget = nullptr;
    }
  }
  Result<QByteArray> bytes = ReadPictureFileBytes(path);
  if (!bytes) return Fail(bytes.error());
  return DecodePicture(*bytes, inner);
}

namespace {

DecodeOptions ThumbnailOptions(QSize box, DecodeBudget* budget, const DecodeStop* stop) {
  DecodeOptions options;
  options.min_size = box;
  options.fast = true;
  options.budget = budget;
  options.stop = stop;
  return options;
}

// A decoded picture shrunk to fit the box, its transparency kept.
QImage FitToBox(const DecodedPicture& decoded, QSize box) {
  QImage picture = decoded.alpha.isNull() ? decoded.colour : CombineAlpha(decoded.colour, decoded.alpha);
  if (picture.width() <= box.width() && picture.height() <= box.height()) return picture;
  const double scale =
      std::min(double(box.width()) / picture.width(), double(box.height()) / picture.height());
  const int w = std::max(1, int(RoundHalfEven(picture.width() * scale)));
  const int h = std::max(1, int(RoundHalfEven(picture.height() * scale)));
  return ResizePicture(picture, w, h, kFilterThumbnail);
}

}  // namespace

Result<QImage> DecodeThumbnail(const QByteArray& bytes, QSize box, DecodeBudget* budget,
                               const DecodeStop* stop) {
  if (box.isEmpty()) return Fail(QStringLiteral("no thumbnail size"));
  const Result<DecodedPicture> decoded = DecodePicture(bytes, ThumbnailOptions(box, budget, stop));
  if (!decoded) return Fail(decoded.error());
  return FitToBox(*decoded, box);
}

Result<QImage> LoadThumbnailFile(const QString& path, QSize box, DecodeBudget* budget, PictureInfo* info,
                                 const DecodeStop* stop) {
  if (box.isEmpty()) return Fail(QStringLiteral("no thumbnail size"));
  const Result<DecodedPicture> decoded = LoadPictureFile(path, ThumbnailOptions(box, budget, stop));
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

namespace {

constexpr std::int64_t kDecodedColourBytesPerPixel = 4;
constexpr std::int64_t kDecodedAlphaBytesPerPixel = 1;

// The format the platform's reader gives a picture of another type than JPEG in, as its header tells
// (a 16-bit PNG or TIFF comes at 8 bytes a pixel); Format_Invalid when the header does not tell.
QImage::Format ReaderFormat(const QByteArray& head, int type) {
  if (!QtFormatOf(type) || head.isEmpty()) return QImage::Format_Invalid;
  const std::unique_ptr<PlatformHeader> header = OpenPlatformHeader(head, type);
  return header ? header->reader.imageFormat() : QImage::Format_Invalid;
}

// What a decode by the platform's reader holds for each pixel at its peak: the picture as read and the
// colour it is converted to, or where it has transparency, the 32-bit copy it is split from and the
// colour and alpha planes it is split into (SplitAlpha).
std::int64_t ReaderBytesPerPixel(QImage::Format read, bool alpha) {
  if (read == QImage::Format_Invalid)  // read as 32-bit colour, as most are
    return kDecodedColourBytesPerPixel +
           (alpha ? kDecodedColourBytesPerPixel + kDecodedAlphaBytesPerPixel : 0);
  const std::int64_t as_read = std::max(1, (QImage::toPixelFormat(read).bitsPerPixel() + 7) / 8);
  if (alpha) {
    const std::int64_t copy = read == QImage::Format_ARGB32 ? 0 : kDecodedColourBytesPerPixel;
    return as_read + copy + kDecodedColourBytesPerPixel + kDecodedAlphaBytesPerPixel;
  }
  return as_read + (read == QImage::Format_RGB32 ? 0 : kDecodedColourBytesPerPixel);
}

// Whether pictures read in this format can carry transparency: a palette's colours can too.
bool FormatMayHaveAlpha(QImage::Format read) {
  if (read == QImage::Format_Invalid) return false;
  const QPixelFormat pixel = QImage::toPixelFormat(read);
  return pixel.alphaUsage() == QPixelFormat::UsesAlpha || pixel.colorModel() == QPixelFormat::Indexed ||
         read == QImage::Format_Mono || read == QImage::Format_MonoLSB;
}

}  // namespace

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
  } else {
    const QImage::Format read = ReaderFormat(head, info.file_type);
    alpha = alpha || FormatMayHaveAlpha(read);
    per_pixel = ReaderBytesPerPixel(read, alpha);
  }
  if (turned) per_pixel += kDecodedColourBytesPerPixel + (alpha ? kDecodedAlphaBytesPerPixel : 0);
  return std::max<std::int64_t>(0, file_bytes) + pixels * per_pixel + kept;
}
