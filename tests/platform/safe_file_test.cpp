/*
 * Puts files into scratch folders, works on them through the safe file functions, and then looks
 * at the disk for contents, modes and stray files. The SafeFile tests cover replacing a file as a
 * whole, clearing up temporary files after a killed writer, and opening regular files only. The
 * FilesInFolder tests set up symbolic and hard links between a work folder and places outside it.
 * They check that paths leading out are refused and that the files outside keep their bytes and
 * modes.
 */
#include "platform/safe_file.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hidden files are counted because the writer's temporary names begin with a dot; without that
// flag a stray one would go unseen.
int FilesIn(const QString& folder) {
  return static_cast<int>(QDir(folder).entryList(QDir::Files | QDir::Hidden).size());
}

}  // namespace

TEST(SafeFile, WritesAndReplaces) {
  ScratchFolder scratch;
  const QString path = scratch.File(QStringLiteral("work.wrk"));
  ASSERT_OK(WriteFileSafely(path, "first"));
  ASSERT_OK(WriteFileSafely(path, "second, longer"));
  EXPECT_EQ(FileBytes(path), QByteArray("second, longer"));
  // One file means that neither of the two writes left its temporary file beside the result.
  EXPECT_EQ(FilesIn(scratch.Path()), 1);
}

TEST(SafeFile, FailedWriteKeepsTheOldFileAndSaysSo) {
  ScratchFolder scratch;
  const QString path = scratch.File(QStringLiteral("work.wrk"));
  ASSERT_OK(WriteFileSafely(path, "the good work"));

  // A write past the size limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write returns an error instead, which is what the test needs.
  IgnoreFileSizeSignal();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered, so the process may raise it again afterwards. The 100000 bytes
  // cannot fit in 4096, while the old file of 13 bytes is well below it.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Result<void> written = WriteFileSafely(path, QByteArray(100000, 'x'));
  // Put back before the checks, so that a failing check cannot leave the limit on for later tests
  // in this process.
  setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_FALSE(written.has_value());
  EXPECT_FALSE(written.error().isEmpty());
  EXPECT_EQ(FileBytes(path), QByteArray("the good work"));
  EXPECT_EQ(FilesIn(scratch.Path()), 1) << "the temporary file is removed";
}

TEST(SafeFile, MissingFolderIsAFailure) {
  ScratchFolder scratch;
  const Result<void> written = WriteFileSafely(scratch.File(QStringLiteral("no/such/folder/x")), "x");
  EXPECT_FALSE(written.has_value());
}

TEST(SafeFile, KeepsTheModeOfTheReplacedFile) {
  ScratchFolder scratch;
  const QString path = scratch.File(QStringLiteral("ro.ini"));
  ASSERT_OK(WriteFileSafely(path, "a"));
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_OK(WriteFileSafely(path, "b"));
  // Qt's flags hold the owner in 0x7000, the current user in 0x0700, the group in 0x0070 and
  // others in 0x0007. The mask drops the user's digit, which depends on who runs the test; what
  // remains must be 0x6000, read and write for the owner alone.
  EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
}

// RealPathInFolder resolves the folders on the way to a file but not a link in the file's own
// place: work/page/2.pag comes back as page/2.pag, although it leads outside. This suits writing
// and removing, which act on the name itself.
TEST(FilesInFolder, APathCountsAsInsideOnlyWhereItsLinksLeadInside) {
  ScratchFolder scratch;
  scratch.Put(QStringLiteral("outside/kept.pag"), "outside");
  scratch.Put(QStringLiteral("work/page/1.pag"), "page");
  // The answers are compared with the canonical folder, because the scratch folder may itself be
  // reached through a link.
  const QString real_work = QFileInfo(scratch.File(QStringLiteral("work"))).canonicalFilePath();
  ASSERT_TRUE(
      QFile::link(scratch.File(QStringLiteral("outside")), scratch.File(QStringLiteral("work/linked"))));
  ASSERT_TRUE(QFile::link(scratch.File(QStringLiteral("outside/kept.pag")),
                          scratch.File(QStringLiteral("work/page/2.pag"))));
  ASSERT_TRUE(
      QFile::link(scratch.File(QStringLiteral("nowhere")), scratch.File(QStringLiteral("work/gone"))));
  // A second name for the work folder. Folder and path are both resolved before they are compared,
  // so either may use this name while the other uses the direct one.
  ASSERT_TRUE(QFile::link(scratch.File(QStringLiteral("work")), scratch.File(QStringLiteral("through"))));
  struct Case {
    const char* what;
    const char* folder;
    const char* path;
    const char* real;  // below the work's real folder; nullptr for a refusal
  };
  // Backslashes count as separators, and letter case is matched to what is on the disk:
  // work\PAGE\1.pag gives page/1.pag. Parts that do not exist yet are kept as written, as in
  // Upload/new/x, but a link among the existing parts that leads out or nowhere is a refusal.
  const Case cases[] = {
      {"a file", "work", "work\\page\\1.pag", "page/1.pag"},
      {"a file in any letter case", "work", "work\\PAGE\\1.pag", "page/1.pag"},
      {"a file not there yet, below folders not there yet", "work", "work/Upload/new/x", "Upload/new/x"},
      {"a link in the file's place, named itself", "work", "work/page/2.pag", "page/2.pag"},
      {"a file through a linked folder", "work", "work/linked/kept.pag", nullptr},
      {"a new file through a linked folder", "work", "work/linked/new/x.pag", nullptr},
      {"a path that climbs out", "work", "work/page/../../outside/kept.pag", nullptr},
      {"a link that leads nowhere", "work", "work/gone/x.pag", nullptr},
      {"the folder itself reached through a link", "through", "through/page/1.pag", "page/1.pag"},
      {"the folder reached through a link, the file named directly", "through", "work/page/1.pag",
       "page/1.pag"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<QString> real = RealPathInFolder(scratch.File(QString::fromLatin1(c.folder)),
                                                  scratch.File(QString::fromLatin1(c.path)));
    if (c.real == nullptr) {
      // The message reads *real only when the check fails, which is just when there is a value to
      // show.
      EXPECT_FALSE(real.has_value()) << *real;
    } else {
      ASSERT_OK(real);
      EXPECT_EQ(*real, real_work + QLatin1Char('/') + QString::fromLatin1(c.real));
    }
  }
}

TEST(FilesInFolder, WritesAndRemovalsReplaceOrRemoveALinkAndLeaveWhatItLeadsToAsItWas) {
  ScratchFolder scratch;
  const QString outside = scratch.Put(QStringLiteral("outside/kept.pag"), "outside");
  // Read for owner and group only, a mode that a newly written file is not expected to have, so a
  // mode copied through the link or changed on the target would show up below.
  ASSERT_TRUE(QFile::setPermissions(outside, QFile::ReadOwner | QFile::ReadGroup));
  const QFileDevice::Permissions mode = QFile::permissions(outside);
  const QString work = scratch.File(QStringLiteral("work"));
  ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/page")));
  ASSERT_TRUE(QFile::link(outside, work + QStringLiteral("/page/1.pag")));
  ASSERT_TRUE(QFile::link(outside, work + QStringLiteral("/page/2.pag")));
  ASSERT_TRUE(QFile::link(scratch.File(QStringLiteral("outside")), work + QStringLiteral("/linked")));

  // The link's name becomes a regular file of its own; writing through the link would have changed
  // the file outside.
  ASSERT_OK(WriteFileInFolder(work, work + QStringLiteral("/page/1.pag"), "new page"));
  EXPECT_FALSE(QFileInfo(work + QStringLiteral("/page/1.pag")).isSymLink());
  EXPECT_EQ(FileBytes(work + QStringLiteral("/page/1.pag")), QByteArray("new page"));
  EXPECT_NE(QFile::permissions(work + QStringLiteral("/page/1.pag")), mode);  // its own mode, not the link's
  ASSERT_OK(RemoveFileInFolder(work, work + QStringLiteral("/page/2.pag")));
  EXPECT_FALSE(QFileInfo(work + QStringLiteral("/page/2.pag")).isSymLink());
  // Removing what is not there counts as success, so a caller need not check first.
  ASSERT_OK(RemoveFileInFolder(work, work + QStringLiteral("/page/missing.pag")));

  EXPECT_FALSE(WriteFileInFolder(work, work + QStringLiteral("/linked/kept.pag"), "x").has_value());
  // The folder made does not exist outside, so the refusal has to come before missing folders are
  // created; otherwise the write would fail but leave a new folder behind.
  EXPECT_FALSE(WriteFileInFolder(work, work + QStringLiteral("/linked/made/x.pag"), "x").has_value());
  EXPECT_FALSE(QFileInfo::exists(scratch.File(QStringLiteral("outside/made"))));
  EXPECT_FALSE(RemoveFileInFolder(work, work + QStringLiteral("/linked/kept.pag")).has_value());
  EXPECT_EQ(FileBytes(outside), QByteArray("outside"));
  EXPECT_EQ(QFile::permissions(outside), mode);
  // The full listing, hidden entries included, also catches a temporary file left outside by a
  // refused write.
  EXPECT_EQ(QDir(scratch.File(QStringLiteral("outside")))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("kept.pag")});
}

// Reading follows a link in the file's own place too, unlike the path for writing, so the answer
// is the final target and each link on the way to it counts.
TEST(FilesInFolder, AFileIsReadAsTheFoldersOnlyWhereEveryLinkLeadsInside) {
  ScratchFolder scratch;
  scratch.Put(QStringLiteral("outside/kept.jpg"), "outside");
  scratch.Put(QStringLiteral("program/template.pag"), "template");
  scratch.Put(QStringLiteral("work/image/own.jpg"), "own");
  scratch.Put(QStringLiteral("work/photos/moved.jpg"), "moved");
  const QString real_work = QFileInfo(scratch.File(QStringLiteral("work"))).canonicalFilePath();
  // The ASSERT macros return from the function they stand in, so a failure here ends only this
  // lambda, not the test; the failure is still recorded.
  const auto link = [&](const char* to, const char* at) {
    ASSERT_TRUE(QFile::link(scratch.File(QString::fromLatin1(to)), scratch.File(QString::fromLatin1(at))));
  };
  link("outside/kept.jpg", "work/image/out.jpg");
  link("work/photos/moved.jpg", "work/image/in.jpg");
  // A chain of two: in-twice.jpg leads to in.jpg, which leads to photos/moved.jpg, and that last
  // path is the answer expected.
  link("work/image/in.jpg", "work/image/in-twice.jpg");
  link("work/image/out.jpg", "work/image/out-twice.jpg");
  link("nowhere.jpg", "work/image/gone.jpg");
  link("outside", "work/linked");
  // The same template may be read by its own path but not through this link: a path that starts
  // inside the work must also end there.
  link("program/template.pag", "work/template.pag");
  struct Case {
    const char* what;
    const char* path;
    const char* real;  // below the work's real folder, or of the scratch folder with `program`
    bool program = false;
  };
  const Case cases[] = {
      {"a file", "work/image/own.jpg", "image/own.jpg"},
      {"a link to a file inside, followed", "work/image/in.jpg", "photos/moved.jpg"},
      {"a link to a link inside", "work/image/in-twice.jpg", "photos/moved.jpg"},
      {"a file not there", "work/image/none.jpg", "image/none.jpg"},
      {"a link to a file outside", "work/image/out.jpg", nullptr},
      {"a link to a link outside", "work/image/out-twice.jpg", nullptr},
      {"a link that leads nowhere", "work/image/gone.jpg", nullptr},
      {"a file through a folder linked outside", "work/linked/kept.jpg", nullptr},
      {"a link to the program folder, in the work", "work/template.pag", nullptr},
      {"a file of the program folder", "program/template.pag", "program/template.pag", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = scratch.File(QString::fromLatin1(c.path));
    const Result<QString> readable = PathToReadFrom(scratch.File(QStringLiteral("work")), path);
    // Ends the row after a refusal, since there is no path to compare.
    if (c.real == nullptr) {
      EXPECT_FALSE(readable.has_value()) << *readable;
      continue;
    }
    ASSERT_OK(readable);
    if (c.program) {
      // A path outside the work to begin with is handed back as it was given, not made canonical.
      EXPECT_EQ(*readable, path);
    } else {
      EXPECT_EQ(*readable, real_work + QLatin1Char('/') + QString::fromLatin1(c.real));
      // For paths inside the work both functions must agree; they differ only for the program's
      // file, which ReadablePathInFolder refuses below.
      EXPECT_EQ(ReadablePathInFolder(scratch.File(QStringLiteral("work")), path).value_or(QString()),
                *readable);
    }
  }
  EXPECT_FALSE(ReadablePathInFolder(scratch.File(QStringLiteral("work")),
                                    scratch.File(QStringLiteral("program/template.pag")))
                   .has_value());
}

TEST(FilesInFolder, ARemovalChangesNoPermissionOfAFileHardLinkedFromOutside) {
  ScratchFolder scratch;
  const QString outside = scratch.Put(QStringLiteral("outside/kept.pag"), "outside");
  ASSERT_TRUE(QFile::setPermissions(outside, QFile::ReadOwner | QFile::ReadGroup));
  const QFileDevice::Permissions mode = QFile::permissions(outside);
  const QString work = scratch.File(QStringLiteral("work"));
  ASSERT_TRUE(QDir().mkpath(work + QStringLiteral("/page")));
  // POSIX link makes a hard link, where QFile::link makes a symbolic one. Both names then share
  // one inode and one mode, so making the file writable before removing it would also change the
  // file outside.
  ASSERT_EQ(::link(QFile::encodeName(outside).constData(),
                   QFile::encodeName(work + QStringLiteral("/page/1.pag")).constData()),
            0);

  ASSERT_OK(RemoveFileInFolder(work, work + QStringLiteral("/page/1.pag")));
  EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("/page/1.pag")));
  EXPECT_EQ(FileBytes(outside), QByteArray("outside"));
  EXPECT_EQ(QFile::permissions(outside), mode);
}

TEST(SafeFile, OnlyTheWritersOwnTemporaryFilesInTheFoldersItWritesAreTakenForLeftOvers) {
  ScratchFolder scratch;
  QString own;
  ASSERT_TRUE(QDir().mkpath(scratch.File(QStringLiteral("work/page"))));
  {
    // Making the writer already creates its temporary file, before any byte is written, so the
    // listing finds exactly one name.
    SafeFileWriter writer(scratch.File(QStringLiteral("work/page/1.pag")));
    const QStringList made =
        QDir(scratch.File(QStringLiteral("work/page"))).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(made.size(), 1);
    own = made.first();
    EXPECT_TRUE(IsSafeWriterTempName(own)) << own.toStdString();
    // Left as a killed process leaves it: the writer's discard is not run.
    ASSERT_TRUE(QFile::copy(scratch.File(QStringLiteral("work/page/")) + own,
                            scratch.File(QStringLiteral("work/page/kept"))));
  }
  // The writer is gone by now and has removed its own file. QFile::rename does not overwrite, so
  // this would fail if the temporary file were still there.
  ASSERT_TRUE(QFile::rename(scratch.File(QStringLiteral("work/page/kept")),
                            scratch.File(QStringLiteral("work/page/")) + own));
  // The form that is cleared away is a dot, the file's name, a dot, eight lower-case hex digits
  // and .tmp; spaces in the name are allowed.
  const char* left[] = {".book.wrk.0badf00d.tmp", "image/.a b.jpg.12345678.tmp"};
  // Near misses: no name or digits, capital digits, seven digits instead of eight, no leading dot,
  // or something after .tmp. The last two have the right form but lie in folders not named in the
  // call; page/old shows that a listed folder is not searched below its own level.
  const char* kept[] = {"notes.tmp", ".wrk.tmp", ".book.wrk.0BADF00D.tmp", ".book.wrk.0badf00.tmp",
                        "book.wrk.0badf00d.tmp", ".book.wrk.0badf00d.tmp.old", "..0badf00d.tmp0",
                        // The writer's names, in folders that it never writes into.
                        "my stuff/.draft.docx.0a1b2c3d.tmp", "page/old/.1.pag.0badf00d.tmp"};
  for (const char* name : left) scratch.Put(QStringLiteral("work/") + QString::fromUtf8(name), "left");
  for (const char* name : kept) scratch.Put(QStringLiteral("work/") + QString::fromUtf8(name), "kept");
  // This name fits the form exactly, so only the check on where the folder really lies can keep
  // it.
  const QString outside = scratch.Put(QStringLiteral("outside/.x.0badf00d.tmp"), "outside");
  ASSERT_TRUE(
      QFile::link(scratch.File(QStringLiteral("outside")), scratch.File(QStringLiteral("work/linked"))));

  // "linked" leads outside the work: it is no folder of the work's, whatever it is called.
  RemoveLeftTempFiles(scratch.File(QStringLiteral("work")),
                      {QString(), QStringLiteral("page"), QStringLiteral("image"), QStringLiteral("linked")});
  EXPECT_FALSE(QFileInfo::exists(scratch.File(QStringLiteral("work/page/")) + own));
  for (const char* name : left)
    EXPECT_FALSE(QFileInfo::exists(scratch.File(QStringLiteral("work/") + QString::fromUtf8(name)))) << name;
  for (const char* name : kept)
    EXPECT_TRUE(QFileInfo::exists(scratch.File(QStringLiteral("work/") + QString::fromUtf8(name)))) << name;
  EXPECT_EQ(FileBytes(outside), QByteArray("outside"));
}

TEST(SafeFile, OnlyARegularFileIsOpenedToReadAndNothingElseMakesTheOpenWait) {
  ScratchFolder scratch;
  const QString file = scratch.Put(QStringLiteral("page.pag"), "page");
  ASSERT_TRUE(QFile::link(file, scratch.File(QStringLiteral("linked.pag"))));
  // The pipe has no writer, so an ordinary blocking open would hang the test here; a link to it
  // must be refused just as quickly.
  ASSERT_EQ(::mkfifo(QFile::encodeName(scratch.File(QStringLiteral("pipe.pag"))).constData(), 0600), 0);
  ASSERT_TRUE(
      QFile::link(scratch.File(QStringLiteral("pipe.pag")), scratch.File(QStringLiteral("to-pipe.pag"))));
  ASSERT_TRUE(QDir().mkpath(scratch.File(QStringLiteral("folder.pag"))));
  // A link is judged by its target: the one to page.pag opens, the one to the pipe does not. The
  // device /dev/zero would open at once but never reach an end when read.
  const struct {
    QString path;
    bool opened;
  } cases[] = {{file, true},
               {scratch.File(QStringLiteral("linked.pag")), true},
               {scratch.File(QStringLiteral("pipe.pag")), false},
               {scratch.File(QStringLiteral("to-pipe.pag")), false},
               {scratch.File(QStringLiteral("folder.pag")), false},
               {QStringLiteral("/dev/zero"), false},
               {scratch.File(QStringLiteral("missing.pag")), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QFile opened;
    EXPECT_EQ(OpenRegularFile(opened, c.path).has_value(), c.opened);
    // A refusal must also leave the caller's QFile closed, so that an open file and a success go
    // together.
    EXPECT_EQ(opened.isOpen(), c.opened);
    if (c.opened) {
      EXPECT_EQ(opened.readAll(), QByteArray("page"));
    }
  }
}
