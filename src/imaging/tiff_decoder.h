// TIFF photos, decoded by libtiff, and the quick check of a TIFF's bytes, which finds its first page's
// strips or tiles from its directory. The decoder reads the first page, band by band of its strips or
// tiles. Damage is what its codecs warn of ("Premature EOL", "Premature EOF", "Line length mismatch" and
// the like) and a strip or tile that cannot be read; warnings about its directory or its tags are not.
#pragma once

#include "imaging/photo_decoder.h"

class QIODevice;

bool LooksLikeTiff(QByteArrayView bytes);
std::unique_ptr<PhotoDecoder> OpenTiffDecoder(QByteArrayView bytes);
// The same over an open file, read where the decoder needs it: its directory where it lies (often at the
// file's end) and, for DecodeInBands, a strip or tile at a time, so that the file is never held whole.
std::unique_ptr<PhotoDecoder> OpenTiffDecoder(QIODevice& device);

// The quick check of a TIFF cut short: whether its first directory, the arrays of its strips or tiles,
// or a strip or tile of its first page run past the file's end. A TIFF is not measured by its pixels a byte:
// a fax page packs millions into a kilobyte.
bool TiffEndsEarly(QByteArrayView bytes);
