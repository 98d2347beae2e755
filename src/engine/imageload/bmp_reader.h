// The last reader of the bitmap's sequence: 32-bit uncompressed BMP data whose pixels lie after its
// headers and within the data is copied straight into the bitmap and its fourth byte analysed (no
// alpha, straight or premultiplied); anything else goes to the platform's picture decoder and is
// converted, except a file cut short (the quick check, imaging/bmp_decoder.h), refused before any decoder
// runs.
#pragma once

#include <QByteArrayView>
#include <QImage>

class AlphaBitmap;

class BmpReader {
 public:
  // True when a picture resulted (directly or through the platform decoder), or when the direct
  // path ran but could not make the bitmap.
  bool LoadStream(QByteArrayView in_stream, AlphaBitmap& host);
  // bit_count: bits per pixel of the picture when the caller knows them, 0 to take the picture's.
  bool ConvertstdPicTo32bpp(const QImage& picture, AlphaBitmap& host, int bit_count);

  struct AlphaAnalysis {
    bool alpha = false;
    int image_type = 0;
  };
  // Decides what the fourth byte means; premultiplies straight alpha when asked.
  static AlphaAnalysis AnalyseAlpha(AlphaBitmap& host, bool premultiply);
};
