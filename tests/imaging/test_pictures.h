// Small pictures that the imaging tests build by code.
#pragma once

#include "drawn_photos.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

inline QImage Solid(int w, int h, QColor c) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(c);
  return image;
}

// A picture with a different colour in each quarter and a gradient, so that turns and mirrors show.
inline QImage Quarters(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool right = x >= w / 2, bottom = y >= h / 2;
      const int r = right ? 230 : 20, g = bottom ? 210 : 30, b = (x * 255) / std::max(1, w - 1);
      image.setPixel(x, y, qRgb(r, g, b));
    }
  return image;
}

inline QImage Grey(int w, int h, int level) {
  QImage image(w, h, QImage::Format_Grayscale8);
  image.fill(QColor(level, level, level));
  return image;
}

// The drawn landscape of the editor's test photos (drawn_photos.h), read back from a JPEG, so that it
// carries JPEG's noise.
inline QImage DrawnLandscape(QSize size, int hue) {
  const QImage photo = DrawnScene(size, hue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  photo.save(&buffer, "JPG");
  return QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32);
}

// What a correction must keep of a picture's tones: its mean luma (Rec. 601) and the shares of
// pixels near black and near white.
struct Tones {
  double mean = 0, near_black = 0, near_white = 0;
  double spread = 0;  // the standard deviation of the luma
};
inline Tones TonesOf(const QImage& picture) {
  constexpr double kNearBlack = 16, kNearWhite = 245;
  Tones t;
  double squares = 0;
  const QImage p = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const QRgb c = p.pixel(x, y);
      const double luma = 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
      t.mean += luma;
      squares += luma * luma;
      t.near_black += luma < kNearBlack ? 1 : 0;
      t.near_white += luma > kNearWhite ? 1 : 0;
    }
  const double n = std::max(1.0, double(p.width()) * p.height());
  t.mean /= n;
  t.spread = std::sqrt(std::max(0.0, squares / n - t.mean * t.mean));
  t.near_black /= n;
  t.near_white /= n;
  return t;
}
