// Reads the bytes as a print item's Info text, and writes the record read back and reads it again: the
// second reading must give the same record.
#include "engine/variants/print/print_info.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace ModulePhotoPrint;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const PrintPhotoInfo info = ParsePrintInfo(text);
  if (ParsePrintInfo(BuildPrintInfoXml(info)) != info) std::abort();
  return 0;
}
