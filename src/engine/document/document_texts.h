// What the product documents show when a save fails.
#pragma once

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"

#include <QString>

// What the user reads when a save fails: text Texts::kCouldNotSave, with the failure's own words in
// the log (see FailureText).
inline QString SaveFailedMessage(const AppState& state, const QString& detail) {
  return FailureText(state, Texts::kCouldNotSave, "save", detail);
}
