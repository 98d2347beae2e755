// Photos for the print tests: pictures of two colour halves saved as JPEG or PNG, with an orientation
// tag where a camera would write one, and the resolution field of a JPEG read back.
#pragma once

#include "imaging/jpeg_codec.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cstdlib>

inline const QColor kLeftColour(200, 40, 40);
inline const QColor kRightColour(40, 60, 200);

// Left half one colour, right half the other.
inline QImage TwoHalves(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.fillRect(0, 0, width / 2, height, kLeftColour);
  painter.fillRect(width / 2, 0, width - width / 2, height, kRightColour);
  return picture;
}

// A JPEG of the picture as stored, with an EXIF orientation tag (none for 0).
inline QByteArray JpegBytes(const QImage& stored, int orientation = 0) {
  JpegSettings settings;
  settings.quality = 95;
  QByteArray jpeg = EncodeJpeg(stored, settings).value_or(QByteArray());
  if (orientation == 0 || jpeg.size() < 2) return jpeg;
  // APP1 "Exif": a little-endian TIFF header and one IFD entry 0x0112 (SHORT, 1, the tag).
  QByteArray tiff("II*\0\x08\0\0\0", 8);
  tiff += QByteArray("\x01\x00", 2);                          // one entry
  tiff += QByteArray("\x12\x01\x03\x00\x01\x00\x00\x00", 8);  // tag, type, count
  tiff += char(orientation);
  tiff += QByteArray("\0\0\0", 3);    // the value padded to 4 bytes
  tiff += QByteArray("\0\0\0\0", 4);  // no next IFD
  QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
  const int length = int(app1.size()) + 2;
  QByteArray segment("\xFF\xE1", 2);
  segment += char(length >> 8);
  segment += char(length & 0xFF);
  segment += app1;
  return jpeg.left(2) + segment + jpeg.mid(2);
}

inline QString WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

// The horizontal dots-per-inch of a JPEG's JFIF header; -1 when it has none.
inline int JfifDensity(const QByteArray& jpeg) {
  const qsizetype at = jpeg.indexOf(QByteArray("JFIF\0", 5));
  if (at < 0 || at + 10 > jpeg.size() || jpeg[at + 7] != 1) return -1;
  return (std::uint8_t(jpeg[at + 8]) << 8) | std::uint8_t(jpeg[at + 9]);
}

// The colour distance of a pixel from a colour, summed over the channels.
inline int Distance(QRgb pixel, const QColor& colour) {
  return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green()) +
         std::abs(qBlue(pixel) - colour.blue());
}
