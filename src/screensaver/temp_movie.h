// The temporary copy of the movie appended to the program's own file. It is made only when the
// embedded movie is played, copied again at every request, and removed when its owner goes (at the
// program's end, which SIGTERM and the loss of the preview's window also reach). Each copy is named
// with a prefix of its own and holds an exclusive lock while its owner lives, so that a start can
// remove the copies that killed programs left behind and never one that still plays.
#pragma once

#include "platform/result.h"

#include <QFile>
#include <QString>

#include <functional>

// The start of every copy's name in the user's temporary folder.
inline constexpr char kTempMoviePrefix[] = "sollenwick-movie-";

// Copies the movie appended to program_path (a movie file followed by its trailer) into target, an
// open file that is emptied first: left empty when the program carries no movie. Fails when the
// program file cannot be read, its trailer names more bytes than it holds, or the copy cannot be
// written; target is then emptied too.
[[nodiscard]] Result<void> ExtractEmbeddedSwf(const QString& program_path, QFile& target);

class TempSwfFile {
 public:
  // Called with each copy's path after the copy is made and before its lock is taken: a seam for the
  // tests, which run another start's clean-up there.
  using BeforeLock = std::function<void(const QString& made)>;

  TempSwfFile() = default;
  explicit TempSwfFile(BeforeLock before_lock) : before_lock_(std::move(before_lock)) {}
  ~TempSwfFile();
  TempSwfFile(const TempSwfFile&) = delete;
  TempSwfFile& operator=(const TempSwfFile&) = delete;

  // The file's path, made at the first call (empty, exclusively, in the user's temporary folder) and
  // locked from then on.
  [[nodiscard]] Result<QString> Path();
  // The path made so far; empty before the first Path().
  QString PathMade() const { return path_; }
  // The movie appended to program_path copied into the file (ExtractEmbeddedSwf), written through
  // the locked file itself so that the lock stays on the copy that plays.
  [[nodiscard]] Result<void> Fill(const QString& program_path);
  void Remove();

 private:
  BeforeLock before_lock_;
  QString path_;
  int descriptor_ = -1;  // open and locked while path_ is set
};

// Removes from folder the copies whose owners are gone: each regular file of this user whose name
// starts with kTempMoviePrefix and whose lock can be taken. A copy whose lock is held stays, and so
// does every other file. Answers how many were removed.
int RemoveLeftTempMovies(const QString& folder);
