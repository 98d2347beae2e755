// The start-up routine's services as the program runs them: the helper windows (message window,
// popup menus, drag thumbnail), the font list, the updater's start and the what's-new text and
// window. It owns the helper windows for the length of the run.
#pragma once

#include "ui/shell/startup_routine.h"

#include <memory>

class FileDownloader;
class frmDragthumb;
class frmMenu;
class frmMessage;
class frmmain;
class ShellWindows;

class ShellStartupServices : public StartupServices {
 public:
  ShellStartupServices(AppState& state, frmmain& main, ShellWindows& windows);
  ~ShellStartupServices() override;

  void LoadHelperWindows() override;
  [[nodiscard]] Result<void> BuildFontList(const std::function<void(int)>& progress) override;
  void StartUpdater(const QString& program) override;
  void UpdateWhatsNew() override;
  void ShowWhatsNew(QWidget* owner) override;

  frmMessage* MessageWindow() const { return message_.get(); }
  frmMenu* Menus() const { return menu_.get(); }
  frmDragthumb* DragThumb() const { return drag_thumb_.get(); }
  // frmmain.FileDownloader1, the download control that the whole program shares.
  FileDownloader& Downloader();

 private:
  AppState& state_;
  frmmain& main_;
  ShellWindows& windows_;
  std::unique_ptr<frmMessage> message_;
  std::unique_ptr<frmMenu> menu_;
  std::unique_ptr<frmDragthumb> drag_thumb_;
  std::unique_ptr<FileDownloader> downloader_;  // FileDownloader1 of the main window
};
