#include "engine/core/language.h"

#include "test_support.h"

#include <QFile>

namespace {

QByteArray Fixture(const char* name) {
  QFile file(QStringLiteral(VELLORAN_CORE_FIXTURES "/") + QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

}  // namespace

TEST(LanguageTexts, LineEndings) {
  const std::pair<QByteArray, QStringList> cases[] = {
      {"", {""}},
      {"a\r\nb\r\n", {"", "a", "b"}},
      {"a\r\nb", {"", "a", "b"}},
      {"a\rb\r", {"", "a", "b"}},
      {"a\nb\nc\n", {"", "a\nb\nc\n"}},  // a lone LF stays in the text: one text, number 1
      {"a\n\rb", {"", "a\n", "b"}},
      {"\r\n\r\n", {"", "", ""}},
      {" x \r\n", {"", " x "}},
  };
  for (const auto& [bytes, texts] : cases) {
    EXPECT_EQ(ParseLanguageTexts(bytes), texts) << bytes.toHex(' ').toStdString();
  }
}

TEST(LanguageTexts, NumbersOutsideTheFileAreEmpty) {
  AppState state;
  EXPECT_EQ(LanguageText(state, 1), QString());  // no file read yet
  state.LanguageTexts = ParseLanguageTexts("one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(LanguageText(state, 1), QStringLiteral("one"));
  EXPECT_EQ(LanguageText(state, 3), QStringLiteral("three"));
  for (int number : {0, -1, 4, 5, 32767}) EXPECT_EQ(LanguageText(state, number), QString()) << number;
}

TEST(LanguageTexts, LoadsBig5FileByStoredPath) {
  ScratchFolder folder;
  folder.Put(QStringLiteral("App/language.TXT"), Fixture("language-big5-mixed-endings.txt"));
  AppState state;
  LoadLanguageFile(state, folder.File(QStringLiteral("app\\Language.txt")));
  const QStringList expected = {"", "開啟舊作品", "許功蓋", "第一行\n第二行", "", "  € 歐元 ═  "};
  EXPECT_EQ(state.LanguageTexts, expected);
}

TEST(LanguageTexts, MissingFileLeavesTextsAlone) {
  ScratchFolder folder;
  AppState state;
  LoadLanguageFile(state, folder.File(QStringLiteral("Language.txt")));
  EXPECT_TRUE(state.LanguageTexts.isEmpty());
  state.LanguageTexts = QStringList{"", "kept"};
  LoadLanguageFile(state, folder.Path());  // a folder is no file
  EXPECT_EQ(LanguageText(state, 1), QStringLiteral("kept"));
}
