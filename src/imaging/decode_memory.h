// How much memory decoding a picture takes, told from its headers alone: libjpeg keeps every
// coefficient of the whole picture for a progressive JPEG and for a sequential one whose first scan
// does not hold every component, whatever the scale it is decoded at; the decoded rows come beside.
#pragma once

#include <QByteArray>

#include <cstdint>

// The most memory libjpeg may take for its own work beside the rows. Past it a decode fails (there is
// no backing store) rather than the machine running out of memory over a hostile header.
inline constexpr std::int64_t kMaxJpegWorkBytes = 1024LL * 1024 * 1024;

// What a JPEG's frame and first scan tell of the decoder's work.
struct JpegDecodeLayout {
  int width = 0, height = 0;
  bool keeps_coefficients = false;     // progressive, or a first scan lacking a component
  std::int64_t coefficient_bytes = 0;  // what libjpeg then holds: 128 bytes a block, padded as it pads
};

// The layout from the segments before the first scan's data; a width of 0 when the bytes hold no
// frame and scan header that can be read.
JpegDecodeLayout ReadJpegDecodeLayout(const QByteArray& bytes);
