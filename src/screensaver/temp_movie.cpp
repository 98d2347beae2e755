#include "screensaver/temp_movie.h"

#include "imaging/movie_file.h"
#include "platform/safe_file.h"
#include "platform/temp_folder.h"

#include <QFile>

namespace {

constexpr qint64 kCopyChunk = 1 << 20;

// The appended movie of the open program file written to writer; nothing when it carries none.
Result<void> CopyEmbeddedMovie(QFile& program, SafeFileWriter& writer) {
  Result<std::optional<EmbeddedMoviePlace>> place = FindEmbeddedMovie(program);
  if (!place) return Fail(place.error());
  if (!*place) return {};
  if (!program.seek((*place)->start))
    return Fail(QStringLiteral("cannot reach the movie in %1").arg(program.fileName()));
  for (qint64 left = (*place)->length; left > 0;) {
    const QByteArray chunk = program.read(std::min(left, kCopyChunk));
    if (chunk.isEmpty()) return Fail(QStringLiteral("the movie in %1 ends early").arg(program.fileName()));
    writer.Write(chunk);
    left -= chunk.size();
  }
  return {};
}

}  // namespace

Result<void> ExtractEmbeddedSwf(const QString& program_path, const QString& target) {
  QFile program(program_path);
  Result<void> copied;
  if (!program.open(QIODevice::ReadOnly)) {
    copied = Fail(QStringLiteral("cannot read %1: %2").arg(program_path, program.errorString()));
  } else {
    SafeFileWriter writer(target);
    copied = CopyEmbeddedMovie(program, writer);
    if (copied) return writer.Commit();
  }
  // What an earlier copy left must not play as this one: the file is emptied, so only the
  // background shows.
  SkipFailedStep(SafeFileWriter(target).Commit(), "empty the temporary movie");
  return copied;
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
