#include "engine/imageload/bmp_reader.h"

#include "engine/imageload/alpha_bitmap.h"
#include "imaging/bmp_decoder.h"

#include <algorithm>
#include <cstring>

using ImageHelpers::ReadU16;
using ImageHelpers::ReadU32;

namespace {
constexpr qsizetype kHeaderBytes = 34;  // the fields read, up to and including the compression
constexpr std::uint32_t kNoCompression = 0;
}  // namespace

bool BmpReader::LoadStream(QByteArrayView in, AlphaBitmap& host) {
  int bit_count = 0;
  bool result = false;
  if (in.size() >= kHeaderBytes && in[0] == 'B' && in[1] == 'M') {
    bit_count = ReadU16(in, 28);
    const auto width = std::int32_t(ReadU32(in, 18));
    const auto height = std::int32_t(ReadU32(in, 22));
    if (width < 1 || height == 0) return false;
    const std::int64_t rows = height < 0 ? -std::int64_t{height} : height;
    const std::int64_t pixel_offset = ReadU32(in, 10);
    const std::int64_t scan = ImageHelpers::AlignedScanWidth(std::uint8_t(bit_count), width);
    const bool complete = bit_count <= 255 && BmpHoldsItsRows(pixel_offset, scan, rows, in.size());
    const std::uint32_t compression = ReadU32(in, 30);
    // Pixels that would start inside the headers (or the masks or palette after them) are no pixels of
    // this file: the platform decoder reads its rows from where those end, and the check of the rows
    // below counts them from there too. A header that cannot be read gives no place (0), which no
    // offset is taken for.
    const bool after_headers = pixel_offset > 0 && pixel_offset == BmpRowsStart(in);
    // A file cut short is no decoder's: the platform's would allocate every row it declares, then
    // give the missing ones black.
    if (BmpEndsEarly(in)) return false;
    if (complete && after_headers && bit_count == 32 && compression == kNoCompression) {
      if (std::int64_t{width} * rows > kMaxBitmapPixels) return false;
      result = true;
      if (host.InitializeDIB(width, std::int32_t(rows))) {
        const qsizetype row_bytes = qsizetype(width) * 4;
        const char* source = in.data() + pixel_offset;
        for (std::int64_t y = 0; y < rows; ++y) {
          const std::int64_t source_row = height > 0 ? y : rows - 1 - y;
          std::memcpy(host.RowFromBottom(std::int32_t(y)), source + source_row * row_bytes, row_bytes);
        }
        AlphaAnalysis analysis = AnalyseAlpha(host, true);
        if (!analysis.alpha && ReadU32(in, kBmpReservedOffset) == kBmpTransparentMark) {
          // Our own bytes of a picture whose every pixel is transparent.
          for (std::int32_t y = 0; y < host.Height(); ++y) std::memset(host.RowFromBottom(y), 0, row_bytes);
          analysis = {true, PicBitmapPremultiplied};
        }
        host.SetAlpha(analysis.alpha);
        host.SetImageType(analysis.image_type);
      }
    }
  }
  if (host.handle() != 0) return result;
  const QImage picture = ImageHelpers::ArrayToStdPicture(in);
  if (picture.isNull()) return result;
  return ConvertstdPicTo32bpp(picture, host, bit_count);
}

BmpReader::AlphaAnalysis BmpReader::AnalyseAlpha(AlphaBitmap& host, bool premultiply) {
  bool any_alpha = false;
  bool zero_with_colour = false;
  bool straight = false;
  for (std::int32_t y = 0; y < host.Height() && !straight; ++y) {
    const std::uint8_t* row = host.RowFromBottom(y);
    for (std::int32_t x = 0; x < host.Width(); ++x) {
      const std::uint8_t* p = row + 4 * x;
      const std::uint8_t a = p[3];
      if (a == 0) {
        if (p[0] | p[1] | p[2]) zero_with_colour = true;
        continue;
      }
      any_alpha = true;
      if (zero_with_colour || (a < 255 && (p[0] > a || p[1] > a || p[2] > a))) {
        straight = true;
        break;
      }
    }
  }
  if (!any_alpha) return {false, PicBitmap};
  // A coloured pixel under alpha 0 proves straight alpha also when no visible pixel follows it.
  straight = straight || zero_with_colour;
  if (!straight) return {true, PicBitmapPremultiplied};
  if (premultiply) {
    for (std::int32_t y = 0; y < host.Height(); ++y) {
      std::uint8_t* row = host.RowFromBottom(y);
      for (std::int32_t x = 0; x < host.Width(); ++x) {
        std::uint8_t* p = row + 4 * x;
        const std::uint8_t a = p[3];
        if (a == 0) {
          std::memset(p, 0, 4);
        } else if (a < 255) {
          for (int c = 0; c < 3; ++c) p[c] = ImageHelpers::Premultiply(p[c], a);
        }
      }
    }
  }
  return {true, PicBitmapStraightAlpha};
}

bool BmpReader::ConvertstdPicTo32bpp(const QImage& picture, AlphaBitmap& host, int bit_count) {
  if (picture.isNull()) return false;
  if (!host.InitializeDIB(picture.width(), picture.height())) return false;
  // A 32-bit picture without an alpha channel is a 24-bit one with padding.
  if (bit_count == 0) bit_count = picture.hasAlphaChannel() ? 32 : std::min(picture.depth(), 24);
  // The picture's own bytes, alpha straight, as a bitmap picture would copy them.
  const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < picture.height(); ++y)
    std::memcpy(host.Row(y), straight.constScanLine(y), std::size_t(picture.width()) * 4);
  if (bit_count == 32) {
    const AlphaAnalysis analysis = AnalyseAlpha(host, true);
    host.SetAlpha(analysis.alpha);
    host.SetImageType(analysis.image_type);
  } else {
    host.SetAlpha(false);
    host.SetImageType(PicBitmap);
  }
  return true;
}
