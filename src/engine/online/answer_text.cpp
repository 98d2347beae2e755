#include "answer_text.h"

#include "engine/core/ansi_text.h"

Result<QString> DecodeAnswerText(QByteArray bytes, bool utf8) {
  if (bytes.isEmpty()) return QString();
  if (!utf8) return DecodeAnsiText(bytes);
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  if (bytes.size() <= 1) return QString();
  return QString::fromUtf8(bytes);
}
