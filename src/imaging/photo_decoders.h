// The decoder of each photo type but JPEG, chosen by the type the quick checks found.
#pragma once

#include "imaging/photo_decoder.h"

// The decoder of a type (kFileTypePng, kFileTypeGif, kFileTypeTiff, kFileTypeBmp), its header read (see
// PhotoDecoder::HeaderReport); null for another type. The bytes stay the caller's and must outlive the
// decoder.
std::unique_ptr<PhotoDecoder> OpenPhotoDecoder(QByteArrayView bytes, int type);
