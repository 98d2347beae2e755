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
