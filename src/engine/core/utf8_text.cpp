/*
 * Converts between QString and UTF-8 byte arrays by two different routes. Encoding walks the
 * UTF-16 units by hand, joins surrogate pairs and passes each code point to a small byte writer;
 * decoding checks the length, strips the mark and leaves the rest to Qt's stateful decoder.
 */
#include "engine/core/utf8_text.h"

#include <QStringDecoder>

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr qsizetype kByteOrderMarkLength = 3;

// The lead byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
// Surrogates must be replaced before the call, since nothing here rejects them.
static void AppendUtf8(char32_t code, QByteArray& out) {
  if (code < 0x80) {
    out.append(static_cast<char>(code));
  } else if (code < 0x800) {
    out.append(static_cast<char>(0xC0 | (code >> 6)));
    out.append(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.append(static_cast<char>(0xE0 | (code >> 12)));
    out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.append(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.append(static_cast<char>(0xF0 | (code >> 18)));
    out.append(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.append(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

QByteArray StringToUtf8(const QString& text) {
  if (text.isEmpty()) return QByteArray(1, '\0');
  // Qt's own encoder writes "?" for a lone surrogate; U+FFFD keeps the place visible as a fault.
  QByteArray out;
  // Three bytes per unit is the upper limit, as a surrogate pair spends two units on four bytes.
  out.reserve(text.size() * 3);
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t unit = text[i].unicode();
    char32_t code = unit;
    if (QChar::isHighSurrogate(unit) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
      code = QChar::surrogateToUcs4(unit, text[i + 1].unicode());
      ++i;
    } else if (QChar::isSurrogate(unit)) {
      code = kReplacementCharacter;
    }
    AppendUtf8(code, out);
  }
  return out;
}

Result<QString> Utf8ToString(QByteArray& bytes) {
  if (bytes.isEmpty()) return Fail(QStringLiteral("Utf8ToString: the byte array is empty"));
  // Tested before the mark is removed: EF BB BF 41 shrinks to one byte below, yet still reads as
  // "A".
  if (bytes.size() == 1) return QString();
  if (bytes.startsWith(kByteOrderMark)) bytes.remove(0, kByteOrderMarkLength);
  // QString::fromUtf8 would drop a second byte-order mark too; only the first one is a mark.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return QString(decoder.decode(bytes));
}
