// The open work of the program-wide state (AppState::CurrentWork) as the shell asks of it: each
// member goes to the product document's member of the same name.
#pragma once

#include "engine/core/app_state.h"
#include "ui/editor/document_canvas_work.h"
#include "ui/shell/shell_windows.h"

#include <memory>

class DocumentShellWork : public ShellWork {
 public:
  explicit DocumentShellWork(AppState& state) : state_(state) {}

  bool IsOpen() const override { return bool(state_.CurrentWork); }
  QString Name() const override;
  QString ProType() const override;
  QString ProID() const override;
  QString ProductName() const override;
  QString NewCaption() const override;
  bool HasTitlePage() const override;
  int AlbumWidth() const override;
  int AlbumHeight() const override;
  Result<void> SavePage(int page_index) override;
  Result<void> SaveAlbum(const QString& work_file) override;
  Result<void> SavePageToFile(int page_index, const QString& path, bool clear_photo) override;
  void SwapPage() override;
  void ClearPage(int page_index, int side) override;
  void CloseWork() override;
  CanvasWork* Canvas() override;

 private:
  AppState& state_;
  // The canvas's view, made again when another document becomes the open work.
  std::weak_ptr<ProductDocument> canvas_of_;
  std::unique_ptr<DocumentCanvasWork> canvas_;
};
