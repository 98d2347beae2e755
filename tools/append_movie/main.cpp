// append_movie PROGRAM DESCRIPTION OUT: writes PROGRAM's bytes, then the movie file of DESCRIPTION
// (the description and every picture it names), then the trailer that finds it again, to OUT, with
// the run bit set. The screen saver's tests make their programs with an appended movie this way.
#include "imaging/movie_file.h"
#include "platform/safe_file.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

int Refuse(const QString& text) {
  std::fprintf(stderr, "append_movie: %s\n", qPrintable(text));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 4) return Refuse(QStringLiteral("usage: append_movie PROGRAM DESCRIPTION OUT"));
  QFile program(arguments[1]);
  if (!program.open(QIODevice::ReadOnly)) return Refuse(QStringLiteral("cannot read %1").arg(arguments[1]));
  const QByteArray program_bytes = program.readAll();
  if (program_bytes.size() != program.size())
    return Refuse(QStringLiteral("cannot read %1").arg(arguments[1]));
  const Result<QByteArray> movie = BuildMovieFile(arguments[2]);
  if (!movie) return Refuse(movie.error());
  if (Result<void> written =
          WriteFileSafely(arguments[3], program_bytes + *movie + EmbeddedMovieTrailer(movie->size()));
      !written)
    return Refuse(written.error());
  QFile out(arguments[3]);
  if (!out.setPermissions(out.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                          QFileDevice::ExeOther))
    return Refuse(QStringLiteral("cannot make %1 runnable").arg(arguments[3]));
  return 0;
}
