#include "engine/core/json.h"

#include "test_support.h"

#include <QLocale>

static ParsedJson Parse(const char* text) { return JsonParse(QString::fromUtf8(text)); }

static const char* const kCrLf = "\r\n";

TEST(JsonParse, NothingButAnObjectOrAnArrayStartsAValue) {
  for (const char* text : {"", "  abc", "\"text\"", "1"}) {
    const ParsedJson parsed = Parse(text);
    EXPECT_FALSE(parsed.Value.has_value()) << text;
    EXPECT_EQ(parsed.JsonParserErrors, QStringLiteral("Invalid JSON")) << text;
    EXPECT_TRUE(parsed.Root().IsEmpty());
  }
  // Parentheses and comments are filler, and nothing after the value is looked at.
  const ParsedJson parsed = Parse("(/* c */ {\"a\":1}) trailing {");
  ASSERT_TRUE(parsed.Value.has_value());
  EXPECT_EQ(parsed.JsonParserErrors, QString());
  EXPECT_EQ(parsed.Root().Member(QStringLiteral("a")).AsInteger(), 1);
}

TEST(JsonParse, LenientObjectsWithEveryKindOfValue) {
  const ParsedJson parsed = Parse(
      "{a:1, 'b':'x', \"c\" : [1, 2.5, true, null],\n"
      " // a line comment\n"
      " \"my key\": /* a block\n comment */ false \"d\":\"no comma before me\"}");
  EXPECT_EQ(parsed.JsonParserErrors, QString());
  const JsonValue& root = parsed.Root();
  EXPECT_EQ(root.Keys(), QStringList({"a", "b", "c", "mykey", "d"}));
  EXPECT_EQ(root.Member(QStringLiteral("a")).Kind(), JsonKind::Integer);
  EXPECT_EQ(root.Member(QStringLiteral("b")).AsText(), QStringLiteral("x"));
  const JsonValue& c = root.Member(QStringLiteral("c"));
  ASSERT_EQ(c.Count(), 4);
  EXPECT_EQ(c.Item(1).AsInteger(), 1);  // arrays count from 1
  EXPECT_EQ(c.Item(2).Kind(), JsonKind::Real);
  EXPECT_DOUBLE_EQ(c.Item(2).AsReal(), 2.5);
  EXPECT_TRUE(c.Item(3).AsBoolean());
  EXPECT_TRUE(c.Item(4).IsNull());
  EXPECT_TRUE(c.Item(0).IsEmpty());
  EXPECT_TRUE(c.Item(5).IsEmpty());
  EXPECT_EQ(root.Member(QStringLiteral("mykey")).Kind(), JsonKind::Boolean);
  EXPECT_EQ(root.Member(QStringLiteral("d")).AsText(), QStringLiteral("no comma before me"));
  // Absent keys, keys of another case and members of a leaf read as the empty value.
  EXPECT_TRUE(root.Member(QStringLiteral("A")).IsEmpty());
  EXPECT_FALSE(root.Contains(QStringLiteral("A")));
  EXPECT_TRUE(root.Member(QStringLiteral("a")).Member(QStringLiteral("x")).IsEmpty());
}

TEST(JsonParse, KeyTraps) {
  // A duplicate key keeps the first value and ends the object with one line.
  ParsedJson parsed = Parse("{\"a\":1,\"a\":2,\"b\":3}");
  EXPECT_EQ(parsed.Root().Member(QStringLiteral("a")).AsInteger(), 1);
  EXPECT_FALSE(parsed.Root().Contains(QStringLiteral("b")));
  EXPECT_EQ(parsed.JsonParserErrors, QStringLiteral("Key already present: a") + kCrLf);

  // A comma where a key begins becomes part of it.
  parsed = Parse("{\"a\":1,,\"b\":2}");
  EXPECT_EQ(parsed.Root().Keys(), QStringList({"a", ",b"}));

  // Each quote kind flips only its own flag, so a key with an apostrophe inside double quotes runs
  // on; the text then ends inside the object, which adds the empty key twice and stops there.
  parsed = Parse("{\"it's\": 1, \"b\": 2}");
  EXPECT_EQ(parsed.Root().Keys(), QStringList({"its:1,b:2}", ""}));
  EXPECT_EQ(parsed.JsonParserErrors, QStringLiteral("Key already present: ") + kCrLf);

  // A closing quote must be followed by ":".
  parsed = Parse("{\"a\" \"b\"}");
  EXPECT_EQ(parsed.Root().Member(QStringLiteral("a")).AsText(), QStringLiteral("b"));
  EXPECT_EQ(parsed.JsonParserErrors, QStringLiteral("Invalid Key at Position 6 : a") + kCrLf);
}

TEST(JsonParse, TextEscapes) {
  const ParsedJson parsed = Parse(R"(["\u00e9\x\/\'\"\n", 'it"s', "\u41zz!", "\ud834\udd1e", "\u12")");
  EXPECT_EQ(parsed.JsonParserErrors, QString());
  const JsonValue& root = parsed.Root();
  ASSERT_EQ(root.Count(), 5);
  EXPECT_EQ(root.Item(1).AsText(), QString::fromUtf16(u"\u00e9x/'\"\n"));
  EXPECT_EQ(root.Item(2).AsText(), QStringLiteral("it\"s"));
  EXPECT_EQ(root.Item(3).AsText(), QStringLiteral("A!"));  // "\u" steps over four characters
  EXPECT_EQ(root.Item(4).AsText(), QString::fromUtf16(u"\U0001D11E"));
  // The four characters after "\u12" take the closing quote along; the text runs to the end.
  EXPECT_EQ(root.Item(5).AsText(), QString(QChar(0x12)));
}

TEST(JsonParse, NumberTokens) {
  struct Case {
    const char* token;
    JsonKind kind;  // Empty: the conversion fails
    double value;
  };
  const Case cases[] = {
      {"0", JsonKind::Integer, 0},        {"-2147483648", JsonKind::Integer, -2147483648.0},
      {"+007", JsonKind::Integer, 7},     {"1.2e3", JsonKind::Real, 1200},
      {".5", JsonKind::Real, 0.5},        {"5.", JsonKind::Real, 5},
      {"-1E-2", JsonKind::Real, -0.01},   {"+2.5e+1", JsonKind::Real, 25},
      {"2147483648", JsonKind::Empty, 0}, {"1-2", JsonKind::Empty, 0},
      {"-", JsonKind::Empty, 0},          {"1e", JsonKind::Empty, 0},
      {".", JsonKind::Empty, 0},          {"1.2.3", JsonKind::Empty, 0},
      {"1e400", JsonKind::Empty, 0},
  };
  // Numbers never follow the locale, whatever the program's default is.
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  for (const Case& c : cases) {
    const ParsedJson parsed = JsonParse(QStringLiteral("[%1]").arg(QLatin1String(c.token)));
    if (c.kind == JsonKind::Empty) {
      EXPECT_EQ(parsed.Root().Count(), 0) << c.token;
      EXPECT_TRUE(parsed.JsonParserErrors.endsWith(QStringLiteral(": ]") + kCrLf)) << c.token;
      continue;
    }
    EXPECT_EQ(parsed.JsonParserErrors, QString()) << c.token;
    EXPECT_EQ(parsed.Root().Item(1).Kind(), c.kind) << c.token;
    EXPECT_DOUBLE_EQ(parsed.Root().Item(1).AsReal(), c.value) << c.token;
  }
  EXPECT_EQ(Parse("[2.5, 1200.0, 1e20]").Root().Item(1).ToText(), QStringLiteral("2.5"));
  EXPECT_EQ(Parse("[1200.0]").Root().Item(1).ToText(), QStringLiteral("1200"));
  QLocale::setDefault(saved);

  EXPECT_NE(Parse("{\"n\": 2147483648}").JsonParserErrors.indexOf(QStringLiteral("out of range: n")), -1);
}

TEST(JsonParse, ProblemLinesAndWhereTheyLeaveTheContainer) {
  // A bad member ends the array and quotes 20 characters from where it stopped.
  ParsedJson parsed = Parse("[1, x]");
  EXPECT_EQ(parsed.Root().Count(), 1);
  EXPECT_EQ(parsed.JsonParserErrors, QStringLiteral("Value cannot be converted: x]") + kCrLf);

  // A bad literal leaves the position, so the array ends after the literal's own line.
  parsed = Parse("[tru]");
  EXPECT_EQ(parsed.Root().Count(), 0);
  EXPECT_EQ(parsed.JsonParserErrors, QStringLiteral("Invalid Boolean at Position 2 : tru]") + kCrLf);
  parsed = Parse("[nul]");
  EXPECT_EQ(parsed.JsonParserErrors, QStringLiteral("Invalid null value at Position 2 : nul]") + kCrLf);

  // A number that runs into the end of the text is the empty value, without a line.
  parsed = Parse("[1, 2");
  ASSERT_EQ(parsed.Root().Count(), 2);
  EXPECT_TRUE(parsed.Root().Item(2).IsEmpty());
  EXPECT_EQ(parsed.JsonParserErrors, QString());

  // A text that ends inside an object adds the empty key, then fails on it.
  parsed = Parse("{\"a\":1");
  EXPECT_EQ(parsed.Root().Keys(), QStringList({"a", ""}));
  EXPECT_EQ(parsed.JsonParserErrors, QStringLiteral("Key already present: ") + kCrLf);

  // A problem inside a nested container ends that container only.
  parsed = Parse("{\"a\":[1, x], \"b\":2}");
  EXPECT_EQ(parsed.Root().Member(QStringLiteral("a")).Count(), 1);
  EXPECT_EQ(parsed.JsonParserErrors.count(kCrLf), 1);
}

static int DepthOf(const JsonValue& value) {
  int depth = 0;
  for (const JsonValue* v = &value; v->IsArray() || v->IsObject();) {
    ++depth;
    if (v->Count() == 0) break;
    v = v->IsArray() ? &v->Item(1) : &v->Members()[0].Value;
  }
  return depth;
}

TEST(JsonParse, NestingStopsAtTheDepthLimitWithoutACrash) {
  const QString exact = QString(kMaxJsonDepth, QLatin1Char('[')) + QString(kMaxJsonDepth, QLatin1Char(']'));
  ParsedJson parsed = JsonParse(exact);
  EXPECT_EQ(parsed.JsonParserErrors, QString());
  EXPECT_EQ(DepthOf(parsed.Root()), kMaxJsonDepth);

  for (const QString& unit : {QStringLiteral("["), QStringLiteral("{\"k\":")}) {
    const QString deep = unit.repeated(200000);
    parsed = JsonParse(deep);
    ASSERT_TRUE(parsed.Value.has_value());
    EXPECT_EQ(DepthOf(parsed.Root()), kMaxJsonDepth) << unit;
    EXPECT_TRUE(parsed.JsonParserErrors.startsWith(QStringLiteral("Nesting deeper than 256 levels: ")))
        << unit;
  }
}

TEST(JsonParse, ManyProblemsInALargeTextCostMemoryInProportionToIt) {
  // Every line used to quote the whole rest of the text: a quarter of a million lines of up to a
  // megabyte each. Cut to a fixed length, the text of the problems stays a small multiple of the input.
  constexpr int kProblems = 50000;
  QString text = QStringLiteral("{");
  for (int i = 0; i < kProblems; ++i) text += QStringLiteral("\"k%1\":[tru],").arg(i);
  text += QLatin1Char('}');
  const ParsedJson parsed = JsonParse(text);
  const QStringList lines = parsed.JsonParserErrors.split(QString::fromLatin1(kCrLf), Qt::SkipEmptyParts);
  EXPECT_EQ(lines.filter(QStringLiteral("Invalid Boolean")).size(), kProblems);
  EXPECT_EQ(lines.first(),
            QStringLiteral("Invalid Boolean at Position 8 : ") + text.mid(7, kJsonErrorQuoteLength));
  // The head of a line, a position of up to seven digits, the quote and CR LF.
  EXPECT_LE(parsed.JsonParserErrors.size(), lines.size() * (kJsonErrorQuoteLength + 48));
}

TEST(StringBuilder, CapacityGrowsAndShrinksByWholeChunks) {
  StringBuilder builder;
  EXPECT_EQ(builder.ChunkSize(), 8192);
  EXPECT_EQ(builder.CaPacity(), 0);
  builder.APPend(QString(20000, QLatin1Char('x')));
  EXPECT_EQ(builder.Length(), 20000);
  EXPECT_EQ(builder.CaPacity(), 24576);
  ASSERT_OK(builder.Remove(5, 19990));
  builder.HeaPMinimize();
  EXPECT_EQ(builder.CaPacity(), 8192);
  EXPECT_EQ(builder.toString(), QStringLiteral("xxxxxxxxxx"));

  builder.TheString(QStringLiteral("abc"));
  EXPECT_EQ(builder.toString(), QStringLiteral("abc"));
  EXPECT_EQ(builder.CaPacity(), 8192);
  builder.TheString(QString());
  EXPECT_EQ(builder.Length(), 0);
  EXPECT_EQ(builder.CaPacity(), 0);

  builder.SetChunkSize(4);
  builder.APPendNL(QStringLiteral("abc"));
  EXPECT_EQ(builder.toString(), QStringLiteral("abc\r\n"));
  EXPECT_EQ(builder.CaPacity(), 8);
  builder.SetChunkSize(0);  // would never make room
  builder.APPend(QStringLiteral("defg"));
  EXPECT_EQ(builder.CaPacity(), 9);
}

TEST(StringBuilder, InsertRemoveAndFind) {
  StringBuilder builder;
  builder.TheString(QStringLiteral("Hello World"));
  ASSERT_OK(builder.Insert(5, QStringLiteral(",")));
  ASSERT_OK(builder.Insert(builder.Length(), QStringLiteral("!")));
  EXPECT_EQ(builder.toString(), QStringLiteral("Hello, World!"));
  for (auto [index, count] : {std::pair{-1, 1}, {0, -1}, {13, 1}, {12, 2}}) {
    EXPECT_FALSE(builder.Remove(index, count).has_value()) << index << " " << count;
  }
  EXPECT_FALSE(builder.Insert(14, QStringLiteral("x")).has_value());
  EXPECT_FALSE(builder.Insert(-1, QStringLiteral("x")).has_value());
  EXPECT_EQ(builder.toString(), QStringLiteral("Hello, World!"));
  ASSERT_OK(builder.Remove(5, 1));
  EXPECT_EQ(builder.toString(), QStringLiteral("Hello World!"));

  using Mode = StringBuilder::CompareMode;
  EXPECT_EQ(builder.Find(QStringLiteral("o")), 5);
  EXPECT_EQ(builder.Find(QStringLiteral("o"), 6), 8);
  EXPECT_EQ(builder.Find(QStringLiteral("o"), -3), 5);
  EXPECT_EQ(builder.Find(QStringLiteral("world")), 0);
  EXPECT_EQ(builder.Find(QStringLiteral("world"), 1, Mode::IgnoreCase), 7);
  EXPECT_EQ(builder.Find(QStringLiteral(" "), 100), 0);
}
