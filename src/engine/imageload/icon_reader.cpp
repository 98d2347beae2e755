/*
 * Picks one image from icon or cursor data and loads it into the host bitmap. LoadStream reads the
 * directory into entries, refines their bit counts from the image headers, using CheckPngEntry for
 * PNG images, and has PickBestEntry choose by size and depth. A PNG entry then goes to PngReader,
 * any other to ReadBitmapEntry. type_ must be set from the file header before that, because
 * ReadBitmapEntry tells icons from cursors by it.
 */
#include "engine/imageload/icon_reader.h"

#include "engine/imageload/alpha_bitmap.h"
#include "engine/imageload/png_reader.h"

#include <cstdlib>
#include <cstring>

using ImageHelpers::AlignedScanWidth;
using ImageHelpers::ReadU16;
using ImageHelpers::ReadU32;

namespace {
constexpr int kDirectoryHeader = 6;
constexpr int kDirectoryEntry = 16;
constexpr int kTypeIcon = 1;
constexpr int kTypeCursor = 2;
constexpr int kDefaultIconSize = 48;
constexpr int kInfoHeaderSize = 40;
constexpr std::uint16_t kPngChunkLetters = 21060;  // "DR" of IHDR, read where a bitmap keeps its bit count
constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
}  // namespace

// Returns the entry's number counted from 1, or 0 for none. A score adds the differences in width,
// height and depth, and 0 ends the search at once. The first pass takes the smallest positive
// score; only when it finds none does the second compare magnitudes.
int IconReader::PickBestEntry(const std::vector<Entry>& entries, int desired_width, int desired_height) {
  if (entries.empty()) return 0;
  if (entries.size() == 1) return entries[0].bit_count != 0 ? 1 : 0;
  std::vector<int> scores(entries.size(), 0);
  int best = 10000;
  int chosen = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (e.bit_count == 0) continue;
    int dw = e.EntryWidth() - desired_width;
    // Falling short of the wanted size counts double and negative. With 48 wanted, a 32-bit image
    // of 64 scores 16 + 16 = 32, while one of 32 scores -32 - 32 = -64 and is left to the second
    // pass.
    if (dw < 0) dw *= 2;
    int dh = e.EntryHeight() - desired_height;
    if (dh < 0) dh *= 2;
    int score = dw + dh + std::abs(32 - e.bit_count);
    // Keeps the entry out of both passes: the first wants a positive score, and in the second its
    // magnitude exceeds the starting best.
    if (e.bit_count > 32) score = -10000;
    scores[i] = score;
    if (score == 0) return int(i) + 1;
    if (score > 0 && score < best) {
      best = score;
      chosen = int(i) + 1;
    }
  }
  if (chosen != 0) return chosen;
  // Runs from the end, so of equal scores the later entry wins. With 48 wanted and 32-bit images
  // of 16 and 32, the scores -128 and -64 become 128 and 64, and entry 2 is chosen.
  for (std::size_t n = entries.size(); n-- > 0;) {
    const int score = std::abs(scores[n]) + std::abs(32 - entries[n].bit_count);
    if (score < best) {
      best = score;
      chosen = int(n) + 1;
    }
    // A fallback when nothing beats the limit; best stays as it was, so an earlier entry can still
    // replace it.
    if (chosen == 0) chosen = 1;
  }
  return chosen;
}

bool IconReader::CheckPngEntry(QByteArrayView in, Entry& entry) const {
  entry.png = true;
  const qsizetype at = entry.image_offset;
  if (at + 26 > in.size() || std::memcmp(in.data() + at, kPngSignature, 8) != 0 ||
      std::memcmp(in.data() + at + 12, "IHDR", 4) != 0) {
    entry.bit_count = 0;
    return false;
  }
  const std::uint32_t width = ImageHelpers::ReadU32BigEndian(in, at + 16);
  const std::uint32_t height = ImageHelpers::ReadU32BigEndian(in, at + 20);
  auto size_byte = [&entry](std::uint32_t value, int& byte) {
    if (value == 256) {
      // The directory has one byte per dimension and writes 256 as 0.
      byte = 0;
    } else if (value >= 1 && value <= 255) {
      byte = int(value);
    } else {
      entry.bit_count = 0;
    }
  };
  size_byte(width, entry.width_byte);
  size_byte(height, entry.height_byte);
  // A bit count from the directory is kept; otherwise it follows from the PNG header, so depth 8
  // with colour type 6 gives 32 and a palette image of depth 8 gives 8.
  if (entry.bit_count == 0) {
    const int depth = std::uint8_t(in[at + 24]);
    const int colour_type = std::uint8_t(in[at + 25]);
    if (depth == 16) {
      entry.bit_count = 32;
    } else if (depth != 0) {
      entry.bit_count = (colour_type == 4 || colour_type == 6) ? 32 : colour_type == 2 ? 24 : depth;
    }
  }
  return entry.bit_count > 0;
}

bool IconReader::LoadStream(QByteArrayView in, int desired_width, int desired_height, AlphaBitmap& host) {
  if (in.size() < kDirectoryHeader) return false;
  const int reserved = ReadU16(in, 0);
  type_ = ReadU16(in, 2);
  const int count = ReadU16(in, 4);
  if (count < 1 || reserved != 0 || (type_ != kTypeIcon && type_ != kTypeCursor)) return false;
  const qsizetype directory_end = kDirectoryHeader + qsizetype(kDirectoryEntry) * count;
  if (directory_end > in.size()) return false;
  std::vector<Entry> entries(count);
  std::int64_t total = directory_end;
  for (int i = 0; i < count; ++i) {
    const qsizetype at = kDirectoryHeader + qsizetype(kDirectoryEntry) * i;
    Entry& e = entries[i];
    e.width_byte = std::uint8_t(in[at]);
    e.height_byte = std::uint8_t(in[at + 1]);
    e.bit_count = ReadU16(in, at + 6);
    e.bytes_in_resource = ReadU32(in, at + 8);
    e.image_offset = ReadU32(in, at + 12);
    total += e.bytes_in_resource;
  }
  // The directory and all image sizes must fit together, so entries sharing the same bytes can be
  // refused though each lies inside the data.
  if (total > in.size()) return false;
  bool flag = true;
  for (Entry& e : entries) {
    // Every entry must lie inside the data before its header is looked at.
    if (std::int64_t{e.image_offset} + e.bytes_in_resource > in.size() || e.image_offset + 16 > in.size()) {
      e.bit_count = 0;
      continue;
    }
    // A bitmap header has its bit count at offset 14. In a PNG the signature (8 bytes), chunk
    // length (4) and "IH" come before it, so "DR" is read instead.
    const std::uint16_t value = ReadU16(in, e.image_offset + 14);
    if (value == 0) {
      if (e.bit_count == 0) flag = false;
    } else if (value == kPngChunkLetters) {
      flag = CheckPngEntry(in, e);
    } else {
      // The header overrides the directory, whose field at this place holds the hotspot's y in a
      // cursor.
      e.bit_count = value;
    }
  }
  if (!flag) return false;
  if (desired_width < 1) desired_width = kDefaultIconSize;
  if (desired_height < 1) desired_height = kDefaultIconSize;
  const int chosen = PickBestEntry(entries, desired_width, desired_height);
  if (chosen == 0) return true;
  const Entry& entry = entries[chosen - 1];
  // The second pass of PickBestEntry does not skip entries with bit count 0, so the range is
  // checked again before the bytes are used.
  if (std::int64_t{entry.image_offset} + entry.bytes_in_resource > in.size()) return true;
  if (entry.png) {
    const bool result = PngReader().LoadStream(in.sliced(entry.image_offset, entry.bytes_in_resource), host);
    if (host.handle() != 0) host.SetImageType(PicIconPng);
    return result;
  }
  // A refused bitmap still counts as claimed data, but the host is left empty.
  if (!ReadBitmapEntry(in, entry, host)) host.DestroyDIB();
  return true;
}

// Expands the entry's colour bits (1, 4, 8, 24 or 32 bits a pixel) and applies its alpha or mask.
bool IconReader::ReadBitmapEntry(QByteArrayView in, const Entry& entry, AlphaBitmap& host) const {
  // The size comes from the entry, not from the info header, whose height in an icon covers the
  // colour and mask rows together.
  const int width = entry.EntryWidth();
  const int height = entry.EntryHeight();
  const int bits = entry.bit_count;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  const std::int64_t start = entry.image_offset;
  const std::int64_t end = start + entry.bytes_in_resource;
  if (start + kInfoHeaderSize > end) return false;
  const std::int64_t header_size = ReadU32(in, start);
  if (header_size < kInfoHeaderSize || header_size > entry.bytes_in_resource) return false;
  const std::int64_t palette_at = start + header_size;
  const std::int64_t palette_entries = bits <= 8 ? (std::int64_t{1} << bits) : 0;
  const std::int64_t xor_at = palette_at + 4 * palette_entries;
  const std::int64_t xor_row = AlignedScanWidth(std::uint8_t(bits), width);
  const std::int64_t and_row = AlignedScanWidth(1, width);
  // The mask is located from the entry's end. For 32 x 32 at 4 bits in 744 bytes, the colours
  // start at 40 + 64 = 104 and take 512 bytes, and the 128 mask bytes start at 616.
  const std::int64_t and_at = end - and_row * height;
  if (xor_at + xor_row * height > end) return false;
  const bool use_mask = bits != 32;
  if (use_mask && and_at < xor_at + xor_row * height) return false;
  if (!host.InitializeDIB(width, height)) return false;
  const auto byte = [&in](std::int64_t at) { return std::uint8_t(in[qsizetype(at)]); };
  bool any_masked = false;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = host.RowFromBottom(y);
    const std::int64_t row = xor_at + xor_row * y;
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = out + 4 * x;
      if (bits == 32) {
        const std::int64_t s = row + 4 * x;
        const std::uint8_t a = byte(s + 3);
        if (a == 0) continue;
        // The host keeps premultiplied colours: 200 under alpha 128 becomes 100.
        for (int c = 0; c < 3; ++c) p[c] = a == 255 ? byte(s + c) : ImageHelpers::Premultiply(byte(s + c), a);
        p[3] = a;
        continue;
      }
      if (bits == 24) {
        const std::int64_t s = row + 3 * x;
        p[0] = byte(s);
        p[1] = byte(s + 1);
        p[2] = byte(s + 2);
      } else {
        const std::int64_t bit = std::int64_t{x} * bits;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 gives shift 4 and x = 3
        // gives shift 0 in the same byte.
        const int shift = 8 - bits - int(bit % 8);
        const int index = (byte(row + bit / 8) >> shift) & ((1 << bits) - 1);
        const std::int64_t c = palette_at + 4 * index;
        p[0] = byte(c);
        p[1] = byte(c + 1);
        p[2] = byte(c + 2);
      }
      // A set mask bit means transparent, and the colour is cleared with the alpha because a
      // premultiplied colour may not exceed it. For x = 10 this is bit 5 of the row's second byte.
      const bool masked = (byte(and_at + and_row * y + x / 8) >> (7 - x % 8)) & 1;
      if (masked) {
        std::memset(p, 0, 4);
        any_masked = true;
      } else {
        p[3] = 255;
      }
    }
  }
  const bool icon = type_ == kTypeIcon;
  if (bits == 32) {
    host.SetImageType(icon ? PicIconAlpha : PicCursorAlpha);
    host.SetAlpha(true);
  } else {
    host.SetImageType(icon ? PicIconMasked : PicCursorMasked);
    // A mask that hides no pixel leaves the picture opaque, so it is reported without alpha.
    host.SetAlpha(any_masked);
  }
  return true;
}
