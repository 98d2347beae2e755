#include "platform/safe_file.h"

#include "test_support.h"

#include <QDir>
#include <QFile>

#include <sys/resource.h>

namespace {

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
  EXPECT_EQ(FilesIn(scratch.Path()), 1);
}

TEST(SafeFile, FailedWriteKeepsTheOldFileAndSaysSo) {
  ScratchFolder scratch;
  const QString path = scratch.File(QStringLiteral("work.wrk"));
  ASSERT_OK(WriteFileSafely(path, "the good work"));

  IgnoreFileSizeSignal();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Result<void> written = WriteFileSafely(path, QByteArray(100000, 'x'));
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
  EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
}
