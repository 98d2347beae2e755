// TIFF photos, decoded by libtiff: the first page, band by band of its strips or tiles. Damage is what
// its codecs warn of ("Premature EOL", "Premature EOF", "Line length mismatch" and the like) and a strip
// or tile that cannot be read; warnings about its directory or its tags are not.
#pragma once

#include "imaging/photo_decoder.h"

class QIODevice;

bool LooksLikeTiff(QByteArrayView bytes);
std::unique_ptr<PhotoDecoder> OpenTiffDecoder(QByteArrayView bytes);
// The same over an open file, for its header alone: its directory is read where it lies (often at the
// file's end) without the file being read whole.
std::unique_ptr<PhotoDecoder> OpenTiffDecoder(QIODevice& device);
