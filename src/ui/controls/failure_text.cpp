/*
 * Logs a failure's reason and returns the language file's text, or the reason if that is empty.
 */
#include "ui/controls/failure_text.h"

#include "engine/core/language.h"

#include <QDebug>

QString FailureText(const AppState& state, int text, const char* what, const QString& reason) {
  qWarning().noquote() << what << "failed:" << reason;
  const QString said = LanguageText(state, text);
  return said.isEmpty() ? reason : said;
}
