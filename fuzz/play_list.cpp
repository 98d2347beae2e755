// Reads the bytes as an e-album's play list: every song path it answers stays inside the e-album
// folder.
#include "engine/output/play_list.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
  const Result<QStringList> songs = ReadPlayList(text);
  if (!songs) return 0;
  for (const QString& song : *songs) {
    if (song.isEmpty() || song.startsWith(QLatin1Char('/')) || song.contains(QLatin1Char('\\')) ||
        song.split(QLatin1Char('/')).contains(QStringLiteral("..")))
      std::abort();
  }
  return 0;
}
