#include "updater/update_program.h"

#include "updater/resuming_downloader.h"
#include "updater/update_windows.h"

#include "engine/core/app_state.h"
#include "engine/core/language.h"

#include <QTextStream>

UpdaterProgram::UpdaterProgram(const AppState& state, std::function<void(int)> end_program)
    : state_(state), end_program_(std::move(end_program)) {}

UpdaterProgram::~UpdaterProgram() = default;

void UpdaterProgram::SetPasses(int max_passes, int first_pause_ms) {
  max_passes_ = max_passes;
  first_pause_ms_ = first_pause_ms;
}

void UpdaterProgram::End(int status) {
  if (ended_) return;
  ended_ = true;
  end_program_(status);
}

void UpdaterProgram::Start() {
  const auto text = [this](int number) { return LanguageText(state_, number); };
  download_window_ = std::make_unique<UpdateDownloadWindow>(text);
  connect(download_window_.get(), &UpdateDownloadWindow::CancelAndEnd, this, [this] { End(kExitDone); });

  UpdateCheck check(state_, download_window_->Downloader());
  check.SetPasses(max_passes_, first_pause_ms_);
  switch (check.Run()) {
    case UpdateCheckEnd::NoAnswer:
      // An answer that named an installer the check does not take is worth a line; none is not.
      if (!check.Failure().isEmpty())
        QTextStream(stderr) << "Kalvenstor: no update: " << check.Failure() << '\n';
      End(kExitDone);
      return;
    case UpdateCheckEnd::UpToDate:
      End(kExitDone);
      return;
    case UpdateCheckEnd::InstallerRefused:
      QTextStream(stderr) << "Kalvenstor: no update installed: " << check.Failure() << '\n';
      End(kExitInstallerRefused);
      return;
    case UpdateCheckEnd::InstallerReady:
      break;
  }
  download_window_->hide();
  update_window_ =
      std::make_unique<UpdateWindow>(state_.AppFolder, check.InstallerPath(), check.InstallerDigest(), text);
  update_window_->SetHandOverTimes(times_);
  connect(update_window_.get(), &UpdateWindow::Unloaded, this, [this] {
    const QString& failure = update_window_->Failure();
    if (failure.isEmpty()) {
      End(kExitDone);
      return;
    }
    QTextStream(stderr) << "Kalvenstor: the update was not installed: " << failure << '\n';
    End(kExitInstallerNotStarted);
  });
  update_window_->show();
  update_window_->raise();
  update_window_->activateWindow();
}
