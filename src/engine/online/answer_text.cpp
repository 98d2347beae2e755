/*
 * Turns an answer's bytes into text, with the caller's flag picking the decoder.
 */
#include "engine/online/answer_text.h"

#include "engine/core/ansi_text.h"
#include "engine/core/utf8_text.h"

Result<QString> DecodeAnswerText(QByteArray bytes, bool utf8) {
  if (bytes.isEmpty()) return QString();
  if (!utf8) return DecodeAnsiText(bytes);
  return Utf8ToString(bytes);
}
