// Reads any bytes as a layer stream; a stream that reads is written and read back.
#include "imaging/layer_stream.h"
#include "imaging/page_surface.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  PageSurface surface;
  if (!ReadLayerStream(bytes, surface).has_value()) return 0;
  Result<QByteArray> again = WriteLayerStream(surface);
  if (again.has_value()) {
    PageSurface back;
    (void)ReadLayerStream(*again, back).has_value();
  }
  return 0;
}
