/*
 * LoadHelperWindows makes the helper windows together and publishes the drag thumbnail through the
 * shared state, while the download control is made at its first request, which may come before
 * that. A failed listen or updater start is only logged, so neither stops the start-up.
 */
#include "ui/shell/shell_startup_services.h"

#include "engine/online/file_downloader.h"
#include "platform/paths.h"
#include "ui/controls/font_list.h"
#include "ui/shell/drag_thumb.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/frm_menu.h"
#include "ui/shell/frm_message.h"
#include "ui/shell/whats_new.h"

#include <QProcess>

ShellStartupServices::ShellStartupServices(AppState& state, frmmain& main, ShellWindows& windows)
    : state_(state), main_(main), windows_(windows) {}

ShellStartupServices::~ShellStartupServices() {
  // The shared pointer is cleared before the member frees the window, and only if it still points
  // to this one.
  if (state_.DragThumb == drag_thumb_.get()) state_.DragThumb = nullptr;
}

void ShellStartupServices::LoadHelperWindows() {
  menu_ = std::make_unique<frmMenu>();
  menu_->SetPrintSizeChosen([this](int size) { windows_.SetPrintSize(size); });
  message_ = std::make_unique<frmMessage>(main_, state_);
  const Result<void> listening = message_->Listen();
  if (!listening) qWarning("%s", qPrintable(listening.error()));
  drag_thumb_ = std::make_unique<frmDragthumb>(state_);
  state_.DragThumb = drag_thumb_.get();
}

Result<void> ShellStartupServices::BuildFontList(const std::function<void(int)>& progress) {
  return InitFontArray(state_, progress);
}

void ShellStartupServices::StartUpdater(const QString& program) {
  if (!QProcess::startDetached(program, {}, state_.AppFolder)) qWarning("the updater did not start");
}

FileDownloader& ShellStartupServices::Downloader() {
  if (!downloader_) downloader_ = std::make_unique<FileDownloader>();
  return *downloader_;
}

void ShellStartupServices::UpdateWhatsNew() { CheckWhatNewsUpdate(state_, Downloader()); }

void ShellStartupServices::ShowWhatsNew(QWidget* owner) {
  auto* tip = new frmTip(state_, owner);
  tip->setAttribute(Qt::WA_DeleteOnClose);
  // WA_DeleteOnClose takes effect only once the dialog has been run, so one whose file did not
  // load is deleted by hand.
  if (!tip->LoadFile()) {
    delete tip;
    return;
  }
  tip->exec();
}
