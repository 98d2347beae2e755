#include "imaging/photo_decoder.h"

#include <QColor>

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
  return std::all_of(data + std::clamp<std::int64_t>(from, 0, bytes.size()), data + bytes.size(),
                     [](uchar b) { return b == 0; });
}

DecodeReport DamageAt(QByteArrayView bytes, std::int64_t at) {
  at = std::clamp<std::int64_t>(at, 0, bytes.size());
  // The zeros begin before where the decoder stopped, and last to the end.
  if (at > 0 && bytes[qsizetype(at - 1)] == 0 && ZerosFrom(bytes, at)) return DecodeReport::kCutShort;
  return DecodeReport::kDamaged;
}
