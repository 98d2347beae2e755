/*
 * Runs the XML helpers and the UTF-8 conversions on literal input and compares the text, bytes or
 * failure that comes back. The lookups walk a tree in different ways: by a case-sensitive path in
 * raw XML text, by a step-wise path that ignores case and prefix, or by one name among the
 * descendants. The path lookup on raw text answers a problem with empty text, while the helpers
 * that take a node return a Result, which holds no value when the node is null. The last tests
 * cover the byte side, where empty text and byte order marks get special treatment.
 */
#include "engine/core/utf8_text.h"
#include "engine/core/xml_helpers.h"

#include "test_support.h"

#include <sstream>
#include <string>

// A literal that does not parse marks the test as failed but does not stop it. Callers must keep
// the returned document alive, since pugixml nodes are handles into it.
static pugi::xml_document Load(const char* xml) {
  pugi::xml_document document;
  EXPECT_TRUE(document.load_string(xml)) << xml;
  return document;
}

TEST(XmlTextAt, SelectsTheFirstNodeOfAChildPathOrADescendant) {
  struct Case {
    const char* xml;
    const char* path;
    const char* text;
  };
  // Unparsable input, a missing element and an empty path all come back as empty text, so a caller
  // cannot tell them apart. In the mixed-content case the text nodes, the nested element and the
  // CDATA join in document order: 1, 2 and <3> give "12<3>".
  const Case cases[] = {
      {"<root><version>3</version></root>", "root/version", "3"},
      {"<root><version>3</version></root>", "/root/version", "3"},
      {"<root><version>3</version></root>", "root/md5", ""},
      {"<Root><Version>3</Version></Root>", "root/version", ""},  // paths match case-sensitively
      {"this is no XML", "root/version", ""},
      {"", "root", ""},
      {"<root><version>3</version>", "root/version", ""},  // never closed
      {"<?xml version=\"1.0\" encoding=\"big5\"?><root><v>相簿</v></root>", "root/v", "相簿"},
      // the first match may lie below a later sibling
      {"<root><a/><a><b>y</b></a><a><b>z</b></a></root>", "root/a/b", "y"},
      {"<root><a><c><b>deep</b></c></a><b>near</b></root>", ".//b", "deep"},
      {"<root><v>1<i>2</i><![CDATA[<3>]]></v></root>", "root/v", "12<3>"},
      {"<root><v>1</v></root>", "root/v[1]", ""},  // no other path forms
      {"<root><v>1</v></root>", "", ""},
  };
  for (const Case& c : cases) {
    // The XML is handed over as a decoded QString, so the big5 declaration in one case must not
    // alter its characters.
    EXPECT_EQ(GetXmlTextAt(QString::fromUtf8(c.xml), QString::fromUtf8(c.path)), QString::fromUtf8(c.text))
        << c.xml << " | " << c.path;
  }
}

TEST(XmlPathText, StepsIgnoreCaseAndPrefixAndFollowOnlyTheFirstMatch) {
  // Both Item elements match once prefix and case are ignored, so "root/item" must give the first
  // one, "a". The text of Root joins everything below it: a, b and later.
  const pugi::xml_document document = Load(
      "<ns:Root xmlns:ns='urn:x'><ns:Item>a</ns:Item><ITEM>b</ITEM>"
      "<Group/><Group><Leaf>later</Leaf></Group></ns:Root>");
  const std::pair<const char*, const char*> cases[] = {
      {"root/item", "a"},  {"ROOT/iTeM", "a"},
      {"Root", "ablater"}, {"root/group/leaf", ""},  // the first Group has no Leaf; the second is not tried
      {"root/none", ""},   {"/root", ""},            // a leading "/" makes the whole path one step
  };
  for (auto [path, text] : cases) {
    // A path that leads nowhere is still a success with empty text; the null node below the loop
    // is what yields a failure.
    const Result<QString> found = GetXmlPathText(document, QString::fromUtf8(path));
    ASSERT_OK(found);
    EXPECT_EQ(*found, QString::fromUtf8(text)) << path;
  }
  EXPECT_FALSE(GetXmlPathText(pugi::xml_node(), QStringLiteral("a")).has_value());
}

TEST(XmlChildText, FindsTheFirstDescendantOrGivesTheDefault) {
  // The nested Data opens before the outer one, so document order decides, not depth: the direct
  // child "second" must lose.
  const pugi::xml_document document = Load("<r><a><b><Data>{x:1}</Data></b></a><Data>second</Data></r>");
  const pugi::xml_node root = document.document_element();
  // A failure would turn into empty text through value_or, which equals neither "{x:1}" nor "-",
  // so it cannot pass for a find or for the default.
  EXPECT_EQ(GetXmlChildText(root, QStringLiteral("Data"), QStringLiteral("-")).value_or({}),
            QStringLiteral("{x:1}"));
  EXPECT_EQ(GetXmlChildText(root, QStringLiteral("data"), QStringLiteral("-")).value_or({}),
            QStringLiteral("-"));
  EXPECT_EQ(GetXmlChildText(root, QStringLiteral("r"), QStringLiteral("-")).value_or({}),
            QStringLiteral("-"));  // the node itself is not below itself
  // Asking for a child that does not exist gives a null node, and that is a failure rather than a
  // reason to return the default.
  EXPECT_FALSE(GetXmlChildText(root.child("missing"), QStringLiteral("Data"), QString()).has_value());
}

TEST(XmlElements, AttributesAndChildrenAreWrittenInOrderAndReadBack) {
  pugi::xml_document document;
  // The result is a handle into the document, so what is added to it below shows up when the
  // document is saved.
  const Result<pugi::xml_node> root = AddXmlChild(document, QStringLiteral("Values"), QString());
  ASSERT_OK(root);
  EXPECT_FALSE(AddXmlChild(document, QStringLiteral("Second"), QString()).has_value());  // one root only
  ASSERT_OK(AddXmlChild(*root, QStringLiteral("V01"), QStringLiteral("FILE=相片 1.JPG")));
  ASSERT_OK(AddXmlChild(*root, QStringLiteral("V02"), QString()));
  EXPECT_OK(SetXmlAttribute(*root, QStringLiteral("b"), QStringLiteral("1")));
  // The value is passed unescaped; saving writes the entities, and reading it back gives the plain
  // characters again.
  EXPECT_OK(SetXmlAttribute(*root, QStringLiteral("a"), QStringLiteral("<&\"")));
  EXPECT_OK(SetXmlAttribute(*root, QStringLiteral("b"), QStringLiteral("2")));  // replaced in its place

  std::ostringstream out;
  // Raw format without a declaration adds no indentation or line breaks, so the whole output can
  // be compared exactly. It also shows that the refused second root left nothing behind.
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  EXPECT_EQ(out.str(), "<Values b=\"2\" a=\"&lt;&amp;&quot;\"><V01>FILE=相片 1.JPG</V01><V02/></Values>");

  EXPECT_EQ(GetXmlAttribute(*root, QStringLiteral("a"), QString()).value_or({}), QStringLiteral("<&\""));
  EXPECT_EQ(GetXmlAttribute(*root, QStringLiteral("c"), QStringLiteral("none")).value_or({}),
            QStringLiteral("none"));
  EXPECT_EQ(GetXmlChildText(document, QStringLiteral("V01"), QString()).value_or({}),
            QStringLiteral("FILE=相片 1.JPG"));

  // A missing element reaches the caller as a failure, and a bad name is refused before it is written.
  const pugi::xml_node none;
  EXPECT_FALSE(SetXmlAttribute(none, QStringLiteral("a"), QString()).has_value());
  EXPECT_FALSE(GetXmlAttribute(none, QStringLiteral("a"), QString()).has_value());
  EXPECT_FALSE(AddXmlChild(none, QStringLiteral("a"), QString()).has_value());
  // The node is valid here, so the refusal comes from the name alone: a leading digit, and in the
  // next line a space.
  EXPECT_FALSE(AddXmlChild(*root, QStringLiteral("1st"), QString()).has_value());
  EXPECT_FALSE(SetXmlAttribute(*root, QStringLiteral("a b"), QString()).has_value());
}

static QByteArray Bytes(std::initializer_list<unsigned char> bytes) {
  QByteArray out;
  for (unsigned char b : bytes) out.append(static_cast<char>(b));
  return out;
}

TEST(Utf8Text, EmptyTextSingleBytesAndByteOrderMarks) {
  // Empty text becomes one zero byte, not an empty array. That matters for the way back, because
  // an empty array is refused while a single byte reads as empty text.
  EXPECT_EQ(StringToUtf8(QString()), QByteArray(1, '\0'));

  // One leading mark is cut, so a second one stays as U+FEFF. EF BB 80 shares two bytes with the
  // mark but is an ordinary character, U+FEC0. The byte FF cannot occur in UTF-8 and becomes
  // U+FFFD.
  const std::pair<QByteArray, QString> cases[] = {
      {QByteArray(1, '\0'), QString()},
      {QByteArray("A"), QString()},  // a single byte always reads as the empty text
      {QByteArray("AB"), QStringLiteral("AB")},
      {Bytes({0xEF, 0xBB, 0xBF, 0x41}), QStringLiteral("A")},
      {Bytes({0xEF, 0xBB, 0x80, 0x41}), QString(QChar(0xFEC0)) + QLatin1Char('A')},
      {Bytes({0xEF, 0xBB, 0xBF}), QString()},
      {Bytes({0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF, 0x41}), QString(QChar(0xFEFF)) + QLatin1Char('A')},
      {Bytes({0x41, 0xFF, 0x42}), QString::fromUtf16(u"A\uFFFDB")},
  };
  for (const auto& [bytes, text] : cases) {
    // Decoding may shorten its argument, so it gets a copy and the failure message can still print
    // the original bytes.
    QByteArray in = bytes;
    const Result<QString> decoded = Utf8ToString(in);
    ASSERT_OK(decoded);
    EXPECT_EQ(*decoded, text) << bytes.toHex(' ').toStdString();
  }

  QByteArray empty;
  EXPECT_FALSE(Utf8ToString(empty).has_value());
}

TEST(Utf8Text, TheByteOrderMarkIsCutFromTheCallersBytes) {
  QByteArray bytes = Bytes({0xEF, 0xBB, 0xBF, 0x41, 0x42});
  EXPECT_OK(Utf8ToString(bytes));
  // Five bytes went in and two remain; a caller that still needs the mark has to copy the bytes
  // first.
  EXPECT_EQ(bytes, QByteArray("AB"));
}

TEST(Utf8Text, ChineseAndSupplementaryCharactersRoundTrip) {
  // The last two characters lie above U+FFFF, so each takes two QChars in the string and four
  // bytes in UTF-8.
  const QString text = QStringLiteral("我們的婚禮相簿：第 1 頁，𠀋𝄞");
  QByteArray bytes = StringToUtf8(text);
  EXPECT_EQ(bytes, text.toUtf8());
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(Utf8ToString(bytes).value_or({}), text);

  // A lone surrogate cannot be written as UTF-8; it becomes U+FFFD, not a question mark.
  EXPECT_EQ(StringToUtf8(QString(QChar(0xD800)) + QLatin1Char('A')), Bytes({0xEF, 0xBF, 0xBD, 0x41}));
}
