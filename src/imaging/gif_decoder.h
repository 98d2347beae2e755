// GIF photos, decoded by giflib, and the quick check of a GIF's bytes, which walks its blocks to the end
// of its first frame. The decoder reads the first image alone, line by line (DGifGetImageDesc,
// DGifGetLine), so that a file missing its trailer, or whose later frames are cut short, still gives its
// first picture. Damage is what giflib stops on before the first image's last line; the image data
// ending before its last line (its file running out, an empty block or an end code too soon) is cut
// short.
#pragma once

#include "imaging/photo_decoder.h"

bool LooksLikeGif(QByteArrayView bytes);
std::unique_ptr<PhotoDecoder> OpenGifDecoder(QByteArrayView bytes);

// The quick check of a GIF cut short: whether its bytes end before its first frame's data does.
bool GifEndsEarly(QByteArrayView bytes);
