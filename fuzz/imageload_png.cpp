// Our own PNG path (chunk walk, both inflaters, reconstruction) over arbitrary bytes.
#include "engine/imageload/alpha_bitmap.h"
#include "engine/imageload/png_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const bool zlib : {true, false}) {
    AlphaBitmap bitmap;
    (void)PngReader(PngReader::Options{false, zlib}).LoadStream(bytes, bitmap);
  }
  return 0;
}
