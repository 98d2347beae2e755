// What the product documents show when a save fails.
#pragma once

#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"

#include <QDebug>
#include <QString>

// What the user reads when a save fails: text Texts::kCouldNotSave; the failure's own words go to the log
// (and stand in only where the language file lacks the text).
inline QString SaveFailedMessage(const AppState& state, const QString& detail) {
  qWarning().noquote() << "save failed:" << detail;
  const QString text = LanguageText(state, Texts::kCouldNotSave);
  return text.isEmpty() ? detail : text;
}
