// Our own limits on pictures from outside, checked on the header before any pixel is decoded.
#pragma once

#include <cstdint>

// The largest picture we decode, in pixels of the decoded picture (about 100 megapixels, for example
// 12250 x 8160): enough for any camera or scan a customer brings, small enough that its pixels fit in
// memory beside the program. A JPEG larger than this is decoded at the largest of libjpeg's scales
// (1/2, 1/4, 1/8) that fits; a picture of another type is refused.
inline constexpr std::int64_t kMaxPicturePixels = 100'000'000;
// The most memory libjpeg may keep for a JPEG's coefficients. Past it (and the room for its other
// buffers below) a decode fails, there being no backing store, rather than the machine running out of
// memory over a hostile header: a JPEG whose coefficients pass it is too large at any scale, and is
// told so from its headers.
inline constexpr std::int64_t kMaxJpegWorkBytes = 1024LL * 1024 * 1024;
// libjpeg's buffers beside the coefficients (a few rows of samples, its tables: under 4 MB even for the
// widest picture a JPEG can declare). The decoder's cap leaves room for them, so that a JPEG whose
// coefficients are within kMaxJpegWorkBytes is never refused by it.
inline constexpr std::int64_t kJpegBuffersBesideCoefficients = 16LL * 1024 * 1024;
// The largest picture file we read into memory.
inline constexpr std::int64_t kMaxPictureFileBytes = 512LL * 1024 * 1024;
// A file cannot hold more pixels than its coding can pack into its bytes: the lossless codings
// (deflate, LZW, run lengths) reach at most a few thousand pixels a byte. A header claiming more is a
// damaged file, refused before its pixels are allocated. A photo's JPEG is not measured so (a plain one
// packs far more; its segments and decoder tell), nor a TIFF (a fax page packs far more; its strips or
// tiles tell), but the JPEG planes of our own layer pictures are:
// the writer gives every 8 x 8 block some bits, one byte for 256 pixels being far below any of them.
inline constexpr std::int64_t kMaxJpegPixelsPerByte = 256;
inline constexpr std::int64_t kMaxPixelsPerByte = 16384;
