// How much memory decoding a picture takes, told from its headers alone: libjpeg keeps every
// coefficient of the whole picture for a progressive JPEG and for a sequential one whose first scan
// does not hold every component, whatever the scale it is decoded at; the decoded rows come beside.
#pragma once

#include <QByteArray>

#include <cstdint>

// The most memory libjpeg may keep for a JPEG's coefficients. Past it (and the room for its other
// buffers below) a decode fails, there being no backing store, rather than the machine running out of
// memory over a hostile header: a JPEG whose coefficients pass it is too large at any scale, and is
// told so from its headers.
inline constexpr std::int64_t kMaxJpegWorkBytes = 1024LL * 1024 * 1024;
// libjpeg's buffers beside the coefficients (a few rows of samples, its tables: under 4 MB even for the
// widest picture a JPEG can declare). The decoder's cap leaves room for them, so that a JPEG whose
// coefficients are within kMaxJpegWorkBytes is never refused by it.
inline constexpr std::int64_t kJpegBuffersBesideCoefficients = 16LL * 1024 * 1024;

// What a JPEG's frame and first scan tell of the decoder's work.
struct JpegDecodeLayout {
  int width = 0, height = 0;
  bool keeps_coefficients = false;     // progressive, or a first scan lacking a component
  std::int64_t coefficient_bytes = 0;  // what libjpeg then holds: 128 bytes a block, padded as it pads

  // Whether the coefficients that libjpeg keeps pass its working memory: too large to decode.
  bool PassesWorkMemory() const { return keeps_coefficients && coefficient_bytes > kMaxJpegWorkBytes; }
};

// The layout from the segments before the first scan's data; a width of 0 when the bytes hold no
// frame and scan header that can be read.
JpegDecodeLayout ReadJpegDecodeLayout(const QByteArray& bytes);
