#include "screen_shots.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

QString PicturePath(const QString& folder, const QString& name) {
  QDir().mkpath(folder);
  return folder + QLatin1Char('/') + name + ScaleSuffix() + QStringLiteral(".png");
}

QPixmap Screen(const QRect& area = {}) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (area.isNull()) return screen->grabWindow(0);
  return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

constexpr char kDoublePassVariable[] = "VELLORAN_JOURNEY_2X";

}  // namespace

QString ScaleSuffix() {
  return qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2 ? QStringLiteral("-2x") : QString();
}

QString SaveWidgetShot(QWidget& widget, const QString& folder, const QString& name) {
  const QString path = PicturePath(folder, name);
  EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
  return path;
}

QString SaveScreenShot(QWidget& widget, const QString& folder, const QString& name) {
  const QString path = PicturePath(folder, name);
  EXPECT_TRUE(Screen(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size())).save(path))
      << path.toStdString();
  return path;
}

void SaveWindowShots(QWidget& window, const QString& folder, const QString& name, int settle_ms) {
  for (const QSize size : {QSize(1920, 1080), QSize(1024, 768)}) {
    window.resize(size);
    QCoreApplication::processEvents();
    QTest::qWait(settle_ms);
    SaveWidgetShot(window, folder, name + (size.width() == 1024 ? QStringLiteral("-1024") : QString()));
  }
}

JourneyShots::JourneyShots(QString folder) : folder_(std::move(folder)) {}

void JourneyShots::Clear() {
  if (!DoublePass()) QDir(folder_).removeRecursively();
  QDir().mkpath(folder_);
}

void JourneyShots::Shot(const QString& step, QWidget* main_window) {
  const QString number = QStringLiteral("%1").arg(++number_, 2, 10, QLatin1Char('0'));
  const QString stem = folder_ + QLatin1Char('/') + number + QLatin1Char('-') + step;
  QTest::qWait(150);
  if (DoublePass()) {
    if (main_window) Screen().save(stem + QStringLiteral("-2x.png"));
    return;
  }
  Screen().save(stem + QStringLiteral(".png"));
  if (!main_window) return;
  const QRect before = main_window->geometry();
  main_window->setGeometry(0, 0, 1024, 768);
  QTest::qWait(250);
  Screen(QRect(0, 0, 1024, 768)).save(stem + QStringLiteral("-1024.png"));
  main_window->setGeometry(before);
  QTest::qWait(200);
}

void JourneyShots::ScreenAsItIs(const QString& name) const {
  Screen().save(folder_ + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool DoublePass() { return !qEnvironmentVariableIsEmpty(kDoublePassVariable); }

int RunDoublePass() {
  QProcess xvfb;
  xvfb.start(
      QStringLiteral("Xvfb"),
      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
       QStringLiteral("3840x2160x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!xvfb.waitForReadyRead(10000)) {
    std::fprintf(stderr, "Xvfb did not start for the pictures at a scale factor of 2\n");
    return 1;
  }
  const QString display = QString::fromLatin1(xvfb.readLine()).trimmed();
  QProcess pass;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
  environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  environment.insert(QLatin1String(kDoublePassVariable), QStringLiteral("1"));
  pass.setProcessEnvironment(environment);
  pass.setProcessChannelMode(QProcess::ForwardedChannels);
  pass.start(QCoreApplication::applicationFilePath(), {});
  const bool finished = pass.waitForFinished(600000);
  xvfb.terminate();
  xvfb.waitForFinished(5000);
  if (!finished || pass.exitCode() != 0) {
    std::fprintf(stderr, "the pass at a scale factor of 2 failed\n");
    return 1;
  }
  return 0;
}
