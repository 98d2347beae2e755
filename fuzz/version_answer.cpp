// The version service's answer as the update program reads it, and the installer name it gives.
#include "updater/update_check.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const VersionAnswer answer =
      ReadVersionAnswer(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  (void)ReleaseSortsAfter(answer.version, QString::fromUtf16(kOwnRelease));
  (void)IsInstallerName(answer.md5);
  (void)GetNameBeforeFirstDot(answer.md5);
  return 0;
}
