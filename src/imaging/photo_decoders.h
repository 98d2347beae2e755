// The decoder of each photo type but JPEG, and the quick check of its bytes, chosen by the type the
// quick checks found.
#pragma once

#include "imaging/photo_decoder.h"

// The decoder of a type (kFileTypePng, kFileTypeGif, kFileTypeTiff, kFileTypeBmp), its header read (see
// PhotoDecoder::HeaderReport); null for another type. The bytes stay the caller's and must outlive the
// decoder.
std::unique_ptr<PhotoDecoder> OpenPhotoDecoder(QByteArrayView bytes, int type);

// Whether a PNG, GIF, BMP or TIFF file's data ends before its picture does, told from its structure
// without decoding a pixel (the quick check beside its type's decoder): a copy or a download broken off
// ends before the data its headers promise. For a file of `type` (kFileType...): a PNG's chunks walked
// to IEND (an animated one's to the end of its default image), a GIF's blocks to the end of its first
// frame, a BMP's rows from its pixel offset (a run-length one's codes to its last row), a TIFF's strips
// or tiles of its first page. False for a file that holds its picture, for one damaged in another way
// (its decoder tells that), and for other types. The photo-problem check asks here, the decoders and the
// image loader's bitmap reader ask their type's check, so that a file cut short is told so in one way
// wherever it is read.
bool PictureEndsEarly(QByteArrayView bytes, int type);
