// Reads any bytes with one photo type's decoder (FUZZ_PHOTO_TYPE, set for each target): its header,
// then its rows into a filled picture, as a photo's load does (within a smaller pixel limit, to keep
// each run short); a TIFF also from a file read as it is decoded, band by band, as its thumbnail is.
#include "imaging/photo_decoders.h"
#include "imaging/surface_codes.h"
#include "imaging/tiff_decoder.h"

#include <QBuffer>

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::int64_t kMostPixels = 16'000'000;
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const std::unique_ptr<PhotoDecoder> decoder = OpenPhotoDecoder(bytes, FUZZ_PHOTO_TYPE);
  if (!decoder || decoder->HeaderReport() != DecodeReport::kWhole) return 0;
  const PhotoHeader& header = decoder->Header();
  if (std::max(std::int64_t(header.width) * header.height, header.decoded_pixels) > kMostPixels) return 0;
  QImage picture = FilledPicture(header);
  if (picture.isNull()) return 0;
  (void)decoder->Decode(picture, nullptr);  // any report will do; only a crash or a leak fails
  if (FUZZ_PHOTO_TYPE == kFileTypeTiff) {
    QByteArray copy(bytes.data(), bytes.size());
    QBuffer file(&copy);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const std::unique_ptr<PhotoDecoder> banded = OpenTiffDecoder(file);
    if (banded->HeaderReport() != DecodeReport::kWhole || banded->Header().band_rows <= 0) return 0;
    // Any report will do here too.
    (void)banded->DecodeInBands([](const QImage&, int, int) {}, nullptr);
  }
  return 0;
}
