// Reads the version, header and both blocks of a template and runs its CRC check.
#include "engine/core/template_file.h"
#include "engine/core/design_file.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Runs the template readers one after another over a single in-memory device; each answer is
// dropped, so a failed read does not keep the later ones from running.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ModuleTemplate;
  // Wraps the input without copying it; data stays valid for the whole call, longer than bytes and
  // buffer.
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const QString any = QString::fromLatin1(kAnyTemplateSign);
  (void)ReadTemplateVersionFrom(buffer, false, any);
  (void)ReadTemplateHeaderFrom(buffer, QStringLiteral("TPLT"));
  for (const char* block : {"PRE", "LYR"}) (void)ReadTemplateSectionFrom(buffer, block, any);
  (void)CheckDesignCrc(buffer, kTemplateCrcStart);
  return 0;
}
