#include "imaging/png_decoder.h"

#include "imaging/surface_codes.h"

#include <png.h>

#include <QtEndian>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureBytes = 8;
// IHDR is the first chunk: its length and type, then width, height, depth and colour type.
constexpr qsizetype kWidthAt = 16, kHeightAt = 20, kDepthAt = 24, kColourTypeAt = 25, kHeaderEnd = 33;

class PngDecoder final : public PhotoDecoder {
 public:
  explicit PngDecoder(QByteArrayView bytes) : bytes_(bytes) {}

  bool ReadHead() {
    header_.file_type = kFileTypePng;
    if (bytes_.size() < kHeaderEnd)
      return HeaderFails(DecodeReport::kCutShort, QStringLiteral("PNG header cut short"));
    if (std::memcmp(bytes_.data() + 12, "IHDR", 4) != 0)
      return HeaderFails(DecodeReport::kDamaged, QStringLiteral("damaged PNG header"));
    const auto* data = reinterpret_cast<const uchar*>(bytes_.data());
    header_.width = int(std::min<quint32>(qFromBigEndian<quint32>(data + kWidthAt), 0x7FFFFFFF));
    header_.height = int(std::min<quint32>(qFromBigEndian<quint32>(data + kHeightAt), 0x7FFFFFFF));
    header_.bits_per_sample = data[kDepthAt];
    const int colour_type = data[kColourTypeAt];
    header_.may_have_alpha = colour_type == PNG_COLOR_TYPE_RGB_ALPHA ||
                             colour_type == PNG_COLOR_TYPE_GRAY_ALPHA || MayHaveTransparentEntry();
    // libpng's own rows: the row it inflates and the one before it, at the file's depth.
    int channels = 1;
    if (colour_type == PNG_COLOR_TYPE_RGB_ALPHA) channels = 4;
    if (colour_type == PNG_COLOR_TYPE_RGB) channels = 3;
    if (colour_type == PNG_COLOR_TYPE_GRAY_ALPHA) channels = 2;
    header_.working_bytes = 2 * (std::int64_t(header_.width) * channels * header_.bits_per_sample / 8 + 1);
    if (header_.width <= 0 || header_.height <= 0)
      return HeaderFails(DecodeReport::kDamaged, QStringLiteral("the PNG picture has no size"));
    return true;
  }

  // Whether a transparent entry (tRNS) comes before the image data, or the bytes end before that tells.
  bool MayHaveTransparentEntry() const {
    constexpr qsizetype kChunkFrameBytes = 12;  // its length, its type and its checksum
    const auto* data = reinterpret_cast<const uchar*>(bytes_.data());
    for (std::int64_t i = kSignatureBytes; i + 8 <= bytes_.size();) {
      const char* type = bytes_.data() + i + 4;
      if (std::memcmp(type, "tRNS", 4) == 0) return true;
      if (std::memcmp(type, "IDAT", 4) == 0) return false;
      i += kChunkFrameBytes + std::int64_t(qFromBigEndian<quint32>(data + i));
    }
    return true;
  }

  DecodeReport Decode(QImage& picture, const std::atomic<bool>* stop) override {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
    if (!png) return Damaged(QStringLiteral("no memory for the PNG decoder"));
    png_infop info = png_create_info_struct(png);
    if (!info) {
      png_destroy_read_struct(&png, nullptr, nullptr);
      return Damaged(QStringLiteral("no memory for the PNG decoder"));
    }
    // Locals that live across the jump back are volatile or set before it.
    if (setjmp(png_jmpbuf(png))) {
      png_destroy_read_struct(&png, &info, nullptr);
      if (stopped_) return DecodeReport::kStopped;
      // Too little image data is the picture's data ending before the picture does.
      if (message_.contains(QLatin1String("Not enough image data")) || ran_out_)
        return DecodeReport::kCutShort;
      return DamageAt(bytes_, at_);
    }
    // A chunk before the pixels that declares more than the file holds: libpng would take a buffer of
    // its declared length before finding its bytes missing.
    if (PngHeadRunsPastItsBytes(bytes_)) {
      ran_out_ = true;
      png_error(png, "a chunk before the pixels runs past the file's end");
    }
    png_set_read_fn(png, this, ReadBytes);
    // Ancillary chunks' checksums are warned of and passed over; the image data's stop the decode.
    png_set_crc_action(png, PNG_CRC_WARN_USE, PNG_CRC_DEFAULT);
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour_type = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour_type, &interlace, nullptr, nullptr);
    if (int(width) != picture.width() || int(height) != picture.height())
      png_error(png, "the header changed between its reads");
    png_set_expand(png);  // palettes, low depths and a transparent colour to 8-bit channels and alpha
    png_set_scale_16(png);
    if (colour_type == PNG_COLOR_TYPE_GRAY || colour_type == PNG_COLOR_TYPE_GRAY_ALPHA)
      png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // blue, green, red, alpha: Qt's 32-bit pixels in memory
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    for (int pass = 0; pass < passes; ++pass) {
      for (int y = 0; y < picture.height(); ++y) {
        if (stop && stop->load(std::memory_order_relaxed)) {
          stopped_ = true;
          png_error(png, "stopped");
        }
        png_read_row(png, picture.scanLine(y), nullptr);
      }
    }
    // The chunks after the image data are not read: an animated PNG's later frames are not its picture,
    // and bytes after its end are not either. Too much image data is told by the last row's inflate.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!message_.isEmpty()) return DamageAt(bytes_, at_);
    // The chunks after the image data walked to the end chunk (an animated PNG's to the end of its
    // default image): a copy without them was broken off.
    if (PngEndsEarly(bytes_)) {
      message_ = QStringLiteral("the PNG file ends before its end chunk");
      return DecodeReport::kCutShort;
    }
    return DecodeReport::kWhole;
  }

 private:
  DecodeReport Damaged(const QString& message) {
    message_ = message;
    return DecodeReport::kDamaged;
  }

  static void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* self = static_cast<PngDecoder*>(png_get_io_ptr(png));
    if (std::int64_t(count) > self->bytes_.size() - self->at_) {
      self->ran_out_ = true;
      png_error(png, "the file ends");
    }
    std::memcpy(out, self->bytes_.data() + self->at_, count);
    self->at_ += std::int64_t(count);
  }
  static void OnError(png_structp png, png_const_charp message) {
    auto* self = static_cast<PngDecoder*>(png_get_error_ptr(png));
    if (self->message_.isEmpty()) self->message_ = QString::fromLatin1(message);
    png_longjmp(png, 1);
  }
  // Warnings are of ancillary chunks, but for the image data's own: too much of it, or a stream that
  // goes on past the picture.
  static void OnWarning(png_structp png, png_const_charp message) {
    auto* self = static_cast<PngDecoder*>(png_get_error_ptr(png));
    const QString text = QString::fromLatin1(message);
    if (text.contains(QLatin1String("Too much image data"))) self->message_ = text;
  }

  QByteArrayView bytes_;
  std::int64_t at_ = 0;
  bool ran_out_ = false;
  bool stopped_ = false;
};

}  // namespace

bool LooksLikePng(QByteArrayView bytes) {
  return bytes.size() >= kSignatureBytes && std::memcmp(bytes.data(), kSignature, kSignatureBytes) == 0;
}

std::unique_ptr<PhotoDecoder> OpenPngDecoder(QByteArrayView bytes) {
  auto decoder = std::make_unique<PngDecoder>(bytes);
  (void)decoder->ReadHead();  // what it found is the decoder's header report
  return decoder;
}

// The quick check: the chunks walked without decoding.

namespace {

bool IsChunkTypeByte(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsChunk(QByteArrayView type, const char* name) { return std::memcmp(type.data(), name, 4) == 0; }

// The chunks walked to IEND. An animated PNG shows and prints its default image, the one of its IDAT
// chunks: it is whole once they are, whatever becomes of the frames after them. Zero bytes where a
// chunk should begin are what a copy broken off leaves when the rest of its file was filled in.
// `image_end` is where an animated PNG's IDAT chunks end, once they have (else 0).
WalkEnd WalkPng(QByteArrayView bytes, qsizetype& image_end) {
  constexpr qsizetype kLengthBytes = 4, kTypeBytes = 4, kCrcBytes = 4;
  constexpr std::uint32_t kLongestChunk = 0x7FFFFFFF;  // the format's own limit on a chunk's length
  const qsizetype size = bytes.size();
  bool animated = false, in_image = false;
  qsizetype i = kSignatureBytes;
  while (true) {
    if (i + kLengthBytes + kTypeBytes > size) return WalkEnd::kCutShort;
    const std::uint32_t length = Be32(bytes, i);
    const QByteArrayView type = bytes.sliced(i + kLengthBytes, kTypeBytes);
    if (std::all_of(type.begin(), type.end(), [](char c) { return c == 0; })) return WalkEnd::kCutShort;
    if (length > kLongestChunk || !std::all_of(type.begin(), type.end(), IsChunkTypeByte))
      return WalkEnd::kDamaged;
    if (IsChunk(type, "acTL")) animated = true;
    const bool image_data = IsChunk(type, "IDAT");
    if (animated && in_image && !image_data) {
      image_end = i;
      return WalkEnd::kWhole;
    }
    in_image = image_data;
    const std::int64_t end = std::int64_t{i} + kLengthBytes + kTypeBytes + length + kCrcBytes;
    if (end > size) return WalkEnd::kCutShort;
    if (IsChunk(type, "IEND")) return WalkEnd::kWhole;
    i = qsizetype(end);
  }
}

}  // namespace

bool PngEndsEarly(QByteArrayView bytes) {
  qsizetype image_end = 0;
  return WalkPng(bytes, image_end) == WalkEnd::kCutShort;
}

bool PngHeadRunsPastItsBytes(QByteArrayView bytes) {
  constexpr qsizetype kChunkHeadBytes = 4 + 4;                 // length and type
  constexpr qsizetype kChunkFrameBytes = kChunkHeadBytes + 4;  // and the checksum after the data
  for (qsizetype i = kSignatureBytes; i + kChunkHeadBytes <= bytes.size();) {
    const QByteArrayView type = bytes.sliced(i + 4, 4);
    if (IsChunk(type, "IDAT") || IsChunk(type, "IEND")) return false;
    const std::int64_t end = std::int64_t{i} + kChunkFrameBytes + Be32(bytes, i);
    if (end > bytes.size()) return true;
    i = qsizetype(end);
  }
  return false;
}
