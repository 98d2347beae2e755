/*
 * Ends the program when a failed Result's value is taken; a skipped step only logs a warning.
 */
#include "platform/result.h"

#include <QtGlobal>

void ResultAccessFailed(const QString& text) {
  qFatal("value() of a failed Result: %s", qUtf8Printable(text));
}

void LogSkippedStep(const char* step, const QString& text) {
  if (text.isEmpty())
    qWarning("skipped: %s", step);
  else
    qWarning("skipped: %s: %s", step, qUtf8Printable(text));
}
