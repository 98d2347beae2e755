// frmmain, the program's one top-level window: the toolbar strip with its fourteen commands, the
// editor area that holds the page canvas above the lower panel, and the page area in which every
// full-page step is embedded in place of the editor. It implements the window services that other
// windows call and the dialogs that the canvas opens, and it owns the quit. The rules it follows
// (toolbar table, layout, caption, zoom) are in main_window_rules.h; the windows of other folders are
// reached through shell_windows.h.
#pragma once

#include "engine/core/app_state.h"
#include "platform/result.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/window_services.h"
#include "ui/editor/canvas_context.h"
#include "ui/shell/frm_message.h"
#include "ui/shell/main_window_rules.h"
#include "ui/shell/shell_prompts.h"
#include "ui/shell/shell_windows.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <vector>

class PageSurface;
class QToolButton;
class frmView;

class frmmain : public QWidget, public WindowServices, public CanvasDialogs, public MessageActions {
  Q_OBJECT

 public:
  // How long a deferred quit waits again while a task's own loop runs.
  static constexpr int kQuitRetryMs = 200;

  frmmain(AppState& state, ShellWindows& windows, ShellPrompts& prompts, PageSurface& surface,
          QWidget* parent = nullptr);
  ~frmmain() override;

  // The program title, which the caption returns to when no work is open.
  void SetTitleTag(const QString& title);
  QString TitleTag() const { return tag_; }

  // Loads the page canvas (hidden until the editor shows).
  void LoadPageEditor();
  // Start-up step: the lower panel and the page canvas become children of the editor area.
  void PlaceEditorWindows();
  void InitAppearanceByProType(const QString& pro_type);
  void InitfrmPostion();
  // The work caption of the open work (title alone when none is open).
  QString MainCaption() const;
  // The category name of the work's product, for the caption (GetProductCategoryName).
  void SetCategoryLookup(std::function<QString(const QString&, const QString&)> lookup) {
    category_lookup_ = std::move(lookup);
  }

  // The click of ToolButton(index); an index outside 0 to 13 does nothing.
  void RunToolCommand(int index);
  // The shared save step: the current page when the page strip's entry is valid, then the work file.
  // Every failure is gathered; with no work open nothing is written and the answer is success.
  [[nodiscard]] Result<void> SaveOpenWork();

  // ---- quitting ----
  bool NoAskQuit = false;
  // TimerEnd: quits on a later tick, outside the message that asked; postponed while a task runs.
  void RequestQuit() override;
  bool QuitPending() const { return end_timer_.isActive(); }
  // The quit has run (the event loop was asked to end).
  bool Ended() const { return ending_; }
  // The quit routine: saves (asking whether to quit anyway when that fails), hides, unloads every
  // other window and ends the event loop. False when the user chose to stay.
  bool EndMe();
  // Called in place of ending the program, for tests.
  void SetExitHandler(std::function<void()> exit) { exit_ = std::move(exit); }

  // ---- parts, for the start-up routine and tests ----
  QWidget* TitleBar() const { return title_bar_; }
  QWidget* FormContainer() const { return form_container_; }
  QWidget* ModalFormContainer() const { return modal_container_; }
  QToolButton* ToolButton(int index) const;
  frmView* View() const { return view_; }
  // The windows embedded in the page area, earliest first.
  std::vector<QWidget*> EmbeddedForms() const;
  bool EditorShown() const;

  // ---- WindowServices ----
  void ShowModalForm(bool show, QWidget* form, bool unload) override;
  void ShowPhotoPrintList() override;
  void ShowProductHome() override;
  void CloseCurrentWork() override;
  void ShowEditorForProduct(const QString& product_type, bool unload_wizard_pages) override;
  QString CurrentProductType() const override;

  // ---- MessageActions: what other programs ask ----
  void BringToFront() override;
  bool Busy() const override;
  void OpenWork(const QString& work_file) override;
  void OpenDownload(const QString& address) override;
  void RefuseWork(const QString& path) override;

  // ---- CanvasDialogs ----
  void ShowMessage(const QString& text) override;
  bool AskYesNo(const QString& text) override;
  bool AskYesNoInformation(const QString& text) override;
  void ShowInformation(const QString& text) override;
  void ShowFailure(const QString& text) override;
  QSize TextEditorSize() const override;
  void EditText(int layer, int kind, QPoint screen_top_left) override;
  void EditPhotoColour(int layer) override;
  void CropPhoto(int layer) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTitleBar();
  void LayoutStrip();
  void LayoutPageArea();
  QString Text(int number) const;
  // Tells the user that the work was not written; with ask_to_go_on asks whether to go on anyway.
  bool ReportSaveFailure(const QString& reason, bool ask_to_go_on);
  void EndTick();
  void NewWork();
  void OpenWorkList();
  void SaveWork();
  void SaveWorkAs();
  void ShowPrice();
  void SwapPages();
  void ClearPage();
  void ClearPhotos();
  void SavePageAsTemplate();
  bool CurrentEntryValid();

  AppState& state_;
  ShellWindows& windows_;
  ShellPrompts& prompts_;
  PageSurface& surface_;
  QString tag_ = kProgramTitle;
  std::function<QString(const QString&, const QString&)> category_lookup_;

  QWidget* title_bar_ = nullptr;
  QWidget* form_container_ = nullptr;
  QWidget* modal_container_ = nullptr;
  std::array<QToolButton*, kToolButtonCount> buttons_{};
  ToolVisibility visible_{};
  frmView* view_ = nullptr;
  QPointer<QWidget> panel_;
  std::vector<QPointer<QWidget>> embedded_;
  clsShadow shadow_;
  QTimer end_timer_;  // TimerEnd
  bool ending_ = false;
  std::function<void()> exit_;
};
