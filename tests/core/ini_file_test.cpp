#include "engine/core/ini_file.h"

#include "engine/core/ansi_text.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  return file.readAll();
}

QByteArray Fixture(const char* name) {
  return ReadBytes(QStringLiteral(VELLORAN_CORE_FIXTURES "/") + QLatin1String(name));
}

}  // namespace

TEST(IniFile, ReadsByNameInAnyCase) {
  const QByteArray text =
      "Stray=before any section\r\n"
      "[SETTING]\r\n"
      "; HideMsg=9\r\n"
      "HideMsg=1\r\n"
      "  HideDate =  2024/05/01  \r\n"
      "Empty=\r\n"
      "HideMsg=2\r\n"
      "no equals sign\n"
      "[Other]\r"
      "Key=other\r\n"
      "[setting]\r\n"
      "Late=second section of the same name\r\n";
  const IniDocument ini = IniDocument::Parse(text);
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"setting", "hidemsg", "1"},  // first of two keys
      {"SETTING", "HIDEDATE", "2024/05/01"},
      {" Setting ", "HideDate", "2024/05/01"},
      {"SETTING", "Empty", ""},
      {"SETTING", "Missing", ""},
      {"SETTING", "Stray", ""},
      {"SETTING", "Key", ""},
      {"other", "key", "other"},  // a lone CR ends a line
      {"SETTING", "Late", ""},    // only the first section of a name counts
      {"Absent", "HideMsg", ""},
  };
  for (auto [section, key, value] : cases) {
    EXPECT_EQ(ini.Value(QLatin1String(section), QLatin1String(key)), QLatin1String(value))
        << section << '/' << key;
  }
  EXPECT_TRUE(ini.SectionHasKeys(QStringLiteral("setting")));
  EXPECT_FALSE(ini.SectionHasKeys(QStringLiteral("Absent")));
  EXPECT_FALSE(IniDocument::Parse("[Empty]\r\n; note\r\n\r\n[Full]\r\na=1\r\n")
                   .SectionHasKeys(QStringLiteral("Empty")));
}

TEST(IniFile, LongValuesAreCut) {
  const QString long_value(300, QLatin1Char('x'));
  const IniDocument ini = IniDocument::Parse(EncodeAnsiText("[S]\r\nK=" + long_value + "\r\n"));
  EXPECT_EQ(ini.Value(QStringLiteral("S"), QStringLiteral("K")), long_value.left(kIniValueMaxLength));

  // A cut never leaves half of a character that takes two UTF-16 units.
  const QString emoji_at_cut = QString(kIniValueMaxLength - 1, QLatin1Char('x')) + QStringLiteral("😀");
  const IniDocument emoji = IniDocument::Parse(EncodeAnsiText("[S]\r\nK=" + emoji_at_cut + "\r\n"));
  EXPECT_EQ(emoji.Value(QStringLiteral("S"), QStringLiteral("K")), emoji_at_cut.left(kIniValueMaxLength - 1));
}

TEST(IniFile, WritesKeepTheRestOfTheFile) {
  const QByteArray original =
      "; what's-new settings\n"
      "[SETTING]\n"
      "HideMsg = 0\n"
      "HideDate=2024/05/01\n"
      "\n"
      "[Login]\n"
      "UserName=amy";
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    QByteArray expected;
  };
  const Case cases[] = {
      {"setting", "hidemsg", "1",
       "; what's-new settings\n[SETTING]\nHideMsg = 1\nHideDate=2024/05/01\n\n[Login]\nUserName=amy"},
      {"SETTING", "ForceDisabledAutoColor", "1",
       "; what's-new settings\n[SETTING]\nHideMsg = 0\nHideDate=2024/05/01\nForceDisabledAutoColor=1\n\n"
       "[Login]\nUserName=amy"},
      {"Login", "SavePassword", "0",
       "; what's-new settings\n[SETTING]\nHideMsg = "
       "0\nHideDate=2024/05/01\n\n[Login]\nUserName=amy\nSavePassword=0\n"},
      {"New", "Key", "v",
       "; what's-new settings\n[SETTING]\nHideMsg = "
       "0\nHideDate=2024/05/01\n\n[Login]\nUserName=amy\n[New]\nKey=v\n"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const QString path = folder.Put(QStringLiteral("ShowMessage.ini"), original);
    ASSERT_OK(WriteIniValue(QLatin1String(c.section), QLatin1String(c.key), QLatin1String(c.value), path));
    EXPECT_EQ(ReadBytes(path), c.expected) << c.section << '/' << c.key;
    EXPECT_EQ(ReadIniValue(QLatin1String(c.section), QLatin1String(c.key), path), QLatin1String(c.value));
  }
}

TEST(IniFile, FirstWriteCreatesTheFileAtItsStoredPath) {
  ScratchFolder folder;
  const QString stored = folder.Path() + QStringLiteral("\\ShowMessage.ini");
  EXPECT_EQ(ReadIniValue(QStringLiteral("SETTING"), QStringLiteral("HideMsg"), stored), QString());
  EXPECT_FALSE(IniSectionExists(QStringLiteral("SETTING"), stored));
  ASSERT_OK(WriteIniValue(QStringLiteral("SETTING"), QStringLiteral("HideDate"), QStringLiteral("2024/05/01"),
                          stored));
  EXPECT_EQ(ReadBytes(folder.File(QStringLiteral("ShowMessage.ini"))),
            QByteArray("[SETTING]\r\nHideDate=2024/05/01\r\n"));
  EXPECT_TRUE(IniSectionExists(QStringLiteral("setting"), stored));

  // The same file in another letter case is the one written, not a second file.
  ASSERT_OK(WriteIniValue(QStringLiteral("SETTING"), QStringLiteral("HideMsg"), QStringLiteral("1"),
                          folder.Path() + QStringLiteral("\\showmessage.INI")));
  EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{"ShowMessage.ini"});
  EXPECT_EQ(ReadIniValue(QStringLiteral("SETTING"), QStringLiteral("HideMsg"), stored), QStringLiteral("1"));
}

TEST(IniFile, Big5FileReadsAndStaysWhole) {
  ScratchFolder folder;
  const QString path = folder.Put(QStringLiteral("login.ini"), Fixture("login-big5.ini"));
  EXPECT_EQ(ReadIniValue(QStringLiteral("SETTING"), QStringLiteral("UserName"), path),
            QStringLiteral("許功蓋"));
  ASSERT_OK(
      WriteIniValue(QStringLiteral("SETTING"), QStringLiteral("SavePassword"), QStringLiteral("0"), path));
  // Written back as UTF-8 as a whole, so that no file mixes the two.
  EXPECT_EQ(ReadBytes(path),
            QStringLiteral("; 登入設定\r\n[SETTING]\r\nUserName=許功蓋\r\nSavePassword=0\r\n\r\n"
                           "[Other]\r\nKey=值\r\n")
                .toUtf8());
}

TEST(IniFile, WritesThatWouldBreakTheFileFail) {
  ScratchFolder folder;
  const QByteArray original = "[SETTING]\r\nUserName=amy\r\n";
  const QString path = folder.Put(QStringLiteral("login.ini"), original);
  const std::tuple<QString, QString, QString> bad[] = {{"SETTING", "UserName", "eve\r\n[Other]"},
                                                       {"SETTING", "User=Name", "x"},
                                                       {"SETTING", "", "x"},
                                                       {"SETTING", "[Key", "x"},
                                                       {"SETTING", "; Key", "x"},
                                                       {"SET]TING", "Key", "x"},
                                                       {"", "Key", "x"},
                                                       {"SETTING", "Key", QString::fromLatin1("a\0b", 3)}};
  for (const auto& [section, key, value] : bad) {
    EXPECT_FALSE(WriteIniValue(section, key, value, path).has_value()) << section << '/' << key;
  }
  EXPECT_EQ(ReadBytes(path), original);

  // A file that exists but cannot be read is not replaced.
  ASSERT_TRUE(QDir().mkdir(folder.File(QStringLiteral("folder.ini"))));
  EXPECT_FALSE(WriteIniValue(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"),
                             folder.File(QStringLiteral("folder.ini")))
                   .has_value());
}
