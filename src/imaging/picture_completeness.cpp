#include "imaging/picture_completeness.h"

#include "imaging/surface_codes.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

std::uint32_t Le16(QByteArrayView b, qsizetype at) { return qFromLittleEndian<quint16>(b.data() + at); }
std::uint32_t Le32(QByteArrayView b, qsizetype at) { return qFromLittleEndian<quint32>(b.data() + at); }
std::uint32_t Be32(QByteArrayView b, qsizetype at) { return qFromBigEndian<quint32>(b.data() + at); }

// How a walk of a file's structure ended.
enum class WalkEnd { kWhole, kCutShort, kDamaged, kNoPicture };

// --- GIF ---

WalkEnd WalkGif(QByteArrayView bytes, GifHeader& header) {
  constexpr int kHeaderBytes = 6 + 7;  // signature and version, logical screen descriptor
  constexpr uchar kExtension = 0x21, kImage = 0x2C, kTrailer = 0x3B;
  constexpr uchar kHasColourTable = 0x80, kColourTableBits = 0x07;
  constexpr qsizetype kScreenWidthAt = 6, kScreenHeightAt = 8, kScreenPackedAt = 10;
  const qsizetype size = bytes.size();
  auto at = [&](qsizetype i) { return uchar(bytes[i]); };
  auto table_bytes = [](uchar packed) {
    return (packed & kHasColourTable) ? qsizetype(3) << ((packed & kColourTableBits) + 1) : 0;
  };
  // Passes a run of sub-blocks (a length byte, that many bytes, ... a zero length); -1 when cut short.
  auto skip_blocks = [&](qsizetype i, std::int64_t* data) -> qsizetype {
    while (i < size) {
      const int n = at(i++);
      if (n == 0) return i;
      if (data) *data += n;
      i += n;
    }
    return -1;
  };
  if (size < kHeaderBytes) return WalkEnd::kCutShort;
  header.screen_width = int(Le16(bytes, kScreenWidthAt));
  header.screen_height = int(Le16(bytes, kScreenHeightAt));
  qsizetype i = kHeaderBytes + table_bytes(at(kScreenPackedAt));
  while (i >= 0 && i < size) {
    const uchar block = at(i++);
    if (block == kExtension) {
      i = i < size ? skip_blocks(i + 1, nullptr) : -1;  // past the label
    } else if (block == kImage) {
      constexpr int kDescriptorBytes = 9;  // left, top, width, height, packed
      if (i + kDescriptorBytes + 1 > size) return WalkEnd::kCutShort;
      header.left = int(Le16(bytes, i));
      header.top = int(Le16(bytes, i + 2));
      header.width = int(Le16(bytes, i + 4));
      header.height = int(Le16(bytes, i + 6));
      i += kDescriptorBytes + table_bytes(at(i + kDescriptorBytes - 1)) + 1;  // and the LZW code size
      if (i > size || skip_blocks(i, &header.coded_bytes) < 0) return WalkEnd::kCutShort;
      return WalkEnd::kWhole;
    } else {
      return block == kTrailer ? WalkEnd::kNoPicture : WalkEnd::kDamaged;
    }
  }
  return WalkEnd::kCutShort;
}

// --- PNG ---

bool IsChunkTypeByte(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsChunk(QByteArrayView type, const char* name) { return std::memcmp(type.data(), name, 4) == 0; }

// The chunks walked to IEND. An animated PNG shows and prints its default image, the one of its IDAT
// chunks: it is whole once they are, whatever becomes of the frames after them. Zero bytes where a
// chunk should begin are what a copy broken off leaves when the rest of its file was filled in.
// `image_end` is where an animated PNG's IDAT chunks end, once they have (else 0).
WalkEnd WalkPng(QByteArrayView bytes, qsizetype& image_end) {
  constexpr qsizetype kSignatureBytes = 8;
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

// --- BMP ---

constexpr qsizetype kBmpFileHeaderBytes = 14;
constexpr qsizetype kBmpPixelOffsetAt = 10;
// Where the header's fields lie: the oldest header's 16-bit ones, and the later headers' own.
constexpr qsizetype kBmpCoreWidthAt = 18, kBmpCoreHeightAt = 20, kBmpCoreBitCountAt = 24;
constexpr qsizetype kBmpWidthAt = 18, kBmpHeightAt = 22, kBmpBitCountAt = 28, kBmpCompressionAt = 30;
constexpr std::uint32_t kBmpCoreHeaderBytes = 12;  // the oldest header: 16-bit sizes, no coding
constexpr std::uint32_t kBmpInfoHeaderBytes = 40;  // the later headers are longer and begin alike
constexpr std::uint32_t kBmpOs2HeaderBytes = 64;   // its codings 3 and 4 are not bit fields
// The codings whose rows are stored as they stand, one padded row each: none, bit fields, and bit
// fields with alpha.
constexpr std::uint32_t kBmpNoCompression = 0;
constexpr std::uint32_t kBmpBitFields = 3;
constexpr std::uint32_t kBmpAlphaBitFields = 6;
constexpr int kBmpMostBitsPerPixel = 32;

constexpr std::uint32_t kBmpRunLengths8 = 1;
constexpr std::uint32_t kBmpRunLengths4 = 2;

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
  if (size < kBmpFileHeaderBytes + kHeaderSizeBytes) return WalkEnd::kCutShort;
  const std::uint32_t header_bytes = Le32(bytes, kBmpFileHeaderBytes);
  std::int64_t width = 0, height = 0;
  int bit_count = 0;
  std::uint32_t compression = kBmpNoCompression;
  if (header_bytes == kBmpCoreHeaderBytes) {
    if (size < kBmpFileHeaderBytes + kBmpCoreHeaderBytes) return WalkEnd::kCutShort;
    width = Le16(bytes, kBmpCoreWidthAt);
    height = Le16(bytes, kBmpCoreHeightAt);
    bit_count = int(Le16(bytes, kBmpCoreBitCountAt));
  } else if (header_bytes >= kBmpInfoHeaderBytes) {
    if (size < kBmpFileHeaderBytes + kBmpInfoHeaderBytes) return WalkEnd::kCutShort;
    width = std::int32_t(Le32(bytes, kBmpWidthAt));
    height = std::int32_t(Le32(bytes, kBmpHeightAt));
    bit_count = int(Le16(bytes, kBmpBitCountAt));
    compression = Le32(bytes, kBmpCompressionAt);
  } else {
    return WalkEnd::kDamaged;
  }
  if (width < 1 || height == 0 || bit_count < 1 || bit_count > kBmpMostBitsPerPixel) return WalkEnd::kDamaged;
  const bool os2_coding = header_bytes == kBmpOs2HeaderBytes && compression != kBmpNoCompression;
  // Pixels that the offset puts inside the headers are read from after them, as decoders do: after the
  // colour masks that follow the shortest of the later headers, and after the palette of a bitmap of
  // 8 bits a pixel or fewer (as many colours as it says it uses, else all its bits can index).
  std::int64_t headers_end = kBmpFileHeaderBytes + std::int64_t{header_bytes};
  if (header_bytes == kBmpInfoHeaderBytes && !os2_coding) {
    constexpr std::int64_t kMaskBytes = 4;
    if (compression == kBmpBitFields) headers_end += 3 * kMaskBytes;
    if (compression == kBmpAlphaBitFields) headers_end += 4 * kMaskBytes;
  }
  if (bit_count <= 8) {
    constexpr qsizetype kColoursUsedAt = 46;
    const std::int64_t indexed = std::int64_t{1} << bit_count;
    const std::int64_t used = header_bytes == kBmpCoreHeaderBytes ? 0 : Le32(bytes, kColoursUsedAt);
    const std::int64_t entry_bytes = header_bytes == kBmpCoreHeaderBytes ? 3 : 4;  // the oldest: no pad
    headers_end += (used > 0 && used <= indexed ? used : indexed) * entry_bytes;
  }
  const std::int64_t offset = std::max<std::int64_t>(Le32(bytes, kBmpPixelOffsetAt), headers_end);
  if (rows_at) *rows_at = offset;
  const std::int64_t rows = height < 0 ? -height : height;
  if (!os2_coding && compression == kBmpRunLengths8 && bit_count == 8)
    return WalkBmpRuns(bytes, offset, width, rows, false);
  if (!os2_coding && compression == kBmpRunLengths4 && bit_count == 4)
    return WalkBmpRuns(bytes, offset, width, rows, true);
  if (os2_coding ||
      (compression != kBmpNoCompression && compression != kBmpBitFields && compression != kBmpAlphaBitFields))
    return WalkEnd::kWhole;  // embedded pictures and the rarer codings: their decoders tell
  return BmpHoldsItsRows(offset, BmpRowStride(bit_count, width), rows, size) ? WalkEnd::kWhole
                                                                             : WalkEnd::kCutShort;
}

// --- TIFF ---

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

Result<GifHeader> ReadGifHeader(QByteArrayView bytes) {
  GifHeader header;
  switch (WalkGif(bytes, header)) {
    case WalkEnd::kWhole:
      if (header.PictureWidth() == 0 || header.PictureHeight() == 0)
        return Fail(QStringLiteral("the GIF picture has no size"));
      return header;
    case WalkEnd::kCutShort:
      return Fail(QStringLiteral("the GIF picture is cut short"));
    case WalkEnd::kNoPicture:
      return Fail(QStringLiteral("the GIF file holds no picture"));
    case WalkEnd::kDamaged:
      break;
  }
  return Fail(QStringLiteral("damaged GIF picture"));
}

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

bool PngEndsEarly(QByteArrayView bytes) {
  qsizetype image_end = 0;
  return WalkPng(bytes, image_end) == WalkEnd::kCutShort;
}

bool PngHeadRunsPastItsBytes(QByteArrayView bytes) {
  constexpr qsizetype kSignatureBytes = 8, kChunkHeadBytes = 4 + 4;  // length and type
  constexpr qsizetype kChunkFrameBytes = kChunkHeadBytes + 4;        // and the checksum after the data
  for (qsizetype i = kSignatureBytes; i + kChunkHeadBytes <= bytes.size();) {
    const QByteArrayView type = bytes.sliced(i + 4, 4);
    if (IsChunk(type, "IDAT") || IsChunk(type, "IEND")) return false;
    const std::int64_t end = std::int64_t{i} + kChunkFrameBytes + Be32(bytes, i);
    if (end > bytes.size()) return true;
    i = qsizetype(end);
  }
  return false;
}

QByteArray PngPictureBytes(const QByteArray& bytes) {
  qsizetype image_end = 0;
  if (WalkPng(bytes, image_end) != WalkEnd::kWhole || image_end == 0) return bytes;
  static const char kEndChunk[] = "\0\0\0\0IEND\xAE\x42\x60\x82";  // no data, and its checksum
  return bytes.left(image_end) + QByteArray(kEndChunk, sizeof kEndChunk - 1);
}

bool GifEndsEarly(QByteArrayView bytes) {
  GifHeader header;
  return WalkGif(bytes, header) == WalkEnd::kCutShort;
}

bool BmpEndsEarly(QByteArrayView bytes) { return WalkBmp(bytes) == WalkEnd::kCutShort; }

std::int64_t BmpRowsStart(QByteArrayView bytes) {
  std::int64_t rows_at = 0;
  (void)WalkBmp(bytes, &rows_at);  // only where its rows start is wanted, told once its header is read
  return rows_at;
}

bool TiffEndsEarly(QByteArrayView bytes) { return WalkTiff(bytes) == WalkEnd::kCutShort; }

bool PictureEndsEarly(QByteArrayView bytes, int type) {
  switch (type) {
    case kFileTypePng:
      return PngEndsEarly(bytes);
    case kFileTypeGif:
      return GifEndsEarly(bytes);
    case kFileTypeBmp:
      return BmpEndsEarly(bytes);
    case kFileTypeTiff:
      return TiffEndsEarly(bytes);
    default:
      return false;
  }
}
