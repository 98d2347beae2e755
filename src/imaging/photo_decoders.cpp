/*
 * Sends a file's bytes to the decoder or the structure check of its type; a new type needs a case
 * in both switches.
 */
#include "imaging/photo_decoders.h"

#include "imaging/bmp_decoder.h"
#include "imaging/gif_decoder.h"
#include "imaging/png_decoder.h"
#include "imaging/surface_codes.h"
#include "imaging/tiff_decoder.h"

std::unique_ptr<PhotoDecoder> OpenPhotoDecoder(QByteArrayView bytes, int type) {
  switch (type) {
    case kFileTypePng:
      return OpenPngDecoder(bytes);
    case kFileTypeGif:
      return OpenGifDecoder(bytes);
    case kFileTypeTiff:
      return OpenTiffDecoder(bytes);
    case kFileTypeBmp:
      return OpenBmpDecoder(bytes);
    default:
      // A JPEG ends here too, so callers must test for null.
      return nullptr;
  }
}

bool PictureEndsEarly(QByteArrayView bytes, int type) {
  switch (type) {
    case kFileTypePng:
      return PngEndsEarly(bytes);
    case kFileTypeGif:
      return GifEndsEarly(bytes);
    case kFileTypeBmp:
      return BmpEndsEarly(bytes);
    case kFileTypeTiff:
      return TiffEndsEarly(bytes);
    default:
      // For a type without a case this means not checked, not that the data is complete.
      return false;
  }
}
