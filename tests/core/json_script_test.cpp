/*
 * Checks the script evaluator from the JSON text to the resulting text and the boxes raised on the
 * way. Each test passes a script through the fixture's Eval, which runs it on a JsonScript
 * connected to a RecordingDialogs, so message boxes and prompts can be compared without a user.
 * Variables and the nesting count belong to state that outlasts one Eval, and some tests therefore
 * evaluate several scripts in a row.
 */
#include "engine/core/json_script.h"

#include "test_support.h"

#include <QStringList>

#include <vector>

// Records the boxes a script raises and answers input boxes from a list.
class RecordingDialogs : public ScriptDialogs {
 public:
  struct Box {
    QString text;
    QString title;
    Icon icon;
  };

  void ShowMessage(const QString& text, const QString& title, Icon icon) override {
    messages.push_back({text, title, icon});
  }
  // Answers are used up in order; once the list is empty, the null text stands for a cancelled
  // box.
  QString AskText(const QString& prompt, const QString& title, const QString& default_text) override {
    prompts.append(prompt + QLatin1Char('|') + title + QLatin1Char('|') + default_text);
    return answers.isEmpty() ? QString() : answers.takeFirst();
  }

  std::vector<Box> messages;
  QStringList prompts;
  QStringList answers;
};

class JsonScriptTest : public ::testing::Test {
 protected:
  QString Eval(const char* script) { return evaluator.Eval(QString::fromUtf8(script)); }

  RecordingDialogs dialogs;
  // Declared after dialogs, which it is built on, so the dialogs exist first and are destroyed
  // last.
  JsonScript evaluator{dialogs};
};

TEST_F(JsonScriptTest, CommandsGiveTheirTexts) {
  // All cases share one evaluator, so a variable set by one is still there for the next; "y" and
  // "none" are never set and fall back to their defaults. "10" is less than "9" because '1' sorts
  // before '9'. The argument key "tyPe" is matched exactly: with "type" even equal texts take the
  // false branch. An unknown command becomes a tag with its name in upper case and its object's
  // values joined by commas, while an array argument leaves the parentheses empty.
  const std::pair<const char*, const char*> cases[] = {
      {R"(["a", null, {"set": {"name": "x", "value": "1"}}, {"get": {"name": "x"}}])", "anull1"},
      {R"([{"get": {"name": "y", "default": "none"}}])", "none"},
      // order is by code unit, not by number
      {R"([{"if": {"value1": "10", "value2": "9", "tyPe": "lt", "true": "yes", "false": "no"}}])", "yes"},
      {R"([{"if": {"value1": "Abc", "value2": "aBC", "tyPe": "EQ", "true": "same", "false": "no"}}])",
       "same"},
      {R"([{"if": {"value1": "b", "value2": "b", "tyPe": "gte", "true": "ge", "false": "no"}}])", "ge"},
      {R"([{"if": {"value1": "a", "value2": "a", "type": "eq", "true": "yes", "false": "no"}}])", "no"},
      {R"([{"switch": {"default": "d", "case": "B", "items": [{"case": "a", "return": "1"}, {"case": "b", "return": "2"}]}}])",
       "2"},
      {R"([{"switch": {"default": "d", "case": "z", "items": [{"case": "a", "return": "1"}]}}])", "d"},
      {R"([{"Price": {"a": "1", "b": "2"}}])", "<%PRICE(1,2)%>"},
      {R"([{"name": "Tom"}])", "<%NAME(Tom)%>"},
      {R"([{"list": [1, 2]}, {"n": {"a": 2.5, "b": true}}])", "<%LIST()%><%N(2.5,true)%>"},
      {R"([{"RETURN": "as is, ", "Return": "twice"}])", "as is, twice"},  // names ignore case
      {R"([[2.5, 10, true, null, {"return": "!"}]])", "2.510truenull!"},
      {R"([{"set": {"name": {"return": "k"}, "value": {"get": {"name": "none", "default": "v"}}}},
           {"get": {"name": "k"}}])",
       "v"},
      {"[]", ""},
      {"{}", ""},
  };
  for (auto [script, text] : cases) EXPECT_EQ(Eval(script), QString::fromUtf8(text)) << script;
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(JsonScriptTest, VariablesLiveAcrossEvaluations) {
  EXPECT_EQ(Eval(R"([{"set": {"name": "who", "value": "Mei"}}])"), QString());
  EXPECT_EQ(Eval(R"([{"get": {"name": "who"}}])"), QStringLiteral("Mei"));
  // Variable names keep their case, unlike command names, so "Who" does not find "who".
  EXPECT_EQ(Eval(R"([{"get": {"name": "Who", "default": "nobody"}}])"), QStringLiteral("nobody"));
}

TEST_F(JsonScriptTest, AlertAndInputUseTheirExactArgumentKeys) {
  dialogs.answers = {QStringLiteral("Mei")};
  // Only the first input box finds an answer. The alert adds no text, and the missing arguments of
  // the last box arrive as empty texts, hence the "||" entry.
  const QString text = Eval(
      R"([{"ALERT": {"message": "Hello", "title": "Greeting"}},
          {"input": {"PromPt": "Your name?", "prompt": "not read", "title": "Ask", "default": "Tom"}},
          {"input": {"prompt": "not read"}}])");
  EXPECT_EQ(text, QStringLiteral("Mei"));  // the second box was cancelled
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Hello"));
  EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Greeting"));
  EXPECT_EQ(dialogs.messages[0].icon, ScriptDialogs::Icon::Information);
  EXPECT_EQ(dialogs.prompts, QStringList({"Your name?|Ask|Tom", "||"}));
}

TEST_F(JsonScriptTest, ParserProblemsAreShownAndGiveNothing) {
  // Positions count from 1, so the "t" of tru is at 7. The "a" read before the problem is not
  // returned either.
  EXPECT_EQ(Eval("[\"a\", tru]"), QString());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Parser Error"));
  EXPECT_EQ(dialogs.messages[0].icon, ScriptDialogs::Icon::Warning);
  EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Invalid Boolean at Position 7")));
}

TEST_F(JsonScriptTest, ArgumentsOfTheWrongKindEndTheWholeEvaluation) {
  // The third script shows that text already produced, "before", is dropped. A bare number fails
  // as a direct member of the outermost array, although inside a nested array it gives its text.
  for (const char* script : {
           "[1]",
           R"({"a": "b"})",
           R"(["before", {"alert": "a text where an object belongs"}])",
           R"([{"set": 5}])",
           R"([{"switch": {"items": "x"}}])",
           R"([{"switch": {"case": "", "items": ["x"]}}])",
           R"([{"return": {"a": "b"}}])",
           R"([{"Price": {"a": {"b": "1"}}}])",
           R"([{"if": {"tyPe": ["eq"]}}])",
       }) {
    // Emptied for each script, so that the count of one below belongs to this script alone.
    dialogs.messages.clear();
    EXPECT_EQ(Eval(script), QString()) << script;
    ASSERT_EQ(dialogs.messages.size(), 1u) << script;
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Script Error")) << script;
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Type mismatch"))) << script;
  }
}

// Wraps inner in the given number of arrays: 2 levels around x give [[x]].
static std::string Nested(int levels, const std::string& inner) {
  return std::string(static_cast<std::size_t>(levels), '[') + inner +
         std::string(static_cast<std::size_t>(levels), ']');
}

TEST_F(JsonScriptTest, TheFortySecondLevelAnswersTheNestingErrorAndTheOuterLevelsGoOn) {
  // The top-level member is the first evaluation; each array inside it adds one.
  EXPECT_EQ(Eval(Nested(41, "\"x\"").c_str()), QStringLiteral("x"));
  // That makes 42 arrays: the outermost is the script itself, the other 41 take evaluations 1 to
  // 41, and "x" would be the 42nd. Only "x" is replaced by the error text; "after" sits at level 2
  // and is still evaluated.
  const std::string script = "[[" + Nested(40, "\"x\"") + ", \"after\"]]";
  EXPECT_EQ(Eval(script.c_str()),
            QString::fromLatin1(JsonScript::kNestingExceeded) + QStringLiteral("after"));

  // A failure deep down releases every level it held.
  EXPECT_EQ(Eval(Nested(30, "[1, {\"alert\": 2}]").c_str()), QString());
  // This script uses the limit to the full, so a single level left over from the failure would
  // turn "x" into the nesting error.
  EXPECT_EQ(Eval(Nested(41, "\"x\"").c_str()), QStringLiteral("x"));
}
