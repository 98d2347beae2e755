/*
 * Calls the updater's rules directly, with no server or window: which release counts as newer,
 * which names may be an installer's, what a version answer yields and which files tidying removes.
 */
#include "updater/update_check.h"

#include "test_support.h"

#include <QDir>
#include <QFile>

TEST(UpdateCheckRules, ReleasesCompareAsTexts) {
  struct Case {
    const char* release;
    bool newer;
  };
  for (const Case& c :
       {Case{"V2.2.0.4", true}, Case{"V2.2.1", true}, Case{"V3", true}, Case{"v2.2.0.3", true},
        Case{"V2.2.0.3", false}, Case{"V2.2.0.10", false}, Case{"V10.0", false}, Case{"", false},
        Case{"V2.2.0.3.1", true}, Case{"V2.2.0", false}})
    EXPECT_EQ(ReleaseSortsAfter(QString::fromLatin1(c.release), QString::fromUtf16(kOwnRelease)), c.newer)
        << c.release;
}

TEST(UpdateCheckRules, NameBeforeFirstDot) {
  EXPECT_EQ(GetNameBeforeFirstDot(QStringLiteral("0123456789abcdef0123456789ABCDEF.run")),
            QStringLiteral("0123456789abcdef0123456789ABCDEF"));
  // The closing separator does not make the name empty, and the cut is at the first dot, not the
  // last: abc, not abc.tar.
  EXPECT_EQ(GetNameBeforeFirstDot(QStringLiteral("C:\\app\\Data\\Update\\abc.tar.run\\")),
            QStringLiteral("abc"));
  EXPECT_EQ(GetNameBeforeFirstDot(QStringLiteral("noextension")), QStringLiteral("noextension"));
  EXPECT_EQ(GetNameBeforeFirstDot(QString()), QString());
}

TEST(UpdateCheckRules, OnlyADigestNamesAnInstaller) {
  for (const char* good : {"0123456789abcdef0123456789ABCDEF.run", "0123456789abcdef0123456789abcdef"})
    EXPECT_TRUE(IsInstallerName(QString::fromLatin1(good))) << good;
  // In turn: empty, 31 digits, 33 digits, a folder part, a slash in the extension, two dots, a
  // letter that is no hex digit, and a line end, which a pattern closed with $ could let pass.
  for (const char* bad : {"", "0123456789abcdef0123456789abcde.run", "0123456789abcdef0123456789abcdefa.run",
                          "../../0123456789abcdef0123456789abcdef.run",
                          "0123456789abcdef0123456789abcdef.r/n", "0123456789abcdef0123456789abcdef..run",
                          "g123456789abcdef0123456789abcdef.run", "0123456789abcdef0123456789abcdef.run\n"})
    EXPECT_FALSE(IsInstallerName(QString::fromLatin1(bad))) << bad;
}

TEST(UpdateCheckRules, VersionAnswerFields) {
  const VersionAnswer answer =
      ReadVersionAnswer(QStringLiteral("<root><md5>ab.run</md5><version>V2.2.0.4</version><other/"
                                       "><downloadurl>http://h/x</downloadurl></root>"));
  EXPECT_EQ(answer.version, QStringLiteral("V2.2.0.4"));
  EXPECT_EQ(answer.downloadurl, QStringLiteral("http://h/x"));
  EXPECT_EQ(answer.md5, QStringLiteral("ab.run"));
  EXPECT_EQ(answer.masterupdate, QString());
  EXPECT_EQ(ReadVersionAnswer(QStringLiteral("no xml")).version, QString());
}

TEST(UpdateCheckRules, TidyingKeepsTheNamedInstallerWhateverItsCase) {
  ScratchFolder scratch;
  const QString named = QStringLiteral("0123456789ABCDEF0123456789ABCDEF.run");
  scratch.Put(named, "keep");
  scratch.Put(QStringLiteral("fedcba9876543210fedcba9876543210.run"), "old");
  scratch.Put(QStringLiteral("notes.txt"), "other files stay");
  scratch.Put(QStringLiteral(".hidden.run"), "a search does not see it");
  TidyUpdateFolder(scratch.Path(), named.toLower());
  // Without QDir::Hidden the list would leave out .hidden.run whether or not it had survived.
  EXPECT_EQ(QDir(scratch.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{QStringLiteral(".hidden.run"), named, QStringLiteral("notes.txt")}));
}
