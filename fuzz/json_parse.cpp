// Feeds the bytes, read as UTF-8, to the JSON reader and to the script evaluator.
#include "engine/core/json.h"
#include "engine/core/json_script.h"

#include <cstddef>
#include <cstdint>

// Answers a script's dialogs at once, a question with its own default text, so that evaluating the
// input never waits for a user.
class SilentDialogs : public ScriptDialogs {
 public:
  void ShowMessage(const QString&, const QString&, Icon) override {}
  QString AskText(const QString&, const QString&, const QString& default_text) override {
    return default_text;
  }
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const ParsedJson parsed = JsonParse(text);
  // Both loops run whatever the root is, even after a failed parse.
  for (const JsonMember& member : parsed.Root().Members()) static_cast<void>(member.Value.ToText());
  for (const JsonValue& item : parsed.Root().Items()) static_cast<void>(item.ToText());
  SilentDialogs dialogs;
  JsonScript script(dialogs);
  // Takes the raw text, so input that JsonParse rejects is evaluated too.
  static_cast<void>(script.Eval(text));
  return 0;
}
