// Photos drawn for the tests: a quiet landscape in a hue of its own (a sky, a hill of the opposite
// hue, a pale sun), so that sorting by hue or likeness has something to sort, and a roll of them
// in a folder as a camera leaves it.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

QImage DrawnScene(QSize size, int hue);
// The scene saved as a JPEG at path (its folder made); answers the path.
QString DrawPhoto(const QString& path, QSize size, int hue);

// What a roll of photos looks like: how many, their names, their size and which stand upright.
struct PhotoRoll {
  int count = 6;
  QString name = QStringLiteral("photo %1.jpg");  // %1 is the photo's number from 1
  int digits = 0;                                 // the number filled with zeros to this width
  QSize landscape{1800, 1200};                    // portraits are the same size turned
  int portrait_every = 3;                         // photos n, 2n, ... stand upright; 0: none
  int hue_step = 53;                              // photo k (from 0) is drawn in hue k * step
};

// The roll drawn into folder; answers the photos' paths in order.
QStringList DrawPhotos(const QString& folder, const PhotoRoll& roll = {});
