// How much memory decoding a picture takes, told from its headers alone: libjpeg keeps every
// coefficient of the whole picture for a progressive JPEG and for a sequential one whose first scan
// does not hold every component, whatever the scale it is decoded at; the decoded rows come beside.
#pragma once

#include "imaging/picture_file_limits.h"

#include <QByteArray>

#include <cstdint>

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
