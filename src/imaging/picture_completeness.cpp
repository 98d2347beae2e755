/*
 * Tells from a picture's structure whether its file stops before its data does. PictureEndsEarly
 * sends PNG, GIF and BMP bytes to their decoders' own checks and TIFF bytes to the walk written
 * here. That walk goes from the header to the first directory, collects where the strip or tile
 * arrays lie, then holds the end of each piece against the file size. Its three outcomes become a
 * bool in which damaged and whole both read as false.
 */
#include "imaging/picture_completeness.h"

#include "imaging/bmp_decoder.h"
#include "imaging/gif_decoder.h"
#include "imaging/png_decoder.h"
#include "imaging/surface_codes.h"

#include <QtEndian>

#include <algorithm>

namespace {

// --- TIFF ---

constexpr std::uint16_t kTagStripOffsets = 273, kTagStripByteCounts = 279;
constexpr std::uint16_t kTagTileOffsets = 324, kTagTileByteCounts = 325;
constexpr std::uint16_t kTiffShort = 3, kTiffLong = 4;

// Reads numbers in the file's byte order without checking the range, so a caller must first make
// sure that the bytes lie within the data.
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
  // Sums are kept in 64 bits, because offsets and counts of up to 32 bits would wrap when added
  // and pass the size checks.
  const std::int64_t size = bytes.size();
  if (size < kHeaderBytes) return WalkEnd::kCutShort;
  const TiffReader tiff{bytes, bytes[0] == 'M'};
  const std::int64_t ifd = tiff.U32(kDirectoryAt);
  // An offset inside the 8-byte header cannot come from a lost tail, so it counts as damage.
  if (ifd < kHeaderBytes) return WalkEnd::kDamaged;
  if (ifd + kCountBytes > size) return WalkEnd::kCutShort;
  const std::int64_t entries = tiff.U16(qsizetype(ifd));
  // With the directory at 8 and 10 entries, 8 + 2 + 120 = 130 bytes must be there before an entry
  // is read.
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
    // Two shorts (4 bytes) lie in the entry itself; three (6 bytes) lie at the offset it gives.
    array->at = array_bytes <= kInlineBytes ? entry + kValuesAt : std::int64_t{tiff.U32(entry + kValuesAt)};
    // This check lets value() below read any element under the array's count unchecked.
    if (array->at + array_bytes > size) return WalkEnd::kCutShort;
  }
  // Tiles win where a directory has both kinds.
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
    // In a file of 1000 bytes, a strip at 900 may have 100 bytes; 101 means cut short.
    if (start + length > size) return WalkEnd::kCutShort;
  }
  return WalkEnd::kWhole;
}

}  // namespace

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
