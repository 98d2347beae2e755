#include "screensaver/temp_movie.h"

#include "imaging/movie_file.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const QByteArray kProgram(5000, '\x90');
const QByteArray kMovie = QByteArray("a movie's container bytes ").repeated(300);

TEST(TempMovie, CopiesWhatTheTrailerNamesAndEmptiesTheCopyOtherwise) {
  struct ExtractCase {
    const char* name;
    QByteArray program;
    bool copied;
    QByteArray expected;
  };
  const QByteArray appended = kProgram + kMovie + EmbeddedMovieTrailer(kMovie.size());
  const ExtractCase cases[] = {
      {"appended", appended, true, kMovie},
      {"no trailer", kProgram, true, {}},
      {"empty movie", kProgram + EmbeddedMovieTrailer(0), false, {}},
      {"trailer longer than the file",
       kProgram + kMovie + EmbeddedMovieTrailer(kProgram.size() + kMovie.size() + 1),
       false,
       {}},
      {"negative length", kProgram + EmbeddedMovieTrailer(-1), false, {}},
      {"cut trailer", appended.left(appended.size() - 1), true, {}},
  };
  for (const ExtractCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const QString program = scratch.Put("Sollenwick", c.program);
    // An earlier copy is there: every request copies again.
    const QString target = scratch.Put("tp1.tmp", "an earlier copy");
    const Result<void> copied = ExtractEmbeddedSwf(program, target);
    EXPECT_EQ(copied.has_value(), c.copied) << copied.error();
    EXPECT_EQ(FileBytes(target), c.expected);
  }
  ScratchFolder scratch;
  const QString target = scratch.Put("tp2.tmp", "an earlier copy");
  EXPECT_FALSE(ExtractEmbeddedSwf(scratch.File("missing"), target).has_value());
  EXPECT_EQ(FileBytes(target), QByteArray());
}

TEST(TempMovie, TheCopyIsMadeAtFirstUseAndRemovedWithItsOwner) {
  QString path;
  {
    TempSwfFile temp;
    EXPECT_TRUE(temp.PathMade().isEmpty());
    Result<QString> made = temp.Path();
    ASSERT_OK(made);
    path = *made;
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(temp.Path().value_or(QString()), path);
    TempSwfFile other;
    EXPECT_NE(other.Path().value_or(path), path);
  }
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
