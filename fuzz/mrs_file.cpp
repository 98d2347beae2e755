// Reads the header and every part of a resource container and runs its CRC check.
#include "engine/core/mrs_file.h"
#include "engine/core/design_file.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  (void)ModuleMrsFIle::ReadMrsHeaderFrom(buffer);
  for (const char* part : {"PRE", "IMAGE", "ALPHA"}) (void)ModuleMrsFIle::ReadMrsPartFrom(buffer, part);
  (void)CheckDesignCrc(buffer, ModuleMrsFIle::kMrsCrcStart);
  return 0;
}
