// Small pictures that the imaging tests build by code.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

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
