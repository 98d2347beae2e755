// Bitmap photos, decoded by our own decoder, and the quick check of a bitmap's bytes, which walks its
// rows or run-length codes from where they are read. The decoder knows where each row comes from (its
// pixel offset, or after its headers, masks and the palette it declares when the offset points before
// them) and whether each was written. Rows that the file lacks are cut short; a run-length bitmap's
// pixels that its codes leave out on purpose (a move, a row ended early) stay transparent, the same on
// every decode; one whose codes end the bitmap before its last row, or whose empty rows run on in zeros
// to the file's end, is cut short.
#pragma once

#include "imaging/photo_decoder.h"

#include <cstdint>

bool LooksLikeBmp(QByteArrayView bytes);
std::unique_ptr<PhotoDecoder> OpenBmpDecoder(QByteArrayView bytes);

// The bytes in a bitmap's row: `bit_count` bits a pixel, padded to whole 32-bit words.
std::int64_t BmpRowStride(int bit_count, std::int64_t width);
// Whether a bitmap whose `rows` rows of `stride` bytes start at `pixel_offset` holds all of them in its
// `file_bytes`, the product taken in 64 bits (one too large for them is not held).
bool BmpHoldsItsRows(std::int64_t pixel_offset, std::int64_t stride, std::int64_t rows,
                     std::int64_t file_bytes);

// Where a bitmap's decoders read its rows from: its pixel offset, or where its headers, colour masks
// and palette end when the offset points before that; 0 when its header cannot be read.
std::int64_t BmpRowsStart(QByteArrayView bytes);
// The quick check of a bitmap cut short: whether its rows from where they are read (a run-length one's
// codes to its last row) run past the file's end.
bool BmpEndsEarly(QByteArrayView bytes);
