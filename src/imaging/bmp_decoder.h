// Bitmap photos, decoded by our own decoder: it knows where each row comes from (its pixel offset, or
// after its headers, masks and the palette it declares when the offset points before them) and whether
// each was written. Rows that the file lacks are cut short; a run-length bitmap's pixels that its codes
// leave out on purpose (a move, a row ended early) stay transparent, the same on every decode; one whose
// codes end the bitmap before its last row, or whose empty rows run on in zeros to the file's end, is
// cut short.
#pragma once

#include "imaging/photo_decoder.h"

bool LooksLikeBmp(QByteArrayView bytes);
std::unique_ptr<PhotoDecoder> OpenBmpDecoder(QByteArrayView bytes);
