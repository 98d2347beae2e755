#include "screensaver/temp_movie.h"

#include "imaging/movie_file.h"
#include "platform/read_gate.h"
#include "platform/temp_folder.h"

#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;
constexpr char kTempMovieSuffix[] = ".tmp";
// A new name is tried when another start's clean-up took the one just made before it was locked.
// Each clean-up lists the folder once, so it can take at most one of this start's copies: the
// attempts exceed the starts that a host makes at once (one per screen).
constexpr int kLockAttempts = 16;

// The appended movie of the open program file written to target; nothing when it carries none.
Result<void> CopyEmbeddedMovie(QFile& program, const QString& program_path, QFile& target) {
  Result<std::optional<EmbeddedMoviePlace>> place = FindEmbeddedMovie(program);
  if (!place) return Fail(place.error());
  if (!*place) return {};
  if (!program.seek((*place)->start))
    return Fail(QStringLiteral("cannot reach the movie in %1").arg(program_path));
  for (qint64 left = (*place)->length; left > 0;) {
    const QByteArray chunk = program.read(std::min(left, kCopyChunk));
    if (chunk.isEmpty()) return Fail(QStringLiteral("the movie in %1 ends early").arg(program_path));
    if (target.write(chunk) != chunk.size())
      return Fail(QStringLiteral("cannot write the temporary movie: %1").arg(target.errorString()));
    left -= chunk.size();
  }
  if (!target.flush())
    return Fail(QStringLiteral("cannot write the temporary movie: %1").arg(target.errorString()));
  return {};
}

// Empties the file and sets it to be written from its start.
bool Empty(QFile& target) { return target.resize(0) && target.seek(0); }

// True when the open descriptor is still the file at path (nobody removed or replaced it).
bool IsFileAt(int descriptor, const QString& path) {
  struct stat held {};
  struct stat named {};
  return ::fstat(descriptor, &held) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

Result<void> ExtractEmbeddedSwf(const QString& program_path, QFile& target) {
  if (!Empty(target))
    return Fail(QStringLiteral("cannot empty the temporary movie: %1").arg(target.errorString()));
  QFile program;
  Result<void> copied;
  if (const Result<void> opened = OpenRegularFile(program, program_path); !opened) {
    copied = Fail(QStringLiteral("cannot read %1: %2").arg(program_path, opened.error()));
  } else {
    copied = CopyEmbeddedMovie(program, program_path, target);
    if (copied) return copied;
  }
  // What was written of this copy must not play: the file is emptied, so only the background shows.
  if (!Empty(target)) LogSkippedStep("empty the temporary movie", target.errorString());
  return copied;
}

TempSwfFile::~TempSwfFile() { Remove(); }

Result<QString> TempSwfFile::Path() {
  if (!path_.isEmpty()) return path_;
  Result<QString> folder = UserTempFolder();
  if (!folder) return folder;
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    // The descriptor is the one that made the file, never the name opened again: a copy taken from
    // its name before the lock is then told by its name no longer naming it, and a fresh one is made.
    Result<UniqueOpenFile> made =
        CreateUniqueOpenFile(*folder, QLatin1String(kTempMoviePrefix), QLatin1String(kTempMovieSuffix));
    if (!made) return Fail(made.error());
    if (before_lock_) before_lock_(made->path);
    if (::flock(made->descriptor, LOCK_EX | LOCK_NB) == 0 && IsFileAt(made->descriptor, made->path)) {
      descriptor_ = made->descriptor;
      path_ = made->path;
      return path_;
    }
    ::close(made->descriptor);
  }
  return Fail(QStringLiteral("cannot lock a temporary movie in %1").arg(*folder));
}

Result<void> TempSwfFile::Fill(const QString& program_path) {
  Result<QString> path = Path();
  if (!path) return Fail(path.error());
  QFile target;
  if (!target.open(descriptor_, QIODevice::ReadWrite, QFileDevice::DontCloseHandle))
    return Fail(QStringLiteral("cannot write %1: %2").arg(*path, target.errorString()));
  return ExtractEmbeddedSwf(program_path, target);
}

void TempSwfFile::Remove() {
  if (path_.isEmpty()) return;
  // Removed while still locked, so that no clean-up meets it half gone; a copy that is already gone
  // needs no removing.
  (void)::unlink(QFile::encodeName(path_).constData());
  ::close(descriptor_);
  descriptor_ = -1;
  path_.clear();
}

int RemoveLeftTempMovies(const QString& folder) {
  const QDir dir(folder);
  if (!dir.exists()) return 0;
  int removed = 0;
  const QStringList names = dir.entryList({QLatin1String(kTempMoviePrefix) + QLatin1Char('*')},
                                          QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : names) {
    const QString path = dir.filePath(name);
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid())
      continue;
    QFile held;
    if (!OpenRegularFile(held, path, LinkRule::kRefuse)) continue;
    const int descriptor = held.handle();
    // A living owner holds the lock; a killed one's went with it.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && IsFileAt(descriptor, path) &&
        ::unlink(native.constData()) == 0)
      ++removed;
  }
  return removed;
}
