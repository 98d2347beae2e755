// Kalvenstor as a whole: the download window is made (and kept hidden), the update check runs, and
// an accepted installer is offered in the update window. The program's end is a call of its own, so
// that main() ends the application and a test goes on.
#pragma once

#include "updater/handover.h"
#include "updater/update_check.h"

#include <QObject>

#include <functional>
#include <memory>

struct AppState;
class UpdateDownloadWindow;
class UpdateWindow;

// Exit statuses of the program.
inline constexpr int kExitDone = 0;
inline constexpr int kExitInstallerRefused = 3;  // no installer passed its check in any pass
inline constexpr int kExitInstallerNotStarted =
    4;  // the hand-over found the installer changed, or could not run it

class UpdaterProgram : public QObject {
  Q_OBJECT

 public:
  UpdaterProgram(const AppState& state, std::function<void(int)> end_program);
  ~UpdaterProgram() override;

  void SetPasses(int max_passes, int first_pause_ms);
  void SetHandOverTimes(const HandOverTimes& times) { times_ = times; }

  // Runs the update check; ends the program unless the update window is shown.
  void Start();

  UpdateWindow* Window() const { return update_window_.get(); }
  UpdateDownloadWindow* DownloadWindow() const { return download_window_.get(); }

 private:
  void End(int status);

  const AppState& state_;
  std::function<void(int)> end_program_;
  std::unique_ptr<UpdateDownloadWindow> download_window_;
  std::unique_ptr<UpdateWindow> update_window_;
  int max_passes_ = UpdateCheck::kMaxPasses;
  int first_pause_ms_ = UpdateCheck::kFirstPauseMs;
  HandOverTimes times_;
  bool ended_ = false;
};
