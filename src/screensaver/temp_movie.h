// The temporary copy of the movie appended to the program's own file. It is made only when the
// embedded movie is played, copied again at every request, and removed when its owner goes (at the
// program's end, which SIGTERM and the loss of the preview's window also reach).
#pragma once

#include "platform/result.h"

#include <QString>

// Copies the movie appended to program_path (a movie file followed by its trailer) into target,
// which is emptied first: left empty when the program carries no movie. Fails when the program file
// cannot be read, its trailer names more bytes than it holds, or the copy cannot be written.
[[nodiscard]] Result<void> ExtractEmbeddedSwf(const QString& program_path, const QString& target);

class TempSwfFile {
 public:
  TempSwfFile() = default;
  ~TempSwfFile();
  TempSwfFile(const TempSwfFile&) = delete;
  TempSwfFile& operator=(const TempSwfFile&) = delete;

  // The file's path, made (empty, exclusively, in the user's temporary folder) at the first call.
  [[nodiscard]] Result<QString> Path();
  // The path made so far; empty before the first Path().
  QString PathMade() const { return path_; }
  void Remove();

 private:
  QString path_;
};
