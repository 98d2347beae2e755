// PNG photos, decoded by libpng, and the quick check of a PNG's bytes, which walks its chunks. Damage is
// what libpng stops on in the image data: too little or too much of it, a checksum or a deflate stream
// that fails; warnings about ancillary chunks (a colour profile) are not.
#pragma once

#include "imaging/photo_decoder.h"

#include <QByteArray>

bool LooksLikePng(QByteArrayView bytes);
std::unique_ptr<PhotoDecoder> OpenPngDecoder(QByteArrayView bytes);

// The quick check of a PNG cut short: whether its chunks end before IEND (an animated one's before the
// end of its default image), or zeros stand where a chunk should begin.
bool PngEndsEarly(QByteArrayView bytes);
// Whether a chunk before a PNG's image data declares more bytes than follow it. A PNG decoder takes
// each such chunk into a buffer of its declared length before it reads a byte of it: 57 bytes that
// declare a gigabyte would cost a gigabyte. (Given a file's head alone, a long chunk that runs past
// the head is one too; its decoder could not have read it either.)
bool PngHeadRunsPastItsBytes(QByteArrayView bytes);
