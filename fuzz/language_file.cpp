// Any bytes as a language file: the texts must come out whole, text 0 empty and no CR left in any.
#include "engine/core/language.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  AppState state;
  state.LanguageTexts = ParseLanguageTexts(bytes);
  if (state.LanguageTexts.isEmpty() || !LanguageText(state, 0).isEmpty()) __builtin_trap();
  for (const QString& text : state.LanguageTexts) {
    if (text.contains(QLatin1Char('\r'))) __builtin_trap();
  }
  const int count = static_cast<int>(state.LanguageTexts.size());
  if (!LanguageText(state, count).isEmpty() || !LanguageText(state, -1).isEmpty()) __builtin_trap();
  return 0;
}
