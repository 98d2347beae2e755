// The wiring point of the program: the shell's ShellWindows implemented over the real windows of the
// other folders. Each member names the window it shows; where that window's folder has not yet
// given it, the member shows a plain stand-in or does nothing, and says so beside it. Replace a
// stand-in here, and only here, when its window lands.
#pragma once

#include "engine/core/app_state.h"
#include "ui/shell/document_shell_work.h"
#include "ui/shell/mouse_wheel.h"
#include "ui/shell/shell_windows.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class WindowServices;

class AppWindows : public ShellWindows {
 public:
  explicit AppWindows(AppState& state);
  ~AppWindows() override;

  // What the windows made here are given: the main window's services (frmmain), the one wheel
  // router of the lists, and the drag thumbnail (ShellStartupServices::DragThumb once loaded).
  void SetServices(WindowServices* services) { services_ = services; }
  MouseWheelRouter& WheelRouter() { return wheel_router_; }

  ShellPanel& LowerPanel() override;
  ShellWork& Work() override { return work_; }
  QWidget* ProductHome() override;
  QWidget* WorksList() override;
  void UnloadWizardPages() override;
  void ShowSaveAs(QWidget* owner) override;
  void ShowAutoFill(QWidget* owner) override;
  void ShowDownload(QWidget* owner, const QString& address) override;
  void SetFillByOrientation(bool fill) override { state_.FillFramesByOrientation = fill; }
  bool RunTask(QWidget* owner, const QString& album_path) override;
  bool Busy() const override { return task_running_; }
  void LoadTextEditor() override {}
  QSize TextEditorSize() const override;
  void EditText(int layer, int kind, QPoint screen_top_left) override;
  void EditPhotoColour(int layer) override;
  void CropPhoto(int layer) override;
  void ShowPhotoPrintList() override {}
  void SetPrintSize(int) override {}
  void UnloadAll() override;

 private:
  AppState& state_;
  DocumentShellWork work_;
  std::unique_ptr<ShellPanel> panel_;
  QPointer<QWidget> home_;
  bool task_running_ = false;
  WindowServices* services_ = nullptr;
  MouseWheelRouter wheel_router_;
};
