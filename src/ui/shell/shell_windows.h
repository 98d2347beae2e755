// What the shell asks of the windows that other folders build: the lower panel, the full-page steps
// (product home page, works list), the dialogs over the main window, the progress window that runs a
// task, and the open work. The main window and the start-up routine reach them only through these
// interfaces. The navigator (shell_navigator.h) is the one place that wires them to the real windows;
// the shell's tests put doubles in their place.
#pragma once

#include "platform/result.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class CanvasPanel;
class CanvasWork;
class QWidget;

// The editor's lower panel (frmPicture) beyond what the page canvas asks of it.
class ShellPanel {
 public:
  virtual ~ShellPanel() = default;
  // The panel window; the main window takes it into its editor area and owns it from then on.
  virtual QWidget* Widget() = 0;
  virtual CanvasPanel& Canvas() = 0;
  virtual void InitAppearanceByProType(const QString& pro_type) = 0;
  // FnReadBorderList and FnReadMaskList with no category to select.
  virtual void ReadBorderList() = 0;
  virtual void ReadMaskList() = 0;
  // FnReadFonts: the font previews of the text tab, progress in per cent.
  virtual void ReadFonts(const std::function<void(int)>& progress) = 0;
  // Expert mode off, and the flags of the own-template and adornment category lists cleared.
  virtual void ResetEditorOptions() = 0;
  // DeletePagePhoto: empties the photo layers of the current page side.
  virtual void DeletePagePhoto() = 0;
  // The template tab with the user's own templates listed, the entry of the file (letter case aside,
  // the last match) selected.
  virtual void ShowOwnTemplates(const QString& select_path) = 0;
};

// The open work (CurrentWork) as the shell asks of it. The shell's own adapter over the product
// document is document_shell_work.h.
class ShellWork {
 public:
  virtual ~ShellWork() = default;
  virtual bool IsOpen() const = 0;
  virtual QString Name() const = 0;
  virtual QString ProType() const = 0;
  virtual QString ProID() const = 0;
  virtual QString ProductName() const = 0;
  virtual QString NewCaption() const = 0;
  virtual bool HasTitlePage() const = 0;
  virtual int AlbumWidth() const = 0;
  virtual int AlbumHeight() const = 0;
  virtual Result<void> SavePage(int page_index) = 0;
  virtual Result<void> SaveAlbum(const QString& work_file) = 0;
  virtual Result<void> SavePageToFile(int page_index, const QString& path, bool clear_photo) = 0;
  virtual void SwapPage() = 0;
  virtual void ClearPage(int page_index, int side) = 0;
  // ClearAlbum, then the work is released: no work is open afterwards.
  virtual void CloseWork() = 0;
  // The canvas's view of the work; null while none is open.
  virtual CanvasWork* Canvas() = 0;
};

// The windows that the shell shows and that other folders build. A full-page window is made on first
// use and owned by the page area it is embedded in; once unloaded it is made anew at its next use.
class ShellWindows {
 public:
  virtual ~ShellWindows() = default;

  virtual ShellPanel& LowerPanel() = 0;
  virtual ShellWork& Work() = 0;

  // ---- full-page steps, embedded by the caller ----
  virtual QWidget* ProductHome() = 0;  // frmProductMain
  // frmLoadWorks in its cancel mode, its list filled.
  virtual QWidget* WorksList() = 0;
  // Unloads the photo chooser, the product home page and the work-settings page.
  virtual void UnloadWizardPages() = 0;

  // ---- dialogs, modal over the owner ----
  virtual void ShowSaveAs(QWidget* owner) = 0;    // frmSaveAsWork
  virtual void ShowAutoFill(QWidget* owner) = 0;  // frmAuto
  // frmPrice for the open work, the page with its cover picture (Fn 0).
  virtual void ShowPrice(QWidget* owner) = 0;
  // frmDownload for an address that another program handed over.
  virtual void ShowDownload(QWidget* owner, const QString& address) = 0;
  // The work-settings page's and the automatic-fill dialog's option to fill frames by orientation.
  virtual void SetFillByOrientation(bool fill) = 0;

  // ---- long tasks ----
  // Runs AppState::ProgressTask in the progress window (album_path for "OPENALBUM"). False, running
  // nothing, while another task runs.
  virtual bool RunTask(QWidget* owner, const QString& album_path) = 0;
  // Opens a stored work as the works list's open command does: the document of the work's product,
  // the opening task in the progress window, then the editor showing the work. A work that cannot be
  // opened is told to the user; false then.
  virtual bool OpenStoredWork(const QString& work_file) = 0;
  // A progress task or a wizard step runs its own loop: nothing may replace the open work now.
  virtual bool Busy() const = 0;
  // A page of the new-work wizard is on screen (category page, theme browser, photo chooser, work
  // settings): what it is setting up must not be replaced under it.
  virtual bool NewWorkPagesShown() const = 0;

  // ---- the text editor and the photo dialogs that the canvas opens ----
  virtual void LoadTextEditor() = 0;
  virtual QSize TextEditorSize() const = 0;
  virtual void EditText(int layer, int kind, QPoint screen_top_left) = 0;
  virtual void EditPhotoColour(int layer) = 0;
  virtual void CropPhoto(int layer) = 0;

  // ---- photo prints ----
  virtual void ShowPhotoPrintList() = 0;
  // frmPhotoPrint.SetCurrentInfoBoxSizeType: the print-size menu's choice.
  virtual void SetPrintSize(int size) = 0;

  // Closes every window of theirs at quit.
  virtual void UnloadAll() = 0;
};
