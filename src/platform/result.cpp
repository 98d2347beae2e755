#include "platform/result.h"

#include <QtGlobal>

void ResultAccessFailed(const QString& text) {
  qFatal("value() of a failed Result: %s", qUtf8Printable(text));
}

void LogSkippedFailure(const QString& failure, const char* why) {
  if (failure.isEmpty())
    qWarning("skipped a step that failed: %s", why);
  else
    qWarning("skipped a step that failed (%s): %s", qUtf8Printable(failure), why);
}
