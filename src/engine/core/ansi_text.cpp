#include "engine/core/ansi_text.h"

#include <QStringDecoder>

namespace {

// The ICU converter behind this name maps the Windows extensions of Big5 (the euro sign at A3E1,
// the box-drawing row F9F9 to F9FE) as the Traditional Chinese code page does.
constexpr char kBig5CodecName[] = "Big5";

}  // namespace

QString DecodeAnsiText(QByteArrayView bytes) {
  // Stateless: a sequence cut at the end counts as invalid instead of being held back for more.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8(bytes);
  if (!utf8.hasError()) return text;

  QStringDecoder big5(kBig5CodecName, QStringConverter::Flag::Stateless);
  if (!big5.isValid()) return text;  // a Qt without ICU: keep the UTF-8 reading with its U+FFFD marks
  return big5(bytes);
}

QByteArray EncodeAnsiText(const QString& text) { return text.toUtf8(); }

void PutFixedText(QByteArray& bytes, qsizetype offset, qsizetype width, const QString& text) {
  if (bytes.size() < offset + width) bytes.resize(offset + width, '\0');
  QByteArray field;
  for (qsizetype i = 0; i < text.size();) {
    // One character at a time, a surrogate pair as one, so that a cut never splits a character.
    const qsizetype count = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    const QByteArray encoded = EncodeAnsiText(text.mid(i, count));
    if (field.size() + encoded.size() > width) break;
    field.append(encoded);
    i += count;
  }
  field.append(QByteArray(width - field.size(), ' '));
  bytes.replace(offset, width, field);
}
