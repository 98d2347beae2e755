// Photo files that the layer tests make by code: JPEGs with an orientation tag, PNGs with
// transparency, BMPs, and resource containers laid by hand from their byte table; CMYK and greyscale
// JPEGs come from made_photos.h.
#pragma once

#include "design_fixtures.h"
#include "imaging/jpeg_codec.h"
#include "made_photos.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cstdio>
#include <vector>

// A picture whose four quarters differ, so that a turn or a mirror shows: top left red, top right
// green, bottom left blue, bottom right yellow.
inline QImage QuarterPicture(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  QPainter p(&image);
  p.fillRect(0, 0, w / 2, h / 2, QColor(220, 30, 30));
  p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(30, 200, 30));
  p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(30, 30, 220));
  p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(230, 220, 30));
  return image;
}

enum class Quarter { Red, Green, Blue, Yellow, Other };
inline Quarter QuarterAt(const QImage& image, double fx, double fy) {
  const QColor c(image.pixel(int(fx * (image.width() - 1)), int(fy * (image.height() - 1))));
  if (c.red() > 150 && c.green() > 150 && c.blue() < 100) return Quarter::Yellow;
  if (c.red() > 150 && c.green() < 100 && c.blue() < 100) return Quarter::Red;
  if (c.green() > 150 && c.red() < 100 && c.blue() < 100) return Quarter::Green;
  if (c.blue() > 150 && c.red() < 100 && c.green() < 100) return Quarter::Blue;
  return Quarter::Other;
}
// Whether the picture shows the quarters the right way up.
inline bool Upright(const QImage& image) {
  return QuarterAt(image, 0.25, 0.25) == Quarter::Red && QuarterAt(image, 0.75, 0.25) == Quarter::Green &&
         QuarterAt(image, 0.25, 0.75) == Quarter::Blue && QuarterAt(image, 0.75, 0.75) == Quarter::Yellow;
}

// The stored picture that an orientation tag turns into `upright` (the tag's own meaning).
inline QImage StoredForOrientation(const QImage& upright, int orientation) {
  switch (orientation) {
    case 2:
      return upright.mirrored(true, false);
    case 3:
      return upright.transformed(QTransform().rotate(180));
    case 4:
      return upright.mirrored(false, true);
    case 5:  // transposed
      return upright.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:  // shown turned a quarter clockwise
      return upright.transformed(QTransform().rotate(270));
    case 7:  // transversed
      return upright.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8:
      return upright.transformed(QTransform().rotate(90));
    default:
      return upright;
  }
}

// A JPEG carrying an Exif orientation tag (none for orientation 0).
inline QByteArray JpegWithOrientation(const QImage& stored, int orientation, int quality = 95) {
  QByteArray jpeg = *EncodeJpeg(stored, JpegForQuality(quality));
  if (orientation == 0) return jpeg;
  const unsigned char exif[] = {
      0xFF,
      0xE1,
      0x00,
      0x22,  // APP1, length 34
      'E',
      'x',
      'i',
      'f',
      0,
      0,  // Exif header
      'I',
      'I',
      0x2A,
      0x00,
      0x08,
      0x00,
      0x00,
      0x00,  // little-endian TIFF, IFD at 8
      0x01,
      0x00,  // one entry
      0x12,
      0x01,
      0x03,
      0x00,
      0x01,
      0x00,
      0x00,
      0x00,  // Orientation, SHORT, count 1
      std::uint8_t(orientation),
      0x00,
      0x00,
      0x00,  // its value
      0x00,
      0x00,
      0x00,
      0x00,  // no next IFD
  };
  jpeg.insert(2, reinterpret_cast<const char*>(exif), sizeof exif);
  return jpeg;
}

inline QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// A PNG whose left half is opaque and whose right half is clear.
inline QByteArray HalfClearPng(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(QColor(40, 90, 200, 255));
  QPainter p(&image);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(w / 2, 0, w - w / 2, h, QColor(0, 0, 0, 0));
  p.end();
  return Encoded(image, "PNG");
}

// A resource container laid from its byte table: the header at 4 (CRC, identifier, size mode, a
// reserved Long, width, height), then the parts "PRE", "IMAGE" and "ALPHA" (empty when not given).
inline QByteArray ResourceFile(const QByteArray& id, int width, int height, const QByteArray& image,
                               const QByteArray& alpha = {}) {
  ByteLayout layout;
  layout.Put(0, "VNES").Put(8, id.leftJustified(32, ' ', true)).Long(40, 1).Long(48, width).Long(52, height);
  const QByteArray pre = "pre";
  qsizetype at = 56;
  for (const QByteArray& part : {pre, image, alpha}) {
    layout.Long(at, std::uint32_t(part.size())).Put(at + 4, part);
    at += 4 + part.size();
  }
  return layout.Bytes();
}
