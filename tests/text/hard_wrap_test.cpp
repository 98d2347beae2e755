#include "engine/text/hard_wrap.h"

#include "test_support.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace {

// A source box as the editor has it: a text laid out at the box's line width.
std::unique_ptr<QTextDocument> Source(const QString& text, int line_width,
                                      const QString& family = "Liberation Sans") {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(QFont(family, 14));
  document->setDocumentMargin(0);
  document->setPlainText(text);
  document->setTextWidth(line_width);
  return document;
}

// The lines that the source's layout shows, as texts.
QStringList ShownLines(const QTextDocument& document) {
  (void)document.size();
  QStringList lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
      const QTextLine line = block.layout()->lineAt(i);
      lines << block.text().mid(line.textStart(), line.textLength());
    }
  }
  return lines;
}

QStringList Paragraphs(const QTextDocument& document) {
  return document.toPlainText().split(QLatin1Char('\n'));
}

TEST(HardWrapRichText, PutsABreakAfterEveryCharacter) {
  const auto source = Source(QStringLiteral("abc"), 450);
  EXPECT_EQ(HardWrapRichText(*source, true, false)->toPlainText(), QStringLiteral("a\nb\nc\n"));
  // A character of two UTF-16 units stays whole.
  const auto wide = Source(QStringLiteral("我😀"), 450);
  EXPECT_EQ(HardWrapRichText(*wide, true, false)->toPlainText(), QStringLiteral("我\n😀\n"));
}

TEST(HardWrapRichText, BreaksWhereTheBoxWrapped) {
  const auto source =
      Source(QStringLiteral("one two three four five six seven eight nine ten eleven twelve"), 150);
  const QStringList shown = ShownLines(*source);
  ASSERT_GE(shown.size(), 3);
  const auto target = HardWrapRichText(*source, false, true);
  EXPECT_EQ(Paragraphs(*target), shown);  // one paragraph per shown line; the last gets no break
  EXPECT_EQ(target->blockCount(), shown.size());
}

TEST(HardWrapRichText, PlacesBreaksRightAfterLongLines) {
  // A line far longer than 255 bytes in Big5 (two bytes a character) still breaks at its end.
  const QString long_text = QString(300, QChar(u'婚')) + QString(40, QChar(u'禮'));
  const auto source = Source(long_text, 6000, QStringLiteral("Noto Sans CJK TC"));
  const QStringList shown = ShownLines(*source);
  ASSERT_EQ(shown.size(), 2);
  ASSERT_GT(shown[0].size(), 200);
  EXPECT_EQ(Paragraphs(*HardWrapRichText(*source, false, true)), shown);
}

TEST(HardWrapRichText, LeavesHardBreaksAndEmptyTextsAlone) {
  const auto source = Source(QStringLiteral("short\nlines\n\nonly"), 450);
  EXPECT_EQ(HardWrapRichText(*source, false, true)->toPlainText(), source->toPlainText());
  const auto empty = Source(QString(), 450);
  EXPECT_TRUE(HardWrapRichText(*empty, true, true)->isEmpty());
  // With both requests each character gets exactly one break.
  const auto both = Source(QStringLiteral("ab cd ef gh"), 20);
  EXPECT_EQ(HardWrapRichText(*both, true, true)->toPlainText(),
            QStringLiteral("a\nb\n \nc\nd\n \ne\nf\n \ng\nh\n"));
}

TEST(HardWrapRichText, KeepsTheFormatsOfTheText) {
  auto source = Source(QString(), 80);
  QTextCursor cursor(source.get());
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  bold.setForeground(Qt::red);
  cursor.insertText(QStringLiteral("bold words wrapping here"), bold);
  const auto target = HardWrapRichText(*source, false, true);
  ASSERT_GT(target->blockCount(), 1);
  for (QTextBlock block = target->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      EXPECT_EQ(it.fragment().charFormat().fontWeight(), QFont::Bold);
      EXPECT_EQ(it.fragment().charFormat().foreground().color(), QColor(Qt::red));
    }
  }
}

}  // namespace
