// Reads the version, header and both blocks of a layout.
#include "engine/core/template_file.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

// One open buffer serves the four reads in turn, and their results are dropped, so input that one
// rejects still reaches the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ModuleTemplate;
  // Borrows the fuzzer's memory without copying it.
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  (void)ReadLayoutVersionFrom(buffer);
  (void)ReadLayoutHeaderFrom(buffer);
  for (const char* block : {"PRE", "LYR"}) (void)ReadLayoutSectionFrom(buffer, block);
  return 0;
}
