/*
 * Checks RTF reading and writing by loading text into a QTextDocument and comparing what comes
 * out. Where formats matter, TextRuns flattens the document into TextRun values, and only the
 * fields of that struct are compared. Where only characters matter, PlainText reads the RTF,
 * expects success and answers the bare text. The round trip joins both directions: read, edit,
 * write, read again, then compare runs and bytes.
 */
#include "engine/text/font_substitution.h"
#include "engine/text/rtf_reader.h"
#include "engine/text/rtf_writer.h"

#include "test_support.h"

#include <QFile>
#include <QFontDatabase>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <vector>

namespace {

// One run of text with what the subset keeps of its format.
struct TextRun {
  QString text;
  QString family;
  double points = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  QString color;  // "#rrggbb", or empty for the automatic colour
  // Counted from 0. An empty paragraph has no fragment and so no run, which shows as a gap in
  // these numbers.
  int block = 0;
  Qt::Alignment alignment;
  // Compares the members one by one, points exactly; the sizes used here (24, 10, 7.5) have exact
  // binary values. A new field joins every comparison, so print it in PrintTo too.
  bool operator==(const TextRun&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TextRun.
void PrintTo(const TextRun& run, std::ostream* out) {
  *out << "{" << run.text.toStdString() << ", " << run.family.toStdString() << ", " << run.points
       << (run.bold ? ", bold" : "") << (run.italic ? ", italic" : "") << (run.underline ? ", underline" : "")
       << ", " << run.color.toStdString() << ", block " << run.block << ", align " << int(run.alignment)
       << "}";
}

std::vector<TextRun> TextRuns(const QTextDocument& document) {
  std::vector<TextRun> runs;
  int block_number = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++block_number) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      const QStringList families = format.fontFamilies().toStringList();
      TextRun run;
      run.text = fragment.text();
      // Only the first family is compared, so a substitute listed after it does not affect the
      // result.
      run.family = families.isEmpty() ? QString() : families.front();
      run.points = format.fontPointSize();
      run.bold = format.fontWeight() >= QFont::DemiBold;
      run.italic = format.fontItalic();
      run.underline = format.fontUnderline();
      // An unset foreground is a brush without style whose colour still reads as black. The check
      // keeps the automatic colour (empty) apart from an explicit "#000000".
      if (format.foreground().style() != Qt::NoBrush) run.color = format.foreground().color().name();
      run.block = block_number;
      // The mask drops vertical flags. Qt reports AlignLeft for a block with no alignment set, so
      // the two compare equal.
      run.alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
      runs.push_back(run);
    }
  }
  return runs;
}

// A fatal ASSERT cannot be used in a function that returns a value. If the file does not open, the
// test is marked failed and goes on with an empty array.
QByteArray Fixture(const char* name) {
  QFile file(QStringLiteral(VELLORAN_TEXT_FIXTURES "/") + QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

QString PlainText(QByteArrayView rtf) {
  QTextDocument document;
  EXPECT_OK(ReadRtf(rtf, document));
  return document.toPlainText();
}

TEST(RtfReader, ReadsABig5TitleOfAnOlderWork) {
  QTextDocument document;
  ASSERT_OK(ReadRtf(Fixture("big5-title-from-older-work.rtf"), document));
  const std::vector<TextRun> runs = TextRuns(document);
  ASSERT_EQ(runs.size(), 2u);
  // Each double-byte character comes as two escaped bytes; 婚 and 許功 bring their second byte
  // plainly ("B", and the escaped backslash).
  EXPECT_EQ(runs[0], (TextRun{QStringLiteral("我的婚禮"), QStringLiteral("新細明體"), 24, false, false, false,
                              QStringLiteral("#ff0000"), 0, Qt::AlignHCenter}));
  EXPECT_EQ(runs[1], (TextRun{QStringLiteral("Love 許功"), QStringLiteral("Arial"), 10, true, false, false,
                              QString(), 1, Qt::AlignLeft}));
  EXPECT_EQ(document.blockCount(), 2);  // the last paragraph mark opens no empty paragraph
}

TEST(RtfReader, MissingFontsKeepTheirNameAndDrawWithAnInstalledFace) {
  for (const char* family : {"新細明體", "標楷體", "Arial", "Some Font Nobody Has"}) {
    const QStringList families = DrawingFontFamilies(QString::fromUtf8(family));
    ASSERT_EQ(families.size(), 2) << family;
    EXPECT_EQ(families[0], QString::fromUtf8(family));
    // Asks the font database of the machine running the test, so the outcome depends on the fonts
    // installed there.
    EXPECT_TRUE(QFontDatabase::hasFamily(families[1])) << families[1];
  }
  EXPECT_EQ(SubstituteFontFamily(QStringLiteral("新細明體")), QStringLiteral("Noto Serif CJK TC"));
  EXPECT_EQ(SubstituteFontFamily(QStringLiteral("標楷體")), QStringLiteral("LXGW WenKai"));
  EXPECT_EQ(DrawingFontFamilies(QStringLiteral("Liberation Serif")),
            QStringList{QStringLiteral("Liberation Serif")});
}

TEST(RtfReader, ReadsTheCharacterEscapes) {
  struct Case {
    const char* rtf;
    const char16_t* text;
  };
  const Case cases[] = {
      // \uN with its stand-in skipped, also past a group and with \uc2; negative values above 32767.
      {R"({\rtf1\uc1 \u25105?\u30340?})", u"我的"},
      {R"({\rtf1\uc2 \u25105\'a7\'dax})", u"我x"},
      {R"({\rtf1\u-3?})", u"\uFFFD"},
      {R"({\rtf1 a\tab b\line c\~d\emdash e})",
       u"a\tb\nc d\u2014e"},  // as plain text: the line break and the fixed blank
      {R"({\rtf1 \{braces\} and \\ back})", u"{braces} and \\ back"},
      // Without a code page the ANSI reading applies: UTF-8 bytes, else Big5.
      {R"({\rtf1 \'e6\'88\'91})", u"我"},
      {R"({\rtf1 \'a7\'da})", u"我"},
      {R"({\rtf1\ansi\ansicpg1252 caf\'e9})", u"café"},
      // Raw line ends are not text; "\" before one is a paragraph mark.
      {"{\\rtf1 one\r\ntwo\\\nthree}", u"onetwo\nthree"},
      {R"({\rtf1 first\par\par second\par})", u"first\n\nsecond"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainText(c.rtf), QString::fromUtf16(c.text)) << c.rtf;
}

TEST(RtfReader, SkipsObjectsPicturesFieldsAndUnknownDestinations) {
  // A field goes as a whole, so its result "link" is dropped like the object's "shown". \bin5
  // takes the five bytes }}}{} as data; read as braces, they would close the outer group and lose
  // " text".
  const QByteArray rtf = R"({\rtf1{\info{\title Secret}}{\*\generator Writer;}kept)"
                         R"({\object\objemb{\*\objclass Package}{\*\objdata 0102}{\result shown}})"
                         R"({\pict\pngblip 89504e47})"
                         R"({\field{\*\fldinst HYPERLINK "http://example.invalid/"}{\fldrslt link}})"
                         R"({\*\unknowndest {\nested text}}{\*\shppict{\pict 00}})"
                         R"( and{\bin5 }}}{} text})";
  EXPECT_EQ(PlainText(rtf), QStringLiteral("kept and text"));
}

TEST(RtfReader, TakesPlainTextAsTheTextBoxesDo) {
  EXPECT_EQ(PlainText("Hello\r\nworld"), QStringLiteral("Hello\nworld"));
  EXPECT_EQ(PlainText("\xa7\xda\xaa\xba"), QStringLiteral("我的"));  // Big5, not being UTF-8
  EXPECT_EQ(PlainText(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard\par})"), QString());
}

TEST(RtfReader, RefusesTextsBeyondItsLimits) {
  QTextDocument document;
  QByteArray deep = "{\\rtf1 ";
  // The opening "{\rtf1" is already one level, so this loop brings the depth to kMaxRtfGroupDepth
  // + 1.
  for (int i = 0; i < kMaxRtfGroupDepth; ++i) deep += '{';
  deep += "x}";
  EXPECT_FALSE(ReadRtf(deep, document).has_value());
  EXPECT_TRUE(document.isEmpty());

  // The letters alone fill kMaxRtfBytes; the 7 bytes before them and the closing brace put the
  // whole 8 bytes over.
  QByteArray huge = "{\\rtf1 " + QByteArray(kMaxRtfBytes, 'a') + "}";
  EXPECT_FALSE(ReadRtf(huge, document).has_value());

  // Bounded words: an endless control word or parameter is cut, not grown.
  EXPECT_EQ(PlainText("{\\rtf1\\fs" + QByteArray(5000, '9') + " x\\" + QByteArray(5000, 'q') + " y}"),
            QStringLiteral("xy"));
  // Unbalanced groups end the text where they end.
  EXPECT_EQ(PlainText(R"({\rtf1 a{\b b)"), QStringLiteral("ab"));
  EXPECT_EQ(PlainText(R"({\rtf1 a}} b)"), QStringLiteral("a"));
}

TEST(RtfWriter, WritesWhatTheReaderReadsBack) {
  QTextDocument document;
  ASSERT_OK(ReadRtf(Fixture("big5-title-from-older-work.rtf"), document));
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  QTextCharFormat format;
  format.setFontFamilies(QStringList{QStringLiteral("Liberation Serif")});
  // RTF counts font sizes in half points, so 7.5 is a size it can hold exactly (15 halves).
  format.setFontPointSize(7.5);
  format.setFontItalic(true);
  format.setFontUnderline(true);
  format.setForeground(QColor(1, 2, 3));
  cursor.insertBlock(right);
  // Braces and the backslash are RTF syntax and need escaping, and the emoji takes two UTF-16
  // units.
  cursor.insertText(QStringLiteral("{odd} \\ chars\t😀 end"), format);

  const QByteArray rtf = WriteRtf(document);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1")) << rtf.constData();
  // Plain char may be signed; without the cast a byte such as 0xE9 would be negative and pass.
  for (char byte : rtf) EXPECT_LT(static_cast<unsigned char>(byte), 0x80) << "only ASCII is written";
  QTextDocument again;
  ASSERT_OK(ReadRtf(rtf, again));
  EXPECT_EQ(TextRuns(again), TextRuns(document)) << rtf.constData();
  // A second writing must give the same bytes, which also catches differences TextRun does not
  // hold.
  EXPECT_EQ(WriteRtf(again), rtf);
}

TEST(RtfWriter, AnEmptyDocumentStaysEmpty) {
  QTextDocument document;
  QTextDocument again;
  ASSERT_OK(ReadRtf(WriteRtf(document), again));
  // isEmpty is false as soon as there is a second paragraph, even a blank one, so a stray
  // paragraph mark would fail here.
  EXPECT_TRUE(again.isEmpty());
}

}  // namespace
