// Whether a PNG, GIF, BMP or TIFF file holds its whole picture, told from its structure without
// decoding a pixel: a copy or a download broken off ends before the data its headers promise. The
// photo-problem check, the picture decoder and the image loader's bitmap reader all ask here, so that
// a file cut short is told so in one way wherever it is read.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// A GIF's logical screen and its first frame, read by ourselves: Qt's reader reports a size that need
// not be the one it decodes (a frame reaching past the screen, a screen of no size), and it decodes the
// whole frame, which may be far larger than the screen. So the pixels are checked on these numbers.
struct GifHeader {
  int screen_width = 0, screen_height = 0;
  int left = 0, top = 0, width = 0, height = 0;  // the first frame
  std::int64_t coded_bytes = 0;                  // the first frame's LZW data
  // The picture the decoder gives: the screen, or the frame's extent on a screen of no size.
  int PictureWidth() const { return screen_width > 0 ? screen_width : left + width; }
  int PictureHeight() const { return screen_height > 0 ? screen_height : top + height; }
};

// The GIF's blocks walked to the end of its first frame; a failure when they end before it (the text
// says "cut short"), when no frame comes before the trailer, or when a block is of no known kind.
Result<GifHeader> ReadGifHeader(QByteArrayView bytes);

// The bytes in a bitmap's row: `bit_count` bits a pixel, padded to whole 32-bit words.
std::int64_t BmpRowStride(int bit_count, std::int64_t width);
// Whether a bitmap whose `rows` rows of `stride` bytes start at `pixel_offset` holds all of them in its
// `file_bytes`, the product taken in 64 bits (one too large for them is not held).
bool BmpHoldsItsRows(std::int64_t pixel_offset, std::int64_t stride, std::int64_t rows,
                     std::int64_t file_bytes);

// Where a bitmap's decoders read its rows from: its pixel offset, or where its headers, colour masks
// and palette end when the offset points before that; 0 when its header cannot be read.
std::int64_t BmpRowsStart(QByteArrayView bytes);

// Whether the data ends before the picture does, for a file of `type` (kFileType...): a PNG's chunks
// walked to IEND (an animated one's to the end of its default image), a GIF's blocks to the end of its first
// frame, a BMP's rows from its pixel offset (a run-length one's codes to its last row), a TIFF's strips or
// tiles of its first page. False for a file that holds its picture, for one damaged in another way (its
// decoder tells that), and for other types.
bool PictureEndsEarly(QByteArrayView bytes, int type);
// The bytes that a PNG decoder is given: an animated PNG's chunks up to the end of its default image
// (its IDAT chunks) and an end chunk, since the decoder refuses the whole file when a later frame is
// cut short; any other PNG's bytes as they are.
QByteArray PngPictureBytes(const QByteArray& bytes);
bool PngEndsEarly(QByteArrayView bytes);
// Whether a chunk before a PNG's image data declares more bytes than follow it. A PNG decoder takes
// each such chunk into a buffer of its declared length before it reads a byte of it: 57 bytes that
// declare a gigabyte would cost a gigabyte. (Given a file's head alone, a long chunk that runs past
// the head is one too; its decoder could not have read it either.)
bool PngHeadRunsPastItsBytes(QByteArrayView bytes);
bool GifEndsEarly(QByteArrayView bytes);
bool BmpEndsEarly(QByteArrayView bytes);
bool TiffEndsEarly(QByteArrayView bytes);
