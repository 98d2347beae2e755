// A small command language written in JSON: a script is an array of texts and command objects, and
// evaluating it gives the text that the commands produce. Commands show a message, ask for a text,
// keep named variables, choose between texts by a selector or a comparison, and turn any other name
// into a placeholder "<%NAME(arguments)%>". The windows it raises are reached through ScriptDialogs.
#pragma once

#include "engine/core/json.h"
#include "platform/result.h"

#include <QHash>
#include <QString>

// The two windows a script can raise; the user interface implements them.
class ScriptDialogs {
 public:
  enum class Icon { Information, Warning };

  virtual ~ScriptDialogs() = default;
  // A message box with one button.
  virtual void ShowMessage(const QString& text, const QString& title, Icon icon) = 0;
  // An input box: the text the user confirmed, or the empty text when the user cancelled.
  virtual QString AskText(const QString& prompt, const QString& title, const QString& default_text) = 0;
};

class JsonScript {
 public:
  // Evaluations nested this deep answer kNestingExceeded in place of their own text.
  static constexpr int kMaxNesting = 41;
  static constexpr const char* kNestingExceeded = "ERROR: Nesting level exceeded.";

  explicit JsonScript(ScriptDialogs& dialogs) : dialogs_(dialogs) {}

  // Reads the script and appends the texts of its members: null gives "null", a text itself, a
  // command object (or an array) what it evaluates to. A text the reader had problems with shows
  // them in a warning box titled "Parser Error"; a command given an argument of the wrong kind ends
  // the whole evaluation with a warning box titled "Script Error". Both give the empty text.
  QString Eval(const QString& sJSON);

  // The text of one value: null "null", a text itself, a boolean "true" or "false", a number in the
  // general format with "." as the decimal point, the empty value "", an array the texts of its
  // members, an object the texts of its commands in key order. Command names ignore case; argument
  // keys ("message", "title", "PromPt", "default", "case", "items", "return", "name", "value",
  // "value1", "value2", "tyPe", "true", "false") are exact. A failure is an argument of the wrong
  // kind.
  Result<QString> ExecCommand(const JsonValue& value);

 private:
  Result<QString> RunCommand(const QString& key, const JsonValue& argument);
  Result<QString> Switch(const JsonValue& argument);
  Result<QString> If(const JsonValue& argument);
  Result<QString> Placeholder(const QString& key, const JsonValue& argument);

  ScriptDialogs& dialogs_;
  int nesting_ = 0;                    // ExecCommand calls in progress
  QHash<QString, QString> variables_;  // kept across calls of Eval; names compare exactly
};
