// Checks the delivered language file itself: the encoding and line ends that its reader relies on,
// and that the numbering has not shifted or lost the texts that start-up and message boxes need.

#include "test_support.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>

struct NumberedText {
  int number;
  const char* text;
};

// Texts whose wording is fixed by a built-in caption: if any of them moves, every number has shifted.
constexpr NumberedText kPinnedTexts[] = {{5, "返回首頁"},  {13, "取消"}, {20, "確定"},
                                         {65, "新建作品"}, {85, "照片"}, {467, "今日不再顯示"}};

// Texts that must never be empty: the installation check, the message box title, the quit question,
// a work that cannot be opened, the service that does not answer, the first splash status and the
// updater's window titles.
constexpr int kInstallationIncompleteText = 175;
constexpr int kMessageTitleText = 161;
constexpr int kQuitQuestionText = 211;
constexpr int kQuitTitleText = 212;
constexpr int kWorkUnreadableText = 160;
constexpr int kServiceSilentText = 214;
constexpr int kFirstSplashStatusText = 442;
constexpr int kUpdaterDownloadTitleText = 305;
constexpr int kUpdaterUpdateTitleText = 309;
constexpr int kRequiredTexts[] = {
    kInstallationIncompleteText, kMessageTitleText,  kQuitQuestionText,      kQuitTitleText,
    kWorkUnreadableText,         kServiceSilentText, kFirstSplashStatusText, kUpdaterDownloadTitleText,
    kUpdaterUpdateTitleText};

class LanguageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    QFile file(QStringLiteral(VELLORAN_LANGUAGE_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << VELLORAN_LANGUAGE_FILE;
    bytes_ = file.readAll();
    ASSERT_FALSE(bytes_.isEmpty());
  }

  // Line n of the file is entry n - 1; the file ends with a line end, so the last split part is dropped.
  QList<QByteArray> Lines() const {
    QList<QByteArray> lines = bytes_.split('\n');
    lines.removeLast();
    for (QByteArray& line : lines) line.chop(1);  // the CR, checked by LineEnds
    return lines;
  }

  QString Text(int number) const {
    const QList<QByteArray> lines = Lines();
    if (number < 1 || number > lines.size()) return {};
    return QString::fromUtf8(lines[number - 1]);
  }

  QByteArray bytes_;
};

TEST_F(LanguageFile, IsUtf8WithoutByteOrderMark) {
  EXPECT_FALSE(bytes_.startsWith("\xEF\xBB\xBF"));
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString decoded = decoder(bytes_);
  EXPECT_FALSE(decoder.hasError());
  for (qsizetype i = 0; i < decoded.size(); ++i) {
    const QChar c = decoded[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) continue;
    EXPECT_NE(c.category(), QChar::Other_Control)
        << "control character " << static_cast<unsigned>(c.unicode()) << " at " << i;
  }
}

TEST_F(LanguageFile, EveryLineEndsWithCrLf) {
  EXPECT_TRUE(bytes_.endsWith("\r\n"));
  for (qsizetype i = 0; i < bytes_.size(); ++i) {
    if (bytes_[i] == '\r') {
      EXPECT_TRUE(i + 1 < bytes_.size() && bytes_[i + 1] == '\n') << "lone CR at " << i;
    } else if (bytes_[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes_[i - 1] == '\r') << "lone LF at " << i;
    }
  }
}

TEST_F(LanguageFile, NumbersHaveNotShifted) {
  for (const NumberedText& pinned : kPinnedTexts)
    EXPECT_EQ(Text(pinned.number), QString::fromUtf8(pinned.text)) << "text " << pinned.number;
  for (int number : kRequiredTexts) EXPECT_FALSE(Text(number).trimmed().isEmpty()) << "text " << number;
}

// The table of docs/language-texts.md, the names of engine/core/language_texts.h and the file tell
// the same numbers: each row's number has exactly one name, each name a row, the table stands in
// number order, every row's line holds a text, and the file is as long as the count that the
// document gives (numbers kept free for texts to come may stand above the last row).
TEST_F(LanguageFile, TheDocumentsTableTheHeadersNamesAndTheFileAgree) {
  auto read = [](const char* path) {
    QFile file(QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
  };
  const QString document = read(VELLORAN_LANGUAGE_DOCUMENT);
  const QString header = read(VELLORAN_LANGUAGE_HEADER);

  QList<int> rows;
  const qsizetype table = document.indexOf(QStringLiteral("## All texts"));
  ASSERT_GE(table, 0);
  static const QRegularExpression row(QStringLiteral("^\\| (\\d+) \\|"), QRegularExpression::MultilineOption);
  for (auto m = row.globalMatch(document, table); m.hasNext();) rows.append(m.next().captured(1).toInt());
  ASSERT_FALSE(rows.isEmpty());
  for (qsizetype i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1], rows[i]) << "row " << rows[i];

  QMap<int, QStringList> names;
  static const QRegularExpression name(QStringLiteral("inline constexpr int (k\\w+) = (\\d+);"));
  for (auto m = name.globalMatch(header); m.hasNext();) {
    const QRegularExpressionMatch found = m.next();
    names[found.captured(2).toInt()].append(found.captured(1));
  }
  for (int number : rows) {
    EXPECT_EQ(names.value(number).size(), 1)
        << "text " << number << ": " << names.value(number).join(' ').toStdString();
    EXPECT_FALSE(Text(number).isEmpty()) << "text " << number;
  }
  for (auto it = names.cbegin(); it != names.cend(); ++it)
    EXPECT_TRUE(rows.contains(it.key())) << it.value().join(' ').toStdString() << " has no row";

  static const QRegularExpression count(
      QStringLiteral("The highest number in use is (\\d+), so the file has (\\d+) lines"));
  const QRegularExpressionMatch stated = count.match(document);
  ASSERT_TRUE(stated.hasMatch());
  EXPECT_LE(rows.last(), stated.captured(1).toInt());
  EXPECT_EQ(stated.captured(2).toInt(), Lines().size());
}
