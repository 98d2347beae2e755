// The second reader of the bitmap's sequence: the first image of GIF87a/GIF89a data, at its own
// size, with the transparency of the graphic control extension before it. The image's LZW data is
// decoded here; later images and animation are not read.
#pragma once

#include <QByteArrayView>

class AlphaBitmap;

class GifReader {
 public:
  // False: not GIF data this reader takes. True: claimed; host.handle() tells whether a picture
  // resulted.
  bool LoadStream(QByteArrayView in_stream, AlphaBitmap& host);
};
