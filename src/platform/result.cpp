#include "platform/result.h"

#include <QtGlobal>

void ResultAccessFailed(const QString& text) {
  qFatal("value() of a failed Result: %s", qUtf8Printable(text));
}

void LogSkippedStep(const char* step, const QString& text) {
  qWarning("skipped: %s: %s", step, qUtf8Printable(text));
}
