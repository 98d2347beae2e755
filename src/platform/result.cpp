#include "platform/result.h"

#include <QtGlobal>

void ResultAccessFailed(const QString& text) {
  qFatal("value() of a failed Result: %s", qUtf8Printable(text));
}

void LogSkippedFailure(const char* why, const QString& failure) {
  qWarning("skipped: %s (%s)", why, qUtf8Printable(failure));
}
