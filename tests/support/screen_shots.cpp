/*
 * Saves PNG pictures of widgets and of the screen, and runs the test program again on private X
 * servers. Widget shots are drawn by the widget itself, while screen shots read the primary screen
 * back. A rerun learns which run it is from environment variables, which DoublePass and
 * RunOnDisplayOfItsOwn read. JourneyShots numbers its steps by a counter, so both passes must take
 * the same steps in the same order for their names to match.
 */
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
#include <utility>
#include <vector>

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

// A factor that is unset, or that does not read as the whole number 2 (1.5, for one), gives no
// suffix.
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
    QTest::qWait(settle_ms);  // the window's layout at the new size, for the picture only
    SaveWidgetShot(window, folder, name + (size.width() == 1024 ? QStringLiteral("-1024") : QString()));
  }
}

JourneyShots::JourneyShots(QString folder) : folder_(std::move(folder)) {}

void JourneyShots::Clear() {
  // The double pass adds its pictures to those of the first pass, so it must not empty the folder.
  if (!DoublePass()) QDir(folder_).removeRecursively();
  QDir().mkpath(folder_);
}

void JourneyShots::Shot(const QString& step, QWidget* main_window) {
  // The number goes up before the double pass can return, even for a step it takes no picture of:
  // the third step is 03 in both passes.
  const QString number = QStringLiteral("%1").arg(++number_, 2, 10, QLatin1Char('0'));
  const QString stem = folder_ + QLatin1Char('/') + number + QLatin1Char('-') + step;
  // The screen is read back from the X server: these let the last repaint reach it. Nothing is
  // asserted on the pictures.
  QTest::qWait(150);
  if (DoublePass()) {
    if (main_window) Screen().save(stem + QStringLiteral("-2x.png"));
    return;
  }
  Screen().save(stem + QStringLiteral(".png"));
  if (!main_window) return;
  const QRect before = main_window->geometry();
  main_window->setGeometry(0, 0, 1024, 768);
  QTest::qWait(250);  // the window laid out and drawn at the smaller size
  Screen(QRect(0, 0, 1024, 768)).save(stem + QStringLiteral("-1024.png"));
  main_window->setGeometry(before);
  QTest::qWait(200);  // and again at its own size, before the journey's next step
}

void JourneyShots::ScreenAsItIs(const QString& name) const {
  Screen().save(folder_ + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool DoublePass() { return !qEnvironmentVariableIsEmpty(kDoublePassVariable); }

namespace {

// This test program run again on a private X server of the given screen size, with `variables`
// added to its environment; false when the server did not start or the run failed.
bool RunOnPrivateScreen(const QString& screen, const QStringList& arguments,
                        const std::vector<std::pair<QString, QString>>& variables, int timeout_ms) {
  QProcess xvfb;
  // With -displayfd 1 the server picks a free display number itself and writes it to its standard
  // output once it is ready, so the first line is both the number and the signal to go on; 99
  // becomes DISPLAY=:99.
  xvfb.start(QStringLiteral("Xvfb"),
             {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
              QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!xvfb.waitForReadyRead(10000)) {
    std::fprintf(stderr, "Xvfb did not start a screen of %s\n", qPrintable(screen));
    return false;
  }
  const QString display = QString::fromLatin1(xvfb.readLine()).trimmed();
  QProcess run;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display);
  for (const auto& [name, value] : variables) environment.insert(name, value);
  run.setProcessEnvironment(environment);
  run.setProcessChannelMode(QProcess::ForwardedChannels);
  run.start(QCoreApplication::applicationFilePath(), arguments);
  const bool finished = run.waitForFinished(timeout_ms);
  if (!finished) run.kill();
  xvfb.terminate();
  xvfb.waitForFinished(5000);
  // A run killed at the timeout fails through finished, a crash through the exit status, and a run
  // that reports failure through its exit code.
  return finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

constexpr char kOwnDisplayVariable[] = "VELLORAN_TEST_OWN_DISPLAY";

}  // namespace

int RunDoublePass() {
  // At a factor of 2 the 3840 x 2160 screen measures 1920 x 1080 to the widgets. The child copies
  // this run's environment, so an own-display mark set here stays set, and RunOnDisplayOfItsOwn
  // starts no further server in it.
  if (!RunOnPrivateScreen(QStringLiteral("3840x2160x24"), {},
                          {{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2")},
                           {QLatin1String(kDoublePassVariable), QStringLiteral("1")}},
                          600000)) {
    std::fprintf(stderr, "the pass at a scale factor of 2 failed\n");
    return 1;
  }
  return 0;
}

int RunOnDisplayOfItsOwn(int argc, char** argv, int (*body)(int, char**)) {
  // The mark ends the recursion: the child finds it set and goes straight to body. This comes
  // before launcher is made, so body can create the application object itself.
  if (!qEnvironmentVariableIsEmpty(kOwnDisplayVariable)) return body(argc, argv);
  const QCoreApplication launcher(argc, argv);
  // 25 minutes, more than the 10 that RunDoublePass allows a pass started within this run.
  constexpr int kRunTimeoutMs = 1500000;
  return RunOnPrivateScreen(QStringLiteral("1920x1080x24"), QCoreApplication::arguments().mid(1),
                            {{QLatin1String(kOwnDisplayVariable), QStringLiteral("1")}}, kRunTimeoutMs)
             ? 0
             : 1;
}
