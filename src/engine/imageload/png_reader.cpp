/*
 * Turns PNG data into a premultiplied 32-bit bitmap and writes such a bitmap back as PNG. Loading
 * tries Qt's decoder first if the options allow it, then falls back to a chunk walk that gathers
 * header, palette, transparency and joined image data. That data is inflated by zlib or by
 * Inflater, the row filters are undone, and each pass is converted to pixels. The later chunks are
 * read by the header's colour type and depth, so the header has to come first. A true answer from
 * LoadStream means only that the signature matched; the host tells whether there is a picture.
 */
#include "engine/imageload/png_reader.h"

#include "engine/imageload/alpha_bitmap.h"
#include "engine/imageload/inflate.h"
#include "platform/safe_file.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureSize = 8;
constexpr qsizetype kChunkOverhead = 12;  // length, type and CRC
constexpr qint64 kLargestFile = qint64{1} << 30;
// Any answer but 0 ends ParsePNG's walk with damaged still set, so no picture is made.
constexpr int kStop = 1;
constexpr std::int64_t kMostDeflateExpansion = 1032;
constexpr std::int64_t kDeflateExpansionSlack =
    1 << 16;  // a chunk handler's answer that stops the walk as damaged

// The values are the header's own numbers, so colour_type_ is compared with them directly.
enum ColourType { kGrey = 0, kTruecolour = 2, kPalette = 3, kGreyAlpha = 4, kTruecolourAlpha = 6 };

bool HasPNGSignature(QByteArrayView in) {
  return in.size() >= kSignatureSize && std::memcmp(in.data(), kSignature, kSignatureSize) == 0;
}

// The stored CRC covers type and data; a stored 0 is taken unchecked.
bool CrcMatches(QByteArrayView type_and_data, std::uint32_t stored) {
  if (stored == 0) return true;
  const auto computed =
      crc32(0, reinterpret_cast<const Bytef*>(type_and_data.data()), uInt(type_and_data.size()));
  return computed == stored;
}

struct PixelLayoutInfo {
  int bits_per_pixel = 0;
  int bytes_per_pixel = 0;
};

// The bits size a row; the bytes are the filter's distance to the pixel on the left and the step
// from pixel to pixel. Below 8 bits a grey or palette pixel counts as one byte for the filter. An
// unknown colour type gives 0 bits, which RawDataSize turns into a refusal.
PixelLayoutInfo PixelLayout(int colour_type, int depth) {
  switch (colour_type) {
    case kGrey:
      return {depth, depth == 16 ? 2 : 1};
    case kTruecolour:
      return {3 * depth, (depth / 8) * 3};
    case kPalette:
      return {depth, 1};
    case kGreyAlpha:
      return {2 * depth, (depth / 8) * 2};
    case kTruecolourAlpha:
      return {4 * depth, (depth / 8) * 4};
    default:
      return {};
  }
}

// The bytes that reading one pixel reaches from its position. A pairing of colour type and depth
// that PNG forbids (colour at fewer than 8 bits) reads as many bytes, but advances as its depth
// says, so only this keeps its reads inside the row.
int PixelReach(int colour_type, bool wide) {
  switch (colour_type) {
    case kTruecolourAlpha:
      // Of a 16-bit sample only the high byte is used, so the last byte read is number 6 of the
      // pixel's 8.
      return wide ? 7 : 4;
    case kTruecolour:
      return wide ? 6 : 3;
    case kGreyAlpha:
      return wide ? 3 : 2;
    case kGrey:
      return wide ? 2 : 1;
    default:
      return 1;
  }
}

// Rounds up to whole bytes: 10 pixels at 1 bit take 17 / 8 = 2 bytes. The filter byte is not
// included.
std::int64_t RowByteCount(std::int64_t pixels, int bits_per_pixel) {
  return (bits_per_pixel * pixels + 7) / 8;
}

// Adam7 passes 0-6, and 7 for the whole of a non-interlaced image.
constexpr int kFirstRow[8] = {0, 0, 4, 0, 2, 0, 1, 0};
constexpr int kFirstColumn[8] = {0, 4, 0, 2, 0, 1, 0, 0};
constexpr int kRowStep[8] = {8, 8, 8, 4, 4, 2, 2, 1};
constexpr int kColumnStep[8] = {8, 8, 4, 4, 2, 2, 1, 1};
constexpr int kWholeImage = 7;

// Counts the positions first, first + step and so on that lie below size. With step 8 and first 4,
// size 12 gives 1 (position 4) and size 13 gives 1 + 1 = 2 (positions 4 and 12).
std::int64_t PassExtent(std::int64_t size, int step, int first) {
  return size / step + (size % step > first ? 1 : 0);
}

std::uint8_t PaethPredictor(int left, int above, int upper_left) {
  const int p = left + above - upper_left;
  const int pa = std::abs(p - left);
  const int pb = std::abs(p - above);
  const int pc = std::abs(p - upper_left);
  // The order of the tests settles ties and has to match the one the encoder used: left, above,
  // upper left. Left 6, above 12 and upper left 10 give p = 8 with distances 2, 4 and 2, so left
  // wins.
  if (pa <= pb && pa <= pc) return std::uint8_t(left);
  if (pb <= pc) return std::uint8_t(above);
  return std::uint8_t(upper_left);
}

// Undoes one row's filter in place; previous is the row above (nullptr for the first row).
void Unfilter(int type, std::uint8_t* row, const std::uint8_t* previous, std::int64_t length, int bpp) {
  // Each case runs from left to right, because row[i - bpp] must already hold its restored value.
  // Neighbours outside the picture count as 0, so filter 1 leaves the first pixel alone and filter
  // 2 leaves the first row alone. Sums wrap at 256.
  switch (type) {
    case 1:
      for (std::int64_t i = bpp; i < length; ++i) row[i] = std::uint8_t(row[i] + row[i - bpp]);
      break;
    case 2:
      if (previous)
        for (std::int64_t i = 0; i < length; ++i) row[i] = std::uint8_t(row[i] + previous[i]);
      break;
    case 3:
      for (std::int64_t i = 0; i < length; ++i) {
        const int left = i >= bpp ? row[i - bpp] : 0;
        const int above = previous ? previous[i] : 0;
        // The two neighbours are added as int, so their sum of up to 510 is halved before anything
        // wraps.
        row[i] = std::uint8_t(row[i] + (left + above) / 2);
      }
      break;
    case 4:
      for (std::int64_t i = 0; i < length; ++i) {
        const int left = i >= bpp ? row[i - bpp] : 0;
        const int above = previous ? previous[i] : 0;
        const int upper_left = (previous && i >= bpp) ? previous[i - bpp] : 0;
        row[i] = std::uint8_t(row[i] + PaethPredictor(left, above, upper_left));
      }
      break;
    default:
      break;
  }
}
}  // namespace

// The size of the inflated data, with one filter byte before each row; 0 means refused. 10 x 4
// pixels at 24 bits take (30 + 1) * 4 = 124 bytes. An interlaced 8 x 8 picture at 8 bits has 15
// rows over its seven passes and so takes 64 + 15 = 79.
std::int64_t PngReader::RawDataSize(std::int32_t width, std::int32_t height, int bit_depth, int colour_type,
                                    bool interlaced) {
  const int bits = PixelLayout(colour_type, bit_depth).bits_per_pixel;
  if (width < 1 || height < 1 || bits == 0) return 0;
  std::int64_t total = 0;
  if (!interlaced) {
    total = (RowByteCount(width, bits) + 1) * height;
  } else {
    for (int pass = 0; pass < 7; ++pass) {
      const std::int64_t rows = PassExtent(height, kRowStep[pass], kFirstRow[pass]);
      const std::int64_t columns = PassExtent(width, kColumnStep[pass], kFirstColumn[pass]);
      // A pass without columns still adds a byte per row here, though ReconstructInterlaced takes
      // none for it. For very narrow pictures the total is therefore an upper bound.
      total += (RowByteCount(columns, bits) + 1) * rows;
    }
  }
  return total > std::numeric_limits<std::int32_t>::max() ? 0 : total;
}

bool PngReader::LoadFile(const QString& file_name, AlphaBitmap& dib_class) {
  // Looking at the signature first avoids reading a large file of another kind in full.
  const Result<QByteArray> head = ReadRegularFileHead(file_name, kSignatureSize);
  if (!head || !HasPNGSignature(*head)) return false;
  const Result<QByteArray> bytes = ReadRegularFile(file_name, kLargestFile);
  return bytes && LoadStream(*bytes, dib_class);
}

bool PngReader::LoadStream(QByteArrayView in, AlphaBitmap& host) {
  // Each load starts from nothing, also when one reader object is used again.
  have_header_ = false;
  width_ = height_ = 0;
  bit_depth_ = colour_type_ = interlace_ = 0;
  palette_.clear();
  transparency_.clear();
  transparent_key_ = -1;
  raw_size_ = 0;
  host_ = &host;
  last_decoder_ = Decoder::None;
  const bool result = ParsePNG(in);
  host_ = nullptr;
  return result;
}

// Every chunk up to IEND lies inside the data. Checked before the platform decoder is given the
// bytes, which otherwise spends a second on a chunk length that claims gigabytes.
static bool ChunksFit(QByteArrayView in) {
  qsizetype at = kSignatureSize;
  while (in.size() - at >= kChunkOverhead) {
    const std::uint32_t length = ImageHelpers::ReadU32BigEndian(in, at);
    // Compared in 64 bits, since a length of up to 4 GB would turn negative as a signed 32-bit
    // number.
    if (qint64(length) > in.size() - at - kChunkOverhead) return false;
    if (in.sliced(at + 4, 4) == "IEND") return true;
    at += kChunkOverhead + qsizetype(length);
  }
  return false;
}

bool PngReader::LoadWithPlatform(QByteArrayView in) {
  if (!ChunksFit(in)) return false;
  QByteArray copy = in.toByteArray();
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  const QSize size = reader.size();
  // The size comes from the header alone, so an oversized picture is turned away before its pixels
  // are decoded.
  if (!size.isValid() || std::int64_t{size.width()} * size.height() > kMaxBitmapPixels) return false;
  // Qt counts this limit in megabytes. Eight bytes a pixel leave room for four 16-bit channels,
  // which Qt may decode to before the conversion below.
  reader.setAllocationLimit(int(kMaxBitmapPixels * 8 / (1024 * 1024)));
  const QImage image = reader.read();
  if (image.isNull()) return false;
  const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (!host_->InitializeDIB(image.width(), image.height())) return false;
  // Row by row, because the two images need not have the same bytes per line.
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(host_->Row(y), premultiplied.constScanLine(y), std::size_t(image.width()) * 4);
  // Asked of the image as decoded: the premultiplied copy has an alpha channel in every case.
  host_->SetAlpha(image.hasAlphaChannel());
  host_->SetImageType(PicPng);
  last_decoder_ = Decoder::Platform;
  return true;
}

// False only when the signature is missing. Every later failure still answers true, so that the
// data counts as PNG and the host is left without a picture.
bool PngReader::ParsePNG(QByteArrayView in) {
  if (!HasPNGSignature(in)) return false;
  if (options_.platform_decoder && LoadWithPlatform(in)) return true;
  // Whatever the platform attempt may have left is dropped, as the early returns below do not
  // touch the host again.
  host_->DestroyDIB();
  QByteArray image_data;
  image_data.reserve(in.size() / 2 + 1);
  qsizetype at = kSignatureSize;
  // Only reaching IEND clears this. A walk that stops early, for a bad length, a bad CRC or a
  // handler's answer, leaves it set.
  bool damaged = true;
  while (true) {
    if (in.size() - at < kChunkOverhead) break;
    const std::uint32_t length = ImageHelpers::ReadU32BigEndian(in, at);
    if (length > std::uint32_t(std::numeric_limits<std::int32_t>::max())) break;
    if (qint64(length) > in.size() - at - kChunkOverhead) break;
    const QByteArrayView type_and_data = in.sliced(at + 4, qsizetype(length) + 4);
    const QByteArrayView type = type_and_data.first(4);
    const QByteArrayView data = type_and_data.sliced(4);
    const std::uint32_t stored_crc = ImageHelpers::ReadU32BigEndian(in, at + 8 + qsizetype(length));
    at += kChunkOverhead + qsizetype(length);
    if (type == "IEND") {
      damaged = false;
      break;
    }
    if (length == 0) continue;
    int stop = 0;
    if (type == "IHDR") {
      stop = CrcMatches(type_and_data, stored_crc) ? ReadHeaderChunk(data) : kStop;
    } else if (type == "PLTE") {
      // A palette in a grey picture is passed over; stored, it would keep BuildDefaultPalette from
      // making the grey ramp that the conversion looks levels up in. Before any header
      // colour_type_ is 0, which is grey, so a palette that comes too early is passed over as
      // well.
      if (colour_type_ != kGrey && colour_type_ != kGreyAlpha)
        stop = CrcMatches(type_and_data, stored_crc) ? ReadPaletteChunk(data) : kStop;
    } else if (type == "tRNS") {
      // A damaged transparency chunk is left out without ending the walk; the picture then loads
      // without it.
      if (CrcMatches(type_and_data, stored_crc)) ReadTransparencyChunk(data);
    } else if (type == "IDAT") {
      // The image chunks are pieces of one zlib stream that may be cut at any byte, so they are
      // joined before anything is inflated.
      if (!CrcMatches(type_and_data, stored_crc))
        stop = kStop;
      else
        image_data.append(data);
    }
    if (stop != 0) break;
  }
  if (damaged || image_data.isEmpty() || !have_header_) return true;
  // DEFLATE makes at most 1032 bytes of one (two bits for a match of 258); a header that asks for
  // more than the data can hold is refused before the picture is made.
  if (raw_size_ > std::int64_t{image_data.size()} * kMostDeflateExpansion + kDeflateExpansionSlack)
    return true;
  DecodeImageData(image_data);
  return true;
}

// Layout of the 13 bytes: width at 0, height at 4, depth at 8, colour type at 9, compression at
// 10, filter method at 11, interlacing at 12. have_header_ turns true only after the last check,
// and ParsePNG decodes nothing without it.
int PngReader::ReadHeaderChunk(QByteArrayView data) {
  have_header_ = false;
  if (data.size() < 13) return kStop;
  const std::uint32_t width = ImageHelpers::ReadU32BigEndian(data, 0);
  const std::uint32_t height = ImageHelpers::ReadU32BigEndian(data, 4);
  if (width < 1 || height < 1 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return kStop;
  if (data[10] != 0 || data[11] != 0) return kStop;
  bit_depth_ = std::uint8_t(data[8]);
  if (bit_depth_ != 1 && bit_depth_ != 2 && bit_depth_ != 4 && bit_depth_ != 8 && bit_depth_ != 16)
    return kStop;
  colour_type_ = std::uint8_t(data[9]);
  if (colour_type_ != 0 && colour_type_ != 2 && colour_type_ != 3 && colour_type_ != 4 && colour_type_ != 6)
    return kStop;
  interlace_ = std::uint8_t(data[12]);
  if (interlace_ > 1) return kStop;
  // The picture must fit a signed 32-bit byte count and our pixel limit.
  if (std::int64_t{width} * height > kMaxBitmapPixels) return kStop;
  // At four bytes a pixel this admits at most 536,870,911 pixels.
  if (std::int64_t{width} * height * 4 > std::numeric_limits<std::int32_t>::max()) return kStop;
  width_ = std::int32_t(width);
  height_ = std::int32_t(height);
  raw_size_ = RawDataSize(width_, height_, bit_depth_, colour_type_, interlace_ == 1);
  if (raw_size_ == 0) return kStop;
  have_header_ = true;
  return 0;
}

int PngReader::ReadPaletteChunk(QByteArrayView data) {
  // Entries are red, green and blue triples, so a remainder means damage. An index past the last
  // entry is caught later, in ConvertPassToBitmap.
  if (data.size() % 3 != 0) return kStop;
  palette_.assign(data.begin(), data.end());
  return 0;
}

// The chunk's meaning depends on the colour type: one grey sample, one colour of three samples, or
// an alpha byte per palette entry. A key of -1 means that there is none.
void PngReader::ReadTransparencyChunk(QByteArrayView data) {
  if (colour_type_ == kGreyAlpha || colour_type_ == kTruecolourAlpha) return;
  transparency_.assign(data.begin(), data.end());
  // The key keeps every bit of a 16-bit sample, so that only the exact colour turns transparent.
  const std::uint32_t mask = bit_depth_ == 16 ? 0xFFFFu : (1u << bit_depth_) - 1;
  // Samples take two bytes at every depth, high byte first, and the mask keeps the bits that the
  // depth uses: at 8 bits, 0x0180 becomes 0x80.
  const auto field = [&data, mask](int i) {
    return std::int64_t((std::uint32_t(std::uint8_t(data[2 * i])) << 8 | std::uint8_t(data[2 * i + 1])) &
                        mask);
  };
  if (colour_type_ == kGrey) {
    transparent_key_ = data.size() >= 2 ? field(0) : -1;
  } else if (colour_type_ == kTruecolour) {
    // Packed as red << 32 | green << 16 | blue; ConvertPassToBitmap packs each pixel the same way,
    // and the two layouts must stay alike.
    transparent_key_ = data.size() >= 6 ? (field(0) << 32 | field(1) << 16 | field(2)) : -1;
  } else if (colour_type_ == kPalette) {
    // Entries that the chunk does not cover are opaque. For palettes the key is not compared with
    // anything: 0 only says that transparency_ applies.
    if (transparency_.size() < 256) transparency_.resize(256, 255);
    transparent_key_ = 0;
  }
}

bool PngReader::DecodeImageData(const QByteArray& image_data) {
  std::vector<std::uint8_t> raw(std::size_t(raw_size_), 0);
  bool inflated = false;
  if (options_.zlib) {
    // uncompress takes the buffer's size here and returns the number of bytes written. A stream
    // holding more than the buffer makes it fail, and Inflater then gets its turn.
    uLongf size = uLongf(raw.size());
    inflated = uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(image_data.data()),
                          uLong(image_data.size())) == Z_OK;
    if (inflated) last_decoder_ = Decoder::Zlib;
  }
  if (!inflated) {
    // Clears what a failed uncompress wrote, because Inflater leaves the part it does not reach
    // untouched.
    std::fill(raw.begin(), raw.end(), 0);
    inflated = Inflater().Inflate(
        raw, {reinterpret_cast<const std::uint8_t*>(image_data.data()), std::size_t(image_data.size())},
        false);
    if (inflated) last_decoder_ = Decoder::Inflater;
  }
  if (!inflated) {
    last_decoder_ = Decoder::None;
    return false;
  }
  // Has to come before the conversion, which looks grey levels up in palette_ too.
  BuildDefaultPalette();
  if (!host_->InitializeDIB(width_, height_)) return false;
  const bool reconstructed = interlace_ == 0 ? ReconstructNonInterlaced(raw.data(), raw_size_)
                                             : ReconstructInterlaced(raw.data(), raw_size_);
  if (!reconstructed) {
    host_->DestroyDIB();
    last_decoder_ = Decoder::None;
    return false;
  }
  const bool with_alpha = colour_type_ == kTruecolour || colour_type_ == kGreyAlpha ||
                          colour_type_ == kTruecolourAlpha || transparent_key_ != -1 ||
                          !transparency_.empty();
  host_->SetAlpha(with_alpha);
  host_->SetImageType(PicPng);
  return true;
}

// Does nothing when the file brought a palette. A palette picture without one gets 256 black
// entries, except that entry 1 is white at 1 bit.
void PngReader::BuildDefaultPalette() {
  if (!palette_.empty() || (colour_type_ != kGrey && colour_type_ != kPalette)) return;
  palette_.assign(768, 0);
  if (colour_type_ == kGrey) {
    const int depth = bit_depth_ == 16 ? 8 : bit_depth_;
    const int levels = (1 << depth) - 1;
    // Spreads the levels evenly over 0 to 255: the step is 255 at 1 bit, 85 at 2, 17 at 4 and 1 at
    // 8. Level 5 at 4 bits becomes 85. 16-bit grey uses the 8-bit ramp, as only its high byte
    // selects a level.
    for (int i = 1; i <= levels; ++i) std::memset(&palette_[3 * i], i * (255 / levels), 3);
  } else if (bit_depth_ == 1) {
    std::memset(&palette_[3], 255, 3);
  }
}

bool PngReader::ReconstructNonInterlaced(std::uint8_t* raw, std::int64_t size) {
  const PixelLayoutInfo layout = PixelLayout(colour_type_, bit_depth_);
  const std::int64_t stride = RowByteCount(width_, layout.bits_per_pixel) + 1;
  if (stride * height_ > size) return false;
  // The forbidden pairings below 8 bits have 0 bytes a pixel; a distance of 0 would make the
  // filter add a byte to itself.
  const int bpp = std::max(layout.bytes_per_pixel, 1);
  for (std::int64_t r = 0; r < height_; ++r) {
    std::uint8_t* row = raw + r * stride;
    // row + 1 - stride is the first data byte of the row above, which the previous round has
    // already restored. Going from top to bottom is therefore required.
    Unfilter(row[0], row + 1, r > 0 ? row + 1 - stride : nullptr, stride - 1, bpp);
  }
  return ConvertPassToBitmap(raw, size, kWholeImage, height_, stride);
}

// Each pass is a small picture of its own: its rows have their own length, and its first row is
// filtered as if nothing were above it.
bool PngReader::ReconstructInterlaced(const std::uint8_t* raw, std::int64_t size) {
  const PixelLayoutInfo layout = PixelLayout(colour_type_, bit_depth_);
  const int bpp = std::max(layout.bytes_per_pixel, 1);
  std::int64_t largest = 0;
  for (int pass = 0; pass < 7; ++pass) {
    const std::int64_t rows = PassExtent(height_, kRowStep[pass], kFirstRow[pass]);
    const std::int64_t columns = PassExtent(width_, kColumnStep[pass], kFirstColumn[pass]);
    largest = std::max(largest, rows * (RowByteCount(columns, layout.bits_per_pixel) + 1));
  }
  // Passes are unfiltered in a copy, as raw is const here; one buffer of the largest pass's size
  // serves all seven.
  std::vector<std::uint8_t> work(std::size_t(largest), 0);
  std::int64_t offset = 0;
  for (int pass = 0; pass < 7; ++pass) {
    const std::int64_t rows = PassExtent(height_, kRowStep[pass], kFirstRow[pass]);
    const std::int64_t columns = PassExtent(width_, kColumnStep[pass], kFirstColumn[pass]);
    // An empty pass has no bytes in the stream, not even filter bytes, so offset must not move.
    if (rows == 0 || columns == 0) continue;
    const std::int64_t stride = RowByteCount(columns, layout.bits_per_pixel) + 1;
    if (offset + rows * stride > size) return false;
    std::memcpy(work.data(), raw + offset, std::size_t(rows * stride));
    for (std::int64_t r = 0; r < rows; ++r) {
      std::uint8_t* row = work.data() + r * stride;
      if (row[0] > 4) return false;
      Unfilter(row[0], row + 1, r > 0 ? row + 1 - stride : nullptr, stride - 1, bpp);
    }
    if (!ConvertPassToBitmap(work.data(), rows * stride, pass, rows, stride)) return false;
    offset += rows * stride;
  }
  return true;
}

// Takes rows already unfiltered, each with its filter byte still in front, and spreads their
// pixels over the bitmap at the pass's first positions and steps. Pass 3 of a picture 8 wide
// writes columns 2 and 6. False on the first pixel that cannot be read or has no palette entry;
// what was written before it stays until DecodeImageData drops the bitmap.
bool PngReader::ConvertPassToBitmap(const std::uint8_t* rows, std::int64_t size, int pass,
                                    std::int64_t row_count, std::int64_t stride) {
  const PixelLayoutInfo layout = PixelLayout(colour_type_, bit_depth_);
  const int depth = bit_depth_;
  const bool wide = depth == 16;
  const std::int64_t palette_entries = std::int64_t(palette_.size()) / 3;
  const std::uint32_t sample_mask = depth < 8 ? (1u << depth) - 1 : 0xFF;
  const int reach = PixelReach(colour_type_, wide);
  if (row_count * stride > size) return false;
  for (std::int64_t r = 0; r < row_count; ++r) {
    const std::int64_t y = kFirstRow[pass] + r * kRowStep[pass];
    if (y >= height_) return false;
    std::uint8_t* out = host_->Row(std::int32_t(y));
    const std::uint8_t* row = rows + r * stride + 1;
    const std::int64_t row_bytes = stride - 1;
    std::int64_t position = 0;  // byte within the row
    // Used only below 8 bits. At depth 2 it runs 6, 4, 2, 0 and then moves on to the next byte.
    int shift = 8 - depth;
    for (std::int64_t x = kFirstColumn[pass]; x < width_; x += kColumnStep[pass]) {
      // Checked for each pixel before p is read, so the cases below index p without further tests.
      if (position + reach > row_bytes) return false;
      const std::uint8_t* p = row + position;
      int red = 0, green = 0, blue = 0, alpha = 255;
      // The sample at a depth below 8 bits, most significant bits first.
      const auto packed = [&]() { return int((std::uint32_t(p[0]) >> shift) & sample_mask); };
      switch (colour_type_) {
        case kTruecolourAlpha:
          // Samples of 16 bits are cut to their high bytes, hence the steps of two.
          red = p[0], green = p[wide ? 2 : 1], blue = p[wide ? 4 : 2], alpha = p[wide ? 6 : 3];
          break;
        case kGreyAlpha:
          red = green = blue = p[0];
          alpha = p[wide ? 2 : 1];
          break;
        case kPalette: {
          // A palette of 16-bit indices (a pairing PNG forbids) has no entry to take.
          if (depth > 8) return false;
          const int index = depth == 8 ? p[0] : packed();
          if (index >= palette_entries) return false;
          red = palette_[3 * index], green = palette_[3 * index + 1], blue = palette_[3 * index + 2];
          if (transparent_key_ != -1)
            alpha = index < std::int64_t(transparency_.size()) ? transparency_[index] : 255;
          break;
        }
        case kTruecolour: {
          red = p[0], green = p[wide ? 2 : 1], blue = p[wide ? 4 : 2];
          // The key is compared at full depth, not by the high bytes shown: 0x8001 and 0x8002 look
          // alike, but only the one equal to the key turns transparent.
          const std::int64_t colour = wide ? (std::int64_t(p[0] << 8 | p[1]) << 32 |
                                              std::int64_t(p[2] << 8 | p[3]) << 16 | (p[4] << 8 | p[5]))
                                           : (std::int64_t(red) << 32 | std::int64_t(green) << 16 | blue);
          if (transparent_key_ != -1 && colour == transparent_key_) alpha = 0;
          break;
        }
        case kGrey: {
          const int level = depth == 16 ? p[0] : depth == 8 ? p[0] : packed();
          const int sample = depth == 16 ? (p[0] << 8 | p[1]) : level;
          // The last of the entry's three bytes has to lie inside the palette.
          if (level * 3 + 2 >= std::int64_t(palette_.size())) return false;
          red = palette_[3 * level], green = palette_[3 * level + 1], blue = palette_[3 * level + 2];
          if (transparent_key_ != -1 && sample == transparent_key_) alpha = 0;
          break;
        }
        default:
          return false;
      }
      // Fully transparent pixels are not written and keep what the bitmap already held there.
      if (alpha != 0) {
        std::uint8_t* q = out + 4 * x;
        if (alpha == 255) {
          // Bytes lie in the order blue, green, red, alpha. Opaque colours are stored as they are,
          // since premultiplying by 255 would change nothing.
          q[0] = std::uint8_t(blue), q[1] = std::uint8_t(green), q[2] = std::uint8_t(red);
        } else {
          const auto a = std::uint8_t(alpha);
          q[0] = ImageHelpers::Premultiply(std::uint8_t(blue), a);
          q[1] = ImageHelpers::Premultiply(std::uint8_t(green), a);
          q[2] = ImageHelpers::Premultiply(std::uint8_t(red), a);
        }
        q[3] = std::uint8_t(alpha);
      }
      if (depth >= 8) {
        position += layout.bytes_per_pixel;
      } else if (shift == 0) {
        // The byte is used up. Bits left over at a row's end are padding, as the next row starts
        // with position and shift set anew.
        ++position;
        shift = 8 - depth;
      } else {
        shift -= depth;
      }
    }
  }
  return true;
}

// Only success or failure is passed on; WritePng also returns the reason.
bool PngReader::SaveTo(const QString& file_name, QByteArray* out_stream, const AlphaBitmap& host) const {
  return WritePng(file_name, out_stream, host).has_value();
}

Result<QByteArray> PngReader::PngBytes(const AlphaBitmap& host) const {
  if (host.handle() == 0) return Fail(QStringLiteral("no picture"));
  // Without alpha the fourth byte means nothing, and the picture is written opaque.
  const QImage image = host.Alpha() ? host.Image()
                                    : QImage(host.Image().constBits(), host.Width(), host.Height(),
                                             host.Image().bytesPerLine(), QImage::Format_RGB32);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) return Fail(QStringLiteral("PNG: %1").arg(writer.errorString()));
  return bytes;
}

Result<void> PngReader::WritePng(const QString& file_name, QByteArray* out_stream,
                                 const AlphaBitmap& host) const {
  // Encoding comes before any writing, so a failure here touches neither the file nor the array.
  Result<QByteArray> bytes = PngBytes(host);
  if (!bytes) return Fail(bytes.error());
  // A file name takes precedence: out_stream is then left alone, even if one is given.
  if (!file_name.isEmpty()) return WriteFileSafely(file_name, *bytes);
  if (out_stream == nullptr) return Fail(QStringLiteral("neither a file nor an array to write the PNG to"));
  *out_stream = std::move(*bytes);
  return Ok();
}
