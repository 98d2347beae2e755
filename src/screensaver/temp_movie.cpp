#include "screensaver/temp_movie.h"

#include "imaging/movie_file.h"
#include "platform/safe_file.h"
#include "platform/temp_folder.h"

#include <QFile>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

}  // namespace

Result<void> ExtractEmbeddedSwf(const QString& program_path, const QString& target) {
  QFile program(program_path);
  if (!program.open(QIODevice::ReadOnly))
    return Fail(QStringLiteral("cannot read %1: %2").arg(program_path, program.errorString()));
  Result<std::optional<EmbeddedMoviePlace>> place = FindEmbeddedMovie(program);

  SafeFileWriter writer(target);
  if (!place) {
    SkipFailedStep(writer.Commit(), "empty the temporary movie");
    return Fail(place.error());
  }
  if (*place) {
    const EmbeddedMoviePlace where = **place;
    if (!program.seek(where.start)) {
      SkipFailedStep(writer.Commit(), "empty the temporary movie");
      return Fail(QStringLiteral("cannot reach the movie in %1").arg(program_path));
    }
    qint64 left = where.length;
    while (left > 0) {
      const QByteArray chunk = program.read(std::min(left, kCopyChunk));
      if (chunk.isEmpty()) {
        SkipFailedStep(SafeFileWriter(target).Commit(), "empty the temporary movie");
        return Fail(QStringLiteral("the movie in %1 ends early").arg(program_path));
      }
      writer.Write(chunk);
      left -= chunk.size();
    }
  }
  return writer.Commit();
}

TempSwfFile::~TempSwfFile() { Remove(); }

Result<QString> TempSwfFile::Path() {
  if (!path_.isEmpty()) return path_;
  Result<QString> folder = UserTempFolder();
  if (!folder) return folder;
  Result<QString> made = CreateUniqueFile(*folder, QStringLiteral("tp"), QStringLiteral(".tmp"));
  if (!made) return made;
  path_ = *made;
  return path_;
}

void TempSwfFile::Remove() {
  if (path_.isEmpty()) return;
  // A copy that is already gone needs no removing.
  (void)QFile::remove(path_);
  path_.clear();
}
