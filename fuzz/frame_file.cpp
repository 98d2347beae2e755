// Reads the header and every block of a frame file and runs its CRC check.
#include "engine/core/frame_file.h"
#include "engine/core/design_file.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ModuleFrameFile;
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  (void)ReadFrameHeaderFrom(buffer);
  for (const char* block : {"PRE", "IMAGE", "ALPHA", "MASK"}) (void)ReadFrameSectionFrom(buffer, block);
  (void)CheckDesignCrc(buffer, kFrameCrcStart);
  return 0;
}
