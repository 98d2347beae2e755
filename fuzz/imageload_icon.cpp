// The ICO/CUR reader over arbitrary bytes, at the default size and at a small one.
#include "engine/imageload/alpha_bitmap.h"
#include "engine/imageload/icon_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const int wanted : {0, 16}) {
    AlphaBitmap bitmap;
    (void)IconReader().LoadStream(bytes, wanted, wanted, bitmap);
  }
  return 0;
}
