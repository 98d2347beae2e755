/*
 * Decodes the first image of GIF data into the host bitmap. LoadStream checks the signature, then
 * walks the blocks and notes in a FirstImage where the colour table, the transparent index and the
 * compressed data lie. During that walk SkipSubBlocks proves that the image's chain of sub-blocks
 * ends inside the data, so DecodeLzw must run after it. DecodeLzw yields one colour index per
 * pixel in stored order, and LoadStream turns these into pixels, placing interlaced rows through
 * InterlacedRow. A fault found once the host holds a bitmap goes through fail, which empties it
 * again.
 */
#include "engine/imageload/gif_reader.h"

#include "engine/imageload/alpha_bitmap.h"

#include <array>
#include <optional>
#include <vector>

namespace {
constexpr std::uint8_t kExtensionIntroducer = 33;
constexpr std::uint8_t kImageDescriptor = 44;
constexpr std::uint8_t kApplicationExtension = 255;
constexpr std::uint8_t kGraphicControlExtension = 249;
constexpr int kMaxLzwCodes = 4096;

// Filled while the blocks are walked; positions count from the start of the data. A
// transparent_index of -1 matches no pixel, as indices run from 0 to 255.
struct FirstImage {
  qsizetype descriptor = 0;
  qsizetype table = 0;  // where the colour table in use starts
  int colour_count = 0;
  int transparent_index = -1;
  qsizetype data_start = 0;  // the minimum code size byte
  qsizetype data_bytes = 0;
};

// Steps over a chain of sub-blocks; nullopt when the chain runs past the data.
std::optional<qsizetype> SkipSubBlocks(QByteArrayView in, qsizetype at) {
  while (true) {
    if (at >= in.size()) return std::nullopt;
    // For the bytes 3, a, b, c, 0 the position goes from 0 to 4 and then to 5, just past the
    // terminator. The result may equal the size of the data, so a caller must check it before
    // reading there.
    const int size = std::uint8_t(in[at]);
    at += size + 1;
    if (size == 0) return at;
  }
}

// Decodes the LZW sub-blocks of an image into width x height colour indices, rows in file order.
bool DecodeLzw(QByteArrayView in, qsizetype at, int width, int height, std::vector<std::uint8_t>& indices) {
  const int min_code_size = std::uint8_t(in[at++]);
  // At 11 the clear and end codes are 2048 and 2049, which still fit 12-bit codes and the tables.
  if (min_code_size < 1 || min_code_size > 11) return false;
  const int clear = 1 << min_code_size;
  const int end = clear + 1;
  std::array<std::uint16_t, kMaxLzwCodes> prefix{};
  std::array<std::uint8_t, kMaxLzwCodes> suffix{};
  std::array<std::uint8_t, kMaxLzwCodes> first{};
  std::array<std::uint8_t, kMaxLzwCodes + 1> stack{};
  for (int i = 0; i < clear; ++i) {
    suffix[i] = std::uint8_t(i);
    first[i] = std::uint8_t(i);
  }
  const std::size_t total = std::size_t(width) * height;
  indices.assign(total, 0);
  std::size_t written = 0;
  int code_size = min_code_size + 1;
  int next_code = end + 1;
  // With no previous code the next one must be a plain colour index, since there is no string yet
  // that it could extend.
  int previous = -1;
  std::uint32_t bits = 0;
  int bit_count = 0;
  int block_left = 0;
  while (written < total) {
    while (bit_count < code_size) {
      if (block_left == 0) {
        if (at >= in.size()) return false;
        block_left = std::uint8_t(in[at++]);
        if (block_left == 0) return written > 0;  // the image ended early; what came stays
      }
      if (at >= in.size()) return false;
      // Codes are packed from the low bit up, so a new byte goes in above the bits left over. A
      // code may span bytes and sub-blocks.
      bits |= std::uint32_t(std::uint8_t(in[at++])) << bit_count;
      bit_count += 8;
      --block_left;
    }
    int code = int(bits & ((1u << code_size) - 1));
    bits >>= code_size;
    bit_count -= code_size;
    if (code == clear) {
      code_size = min_code_size + 1;
      next_code = end + 1;
      previous = -1;
      continue;
    }
    if (code == end) break;
    int depth = 0;
    int current = code;
    if (previous == -1) {
      if (code >= clear) return false;
    } else if (code >= next_code) {
      if (code > next_code) return false;
      stack[depth++] = first[previous];  // the code being defined: previous + its own first byte
      current = previous;
    }
    // A string is kept as its last byte plus the code of the rest, so it unwinds backwards onto
    // the stack and is popped in reading order. A prefix is always a smaller code than its own,
    // which ends the walk and keeps it within the stack.
    while (current >= clear) {
      stack[depth++] = suffix[current];
      current = prefix[current];
    }
    stack[depth++] = std::uint8_t(current);
    const std::uint8_t head = std::uint8_t(current);
    while (depth > 0 && written < total) indices[written++] = stack[--depth];
    // A full table takes no more strings, and codes stay 12 bits wide until a clear code resets
    // both.
    if (previous != -1 && next_code < kMaxLzwCodes) {
      prefix[next_code] = std::uint16_t(previous);
      suffix[next_code] = head;
      first[next_code] = first[previous];
      ++next_code;
      // With a minimum code size of 2, codes start 3 bits wide and the first new string is code 6.
      // Once code 7 is defined next_code is 8, and codes are read with 4 bits.
      if (next_code == (1 << code_size) && code_size < 12) ++code_size;
    }
    previous = code;
  }
  return true;
}

// Row of the picture that the n-th stored row of an interlaced image fills.
int InterlacedRow(int n, int height) {
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    // Rounds up the rows of the pass. At height 10 the passes hold 2, 1, 2 and 5 rows, so stored
    // row 3 is the first of the third pass and fills row 2.
    const int rows = height > kStart[pass] ? (height - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
    if (n < rows) return kStart[pass] + n * kStep[pass];
    n -= rows;
  }
  return 0;
}
}  // namespace

bool GifReader::LoadStream(QByteArrayView in, AlphaBitmap& host) {
  if (in.size() < 13) return false;
  const QByteArray signature = in.first(6).toByteArray().toLower();
  if (signature != "gif89a" && signature != "gif87a") return false;
  FirstImage image;
  const std::uint8_t screen_flags = std::uint8_t(in[10]);
  qsizetype at = 13;
  if (screen_flags & 0x80) {
    image.colour_count = 1 << ((screen_flags & 7) + 1);
    image.table = 13;
    at = 13 + 3 * image.colour_count;
  }
  // From here the data is claimed: any fault leaves the bitmap empty.
  auto fail = [&host] {
    host.DestroyDIB();
    return true;
  };
  bool found = false;
  while (!found) {
    if (at >= in.size()) return fail();
    const std::uint8_t byte = std::uint8_t(in[at]);
    if (byte == 0) {
      ++at;
    } else if (byte == kExtensionIntroducer) {
      if (at + 1 >= in.size()) return fail();
      const std::uint8_t label = std::uint8_t(in[at + 1]);
      if (label == kApplicationExtension) {
        if (at + 2 >= in.size()) return fail();
        const auto next = SkipSubBlocks(in, at + 3 + std::uint8_t(in[at + 2]));
        if (!next) return fail();
        at = *next;
      } else if (label == kGraphicControlExtension) {
        if (at + 6 >= in.size()) return fail();
        const bool transparent = std::uint8_t(in[at + 3]) & 1;
        // The last such extension before the image counts, also when it names no transparent
        // colour.
        image.transparent_index = transparent ? std::uint8_t(in[at + 6]) : -1;
        at += 8;
      } else {
        const auto next = SkipSubBlocks(in, at + 2);
        if (!next) return fail();
        at = *next;
      }
    } else if (byte == kImageDescriptor) {
      image.descriptor = at;
      if (at + 10 >= in.size()) return fail();
      const std::uint8_t flags = std::uint8_t(in[at + 9]);
      at += 10;
      if (flags & 0x80) {
        // A table of the image's own replaces the global one.
        image.colour_count = 1 << ((flags & 7) + 1);
        image.table = at;
        at += 3 * image.colour_count;
      }
      image.data_start = at;
      const auto end = SkipSubBlocks(in, at + 1);
      if (!end) return fail();
      image.data_bytes = *end - at;
      if (*end - image.descriptor < 4) return false;
      found = true;
    } else {
      return false;
    }
  }
  if (image.colour_count == 0) return false;
  // Together with the check of each index against colour_count, this keeps the colour lookups
  // inside the data.
  if (image.table + 3 * qsizetype(image.colour_count) > in.size()) return fail();

  const int width = ImageHelpers::ReadU16(in, image.descriptor + 5);
  const int height = ImageHelpers::ReadU16(in, image.descriptor + 7);
  const bool interlaced = std::uint8_t(in[image.descriptor + 9]) & 0x40;
  if (width < 1 || height < 1 || std::int64_t{width} * height > kMaxBitmapPixels) return fail();
  // A code of at least 3 bits gives at most 4096 pixels: more than the data can hold is refused
  // before anything is allocated.
  if (std::int64_t{width} * height > std::int64_t{image.data_bytes} * 8 / 3 * kMaxLzwCodes + kMaxLzwCodes)
    return fail();
  std::vector<std::uint8_t> indices;
  if (!DecodeLzw(in, image.data_start, width, height, indices)) return fail();
  if (!host.InitializeDIB(width, height)) return fail();
  const auto colour = [&](int k, int channel) { return std::uint8_t(in[image.table + 3 * k + channel]); };
  for (int n = 0; n < height; ++n) {
    const int y = interlaced ? InterlacedRow(n, height) : n;
    std::uint8_t* row = host.Row(y);
    const std::uint8_t* source = indices.data() + std::size_t(n) * width;
    for (int x = 0; x < width; ++x) {
      const int k = source[x];
      // The pixel stays as InitializeDIB made it, so transparency relies on a new bitmap being
      // cleared. Testing this before the range lets the transparent index lie beyond the colour
      // table.
      if (k == image.transparent_index) continue;
      if (k >= image.colour_count) return fail();
      // The table stores red, green, blue; the bitmap wants blue first. At alpha 255 premultiplied
      // and straight colours are equal.
      row[4 * x] = colour(k, 2);
      row[4 * x + 1] = colour(k, 1);
      row[4 * x + 2] = colour(k, 0);
      row[4 * x + 3] = 255;
    }
  }
  // Set as soon as a transparent index is named, even if no pixel uses it.
  host.SetAlpha(image.transparent_index >= 0);
  host.SetImageType(PicGif);
  return true;
}
