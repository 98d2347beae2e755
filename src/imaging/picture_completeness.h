// Whether a PNG, GIF, BMP or TIFF file holds its whole picture, told from its structure without
// decoding a pixel: a copy or a download broken off ends before the data its headers promise. The
// photo-problem check, the picture decoder and the image loader's bitmap reader all ask here, so that
// a file cut short is told so in one way wherever it is read.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// Whether the data ends before the picture does, for a file of `type` (kFileType...): a PNG's chunks
// walked to IEND (an animated one's to the end of its default image), a GIF's blocks to the end of its first
// frame, a BMP's rows from its pixel offset (a run-length one's codes to its last row), a TIFF's strips or
// tiles of its first page. False for a file that holds its picture, for one damaged in another way (its
// decoder tells that), and for other types.
bool PictureEndsEarly(QByteArrayView bytes, int type);
bool GifEndsEarly(QByteArrayView bytes);
bool BmpEndsEarly(QByteArrayView bytes);
bool TiffEndsEarly(QByteArrayView bytes);
