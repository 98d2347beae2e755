#include "imaging/bmp_decoder.h"

#include "imaging/picture_file_limits.h"
#include "imaging/surface_codes.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace {

constexpr qsizetype kFileHeaderBytes = 14;
constexpr qsizetype kPixelOffsetAt = 10;
constexpr qsizetype kShortestBitmap = 26;       // the file header and the oldest header's sizes
constexpr std::uint32_t kCoreHeaderBytes = 12;  // the oldest header: 16-bit sizes, no coding
constexpr std::uint32_t kInfoHeaderBytes = 40;  // the later headers are longer and begin alike
constexpr std::uint32_t kOs2HeaderBytes = 64;   // its codings 3 and 4 are not bit fields
// The codings: rows stored as they stand, one padded row each (none, bit fields, and bit fields with
// alpha), or run lengths of 8 or 4 bits a pixel.
constexpr std::uint32_t kNoCompression = 0, kRunLengths8 = 1, kRunLengths4 = 2, kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;
constexpr int kMostColours = 256;

// One colour channel of a bit-field pixel: where its bits lie, turned to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t most = 0;  // the largest value its bits hold
  explicit Channel(std::uint32_t m = 0) : mask(m) {
    if (!mask) return;
    shift = std::countr_zero(mask);
    most = mask >> shift;
  }
  int Of(std::uint32_t pixel, int absent) const {
    if (!mask || most == 0) return absent;
    const std::uint64_t v = (pixel & mask) >> shift;
    return int((v * 255 + most / 2) / most);
  }
};

class BmpDecoder final : public PhotoDecoder {
 public:
  explicit BmpDecoder(QByteArrayView bytes) : bytes_(bytes) {}

  bool ReadHead() {
    header_.file_type = kFileTypeBmp;
    const qsizetype size = bytes_.size();
    if (size < kShortestBitmap)
      return HeaderFails(DecodeReport::kCutShort, QStringLiteral("bitmap header cut short"));
    const std::uint32_t header_bytes = Le32(bytes_, kFileHeaderBytes);
    std::int64_t width = 0, height = 0;
    if (header_bytes == kCoreHeaderBytes) {
      width = Le16(bytes_, 18);
      height = Le16(bytes_, 20);
      bits_ = int(Le16(bytes_, 24));
    } else if (header_bytes >= kInfoHeaderBytes) {
      if (size < kFileHeaderBytes + kInfoHeaderBytes)
        return HeaderFails(DecodeReport::kCutShort, QStringLiteral("bitmap header cut short"));
      width = std::int32_t(Le32(bytes_, 18));
      height = std::int32_t(Le32(bytes_, 22));
      bits_ = int(Le16(bytes_, 28));
      compression_ = Le32(bytes_, 30);
    } else {
      return HeaderFails(DecodeReport::kDamaged, QStringLiteral("a bitmap header of an unknown kind"));
    }
    top_down_ = height < 0;
    height = top_down_ ? -height : height;
    if (width < 1 || height < 1 || width > std::numeric_limits<int>::max() ||
        height > std::numeric_limits<int>::max())
      return HeaderFails(DecodeReport::kDamaged, QStringLiteral("the bitmap has no size"));
    header_.width = int(width);
    header_.height = int(height);
    // Too large as it is: nothing more of it is read.
    if (width * height > kMaxPicturePixels) return true;
    // The OS/2 header's codings 3 and 4 are not bit fields; embedded JPEG and PNG pictures and the
    // rarer codings are not read.
    const bool os2 = header_bytes == kOs2HeaderBytes;
    const bool plain = compression_ == kNoCompression;
    const bool runs = !os2 && ((compression_ == kRunLengths8 && bits_ == 8) ||
                               (compression_ == kRunLengths4 && bits_ == 4));
    const bool fields = !os2 && (compression_ == kBitFields || compression_ == kAlphaBitFields) &&
                        (bits_ == 16 || bits_ == 32);
    const bool depth_known =
        bits_ == 1 || bits_ == 4 || bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32;
    if (!depth_known || !(plain || runs || fields))
      return HeaderFails(DecodeReport::kDamaged, QStringLiteral("a bitmap of a coding that is not read"));
    if (runs && top_down_)
      return HeaderFails(DecodeReport::kDamaged, QStringLiteral("a run-length bitmap stored top row first"));
    runs_ = runs;
    header_.bits_per_sample = bits_ >= 16 ? 8 : bits_;
    std::int64_t headers_end = kFileHeaderBytes + std::int64_t{header_bytes};
    // The colour masks: after the shortest of the later headers, inside the longer ones.
    if (fields) {
      constexpr qsizetype kMasksAt = kFileHeaderBytes + kInfoHeaderBytes;
      const int masks = compression_ == kAlphaBitFields ? 4 : 3;
      if (header_bytes == kInfoHeaderBytes) headers_end += 4 * masks;
      if (size < kMasksAt + 4 * masks)
        return HeaderFails(DecodeReport::kCutShort, QStringLiteral("bitmap masks cut short"));
      red_ = Channel(Le32(bytes_, kMasksAt));
      green_ = Channel(Le32(bytes_, kMasksAt + 4));
      blue_ = Channel(Le32(bytes_, kMasksAt + 8));
      const bool alpha_mask = masks == 4 || header_bytes >= kInfoHeaderBytes + 16;
      if (alpha_mask && size >= kMasksAt + 16) alpha_ = Channel(Le32(bytes_, kMasksAt + 12));
    } else if (bits_ == 16) {
      red_ = Channel(0x7C00);
      green_ = Channel(0x03E0);
      blue_ = Channel(0x001F);
    } else if (bits_ >= 24) {
      red_ = Channel(0xFF0000);
      green_ = Channel(0x00FF00);
      blue_ = Channel(0x0000FF);
    }
    // The palette: as many colours as the header declares (all its bits can index when it declares
    // none), at most 256, where the pixels that point before its end are read from after it.
    if (bits_ <= 8) {
      constexpr qsizetype kColoursUsedAt = 46;
      const std::int64_t used = header_bytes == kCoreHeaderBytes ? 0 : Le32(bytes_, kColoursUsedAt);
      const int entry_bytes = header_bytes == kCoreHeaderBytes ? 3 : 4;
      const std::int64_t declared =
          used > 0 ? std::min<std::int64_t>(used, kMostColours) : std::int64_t{1} << bits_;
      if (headers_end + declared * entry_bytes > size)
        return HeaderFails(DecodeReport::kCutShort, QStringLiteral("bitmap palette cut short"));
      for (int i = 0; i < int(declared); ++i) {
        const qsizetype at = qsizetype(headers_end) + i * entry_bytes;
        palette_[i] = qRgb(uchar(bytes_[at + 2]), uchar(bytes_[at + 1]), uchar(bytes_[at]));
      }
      colours_ = int(declared);
      headers_end += declared * entry_bytes;
    }
    rows_at_ = std::max<std::int64_t>(Le32(bytes_, kPixelOffsetAt), headers_end);
    // Pixels that its codes leave out stay transparent; a bit-field alpha channel is its own.
    header_.may_have_alpha = runs_ || alpha_.mask != 0;
    return true;
  }

  DecodeReport Decode(QImage& picture, const std::atomic<bool>* stop) override {
    return runs_ ? DecodeRuns(picture, stop) : DecodeRows(picture, stop);
  }

 private:
  QRgb Colour(int index) const { return index < colours_ ? palette_[index] : qRgb(0, 0, 0); }

  DecodeReport DecodeRows(QImage& picture, const std::atomic<bool>* stop) {
    const int width = picture.width(), rows = picture.height();
    const std::int64_t stride = BmpRowStride(bits_, width);
    // Rows the file lacks are cut short: none is decoded from beyond its end.
    const bool whole = BmpHoldsItsRows(rows_at_, stride, rows, bytes_.size());
    const std::int64_t held = whole ? rows : std::max<std::int64_t>(0, (bytes_.size() - rows_at_) / stride);
    for (std::int64_t r = 0; r < held; ++r) {
      if (stop && stop->load(std::memory_order_relaxed)) return DecodeReport::kStopped;
      const int y = top_down_ ? int(r) : rows - 1 - int(r);
      const auto* in = reinterpret_cast<const uchar*>(bytes_.data() + rows_at_ + r * stride);
      auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
      switch (bits_) {
        case 1:
        case 4:
        case 8: {
          const int per_byte = 8 / bits_, mask = (1 << bits_) - 1;
          for (int x = 0; x < width; ++x) {
            const int shift = 8 - bits_ * (x % per_byte + 1);
            out[x] = Colour((in[x / per_byte] >> shift) & mask);
          }
          break;
        }
        case 16:
          for (int x = 0; x < width; ++x) out[x] = FromFields(in[2 * x] | std::uint32_t(in[2 * x + 1]) << 8);
          break;
        case 24:
          for (int x = 0; x < width; ++x) out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
          break;
        default:
          for (int x = 0; x < width; ++x) out[x] = FromFields(qFromLittleEndian<quint32>(in + 4 * x));
          break;
      }
    }
    if (!whole) {
      message_ = QStringLiteral("the bitmap's rows run past its end");
      return DecodeReport::kCutShort;
    }
    return DecodeReport::kWhole;
  }

  QRgb FromFields(std::uint32_t pixel) const {
    return qRgba(red_.Of(pixel, 0), green_.Of(pixel, 0), blue_.Of(pixel, 0), alpha_.Of(pixel, 255));
  }

  // A run-length bitmap's codes from its first row (the bottom one): a run (a count and a colour), or an
  // escape (0, then 0 for a row's end, 1 for the bitmap's end, 2 for a move right and up by the next
  // two bytes, or a count of literal pixels, their bytes padded to an even number).
  DecodeReport DecodeRuns(QImage& picture, const std::atomic<bool>* stop) {
    constexpr uchar kEndOfRow = 0, kEndOfBitmap = 1, kMove = 2;
    const bool four = compression_ == kRunLengths4;
    const int width = picture.width(), rows = picture.height();
    const std::int64_t size = bytes_.size();
    const auto* data = reinterpret_cast<const uchar*>(bytes_.data());
    std::int64_t i = rows_at_;
    int x = 0, y = 0;
    bool row_written = false;
    std::int64_t empty_rows_from = -1;  // where a run of empty rows began, while it lasts
    auto put = [&](int index) {
      if (x < width && y < rows) reinterpret_cast<QRgb*>(picture.scanLine(rows - 1 - y))[x] = Colour(index);
      ++x;
    };
    DecodeReport report = DecodeReport::kWhole;
    while (y < rows) {
      if (stop && stop->load(std::memory_order_relaxed)) return DecodeReport::kStopped;
      if (i + 2 > size) {
        // A last row that is whole needs no code after it.
        if (!(y == rows - 1 && x >= width)) report = DecodeReport::kCutShort;
        break;
      }
      const int count = data[i], code = data[i + 1];
      const std::int64_t code_at = i;
      i += 2;
      if (count > 0) {
        for (int k = 0; k < count && x < width; ++k) put(four ? (k % 2 ? code & 0x0F : code >> 4) : code);
        row_written = true;
        empty_rows_from = -1;
      } else if (code == kEndOfRow) {
        if (!row_written && empty_rows_from < 0) empty_rows_from = code_at;
        ++y;
        x = 0;
        row_written = false;
      } else if (code == kEndOfBitmap) {
        // Its codes end it before its last row: a copy cut and ended by a code of its own.
        if (y < rows - 1) report = DecodeReport::kCutShort;
        break;
      } else if (code == kMove) {
        if (i + 2 > size) {
          report = DecodeReport::kCutShort;
          break;
        }
        x += data[i];
        y += data[i + 1];
        i += 2;
        row_written = true;  // what it passes over is left out on purpose
        empty_rows_from = -1;
      } else {
        std::int64_t literal = four ? (code + 1) / 2 : code;
        literal += literal & 1;
        if (i + literal > size) {
          report = DecodeReport::kCutShort;
          break;
        }
        for (int k = 0; k < code; ++k)
          put(four ? (k % 2 ? data[i + k / 2] & 0x0F : data[i + k / 2] >> 4) : data[i + k]);
        i += literal;
        row_written = true;
        empty_rows_from = -1;
      }
    }
    // Empty rows that run on in zeros to the file's end are what a copy broken off leaves: zeros read as
    // one row's end after another.
    if (report == DecodeReport::kWhole && empty_rows_from >= 0 && ZerosFrom(bytes_, empty_rows_from))
      report = DecodeReport::kCutShort;
    if (report != DecodeReport::kWhole)
      message_ = QStringLiteral("the bitmap's codes end before its last row");
    return report;
  }

  QByteArrayView bytes_;
  int bits_ = 0;
  std::uint32_t compression_ = kNoCompression;
  bool top_down_ = false;
  bool runs_ = false;
  std::int64_t rows_at_ = 0;
  QRgb palette_[kMostColours] = {};
  int colours_ = 0;
  Channel red_, green_, blue_, alpha_;
};

}  // namespace

bool LooksLikeBmp(QByteArrayView bytes) {
  return bytes.size() >= kShortestBitmap && bytes.startsWith(QByteArrayView("BM"));
}

std::unique_ptr<PhotoDecoder> OpenBmpDecoder(QByteArrayView bytes) {
  auto decoder = std::make_unique<BmpDecoder>(bytes);
  (void)decoder->ReadHead();  // what it found is the decoder's header report
  return decoder;
}

// The quick check: the rows, or the run-length codes, walked without decoding.

namespace {

// Where the header's fields lie: the oldest header's 16-bit ones, and the later headers' own.
constexpr qsizetype kCoreWidthAt = 18, kCoreHeightAt = 20, kCoreBitCountAt = 24;
constexpr qsizetype kWidthAt = 18, kHeightAt = 22, kBitCountAt = 28, kCompressionAt = 30;
constexpr int kMostBitsPerPixel = 32;

// A run-length bitmap's codes walked from `start` until its rows are reached: a run (a count and a
// colour), or an escape (0, then 0 for a row's end, 1 for the bitmap's end, 2 for a move right and
// down by the next two bytes, or a count of literal pixels, their bytes padded to an even number).
WalkEnd WalkBmpRuns(QByteArrayView bytes, std::int64_t start, std::int64_t width, std::int64_t rows,
                    bool four_bits) {
  constexpr uchar kEndOfRow = 0, kEndOfBitmap = 1, kMove = 2;
  const std::int64_t size = bytes.size();
  auto at = [&](std::int64_t i) { return uchar(bytes[qsizetype(i)]); };
  std::int64_t i = start, x = 0, y = 0;
  while (y < rows) {
    // A last row that is whole needs no code after it.
    if (i + 2 > size) return y == rows - 1 && x >= width ? WalkEnd::kWhole : WalkEnd::kCutShort;
    const uchar count = at(i), code = at(i + 1);
    i += 2;
    if (count > 0) {
      x += count;
    } else if (code == kEndOfRow) {
      ++y;
      x = 0;
    } else if (code == kEndOfBitmap) {
      return WalkEnd::kWhole;
    } else if (code == kMove) {
      if (i + 2 > size) return WalkEnd::kCutShort;
      x += at(i);
      y += at(i + 1);
      i += 2;
    } else {
      std::int64_t literal = four_bits ? (code + 1) / 2 : code;
      literal += literal & 1;
      if (i + literal > size) return WalkEnd::kCutShort;
      i += literal;
      x += code;
    }
  }
  return WalkEnd::kWhole;
}

// `rows_at`, when given, receives where the rows are read from, once the header has been read.
WalkEnd WalkBmp(QByteArrayView bytes, std::int64_t* rows_at = nullptr) {
  const qsizetype size = bytes.size();
  constexpr qsizetype kHeaderSizeBytes = 4;  // the header's first field, its own length
  if (size < kFileHeaderBytes + kHeaderSizeBytes) return WalkEnd::kCutShort;
  const std::uint32_t header_bytes = Le32(bytes, kFileHeaderBytes);
  std::int64_t width = 0, height = 0;
  int bit_count = 0;
  std::uint32_t compression = kNoCompression;
  if (header_bytes == kCoreHeaderBytes) {
    if (size < kFileHeaderBytes + kCoreHeaderBytes) return WalkEnd::kCutShort;
    width = Le16(bytes, kCoreWidthAt);
    height = Le16(bytes, kCoreHeightAt);
    bit_count = int(Le16(bytes, kCoreBitCountAt));
  } else if (header_bytes >= kInfoHeaderBytes) {
    if (size < kFileHeaderBytes + kInfoHeaderBytes) return WalkEnd::kCutShort;
    width = std::int32_t(Le32(bytes, kWidthAt));
    height = std::int32_t(Le32(bytes, kHeightAt));
    bit_count = int(Le16(bytes, kBitCountAt));
    compression = Le32(bytes, kCompressionAt);
  } else {
    return WalkEnd::kDamaged;
  }
  if (width < 1 || height == 0 || bit_count < 1 || bit_count > kMostBitsPerPixel) return WalkEnd::kDamaged;
  const bool os2_coding = header_bytes == kOs2HeaderBytes && compression != kNoCompression;
  // Pixels that the offset puts inside the headers are read from after them, as decoders do: after the
  // colour masks that follow the shortest of the later headers, and after the palette of a bitmap of
  // 8 bits a pixel or fewer (as many colours as it says it uses, else all its bits can index).
  std::int64_t headers_end = kFileHeaderBytes + std::int64_t{header_bytes};
  if (header_bytes == kInfoHeaderBytes && !os2_coding) {
    constexpr std::int64_t kMaskBytes = 4;
    if (compression == kBitFields) headers_end += 3 * kMaskBytes;
    if (compression == kAlphaBitFields) headers_end += 4 * kMaskBytes;
  }
  if (bit_count <= 8) {
    constexpr qsizetype kColoursUsedAt = 46;
    const std::int64_t indexed = std::int64_t{1} << bit_count;
    const std::int64_t used = header_bytes == kCoreHeaderBytes ? 0 : Le32(bytes, kColoursUsedAt);
    const std::int64_t entry_bytes = header_bytes == kCoreHeaderBytes ? 3 : 4;  // the oldest: no pad
    headers_end += (used > 0 && used <= indexed ? used : indexed) * entry_bytes;
  }
  const std::int64_t offset = std::max<std::int64_t>(Le32(bytes, kPixelOffsetAt), headers_end);
  if (rows_at) *rows_at = offset;
  const std::int64_t rows = height < 0 ? -height : height;
  if (!os2_coding && compression == kRunLengths8 && bit_count == 8)
    return WalkBmpRuns(bytes, offset, width, rows, false);
  if (!os2_coding && compression == kRunLengths4 && bit_count == 4)
    return WalkBmpRuns(bytes, offset, width, rows, true);
  if (os2_coding ||
      (compression != kNoCompression && compression != kBitFields && compression != kAlphaBitFields))
    return WalkEnd::kWhole;  // embedded pictures and the rarer codings: their decoders tell
  return BmpHoldsItsRows(offset, BmpRowStride(bit_count, width), rows, size) ? WalkEnd::kWhole
                                                                             : WalkEnd::kCutShort;
}

}  // namespace

std::int64_t BmpRowStride(int bit_count, std::int64_t width) {
  constexpr std::int64_t kWordBits = 32;
  constexpr std::int64_t kByteBits = 8;
  return (std::int64_t{bit_count} * width + kWordBits - 1) / kWordBits * (kWordBits / kByteBits);
}

bool BmpHoldsItsRows(std::int64_t pixel_offset, std::int64_t stride, std::int64_t rows,
                     std::int64_t file_bytes) {
  if (pixel_offset < 0 || stride < 0 || rows < 0) return false;
  if (rows > 0 && stride > (std::numeric_limits<std::int64_t>::max() - pixel_offset) / rows) return false;
  return pixel_offset + stride * rows <= file_bytes;
}

bool BmpEndsEarly(QByteArrayView bytes) { return WalkBmp(bytes) == WalkEnd::kCutShort; }

std::int64_t BmpRowsStart(QByteArrayView bytes) {
  std::int64_t rows_at = 0;
  (void)WalkBmp(bytes, &rows_at);  // only where its rows start is wanted, told once its header is read
  return rows_at;
}
