#include "engine/core/file_md5.h"

#include "test_support.h"

#include <QDir>

namespace {

const QString kAbcMd5 = QStringLiteral("900150983cd24fb0d6963f7d28e17f72");

QString AppFolder() { return QStringLiteral(VELLORAN_APP_DIR); }

QString Md5(const QString& path, HiddenFiles hidden = HiddenFiles::Count) {
  return GetFileMd5(AppFolder(), path, hidden).value_or(QStringLiteral("no digest library"));
}

}  // namespace

TEST(FileMd5, GivesTheDigestFromTheProgramFolder) {
  ScratchFolder scratch;
  EXPECT_EQ(Md5(scratch.Put(QStringLiteral("beach.jpg"), "abc")), kAbcMd5);
  EXPECT_EQ(Md5(scratch.Put(QStringLiteral("empty.jpg"), "")),
            QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(FileMd5, MissingFileGivesBlanksAndUnreadableFileGivesError) {
  ScratchFolder scratch;
  scratch.Put(QStringLiteral("folder/x"), "x");
  const QString blanks(32, QLatin1Char(' '));
  EXPECT_EQ(MissingFileMd5(), blanks);
  EXPECT_EQ(Md5(scratch.File(QStringLiteral("missing.jpg"))), blanks);
  EXPECT_EQ(Md5(scratch.File(QStringLiteral("folder"))), blanks);
  EXPECT_EQ(Md5(QString()), blanks);
  // A file that opens but whose first read fails, even for root.
  EXPECT_EQ(Md5(QStringLiteral("/proc/self/mem")),
            QStringLiteral("ERROR").leftJustified(32, QLatin1Char(' ')));
}

TEST(FileMd5, UpdaterDoesNotCountHiddenFiles) {
  ScratchFolder scratch;
  const QString hidden = scratch.Put(QStringLiteral(".setup.bin"), "abc");
  EXPECT_EQ(Md5(hidden, HiddenFiles::Count), kAbcMd5);
  EXPECT_EQ(Md5(hidden, HiddenFiles::Skip), MissingFileMd5());
  EXPECT_EQ(Md5(scratch.Put(QStringLiteral("setup.bin"), "abc"), HiddenFiles::Skip), kAbcMd5);
}

TEST(FileMd5, WithoutTheLibraryOnlyMissingFilesAnswer) {
  ScratchFolder scratch;
  const QString file = scratch.Put(QStringLiteral("beach.jpg"), "abc");
  const Result<QString> no_library = GetFileMd5(scratch.Path(), file);
  EXPECT_FALSE(no_library.has_value());
  EXPECT_TRUE(no_library.error().contains(QStringLiteral("digest library")));
  EXPECT_EQ(GetFileMd5(scratch.Path(), scratch.File(QStringLiteral("missing"))).value_or(QString()),
            MissingFileMd5());
}
