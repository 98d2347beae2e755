// frmScreen, the window that plays the movie: full screen (ended by any key or mouse button, the
// pointer hidden unless the settings keep it), as a preview inside another window (ended likewise),
// or inside a screen-saver host's window (ended only by the host).
#pragma once

#include "platform/registry_store.h"
#include "screensaver/movie_loading.h"

#include <QWidget>

class MovieView;

enum class ScreenPlace { FullScreen, Preview, HostWindow };

class FrmScreen : public QWidget {
  Q_OBJECT

 public:
  FrmScreen(const RegistryStore& store, const EmbeddedMovieSource& source, ScreenPlace place,
            QWidget* parent = nullptr);
  ~FrmScreen() override;

  MovieView& Flash() { return *flash_; }
  ScreenPlace Place() const { return place_; }
  // Full screen: captures the mouse and the keyboard once the window is on the screen.
  void CaptureInput();

 signals:
  // The window closed; the program ends.
  void Ended();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool EndsOnInput() const { return place_ != ScreenPlace::HostWindow; }
  void TryCapture(int tries_left);

  MovieView* flash_ = nullptr;
  ScreenPlace place_;
  bool ended_ = false;
};
