// The BMP reader over arbitrary bytes.
#include "engine/imageload/alpha_bitmap.h"
#include "engine/imageload/bmp_reader.h"

#include <cstddef>
#include <cstdint>

// Each run decodes into a fresh bitmap and drops the result, so only a crash or sanitizer report
// counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AlphaBitmap bitmap;
  (void)BmpReader().LoadStream(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), bitmap);
  return 0;
}
