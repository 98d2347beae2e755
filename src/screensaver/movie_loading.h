// How both windows load a movie into their player: the embedded movie (copied out of the program's
// own file) or the path given, then play.
#pragma once

#include <QString>

class MovieView;
class TempSwfFile;

struct EmbeddedMovieSource {
  QString program_path;  // the program's own file
  TempSwfFile* temp = nullptr;
};

// The path plays as written when a file is there, else it is resolved as stored paths are
// (backslashes, any letter case). With embedded set, the movie appended to the program is copied to
// the temporary file and that file plays instead of path, whatever the copy produced (a program
// without a movie plays an empty file, which shows only the background). A movie too large to decode
// shows the program folder's text for it (ui/controls/player_texts.h).
void LoadMovie(MovieView& flash, const QString& path, bool embedded, const EmbeddedMovieSource& source);
