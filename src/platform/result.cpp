#include "platform/result.h"

#include <QtGlobal>

void ResultAccessFailed(const QString& text) {
  qFatal("value() of a failed Result: %s", qUtf8Printable(text));
}

void LogSkipped(const QString& what, const QString& why) {
  qWarning("skipped: %s: %s", qUtf8Printable(what), qUtf8Printable(why));
}
