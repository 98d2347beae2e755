#include "engine/core/ansi_text.h"

#include "test_support.h"

TEST(AnsiText, ReadsUtf8OrElseBig5) {
  const std::pair<QByteArray, QString> cases[] = {
      {QByteArray(), QString()},
      {"plain ASCII", QStringLiteral("plain ASCII")},
      {"\xE9\x96\x8B\xE5\x95\x9F", QStringLiteral("開啟")},    // UTF-8
      {"\xEF\xBB\xBF\xE9\x96\x8B", QStringLiteral("開")},      // the byte-order mark is dropped
      {"\xB6\x7D\xB1\xD2", QStringLiteral("開啟")},            // Big5
      {"\xB3\x5C\xA5\x5C\xBB\x5C", QStringLiteral("許功蓋")},  // second bytes equal to '\'
      {"\xA3\xE1\xF9\xF9", QStringLiteral("€═")},              // the Windows extensions of Big5
      {"\xC2\xA1", QStringLiteral("¡")},                       // valid UTF-8 wins where both fit
      {"ok\xE9\x96", QStringLiteral("ok") + QChar(0xFFFD)},    // cut UTF-8 is no UTF-8
  };
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(DecodeAnsiText(bytes), text) << bytes.toHex(' ').toStdString();
}

TEST(AnsiText, WritesUtf8AndReadsItBack) {
  const QString text = QStringLiteral("許功蓋 € 😀");
  EXPECT_EQ(EncodeAnsiText(text), text.toUtf8());
  EXPECT_EQ(DecodeAnsiText(EncodeAnsiText(text)), text);
}

TEST(PutFixedText, PadsWithBlanksAndNeverCutsACharacter) {
  QByteArray field;
  PutFixedText(field, 0, 8, QStringLiteral("ab"));
  EXPECT_EQ(field, "ab      ");
  PutFixedText(field, 0, 8, QStringLiteral("0123456789"));
  EXPECT_EQ(field, "01234567");
  // A character that would not fit whole is left out, not cut.
  PutFixedText(field, 2, 3, QStringLiteral("a中"));
  EXPECT_EQ(field, "01a  567");
  PutFixedText(field, 0, 8, QStringLiteral("中中中"));
  EXPECT_EQ(field, QByteArray("\xe4\xb8\xad\xe4\xb8\xad  "));
}
