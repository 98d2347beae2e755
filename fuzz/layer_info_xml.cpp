// The input is a layer record's XML text. Whatever it reads as must write and read back the same.
#include "engine/layers/layer_info.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString xml = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const Result<LayerInfo> info = ParseLayerInfo(xml);
  if (!info) return 0;
  const Result<LayerInfo> again = ParseLayerInfo(LayerInfoToXml(*info));
  if (!again || !(*again == *info)) std::abort();
  return 0;
}
