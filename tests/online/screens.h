// Screenshots of the windows under test, kept in build/screens/online/ for a person to look at.
#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

inline QString SaveScreen(QWidget& widget, const QString& name) {
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  const QString path = QStringLiteral(VELLORAN_SCREENS_DIR "/") + name + QStringLiteral(".png");
  widget.grab().save(path);
  return path;
}
