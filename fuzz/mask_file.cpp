// Reads the header and both blocks of a mask file and runs its CRC check.
#include "engine/core/mask_file.h"
#include "engine/core/design_file.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ModuleMaskFile;
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  (void)ReadMaskHeaderFrom(buffer);
  for (const char* block : {"PRE", "MASK"}) (void)ReadMaskSectionFrom(buffer, block);
  (void)CheckDesignCrc(buffer, kMaskCrcStart);
  return 0;
}
