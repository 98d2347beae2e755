// The JPEG decoding loop itself, free of Qt so that it can also stand alone in the bench's decode
// command: libjpeg-turbo decodes at 1/1, 1/2, 1/4 or 1/8 straight into rows of blue, green, red and
// 0xFF bytes (Qt's RGB32) that the caller provides. jpeg_codec.h is the interface the program uses.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

enum class JpegDecodeStatus {
  kOk,
  kNotJpeg,
  kBadScale,
  kTooLarge,
  kNoMemory,
  kDamaged,
  kTruncated,
  kStopped
};

// Gives the rows for a picture of width x height: the first row and the distance between rows in
// bytes, or nullptr when there is no memory for it.
using JpegRowAllocator = std::uint8_t* (*)(void* context, int width, int height, std::ptrdiff_t* stride);

// Decodes `data`; the size it decodes to (the file's own size at the scale) is checked against
// max_pixels before any row is asked for, and libjpeg's own work is held to a fixed share of memory
// (kTooLarge as well when the file needs more). A file whose end marker alone is missing decodes as the
// whole one; kTruncated when its data stops inside a scan or, in a file of several scans, before every
// coefficient of every component has come; kDamaged when a scan carries bytes its decoder could not take
// before a restart marker, or its restart markers come out of order. `message` (at least 200 bytes, or null)
// receives libjpeg's text for a damaged file. When `stop` is given and becomes true, the decode ends between
// its rows (or between the rows of blocks of a scan it reads) with kStopped, its rows unfinished.
JpegDecodeStatus DecodeJpegRows(const std::uint8_t* data, std::size_t size, int scale_denominator, bool fast,
                                std::int64_t max_pixels, JpegRowAllocator allocate, void* context,
                                char* message, const std::atomic<bool>* stop = nullptr);
