/*
 * Makes the blank picture that a decode writes over, and sorts a failed decode into cut short or
 * damaged by whether zeros run from just before its stopping point to the end. The in-memory and
 * file versions apply the same rule.
 */
#include "imaging/photo_decoder.h"

#include <QColor>
#include <QIODevice>

#include <algorithm>
#include <cstring>

QImage FilledPicture(const PhotoHeader& header) {
  QImage picture(header.width, header.height,
                 header.may_have_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (picture.isNull()) return picture;
  picture.fill(header.may_have_alpha ? QColor(0, 0, 0, 0) : QColor(0, 0, 0));
  return picture;
}

bool ZerosFrom(QByteArrayView bytes, std::int64_t from) {
  const auto* data = reinterpret_cast<const uchar*>(bytes.data());
  // A start at or past the end leaves nothing to scan, which counts as all zeros.
  return std::all_of(data + std::clamp<std::int64_t>(from, 0, bytes.size()), data + bytes.size(),
                     [](uchar b) { return b == 0; });
}

bool ZerosFrom(QIODevice& file, std::int64_t from) {
  constexpr qint64 kChunk = 1 << 20;
  if (!file.seek(std::clamp<std::int64_t>(from, 0, file.size()))) return false;
  QByteArray chunk(kChunk, Qt::Uninitialized);
  while (!file.atEnd()) {
    const qint64 got = file.read(chunk.data(), kChunk);
    // A rest that cannot be read counts as not zeros, so DamageAt then reports kDamaged.
    if (got <= 0) return false;
    if (!ZerosFrom(QByteArrayView(chunk.constData(), got), 0)) return false;
  }
  return true;
}

DecodeReport PhotoDecoder::DecodeInBands(const BandTaker&, const std::atomic<bool>*) {
  message_ = QStringLiteral("the decoder does not decode in bands");
  return DecodeReport::kDamaged;
}

// With 10 bytes and a stop at 10, a zero in byte 9 is enough for kCutShort; a stop at 0 gives
// kDamaged whatever the bytes hold.
DecodeReport DamageAt(QByteArrayView bytes, std::int64_t at) {
  at = std::clamp<std::int64_t>(at, 0, bytes.size());
  // The zeros begin before where the decoder stopped, and last to the end.
  if (at > 0 && bytes[qsizetype(at - 1)] == 0 && ZerosFrom(bytes, at)) return DecodeReport::kCutShort;
  return DecodeReport::kDamaged;
}

DecodeReport DamageAt(QIODevice& file, std::int64_t at) {
  at = std::clamp<std::int64_t>(at, 0, file.size());
  if (at > 0 && ZerosFrom(file, at - 1)) return DecodeReport::kCutShort;
  return DecodeReport::kDamaged;
}
