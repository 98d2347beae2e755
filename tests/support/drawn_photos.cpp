/*
 * Paints simple landscapes and saves them as a numbered roll of JPEGs. Size and hue alone decide a
 * scene, so the same roll gives the same pictures on each run.
 */
#include "drawn_photos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>

QImage DrawnScene(QSize size, int hue) {
  QImage photo(size, QImage::Format_RGB32);
  QPainter p(&photo);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor::fromHsv(hue % 360, 90, 230));
  sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 60, 245));
  p.fillRect(photo.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromHsv((hue + 180) % 360, 110, 120));
  // Wider than the picture and reaching below it, so only the top of the ellipse shows, as a hill.
  p.drawEllipse(QRect(-size.width() / 4, size.height() * 2 / 3, size.width() * 3 / 2, size.height()));
  p.setBrush(QColor(255, 250, 235));
  p.drawEllipse(QRect(size.width() * 2 / 3, size.height() / 8, size.width() / 8, size.width() / 8));
  p.end();
  return photo;
}

QString DrawPhoto(const QString& path, QSize size, int hue) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  EXPECT_TRUE(DrawnScene(size, hue).save(path, "JPG")) << path.toStdString();
  return path;
}

QStringList DrawPhotos(const QString& folder, const PhotoRoll& roll) {
  QStringList paths;
  for (int k = 0; k < roll.count; ++k) {
    // With the default step of 3, k = 2 and k = 5 (photos 3 and 6) are 1200 x 1800.
    const bool upright = roll.portrait_every > 0 && (k + 1) % roll.portrait_every == 0;
    const QSize size = upright ? roll.landscape.transposed() : roll.landscape;
    const QString name = roll.name.arg(k + 1, roll.digits, 10, QLatin1Char('0'));
    paths.append(DrawPhoto(folder + QLatin1Char('/') + name, size, (k * roll.hue_step) % 360));
  }
  return paths;
}
