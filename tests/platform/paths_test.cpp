#include "platform/paths.h"

#include "test_support.h"

#include <QDir>

TEST(Paths, SlashPathFoldsSeparators) {
  EXPECT_EQ(ToSlashPath(QStringLiteral("Data\\Thumb\\X.JPG")), QStringLiteral("Data/Thumb/X.JPG"));
  EXPECT_EQ(ToSlashPath(QStringLiteral("/a//b\\\\c/")), QStringLiteral("/a/b/c"));
  EXPECT_EQ(ToSlashPath(QStringLiteral("/")), QStringLiteral("/"));
}

TEST(Paths, ResolverFindsFilesWhateverTheCaseOfTheStoredName) {
  ScratchFolder scratch;
  scratch.Put(QStringLiteral("data/thumb/x.jpg"), "x");
  EXPECT_EQ(ResolveIn(scratch.Path(), QStringLiteral("Data\\Thumb\\X.JPG")),
            scratch.File(QStringLiteral("data/thumb/x.jpg")));
}

TEST(Paths, ResolverPrefersTheExactName) {
  ScratchFolder scratch;
  scratch.Put(QStringLiteral("page/A.pag"), "upper");
  scratch.Put(QStringLiteral("page/a.pag"), "lower");
  EXPECT_EQ(ResolveIn(scratch.Path(), QStringLiteral("page\\a.pag")),
            scratch.File(QStringLiteral("page/a.pag")));
  EXPECT_EQ(ResolveIn(scratch.Path(), QStringLiteral("page\\A.pag")),
            scratch.File(QStringLiteral("page/A.pag")));
}

TEST(Paths, ResolverKeepsMissingSegmentsAsWritten) {
  ScratchFolder scratch;
  QDir().mkpath(scratch.File(QStringLiteral("Data/template")));
  // The existing folder is found; the new file keeps the case it was given.
  EXPECT_EQ(ResolveIn(scratch.Path(), QStringLiteral("data\\TEMPLATE\\New\\Abc.tpt")),
            scratch.File(QStringLiteral("Data/template/New/Abc.tpt")));
}

// The program folder's name holds a '\': the folder stays as written, joined with '\' or '/' alike,
// whether what is below it exists or not, and only the part below it is resolved.
TEST(Paths, AFolderThatExistsAsWrittenKeepsItsBackslashes) {
  const ProgramScratchFolder program;
  const QString folder = program.Path();
  program.Put(QStringLiteral("Data/Thumb/x.jpg"), "x");
  const QString thumb = folder + QStringLiteral("/Data/Thumb/x.jpg");
  EXPECT_EQ(ResolvePath(folder), folder);
  EXPECT_EQ(ResolvePath(folder + QStringLiteral("/")), folder);
  EXPECT_EQ(ResolvePath(folder + QStringLiteral("\\data\\Thumb\\X.JPG")), thumb);
  EXPECT_EQ(ResolvePath(folder + QStringLiteral("//data/thumb\\x.jpg")), thumb);
  EXPECT_EQ(ResolvePath(folder + QStringLiteral("\\My Albums\\New\\New.wrk")),
            folder + QStringLiteral("/My Albums/New/New.wrk"));
  EXPECT_EQ(ResolvePath(thumb), thumb);
  EXPECT_EQ(ResolveIn(folder, QStringLiteral("data\\thumb\\x.jpg")), thumb);
  // A folder that is not there yet is kept as written too when it is joined below.
  const QString missing = program.File(QStringLiteral("a\\b"));
  EXPECT_EQ(ResolveBelow(missing, QStringLiteral("Data\\x")), missing + QStringLiteral("/Data/x"));
}

TEST(Paths, PlainFileNames) {
  struct Case {
    QString name;
    bool plain;
  };
  const Case cases[] = {
      {QStringLiteral("beach.jpg"), true},
      {QStringLiteral("婚禮 2026.jpg"), true},
      {QStringLiteral("a.b.c"), true},
      {QString(), false},
      {QStringLiteral("."), false},
      {QStringLiteral(".."), false},
      {QStringLiteral("a/b"), false},
      {QStringLiteral("..\\x"), false},
      {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
      {QStringLiteral("a\nb"), false},
      {QStringLiteral(" a"), false},
      {QStringLiteral("a "), false},
      {QStringLiteral(".hidden"), false},
      {QStringLiteral("name."), false},
      {QString(255, QLatin1Char('x')), true},
      {QString(256, QLatin1Char('x')), false},
      {QString(86, QChar(0x5A5C)), false},  // 258 bytes of UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}
