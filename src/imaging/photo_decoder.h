// One decoder for each type of photo (PNG, GIF, TIFF, BMP; JPEG has its own, jpeg_decoder.h), behind one
// small interface: its header (type, size, depth and the memory its decode holds), its decode of rows
// into a picture that is filled before it starts, and its stop. The decoder is the judge of its file:
// what it could not decode is its report, and the report decides whether the photo is used. Each type's
// decoder lives in a file of its own with the quick check of that type's bytes beside it.
#pragma once

#include "platform/result.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <QtEndian>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;

// What a decoder tells of its file once it has decoded it, or has given up.
enum class DecodeReport {
  kWhole,     // every pixel of the picture came from the file (or was left out by the file on purpose)
  kCutShort,  // the data ends before the picture does, or the rest of the file is zeros
  kDamaged,   // the data is not what its format allows
  kTooLarge,  // more pixels than the program decodes, told from the header before any pixel
  kStopped,   // its stop was called between two rows
};

// What a decoder's header tells, before any pixel is decoded.
struct PhotoHeader {
  int file_type = -1;  // kFileType...
  int width = 0, height = 0;
  int bits_per_sample = 8;
  bool may_have_alpha = false;  // a transparent colour, an alpha channel or pixels the file leaves out
  int orientation = 0;          // the orientation tag, 1..8, or 0 when there is none
  // What the decoder holds itself while it decodes (its rows, strips and tables), beside the picture.
  std::int64_t working_bytes = 0;
  // The pixels it decodes where they are more than the picture's (a GIF's frame reaching past its
  // screen), for the pixel limit.
  std::int64_t decoded_pixels = 0;
  // The rows of each band that DecodeInBands hands over, where the decoder can decode a band at a time
  // without the whole picture (its strips or tiles); 0 where it cannot.
  int band_rows = 0;
};

class PhotoDecoder {
 public:
  PhotoDecoder() = default;
  PhotoDecoder(const PhotoDecoder&) = delete;
  PhotoDecoder& operator=(const PhotoDecoder&) = delete;
  virtual ~PhotoDecoder() = default;

  // kWhole when the header was read; else why not (kCutShort where the file ran out, kDamaged) and the
  // decoder decodes nothing.
  DecodeReport HeaderReport() const { return header_report_; }
  const PhotoHeader& Header() const { return header_; }
  // Decodes the picture into `picture`, of the header's size and filled before the call: Format_ARGB32
  // all transparent where the header says it may have transparency, else Format_RGB32 opaque black. It
  // watches `stop` (when given) between its rows. Called once.
  virtual DecodeReport Decode(QImage& picture, const std::atomic<bool>* stop) = 0;
  // Decodes the picture a band of whole rows at a time, from the top, where the header's band_rows says
  // it can: each band is decoded into a picture of the picture's width and band_rows high, filled as
  // Decode's is before each band, and handed to `take` with its first row and the rows it holds. The
  // decoder holds one band, never the whole picture. Called once, instead of Decode.
  using BandTaker = std::function<void(const QImage& band, int first_row, int rows)>;
  virtual DecodeReport DecodeInBands(const BandTaker& take, const std::atomic<bool>* stop);
  // The decoder's own words for what it reported, for logs.
  const QString& Message() const { return message_; }

 protected:
  // Sets the header's report and the message; returns false, for a header reader's failure.
  bool HeaderFails(DecodeReport report, const QString& message) {
    header_report_ = report;
    message_ = message;
    return false;
  }

  PhotoHeader header_;
  DecodeReport header_report_ = DecodeReport::kWhole;
  QString message_;
};

// The picture a decoder decodes into, filled as PhotoDecoder::Decode says; null when there is no memory.
QImage FilledPicture(const PhotoHeader& header);

// Whether every byte from `from` to the end is zero (a copy broken off, the rest of its file filled in).
bool ZerosFrom(QByteArrayView bytes, std::int64_t from);
bool ZerosFrom(QIODevice& file, std::int64_t from);
// The report of a decoder that met damage having read to `at`: cut short where the file is zeros from
// before there to its end (its data broken off and the rest filled in), else damaged.
DecodeReport DamageAt(QByteArrayView bytes, std::int64_t at);
DecodeReport DamageAt(QIODevice& file, std::int64_t at);

// For the quick checks beside the decoders, which walk a file's structure without decoding a pixel:
// how a walk ended, and the numbers of 2 or 4 bytes at `at` (inside `b`), little- or big-endian.
enum class WalkEnd { kWhole, kCutShort, kDamaged, kNoPicture };
inline std::uint32_t Le16(QByteArrayView b, qsizetype at) {
  return qFromLittleEndian<quint16>(b.data() + at);
}
inline std::uint32_t Le32(QByteArrayView b, qsizetype at) {
  return qFromLittleEndian<quint32>(b.data() + at);
}
inline std::uint32_t Be32(QByteArrayView b, qsizetype at) { return qFromBigEndian<quint32>(b.data() + at); }
