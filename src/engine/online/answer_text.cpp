#include "answer_text.h"

#include <QStringDecoder>

Result<QString> DecodeAnswerText(QByteArray bytes, bool utf8) {
  if (bytes.isEmpty()) return QString();
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  if (utf8 && bytes.size() <= 1) return QString();
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder.decode(bytes);
  if (utf8 || !decoder.hasError()) return text;
  QStringDecoder big5("Big5");
  if (!big5.isValid()) return text;
  return QString(big5.decode(bytes));
}
