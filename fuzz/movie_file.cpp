// Reads the bytes as a movie file, and as a program file that may end with an appended movie: a
// trailer found must name bytes that are there, and what a container lets through keeps its limits.
#include "imaging/movie_file.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void ReadContainer(QByteArrayView bytes) {
  const Result<std::vector<MovieFileEntry>> entries = ReadMovieFile(bytes);
  if (entries && (entries->empty() || entries->size() > size_t(kMaxMoviePages) + 1 ||
                  entries->front().name != QLatin1String(kMovieDescriptionName)))
    std::abort();
  const Result<PageFlipMovie> movie = ReadMovieFileMovie(bytes);
  if (movie && (movie->pages.empty() || movie->page_size.isEmpty())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  ReadContainer(bytes);
  QBuffer file(&bytes);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const Result<std::optional<EmbeddedMoviePlace>> place = FindEmbeddedMovie(file);
  if (!place || !place->has_value()) return 0;
  const EmbeddedMoviePlace found = **place;
  if (found.start < 0 || found.length <= 0 ||
      found.start + found.length + kEmbeddedMovieTrailerSize != qint64(size))
    std::abort();
  ReadContainer(QByteArrayView(bytes).sliced(found.start, found.length));
  return 0;
}
