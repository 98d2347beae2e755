/*
 * Takes the program from its request to its exit code. The command is read first, so a bad one
 * ends with a message before any window, store or temporary movie exists. Then one branch of the
 * switch builds the window for the mode and runs the event loop. The objects the loop works with
 * live on this call's stack and outlast exec(), and the order of their declarations sets the order
 * in which they go.
 */
#include "screensaver/sollenwick_start.h"

#include "platform/registry_store.h"
#include "platform/single_instance.h"
#include "platform/temp_folder.h"
#include "screensaver/frm_config.h"
#include "screensaver/frm_screen.h"
#include "screensaver/start_command.h"
#include "screensaver/taskbar.h"
#include "screensaver/temp_movie.h"
#include "screensaver/termination.h"
#include "screensaver/window_watch.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

// 1 means that the window to play in could not be opened, 2 that the command line or the variable
// could not be read.
constexpr int kExitFailed = 1;
constexpr int kExitBadRequest = 2;
const QString kScreenCaption = QStringLiteral("Sollenwick Screen");
const QString kPreviewCaption = QStringLiteral("Preview");

// Ends the event loop without asking the windows first: the host's window, which ours lives in, is
// not ours to close, and a refused close would keep the program running.
void EndProgram() { QCoreApplication::exit(0); }

void Complain(const QString& text) { std::fprintf(stderr, "Sollenwick: %s\n", qPrintable(text)); }

// Only a full-screen start tests for another one; the lock is held while this one plays.
Result<bool> CheckInstance(SingleInstanceLock& lock) { return lock.TryAcquire(); }

}  // namespace

int RunSollenwick(QApplication& application, const QStringList& arguments,
                  const QString& xscreensaver_window) {
  Result<StartRequest> request = ReadStartCommand(arguments, xscreensaver_window);
  if (!request) {
    Complain(request.error());
    return kExitBadRequest;
  }
  // Closing the last window does not end the loop by itself; the connections to Ended below do
  // that.
  application.setQuitOnLastWindowClosed(false);
  QuitOnTermination termination;
  // The movie copies that killed starts left behind go first; those of starts that still play stay.
  if (const Result<QString> temp_folder = UserTempFolder(); temp_folder)
    RemoveLeftTempMovies(*temp_folder);
  else
    LogSkippedStep("remove the movie copies left behind", temp_folder.error());
  RegistryStore store;
  // Declared before the windows: the copy goes after the window that plays it.
  TempSwfFile temp;
  const EmbeddedMovieSource source{QCoreApplication::applicationFilePath(), &temp};

  switch (request->mode) {
    case RunMode::Settings: {
      FrmConfig config(store, source);
      QObject::connect(&config, &FrmConfig::Ended, &application, &QCoreApplication::quit,
                       Qt::QueuedConnection);
      if (QScreen* screen = QGuiApplication::primaryScreen())
        config.move(screen->availableGeometry().center() - config.rect().center());
      // winId() makes the native window while it is still hidden, so the property has a window to
      // sit on before show() maps it.
      SkipFailedStep(KeepOffTaskbar(std::uint32_t(config.winId())),
                     "keep the settings window off the task bar");
      config.show();
      config.activateWindow();
      return application.exec();
    }
    case RunMode::FullScreen: {
      SingleInstanceLock lock(QStringLiteral("SollenwickScreen"));
      Result<bool> first = CheckInstance(lock);
      SkipFailedStep(first, "test for another full-screen start");
      // Only a clear "not the first" ends this start, with code 0; when the test itself fails,
      // first is empty and the movie plays anyway.
      if (first && !*first) return 0;
      FrmScreen screen(store, source, ScreenPlace::FullScreen);
      screen.setWindowTitle(kScreenCaption);
      screen.setWindowFlag(Qt::WindowStaysOnTopHint);
      // Ended is emitted inside closeEvent; the queued connection lets that handler return before
      // quit runs.
      QObject::connect(&screen, &FrmScreen::Ended, &application, &QCoreApplication::quit,
                       Qt::QueuedConnection);
      if (QScreen* primary = QGuiApplication::primaryScreen()) screen.setGeometry(primary->geometry());
      SkipFailedStep(KeepOffTaskbar(std::uint32_t(screen.winId())), "keep the full screen off the task bar");
      screen.showFullScreen();
      screen.activateWindow();
      // The window may not be viewable yet at this point; FrmScreen then repeats the attempt from
      // a timer once the loop runs.
      screen.CaptureInput();
      return application.exec();
    }
    case RunMode::Preview:
    case RunMode::ForeignWindow: {
      Result<std::unique_ptr<WindowWatch>> watch = WindowWatch::Open(request->window);
      if (!watch) {
        Complain(watch.error());
        return kExitFailed;
      }
      const bool preview = request->mode == RunMode::Preview;
      // The host's window outlives the one placed in it.
      std::unique_ptr<QWindow> host;
      // With the root window asked for, host stays null and the branch below places the screen
      // without a new parent.
      if (!request->root) host.reset(QWindow::fromWinId((*watch)->Window()));
      FrmScreen screen(store, source, preview ? ScreenPlace::Preview : ScreenPlace::HostWindow);
      screen.setWindowTitle(preview ? kPreviewCaption : kScreenCaption);
      screen.setAttribute(Qt::WA_ShowWithoutActivating);
      if (host) {
        // Called for its effect: windowHandle() is null until the native window has been made, and
        // the next line needs it.
        screen.winId();
        screen.windowHandle()->setParent(host.get());
      } else {
        // The window manager then leaves this window alone, neither framing nor placing it. The
        // flag is set before show(), since changing window flags later would hide the window.
        screen.setWindowFlag(Qt::X11BypassWindowManagerHint);
      }
      // The position counts from the host's corner, so an area of 152 by 112 gives the rectangle
      // 0, 0, 152, 112. The connection below repeats this for each new size, and FrmScreen's
      // resizeEvent passes it on to the player.
      screen.setGeometry(QRect(QPoint(0, 0), (*watch)->Size()));
      QObject::connect(watch->get(), &WindowWatch::Resized, &screen,
                       [&screen](QSize size) { screen.setGeometry(QRect(QPoint(0, 0), size)); });
      QObject::connect(watch->get(), &WindowWatch::Gone, &application, EndProgram);
      QObject::connect(&screen, &FrmScreen::Ended, &application, &QCoreApplication::quit,
                       Qt::QueuedConnection);
      screen.show();
      return application.exec();
    }
  }
  // Each mode returns from its own case, so this is reached only with a value outside RunMode.
  return kExitBadRequest;
}
