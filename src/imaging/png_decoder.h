// PNG photos, decoded by libpng; the quick check of a PNG's bytes (picture_completeness.h) walks its
// chunks. Damage is what libpng stops on in the image data: too little or too much of it, a checksum
// or a deflate stream that fails; warnings about ancillary chunks (a colour profile) are not.
#pragma once

#include "imaging/photo_decoder.h"

bool LooksLikePng(QByteArrayView bytes);
std::unique_ptr<PhotoDecoder> OpenPngDecoder(QByteArrayView bytes);
