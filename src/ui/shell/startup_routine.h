// RunStartup, the start-up routine that the splash window's timer starts: it checks the
// installation, loads the main window's parts and the helper windows, reads the resource and font
// lists, starts the updater, brings the what's-new text up to date, shows the main window with the
// product home page and offers the what's-new window. What it starts outside the shell goes through
// StartupServices, so that a test can stand in for it.
#pragma once

#include "engine/core/app_state.h"
#include "platform/result.h"

#include <QString>

#include <functional>

class frmSplash;
class frmmain;
class ShellPrompts;
class ShellWindows;
class QWidget;

class StartupServices {
 public:
  virtual ~StartupServices() = default;
  // The message window, the popup menus and the drag thumbnail.
  virtual void LoadHelperWindows() = 0;
  // InitFontArray: the font list and the font previews, progress in per cent.
  [[nodiscard]] virtual Result<void> BuildFontList(const std::function<void(int)>& progress) = 0;
  // Starts the updater program with no arguments, not waiting for it; a failure is ignored.
  virtual void StartUpdater(const QString& program) = 0;
  // CheckWhatNewsUpdate.
  virtual void UpdateWhatsNew() = 0;
  // Loads the what's-new window and shows it modally over the owner when the news file loads.
  virtual void ShowWhatsNew(QWidget* owner) = 0;
};

// Pause before the splash goes, so that its last status can be read.
inline constexpr int kSplashLastStatusMs = 500;

enum class StartupEnd { MainWindowShown, Ended };

class StartupRoutine {
 public:
  StartupRoutine(AppState& state, frmSplash& splash, frmmain& main, ShellWindows& windows,
                 ShellPrompts& prompts, StartupServices& services);

  StartupEnd Run();
  // The pause of the last step; tests make it short.
  void SetLastStatusMs(int ms) { last_status_ms_ = ms; }

 private:
  void Status(int text);
  void Percent(int percent);
  StartupEnd EndPath();

  AppState& state_;
  frmSplash& splash_;
  frmmain& main_;
  ShellWindows& windows_;
  ShellPrompts& prompts_;
  StartupServices& services_;
  int last_status_ms_ = kSplashLastStatusMs;
};
