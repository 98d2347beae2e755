// Reads the bytes as the user's screen-saver settings and puts Sollenwick's line in their programs
// list: the result must keep Sollenwick's entry when updated again, unchanged.
#include "engine/output/screen_saver_list.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray settings(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString path = QStringLiteral("/home/u/.local/share/velloran-sollenwick");
  const Result<QByteArray> updated = WithScreenSaverEntry(settings, path);
  if (!updated) return 0;
  if (!updated->contains(ScreenSaverListEntry(path))) std::abort();
  const Result<QByteArray> again = WithScreenSaverEntry(*updated, path);
  if (!again || *again != *updated) std::abort();
  return 0;
}
