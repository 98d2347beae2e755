// The shell's navigator: it owns every window that the main window embeds or opens (the product
// pages, the theme browser, the photo chooser, the work windows, the preview, the order page, the
// check list, the text editor, the progress window's task runner) and the engine pieces that they
// share (the editor's lists, the product factory, the document services, the work tasks). It answers
// each window's interface of the windows around it, so that the windows reach each other only
// through here and the main window's services.
#pragma once

#include "engine/core/app_state.h"
#include "engine/document/document_services.h"
#include "engine/document/editor_lists.h"
#include "engine/document/product_factory.h"
#include "engine/output/movie_exports.h"
#include "engine/output/task_windows.h"
#include "engine/output/work_tasks.h"
#include "platform/secret_store.h"
#include "ui/arrange/arrange_services.h"
#include "ui/controls/mouse_wheel.h"
#include "ui/output/preview_window.h"
#include "ui/output/progress_window.h"
#include "ui/panel/panel_windows.h"
#include "ui/panel/photo_chooser_steps.h"
#include "ui/photoedit/photo_dialog_windows.h"
#include "ui/shell/document_shell_work.h"
#include "ui/shell/product_page_steps.h"
#include "ui/shell/shell_windows.h"
#include "ui/templates/theme_wizard_steps.h"
#include "ui/text/text_editor_services.h"
#include "ui/works/work_shell.h"

#include <QPointer>

#include <memory>
#include <optional>

class FileDownloader;
class QComboBox;
class PageSurface;
class TextLayerEditor;
class frmAlbumName;
class frmBrowers;
class frmPhotoPrint;
class frmPhotoPrintPreview;
class frmCheckAlbum;
class frmEditPhotoColor;
class frmLoadWorks;
class frmProductMain;
class frmSelectPhoto;
class frmflash;
class frmmain;
class PicturePanel;

class ShellNavigator : public ShellWindows,
                       public ProductPageSteps,
                       public ThemeWizardSteps,
                       public PhotoChooserSteps,
                       public WorkShell,
                       public PreviewShell,
                       public TaskWindows,
                       public ArrangeServices,
                       public DocumentWindows,
                       public TextEditorMessages,
                       public PanelWindows,
                       public PhotoDialogWindows {
 public:
  class AutoFill;
  ShellNavigator(AppState& state, PageSurface& surface);
  ~ShellNavigator() override;

  // The main window, given once it is made; every page is embedded there.
  void SetMainWindow(frmmain* main);
  // The download control that the whole program shares (the start-up services' one).
  void SetSharedDownloader(FileDownloader* downloader) { downloader_ = downloader; }
  MouseWheelRouter& WheelRouter() { return wheel_router_; }
  EditorLists& Lists() { return lists_; }

  // The pages as they are now, for tests; null while not loaded.
  frmProductMain* HomePage() const;
  frmSelectPhoto* PhotoChooser() const;
  frmAlbumName* WorkSettings() const;
  frmLoadWorks* WorksListPage() const;
  frmBrowers* OrderPage() const;
  frmTemplateView* ThemeBrowser() const;
  frmPhotoPrint* PrintListPage() const;
  frmPhotoPrintPreview* PrintPreviewPage() const;

  // The login before an upload (frmlogin, modal over the owner or the main window) through the
  // shared download control; on return CurrentUserID names the user of an accepted login. The
  // print preview's upload clears CurrentUserID, calls this and goes on only with a user.
  void ShowLogin(QWidget* owner);

  // ---- ShellWindows ----
  ShellPanel& LowerPanel() override;
  ShellWork& Work() override { return work_; }
  QWidget* ProductHome() override;
  QWidget* WorksList() override;
  void UnloadWizardPages() override;
  void ShowSaveAs(QWidget* owner) override;
  void ShowAutoFill(QWidget* owner) override;
  void ShowPrice(QWidget* owner) override;
  void ShowDownload(QWidget* owner, const QString& address) override;
  void SetFillByOrientation(bool fill) override { state_.FillFramesByOrientation = fill; }
  bool RunTask(QWidget* owner, const QString& album_path) override;
  bool OpenStoredWork(const QString& work_file) override;
  bool Busy() const override;
  bool NewWorkPagesShown() const override;
  void LoadTextEditor() override;
  QSize TextEditorSize() const override;
  void EditText(int layer, int kind, QPoint screen_top_left) override;
  void EditPhotoColour(int layer) override;
  void CropPhoto(int layer) override;
  // The print list of the open print order, embedded (made on first use).
  void ShowPhotoPrintList() override;
  void SetPrintSize(int size) override;
  void UnloadAll() override;

  // ---- ProductPageSteps ----
  frmProductType& ProductCategoryPage() override;
  frmTemplateView& TemplateView() override;
  bool CreateProductByType(const QString& code) override;
  void ShowPhotoChooser() override;
  void ShowWorksList() override;
  void ShowOrderQuery(const QString& address) override;
  void OpenExternalAddress(const QString& address) override;

  // ---- ThemeWizardSteps ----
  FileDownloader& SharedDownloader() override;
  QString MainCaptionBase() const override;
  void SetMainCaption(const QString& caption) override;
  void ShowProductCategoryPage() override;
  void SetWorkSettingsDefaultPage(std::int16_t pages) override;
  void ShowPhotoChooser(const QString& photo_count_text, bool show) override;
  void AddTemplateComboEntry(const QString& caption, std::int32_t uwid) override;

  // ---- PhotoChooserSteps ----
  void ShowWorkSettings() override;
  void ShowThemePage() override;
  void RestoreMainCaption() override;
  void RunPhotoTask(const QString& task, const QStringList& paths) override;
  ChooserWork CurrentWork() const override;
  void ShowInformation(const QString& text, const QString& title) override;

  // ---- WorkShell (and PreviewShell's Windows and Tasks) ----
  WindowServices& Windows() override;
  TaskStarter& Tasks() override;
  DocumentServices& Documents() override;
  const ProductFactory& Products() const override { return factory_; }
  QWidget* MainWindow() override;
  int ThemePhotoCount() const override;
  void ShowPhotoChooserAgain() override;
  void ShowThemeBrowserAgain() override;

  // ---- PreviewShell ----
  void ShowCheckList() override;
  void UnloadCheckList() override;
  EditorLists* PreviewLists() override { return &lists_; }
  using PreviewShell::ShowMessage;
  using WorkShell::ShowMessage;

  // ---- TaskWindows ----
  void ReadResourceList(ResourceListKind kind) override;
  void FillTemplateSetBox(bool with_item, const QString& caption, int set_number) override;
  void SortTray(bool take_work_settings_order) override;
  void RefreshMainCaption() override;
  void ReturnToWorksList() override;
  void OpenWorkFile(const QString& work_path, const QString& window_caption) override;
  Result<void> ConvertOldWork(const QString& path) override;
  // The open colour dialog's whole-page step, with the progress window that runs it.
  void CopyPagesColor() override;
  // The e-album and screen-saver buttons are always hidden: only a task code set elsewhere reaches these.
  void MakeScreenSaver(const QString& path) override { MovieExports::RunScreenSaver(state_, host_, path); }
  void MakeEAlbum(const QString& music) override { MovieExports::RunEAlbum(state_, host_, music); }
  bool StartProgram(const QString& program, const QStringList& arguments) override;
  void BringOrderPageToFront() override;
  void ShowCheckListOverEditor() override;
  // The print list window while a print order is open (made on first use); null otherwise.
  PrintListWindow* PrintList() override;

  // ---- ArrangeServices ----
  void RunWorkTask(const QString& task) override;

  // ---- DocumentWindows ----
  void ShowPage(bool save_current_page) override;
  void ShowTemplatesPanel() override;
  void SetBusyPointer(bool busy) override;
  void ShowOrderPage(const QString& address, const QByteArray& body) override;

  // ---- TextEditorMessages ----
  bool AskYesNo(const QString& text) override;
  using WorkShell::AskYesNo;

  // ---- PanelWindows ----
  bool AskYesNo(const QString& text, const QString& title) override;
  void ShowPreview() override;
  void ImportPhotos() override;
  void DeletePhotos(const QStringList& files) override;
  void MoreResources(int tab) override;
  void OpenTemplateBrowser() override;

  // ---- PhotoDialogWindows ----
  bool RunProgressTask(QWidget* owner) override;

 protected:
  QString MessageTitle() const override;

 private:
  frmSelectPhoto& Chooser();
  QComboBox* TemplateSetBox();
  frmAlbumName& Settings();
  frmLoadWorks& LoadWorks();
  frmPhotoPrint& PrintListWindowPage();
  // The photo chooser in its photo-print mode over the open print order (the print list's add).
  void ShowPrintPhotoChooser();
  void Embed(QWidget* page);
  void UnloadPage(QWidget* page);

  AppState& state_;
  PageSurface& surface_;
  frmmain* main_ = nullptr;
  FileDownloader* downloader_ = nullptr;
  std::unique_ptr<FileDownloader> own_downloader_;
  KeychainSecretStore secrets_{QStringLiteral("Velloran")};  // the login's remembered password
  DocumentShellWork work_;
  EditorLists lists_;
  ProductFactory factory_;
  ForwardingTaskHost host_;
  std::unique_ptr<TaskHost> idle_questions_;
  std::unique_ptr<PicturePanel> panel_;
  std::optional<DocumentServices> services_;
  std::unique_ptr<WorkTasks> tasks_;
  std::unique_ptr<ProgressTaskRunner> runner_;
  std::unique_ptr<ProgressTaskStarter> starter_;
  std::unique_ptr<TextLayerEditor> text_editor_;
  std::unique_ptr<DocumentTextEditorWork> text_work_;
  MouseWheelRouter wheel_router_;
  int work_settings_sort_ = 0;

  QPointer<frmProductMain> home_;
  QPointer<frmProductType> category_;
  QPointer<frmTemplateView> template_view_;
  QPointer<frmSelectPhoto> chooser_;
  QPointer<frmAlbumName> work_settings_;
  QPointer<frmLoadWorks> works_list_;
  QPointer<frmBrowers> order_page_;
  QPointer<frmCheckAlbum> check_list_;
  QPointer<frmflash> preview_;
  class PrintListAnswers;
  std::unique_ptr<PrintListAnswers> print_answers_;
  QPointer<frmPhotoPrint> print_list_;
  class PrintPreviewAnswers;
  std::unique_ptr<PrintPreviewAnswers> preview_answers_;
  QPointer<frmPhotoPrintPreview> print_preview_;
  frmEditPhotoColor* colour_dialog_ = nullptr;  // while the colour dialog is open
};
