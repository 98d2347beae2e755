// Pictures of the windows under test, for a person to look at: a window test keeps them in
// build/screens/NAME/, a journey in build/journeys/NAME/ as numbered steps. The sizes are the ones the
// windows are checked at: 1920 x 1080, 1024 x 768, and a scale factor of 2 (a name ending in "-2x").
#pragma once

#include <QRect>
#include <QString>

class QWidget;

// "-2x" when the program runs at a scale factor of 2 (QT_SCALE_FACTOR), else nothing.
QString ScaleSuffix();

// The widget as it draws itself, saved as folder/NAME.png (NAME-2x.png at a scale factor of 2);
// answers the path, and a failed check when it could not be saved.
QString SaveWidgetShot(QWidget& widget, const QString& folder, const QString& name);
// What the screen shows over the widget, tips and other windows included; saved and named likewise.
QString SaveScreenShot(QWidget& widget, const QString& folder, const QString& name);
// The window at 1920 x 1080 as NAME.png and at 1024 x 768 as NAME-1024.png, each taken once the window
// has had settle_ms to lay itself out at that size.
void SaveWindowShots(QWidget& window, const QString& folder, const QString& name, int settle_ms = 50);

// The numbered pictures of a journey in its folder: NN-step.png of the whole screen, NN-step-1024.png
// of the main window at 1024 x 768 beside it where the step is a main screen, and in the double pass
// (the journey run again at a scale factor of 2, see RunDoublePass) only NN-step-2x.png of the main
// screens.
class JourneyShots {
 public:
  explicit JourneyShots(QString folder);
  // The journey's folder emptied (the first pass only) and made.
  void Clear();
  QString Folder() const { return folder_; }
  // One step's pictures; main_window is resized for the 1024 x 768 picture and given back its place.
  void Shot(const QString& step, QWidget* main_window = nullptr);
  // The whole screen as NAME.png, unnumbered (what a failed step left).
  void ScreenAsItIs(const QString& name) const;

 private:
  QString folder_;
  int number_ = 0;
};

// Whether this run is the double pass.
bool DoublePass();
// Runs this test program again on a screen of 3840 x 2160 of its own (Xvfb) at a scale factor of 2,
// for the -2x pictures; answers its exit code (non-zero when the screen or the pass failed).
int RunDoublePass();

// Runs this test program again on a screen of 1920 x 1080 of its own (Xvfb), with the same
// arguments, so that window tests of several programs need not take turns on one display; in that
// run, body is called. Answers the run's exit code (non-zero when the screen or the run failed).
int RunOnDisplayOfItsOwn(int argc, char** argv, int (*body)(int, char**));

#ifdef VELLORAN_SCREENS_DIR
// The same in this test program's screens folder (build/screens/NAME/).
inline QString SaveScreen(QWidget& widget, const QString& name) {
  return SaveWidgetShot(widget, QStringLiteral(VELLORAN_SCREENS_DIR), name);
}
inline QString SaveScreenShot(QWidget& widget, const QString& name) {
  return SaveScreenShot(widget, QStringLiteral(VELLORAN_SCREENS_DIR), name);
}
inline void SaveWindowShots(QWidget& window, const QString& name, int settle_ms = 50) {
  SaveWindowShots(window, QStringLiteral(VELLORAN_SCREENS_DIR), name, settle_ms);
}
#endif
