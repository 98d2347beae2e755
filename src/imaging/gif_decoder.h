// GIF photos, decoded by giflib, and the quick check of a GIF's bytes, which walks its blocks to the end
// of its first frame. The decoder reads the first image alone, line by line (DGifGetImageDesc,
// DGifGetLine), so that a file missing its trailer, or whose later frames are cut short, still gives its
// first picture. Damage is what giflib stops on before the first image's last line; the image data
// ending before its last line (its file running out, an empty block or an end code too soon) is cut
// short.
#pragma once

#include "imaging/photo_decoder.h"
#include "platform/result.h"

#include <cstdint>

bool LooksLikeGif(QByteArrayView bytes);
std::unique_ptr<PhotoDecoder> OpenGifDecoder(QByteArrayView bytes);

// A GIF's logical screen and its first frame, as the quick check reads them from its blocks.
struct GifHeader {
  int screen_width = 0, screen_height = 0;
  int left = 0, top = 0, width = 0, height = 0;  // the first frame
  std::int64_t coded_bytes = 0;                  // the first frame's LZW data
  // The picture the decoder gives: the screen, or the frame's extent on a screen of no size.
  int PictureWidth() const { return screen_width > 0 ? screen_width : left + width; }
  int PictureHeight() const { return screen_height > 0 ? screen_height : top + height; }
};

// The GIF's blocks walked to the end of its first frame; a failure when they end before it (the text
// says "cut short"), when no frame comes before the trailer, or when a block is of no known kind.
Result<GifHeader> ReadGifHeader(QByteArrayView bytes);
// The quick check of a GIF cut short: whether its bytes end before its first frame's data does.
bool GifEndsEarly(QByteArrayView bytes);
