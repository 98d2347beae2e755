// Any bytes as an INI file: reading must not crash, and a value written into the document must read
// back from the bytes it writes.
#include "engine/core/ini_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  IniDocument ini = IniDocument::Parse(bytes);
  const QString section = QStringLiteral("SETTING");
  const QString key = QStringLiteral("HideMsg");
  const QString before = ini.Value(section, key);
  if (before.size() > kIniValueMaxLength) __builtin_trap();
  (void)ini.SectionHasKeys(section);

  const QString value = QStringLiteral("1");
  if (!ini.SetValue(section, key, value).has_value()) __builtin_trap();
  const IniDocument written = IniDocument::Parse(ini.ToBytes());
  if (written.Value(section, key) != value || !written.SectionHasKeys(section)) __builtin_trap();
  return 0;
}
