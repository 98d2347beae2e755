// Reads the bytes as a page-flip description. Every name it lets through must be a relative path of
// plain names, and the movie of its pages (each picture the same bytes again) must keep the limits.
#include "imaging/page_flip.h"
#include "platform/paths.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const Result<PageFlipListing> listing = ParsePageFlipDescription(bytes);
  if (!listing) return 0;
  if (listing->page_files.isEmpty() || listing->page_files.size() > kMaxMoviePages) std::abort();
  if (listing->page_size &&
      (listing->page_size->isEmpty() || listing->page_size->width() > kMaxMoviePageSide ||
       listing->page_size->height() > kMaxMoviePageSide))
    std::abort();
  for (const QString& name : listing->page_files)
    for (const QString& part : name.split(QLatin1Char('/')))
      if (!IsPlainFileName(part)) std::abort();
  const Result<PageFlipMovie> movie = MovieOfListing(
      *listing, {[](const QString& name) -> Result<QString> { return name; },
                 [&bytes](const QString&) -> Result<QByteArray> { return QByteArray(bytes); }});
  if (movie && movie->pages.size() != size_t(listing->page_files.size())) std::abort();
  return 0;
}
