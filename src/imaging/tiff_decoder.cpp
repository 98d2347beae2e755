#include "imaging/tiff_decoder.h"

#include "imaging/surface_codes.h"

#include <tiffio.h>

#include <QColor>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

class TiffDecoder final : public PhotoDecoder {
 public:
  explicit TiffDecoder(QByteArrayView bytes) : bytes_(bytes) {}
  explicit TiffDecoder(QIODevice* device) : device_(device) {}
  ~TiffDecoder() override {
    if (tiff_) TIFFClose(tiff_);
  }

  bool ReadHead() {
    header_.file_type = kFileTypeTiff;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
      return HeaderFails(DecodeReport::kDamaged, QStringLiteral("no memory for the TIFF decoder"));
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, this);
    // "m": no mapping, so that every read comes through ReadBytes and a file that runs out is told.
    tiff_ = TIFFClientOpenExt("photo", "rm", this, ReadBytes, WriteBytes, SeekTo, CloseFile, FileSize,
                              nullptr, nullptr, options);
    TIFFOpenOptionsFree(options);
    if (!tiff_)
      return HeaderFails(ran_out_ || DirectoryInZeros() ? DecodeReport::kCutShort : DecodeReport::kDamaged,
                         QStringLiteral("damaged TIFF header: %1").arg(message_));
    std::uint32_t width = 0, height = 0;
    std::uint16_t bits = 8, samples = 1, planar = PLANARCONFIG_CONTIG, orientation = 0, extra = 0;
    std::uint16_t* extra_kinds = nullptr;
    TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_EXTRASAMPLES, &extra, &extra_kinds);
    if (TIFFGetField(tiff_, TIFFTAG_ORIENTATION, &orientation) == 1 && orientation >= 1 && orientation <= 8)
      header_.orientation = orientation;
    header_.width = int(std::min<std::uint32_t>(width, 0x7FFFFFFF));
    header_.height = int(std::min<std::uint32_t>(height, 0x7FFFFFFF));
    header_.bits_per_sample = bits;
    header_.may_have_alpha = extra > 0;
    // libtiff holds one strip or tile (each plane's, when they are stored apart) while it makes rows.
    const std::int64_t chunk =
        TIFFIsTiled(tiff_) ? std::int64_t(TIFFTileSize64(tiff_)) : std::int64_t(TIFFStripSize64(tiff_));
    header_.working_bytes = chunk * (planar == PLANARCONFIG_SEPARATE ? std::max<int>(1, samples) : 1);
    // A band of the strips or tiles' own height.
    std::uint32_t band = 0;
    if (TIFFIsTiled(tiff_))
      TIFFGetField(tiff_, TIFFTAG_TILELENGTH, &band);
    else
      TIFFGetFieldDefaulted(tiff_, TIFFTAG_ROWSPERSTRIP, &band);
    header_.band_rows = int(std::clamp<std::uint32_t>(band, 1, std::max<std::uint32_t>(1, height)));
    message_.clear();  // warnings of its tags are not the picture's
    if (header_.width <= 0 || header_.height <= 0)
      return HeaderFails(DecodeReport::kDamaged, QStringLiteral("the TIFF picture has no size"));
    return true;
  }

  // Whether the first directory lies where the file is zeros to its end: a copy broken off before it.
  bool DirectoryInZeros() const {
    constexpr qsizetype kDirectoryAt = 4, kHead = kDirectoryAt + 4;
    const QByteArray head = device_ && device_->seek(0) ? device_->read(kHead) : QByteArray();
    const QByteArrayView start = device_ ? QByteArrayView(head) : bytes_;
    if (start.size() < kHead) return true;
    const auto* data = reinterpret_cast<const uchar*>(start.data() + kDirectoryAt);
    const std::int64_t directory =
        start[0] == 'M' ? qFromBigEndian<quint32>(data) : qFromLittleEndian<quint32>(data);
    if (directory <= 0 || directory >= Size()) return false;
    return device_ ? ZerosFrom(*device_, directory - 1) : ZerosFrom(bytes_, directory - 1);
  }

  DecodeReport Decode(QImage& picture, const std::atomic<bool>* stop) override {
    return Run([&](int y, int) { return reinterpret_cast<std::uint32_t*>(picture.scanLine(y)); }, nullptr,
               stop);
  }

  DecodeReport DecodeInBands(const BandTaker& take, const std::atomic<bool>* stop) override {
    PhotoHeader band_header = header_;
    band_header.height = header_.band_rows;
    QImage band = FilledPicture(band_header);
    if (band.isNull()) {
      message_ = QStringLiteral("not enough memory for a band of the picture");
      return DecodeReport::kDamaged;
    }
    const QColor blank = header_.may_have_alpha ? QColor(0, 0, 0, 0) : QColor(0, 0, 0);
    return Run(
        [&](int, int) {
          band.fill(blank);
          return reinterpret_cast<std::uint32_t*>(band.bits());
        },
        [&](int y, int count) { take(band, y, count); }, stop);
  }

 private:
  // Decodes the picture band by band of the strips or tiles' own height, so that each is decoded once:
  // each band into the rows that `raster_of` gives for its first row and its count, a 32-bit picture's
  // rows that follow one another without a gap, then handed to `done` when given.
  DecodeReport Run(const std::function<std::uint32_t*(int y, int count)>& raster_of,
                   const std::function<void(int y, int count)>& done, const std::atomic<bool>* stop) {
    char why[1024] = {};
    if (!TIFFRGBAImageOK(tiff_, why)) {
      message_ = QString::fromLatin1(why);
      return DecodeReport::kDamaged;
    }
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageBegin(&image, tiff_, 1, why)) {
      message_ = QString::fromLatin1(why);
      return ran_out_ ? DecodeReport::kCutShort : DecodeReport::kDamaged;
    }
    // The rows as the file stores them: the orientation tag is the caller's to apply.
    image.req_orientation = image.orientation;
    const bool associated = image.alpha == EXTRASAMPLE_ASSOCALPHA;
    const int rows = header_.height, width = header_.width, step = header_.band_rows;
    decoding_ = true;
    ran_out_ = false;
    DecodeReport report = DecodeReport::kWhole;
    for (int y = 0; y < rows && report == DecodeReport::kWhole; y += step) {
      if (stop && stop->load(std::memory_order_relaxed)) {
        report = DecodeReport::kStopped;
        break;
      }
      const int count = std::min(step, rows - y);
      image.row_offset = y;
      image.col_offset = 0;
      std::uint32_t* raster = raster_of(y, count);
      const int got = TIFFRGBAImageGet(&image, raster, std::uint32_t(width), std::uint32_t(count));
      if (!got || damaged_) {
        // A codec that finds its data ending before its rows do tells a strip cut short.
        const bool ends_early = ran_out_ || message_.contains(QLatin1String("Premature")) ||
                                message_.contains(QLatin1String("Not enough data"));
        report = ends_early ? DecodeReport::kCutShort : DamageHere();
        break;
      }
      for (std::int64_t i = 0; i < std::int64_t(width) * count; ++i) {
        const std::uint32_t p = raster[i];
        const QRgb rgba = qRgba(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p)), int(TIFFGetA(p)));
        raster[i] = associated ? qUnpremultiply(rgba) : rgba;
      }
      if (done) done(y, count);
    }
    TIFFRGBAImageEnd(&image);
    return report;
  }

  DecodeReport DamageHere() const { return device_ ? DamageAt(*device_, at_) : DamageAt(bytes_, at_); }

  static bool IsCodecMessage(const char* module, const QString& text) {
    return (module && std::strstr(module, "Decode")) || text.contains(QLatin1String("Premature EOL")) ||
           text.contains(QLatin1String("Premature EOF")) ||
           text.contains(QLatin1String("Line length mismatch"));
  }
  static QString Format(const char* format, va_list arguments) {
    char text[1024];
    std::vsnprintf(text, sizeof text, format, arguments);
    return QString::fromLatin1(text);
  }
  static int OnError(TIFF*, void* self_pointer, const char*, const char* format, va_list arguments) {
    auto* self = static_cast<TiffDecoder*>(self_pointer);
    const QString text = Format(format, arguments);
    if (self->message_.isEmpty()) self->message_ = text;
    if (self->decoding_) self->damaged_ = true;  // a strip or tile that cannot be read
    return 1;
  }
  static int OnWarning(TIFF*, void* self_pointer, const char* module, const char* format, va_list arguments) {
    auto* self = static_cast<TiffDecoder*>(self_pointer);
    const QString text = Format(format, arguments);
    if (self->decoding_ && IsCodecMessage(module, text)) {
      self->damaged_ = true;
      if (self->message_.isEmpty()) self->message_ = text;
    }
    return 1;
  }

  std::int64_t Size() const { return device_ ? device_->size() : bytes_.size(); }

  static tmsize_t ReadBytes(thandle_t handle, void* out, tmsize_t count) {
    auto* self = static_cast<TiffDecoder*>(handle);
    const std::int64_t left = std::max<std::int64_t>(0, self->Size() - self->at_);
    std::int64_t n = std::min<std::int64_t>(left, count);
    if (self->device_) {
      n = self->device_->seek(self->at_)
              ? std::max<std::int64_t>(0, self->device_->read(static_cast<char*>(out), n))
              : 0;
    } else if (n > 0) {
      std::memcpy(out, self->bytes_.data() + self->at_, std::size_t(n));
    }
    if (n < count) self->ran_out_ = true;
    self->at_ += n;
    return tmsize_t(n);
  }
  static tmsize_t WriteBytes(thandle_t, void*, tmsize_t) { return 0; }
  static toff_t SeekTo(thandle_t handle, toff_t offset, int whence) {
    auto* self = static_cast<TiffDecoder*>(handle);
    std::int64_t to = std::int64_t(offset);
    if (whence == SEEK_CUR) to += self->at_;
    if (whence == SEEK_END) to += self->Size();
    self->at_ = std::max<std::int64_t>(0, to);
    return toff_t(self->at_);
  }
  static int CloseFile(thandle_t) { return 0; }
  static toff_t FileSize(thandle_t handle) { return toff_t(static_cast<TiffDecoder*>(handle)->Size()); }

  QByteArrayView bytes_;
  QIODevice* device_ = nullptr;  // read instead of the bytes: a file read as it is decoded
  std::int64_t at_ = 0;
  bool ran_out_ = false;
  bool decoding_ = false;
  bool damaged_ = false;
  TIFF* tiff_ = nullptr;
};

}  // namespace

bool LooksLikeTiff(QByteArrayView bytes) {
  return bytes.startsWith(QByteArrayView("II*\0", 4)) || bytes.startsWith(QByteArrayView("MM\0*", 4));
}

std::unique_ptr<PhotoDecoder> OpenTiffDecoder(QByteArrayView bytes) {
  auto decoder = std::make_unique<TiffDecoder>(bytes);
  (void)decoder->ReadHead();  // what it found is the decoder's header report
  return decoder;
}

std::unique_ptr<PhotoDecoder> OpenTiffDecoder(QIODevice& device) {
  auto decoder = std::make_unique<TiffDecoder>(&device);
  (void)decoder->ReadHead();  // what it found is the decoder's header report
  return decoder;
}

// The quick check: the first page's strips or tiles found from its directory, without decoding.

namespace {

constexpr std::uint16_t kTagStripOffsets = 273, kTagStripByteCounts = 279;
constexpr std::uint16_t kTagTileOffsets = 324, kTagTileByteCounts = 325;
constexpr std::uint16_t kTiffShort = 3, kTiffLong = 4;

struct TiffReader {
  QByteArrayView bytes;
  bool big_endian = false;
  std::uint32_t U16(qsizetype at) const {
    return big_endian ? qFromBigEndian<quint16>(bytes.data() + at) : Le16(bytes, at);
  }
  std::uint32_t U32(qsizetype at) const { return big_endian ? Be32(bytes, at) : Le32(bytes, at); }
};

// One array of numbers of an IFD entry, where it lies in the file.
struct TiffArray {
  bool present = false;
  int element_bytes = 0;
  std::int64_t count = 0;
  std::int64_t at = 0;
};

WalkEnd WalkTiff(QByteArrayView bytes) {
  constexpr qsizetype kHeaderBytes = 8;
  constexpr qsizetype kEntryBytes = 12;
  constexpr qsizetype kDirectoryAt = 4;  // the header's offset of the first directory
  constexpr qsizetype kCountBytes = 2;   // a directory's number of entries
  constexpr qsizetype kInlineBytes = 4;  // an entry's own room for its values
  // An entry: its tag, its type, its number of values, then the values or where they lie.
  constexpr qsizetype kTypeAt = 2, kCountAt = 4, kValuesAt = 8;
  const std::int64_t size = bytes.size();
  if (size < kHeaderBytes) return WalkEnd::kCutShort;
  const TiffReader tiff{bytes, bytes[0] == 'M'};
  const std::int64_t ifd = tiff.U32(kDirectoryAt);
  if (ifd < kHeaderBytes) return WalkEnd::kDamaged;
  if (ifd + kCountBytes > size) return WalkEnd::kCutShort;
  const std::int64_t entries = tiff.U16(qsizetype(ifd));
  if (ifd + kCountBytes + entries * kEntryBytes > size) return WalkEnd::kCutShort;
  TiffArray strip_offsets, strip_counts, tile_offsets, tile_counts;
  for (std::int64_t e = 0; e < entries; ++e) {
    const auto entry = qsizetype(ifd + kCountBytes + e * kEntryBytes);
    TiffArray* array = nullptr;
    switch (tiff.U16(entry)) {
      case kTagStripOffsets:
        array = &strip_offsets;
        break;
      case kTagStripByteCounts:
        array = &strip_counts;
        break;
      case kTagTileOffsets:
        array = &tile_offsets;
        break;
      case kTagTileByteCounts:
        array = &tile_counts;
        break;
      default:
        continue;
    }
    const std::uint32_t type = tiff.U16(entry + kTypeAt);
    if (type != kTiffShort && type != kTiffLong) return WalkEnd::kDamaged;
    array->present = true;
    array->element_bytes = type == kTiffShort ? 2 : 4;
    array->count = tiff.U32(entry + kCountAt);
    const std::int64_t array_bytes = array->count * array->element_bytes;
    array->at = array_bytes <= kInlineBytes ? entry + kValuesAt : std::int64_t{tiff.U32(entry + kValuesAt)};
    if (array->at + array_bytes > size) return WalkEnd::kCutShort;
  }
  const bool tiled = tile_offsets.present;
  const TiffArray& offsets = tiled ? tile_offsets : strip_offsets;
  const TiffArray& counts = tiled ? tile_counts : strip_counts;
  if (!offsets.present) return WalkEnd::kDamaged;
  auto value = [&](const TiffArray& array, std::int64_t k) -> std::int64_t {
    const auto at = qsizetype(array.at + k * array.element_bytes);
    return array.element_bytes == 2 ? tiff.U16(at) : tiff.U32(at);
  };
  for (std::int64_t k = 0; k < offsets.count; ++k) {
    const std::int64_t start = value(offsets, k);
    // Without byte counts (allowed of old, for one uncompressed strip) at least the start is there.
    const std::int64_t length = counts.present && k < counts.count ? value(counts, k) : 0;
    if (start + length > size) return WalkEnd::kCutShort;
  }
  return WalkEnd::kWhole;
}

}  // namespace

bool TiffEndsEarly(QByteArrayView bytes) { return WalkTiff(bytes) == WalkEnd::kCutShort; }
