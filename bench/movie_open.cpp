// The movie-open bench row: a page-flip movie read as Sollenwick's screen, its settings preview and
// the e-album player read one when it is set (LoadPageFlipMovie), every page's picture decoded, in a
// process of its own without a window.
//   movie_open MOVIE
#include "imaging/movie_file.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("movie_open MOVIE\n", stderr);
    return 2;
  }
  const Result<PageFlipMovie> movie = LoadPageFlipMovie(QString::fromLocal8Bit(argv[1]));
  if (!movie) {
    std::fprintf(stderr, "%s\n", qPrintable(movie.error()));
    return 1;
  }
  return movie->pages.empty() ? 1 : 0;
}
