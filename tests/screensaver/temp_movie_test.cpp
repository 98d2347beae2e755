#include "screensaver/temp_movie.h"

#include "imaging/movie_file.h"
#include "platform/safe_file.h"
#include "saver_fixtures.h"
#include "screensaver/movie_loading.h"
#include "test_support.h"
#include "ui/controls/movie_view.h"
#include "window_driving.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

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
    // An earlier, longer copy is there: every request copies again.
    QFile target(scratch.Put("copy.tmp", kMovie + kMovie));
    ASSERT_TRUE(target.open(QIODevice::ReadWrite));
    const Result<void> copied = ExtractEmbeddedSwf(program, target);
    EXPECT_EQ(copied.has_value(), c.copied) << copied.error();
    target.close();
    EXPECT_EQ(FileBytes(target.fileName()), c.expected);
  }
  ScratchFolder scratch;
  QFile target(scratch.Put("copy.tmp", "an earlier copy"));
  ASSERT_TRUE(target.open(QIODevice::ReadWrite));
  EXPECT_FALSE(ExtractEmbeddedSwf(scratch.File("missing"), target).has_value());
  target.close();
  EXPECT_EQ(FileBytes(target.fileName()), QByteArray());
}

// True when another open file holds the file's lock.
bool LockedElsewhere(const QString& path) {
  const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(descriptor);
  return held;
}

// The temporary folder of the test's own, as $XDG_RUNTIME_DIR gives it.
struct TempWorld {
  TempWorld() {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratch.Path()));
    folder = scratch.File(QStringLiteral("velloran"));
  }
  ~TempWorld() {
    if (old_runtime.isNull())
      qunsetenv("XDG_RUNTIME_DIR");
    else
      qputenv("XDG_RUNTIME_DIR", old_runtime);
  }
  QByteArray old_runtime = qgetenv("XDG_RUNTIME_DIR");
  ScratchFolder scratch;
  QString folder;
};

TEST(TempMovie, TheCopyIsMadeAtFirstUseFilledInPlaceAndRemovedWithItsOwner) {
  TempWorld world;
  ScratchFolder programs;
  const QString program = programs.Put("Sollenwick", kProgram + kMovie + EmbeddedMovieTrailer(kMovie.size()));
  QString path;
  {
    TempSwfFile temp;
    EXPECT_TRUE(temp.PathMade().isEmpty());
    Result<QString> made = temp.Path();
    ASSERT_OK(made);
    path = *made;
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QLatin1String(kTempMoviePrefix))) << path;
    EXPECT_EQ(QFileInfo(path).absolutePath(), world.folder);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(temp.Path().value_or(QString()), path);
    ASSERT_OK(temp.Fill(program));
    EXPECT_EQ(FileBytes(path), kMovie);
    ASSERT_OK(temp.Fill(programs.Put("plain", kProgram)));
    EXPECT_EQ(FileBytes(path), QByteArray());
    TempSwfFile other;
    EXPECT_NE(other.Path().value_or(path), path);
    // A copy that is filled keeps its lock: the clean-up of another start leaves it.
    ASSERT_OK(temp.Fill(program));
    EXPECT_EQ(RemoveLeftTempMovies(world.folder), 0);
    EXPECT_EQ(FileBytes(path), kMovie);
  }
  EXPECT_FALSE(QFile::exists(path));
}

// The host starts one copy of the program per screen at once: another start's clean-up that runs
// after this start made its copy and before it locked it takes that copy, and this start plays a
// fresh copy of its own all the same.
TEST(TempMovie, ACleanUpBetweenTheMakingAndTheLockLeavesTheStartPlayingItsOwnCopy) {
  TempWorld world;
  const QString description = WriteSmallMovie(world.scratch.File("book"));
  const Result<QByteArray> container = BuildMovieFile(description);
  ASSERT_OK(container);
  ScratchFolder programs;
  const QString program =
      programs.Put("Sollenwick", kProgram + *container + EmbeddedMovieTrailer(container->size()));
  QStringList taken;
  TempSwfFile temp([&](const QString& made) {
    if (!taken.isEmpty()) return;
    taken.append(made);
    EXPECT_EQ(RemoveLeftTempMovies(world.folder), 1) << "the clean-up finds the copy unlocked";
  });
  MovieView flash;
  LoadMovie(flash, QString(), true, EmbeddedMovieSource{program, &temp});
  ASSERT_EQ(taken.size(), 1);
  EXPECT_FALSE(QFile::exists(taken.front()));
  ASSERT_FALSE(temp.PathMade().isEmpty());
  EXPECT_EQ(flash.Movie(), temp.PathMade());
  EXPECT_EQ(FileBytes(temp.PathMade()), *container);
  EXPECT_TRUE(flash.IsPlaying());
  EXPECT_EQ(flash.PageCount(), 6);
  EXPECT_TRUE(LockedElsewhere(temp.PathMade()));
  EXPECT_EQ(RemoveLeftTempMovies(world.folder), 0) << "the copy that plays is locked";
}

// A start removes the copies whose owners are gone and only those: a copy held by this process or by
// another stays, and so does every file of another name.
TEST(TempMovie, AStartRemovesOnlyTheCopiesOfOwnersThatAreGone) {
  TempWorld world;
  TempSwfFile live;
  ASSERT_OK(live.Path());
  const QString prefix = world.folder + QLatin1Char('/') + QLatin1String(kTempMoviePrefix);
  const QString held_elsewhere = prefix + QStringLiteral("HELD.tmp");
  const QString left = prefix + QStringLiteral("LEFT.tmp");
  const QString killed = prefix + QStringLiteral("KILLED.tmp");
  for (const QString& path : {held_elsewhere, left, killed}) ASSERT_OK(WriteFileSafely(path, "a copy"));
  const QString others[] = {world.folder + QStringLiteral("/tp1A2B3C.tmp"),
                            world.folder + QStringLiteral("/notes.txt")};
  for (const QString& path : others) ASSERT_OK(WriteFileSafely(path, "not a copy"));
  ASSERT_TRUE(QFile::link(world.folder + QStringLiteral("/notes.txt"), prefix + QStringLiteral("LINK.tmp")));

  // Another process holds one copy's lock as a living owner does; a killed one held another. Each is
  // one process that holds the lock itself (the shell's open file, locked, kept by what it runs).
  const auto lock_holder = [](QProcess& process, const QString& path) {
    process.start(QStringLiteral("sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec 9<>\"$1\" && flock 9 && exec sleep 60"),
                   QStringLiteral("sh"), path});
  };
  QProcess holder, victim;
  lock_holder(holder, held_elsewhere);
  lock_holder(victim, killed);
  ASSERT_TRUE(holder.waitForStarted() && victim.waitForStarted());
  ASSERT_TRUE(WaitFor([&] { return LockedElsewhere(held_elsewhere) && LockedElsewhere(killed); }, 5000));
  EXPECT_EQ(RemoveLeftTempMovies(world.folder), 1);
  EXPECT_FALSE(QFile::exists(left));
  EXPECT_TRUE(QFile::exists(killed)) << "its owner still lives";
  victim.kill();
  ASSERT_TRUE(victim.waitForFinished());

  EXPECT_EQ(RemoveLeftTempMovies(world.folder), 1);
  EXPECT_FALSE(QFile::exists(killed));
  EXPECT_TRUE(QFile::exists(held_elsewhere));
  EXPECT_TRUE(QFile::exists(live.PathMade()));
  for (const QString& path : others) EXPECT_EQ(FileBytes(path), "not a copy");
  EXPECT_TRUE(QFileInfo(prefix + QStringLiteral("LINK.tmp")).isSymLink());
  holder.kill();
  holder.waitForFinished();
}

}  // namespace
