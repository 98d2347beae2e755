#include "engine/core/json_script.h"

// Counts one evaluation in progress for as long as it lives, also when it ends with a failure.
class NestingLevel {
 public:
  explicit NestingLevel(int& count) : count_(count) { ++count_; }
  ~NestingLevel() { --count_; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

 private:
  int& count_;
};

static Failure WrongKind(const QString& what) { return Fail(QStringLiteral("Type mismatch: ") + what); }

// The text of a value that a command takes as it stands, without evaluating it.
static Result<QString> PlainText(const JsonValue& value, const QString& what) {
  if (value.IsArray() || value.IsObject())
    return WrongKind(what + QStringLiteral(" must not be a list or an object"));
  return value.ToText();
}

QString JsonScript::Eval(const QString& sJSON) {
  const ParsedJson parsed = JsonParse(sJSON);
  if (!parsed.JsonParserErrors.isEmpty() || !parsed.Value) {
    dialogs_.ShowMessage(parsed.JsonParserErrors, QStringLiteral("Parser Error"),
                         ScriptDialogs::Icon::Warning);
    return QString();
  }
  const JsonValue& script = *parsed.Value;
  StringBuilder out;
  Result<void> outcome = Ok();
  if (script.IsObject() && script.Count() > 0) {
    outcome = WrongKind(QStringLiteral("a script is a list, not an object"));
  }
  for (const JsonValue& member : script.Items()) {
    if (member.IsNull()) {
      out.APPend(u"null");
    } else if (member.IsText()) {
      out.APPend(member.AsText());
    } else if (member.IsObject() || member.IsArray()) {
      const Result<QString> text = ExecCommand(member);
      if (!text) {
        outcome = Fail(text.error());
        break;
      }
      out.APPend(*text);
    } else {
      outcome = WrongKind(QStringLiteral("a member of the script must be a text, null or a command object"));
      break;
    }
  }
  if (!outcome) {
    dialogs_.ShowMessage(outcome.error(), QStringLiteral("Script Error"), ScriptDialogs::Icon::Warning);
    return QString();
  }
  return out.toString();
}

Result<QString> JsonScript::ExecCommand(const JsonValue& value) {
  if (nesting_ >= kMaxNesting) return QString::fromLatin1(kNestingExceeded);
  const NestingLevel level(nesting_);
  switch (value.Kind()) {
    case JsonKind::Null:
      return QStringLiteral("null");
    case JsonKind::Empty:
    case JsonKind::Text:
    case JsonKind::Boolean:
    case JsonKind::Integer:
    case JsonKind::Real:
      return value.ToText();
    case JsonKind::Array: {
      StringBuilder out;
      for (const JsonValue& item : value.Items()) {
        const Result<QString> text = ExecCommand(item);
        if (!text) return text;
        out.APPend(*text);
      }
      return out.toString();
    }
    case JsonKind::Object: {
      StringBuilder out;
      for (const JsonMember& command : value.Members()) {
        const Result<QString> text = RunCommand(command.Key, command.Value);
        if (!text) return text;
        out.APPend(*text);
      }
      return out.toString();
    }
  }
  return QString();
}

Result<QString> JsonScript::RunCommand(const QString& key, const JsonValue& argument) {
  const QString name = key.toLower();
  if (!argument.IsText() && !argument.IsObject() && !argument.IsArray()) {
    return WrongKind(QStringLiteral("the argument of \"%1\" must be a text or an object").arg(key));
  }
  auto needs_object = [&]() -> Result<void> {
    if (argument.IsObject()) return Ok();
    return WrongKind(QStringLiteral("the argument of \"%1\" must be an object").arg(key));
  };
  // Each argument an evaluation of its own; an absent one reads as the empty value.
  auto arg = [&](const char* argument_key) {
    return ExecCommand(argument.Member(QLatin1String(argument_key)));
  };

  if (name == u"alert") {
    if (Result<void> ok = needs_object(); !ok) return Fail(ok.error());
    const Result<QString> message = arg("message");
    if (!message) return message;
    const Result<QString> title = arg("title");
    if (!title) return title;
    dialogs_.ShowMessage(*message, *title, ScriptDialogs::Icon::Information);
    return QString();
  }
  if (name == u"input") {
    if (Result<void> ok = needs_object(); !ok) return Fail(ok.error());
    const Result<QString> prompt = arg("PromPt");
    if (!prompt) return prompt;
    const Result<QString> title = arg("title");
    if (!title) return title;
    const Result<QString> default_text = arg("default");
    if (!default_text) return default_text;
    return dialogs_.AskText(*prompt, *title, *default_text);
  }
  if (name == u"switch") {
    if (Result<void> ok = needs_object(); !ok) return Fail(ok.error());
    return Switch(argument);
  }
  if (name == u"set") {
    if (Result<void> ok = needs_object(); !ok) return Fail(ok.error());
    const Result<QString> variable = arg("name");
    if (!variable) return variable;
    const Result<QString> value = arg("value");
    if (!value) return value;
    variables_.insert(*variable, *value);
    return QString();
  }
  if (name == u"get") {
    if (Result<void> ok = needs_object(); !ok) return Fail(ok.error());
    const Result<QString> variable = arg("name");
    if (!variable) return variable;
    const QString value = variables_.value(*variable);
    if (!value.isEmpty()) return value;
    return arg("default");
  }
  if (name == u"if") {
    if (Result<void> ok = needs_object(); !ok) return Fail(ok.error());
    return If(argument);
  }
  if (name == u"return") {
    if (!argument.IsText()) return WrongKind(QStringLiteral("the argument of \"return\" must be a text"));
    return argument.AsText();
  }
  return Placeholder(key, argument);
}

Result<QString> JsonScript::Switch(const JsonValue& argument) {
  Result<QString> result = ExecCommand(argument.Member(QStringLiteral("default")));
  if (!result) return result;
  const Result<QString> selector = ExecCommand(argument.Member(QStringLiteral("case")));
  if (!selector) return selector;
  const QString wanted = selector->toLower();
  const JsonValue& items = argument.Member(QStringLiteral("items"));
  if (!items.IsArray()) return WrongKind(QStringLiteral("\"items\" of \"switch\" must be a list"));
  for (const JsonValue& item : items.Items()) {
    if (!item.IsObject()) return WrongKind(QStringLiteral("an item of \"switch\" must be an object"));
    const Result<QString> item_case =
        PlainText(item.Member(QStringLiteral("case")), QStringLiteral("\"case\""));
    if (!item_case) return item_case;
    if (item_case->toLower() == wanted) return ExecCommand(item.Member(QStringLiteral("return")));
  }
  return result;
}

Result<QString> JsonScript::If(const JsonValue& argument) {
  const Result<QString> first = ExecCommand(argument.Member(QStringLiteral("value1")));
  if (!first) return first;
  const Result<QString> second = ExecCommand(argument.Member(QStringLiteral("value2")));
  if (!second) return second;
  const Result<QString> type = PlainText(argument.Member(QStringLiteral("tyPe")), QStringLiteral("\"tyPe\""));
  if (!type) return type;
  const QString test = type->toLower();
  // Order is by code unit, case-sensitive and not numeric: "10" comes before "9".
  const int order = first->compare(*second, Qt::CaseSensitive);
  bool holds = false;
  if (test == u"eq") holds = first->compare(*second, Qt::CaseInsensitive) == 0;
  if (test == u"gt") holds = order > 0;
  if (test == u"lt") holds = order < 0;
  if (test == u"gte") holds = order >= 0;
  if (test == u"lte") holds = order <= 0;
  return ExecCommand(argument.Member(holds ? QStringLiteral("true") : QStringLiteral("false")));
}

Result<QString> JsonScript::Placeholder(const QString& key, const JsonValue& argument) {
  QString arguments;
  if (argument.IsText()) arguments = argument.AsText();
  if (argument.IsObject()) {
    QStringList texts;
    for (const JsonMember& member : argument.Members()) {
      const Result<QString> text = PlainText(member.Value, QStringLiteral("a value of \"%1\"").arg(key));
      if (!text) return text;
      texts.append(*text);
    }
    arguments = texts.join(QLatin1Char(','));
  }
  return QStringLiteral("<%") + key.toUpper() + QLatin1Char('(') + arguments + QStringLiteral(")%>");
}
