#include "screensaver/movie_loading.h"

#include "engine/core/language_texts.h"
#include "platform/paths.h"
#include "screensaver/temp_movie.h"
#include "ui/controls/movie_view.h"
#include "ui/controls/player_texts.h"

#include <QFileInfo>

void LoadMovie(MovieView& flash, const QString& path, bool embedded, const EmbeddedMovieSource& source) {
  // The export names the movie by its real path, in which a '\' may be part of a folder's name; older
  // exports stored it as the program's texts write paths, with '\' and in another letter case. An
  // empty one stays empty (only the background shows).
  QString movie = path.isEmpty() || QFileInfo(path).isFile() ? path : ResolvePath(path);
  if (embedded) {
    movie.clear();
    if (source.temp) {
      Result<QString> temp_path = source.temp->Path();
      SkipFailedStep(temp_path, "make the temporary movie file");
      if (temp_path) {
        SkipFailedStep(source.temp->Fill(source.program_path), "copy the embedded movie");
        movie = *temp_path;
      }
    }
  }
  flash.SetTooLargeText(
      PlayerLanguageText(QFileInfo(source.program_path).absolutePath(), Texts::kMovieTooLargeToPlay));
  flash.SetMovie(movie);
  flash.Play();
}
