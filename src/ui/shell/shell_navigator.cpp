#include "ui/shell/shell_navigator.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/product_tables.h"
#include "engine/document/document_texts.h"
#include "engine/document/product_document.h"
#include "engine/online/file_downloader.h"
#include "engine/online/material_subjects.h"
#include "engine/output/task_codes.h"
#include "engine/variants/book/book_products.h"
#include "engine/variants/print/class_photo_print.h"
#include "engine/variants/print/print_products.h"
#include "engine/variants/sheet/sheet_products.h"
#include "ui/arrange/check_album_window.h"
#include "ui/controls/message_icon.h"
#include "ui/controls/skin.h"
#include "ui/editor/frm_view.h"
#include "ui/online/download_dialog.h"
#include "ui/online/frm_login.h"
#include "ui/online/frm_price.h"
#include "ui/online/material_browser.h"
#include "ui/online/material_panel.h"
#include "ui/online/order_page_window.h"
#include "ui/online/web_page_view.h"
#include "ui/panel/canvas_panel_relay.h"
#include "ui/panel/frm_auto.h"
#include "ui/panel/frm_picture.h"
#include "ui/panel/panel_rules.h"
#include "ui/panel/photo_chooser.h"
#include "ui/panel/photo_tab.h"
#include "ui/panel/resource_tab.h"
#include "ui/photoedit/frm_crop_picture.h"
#include "ui/photoedit/frm_edit_photo_color.h"
#include "ui/print/frm_crop_print_photo.h"
#include "ui/print/frm_photo_print.h"
#include "ui/print/frm_photo_print_preview.h"
#include "ui/print/print_windows.h"
#include "ui/shell/category_page.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/home_page.h"
#include "ui/templates/template_view.h"
#include "ui/text/frm_text_edit.h"
#include "ui/text/text_layer_editor.h"
#include "ui/works/frm_album_name.h"
#include "ui/works/frm_load_works.h"
#include "ui/works/frm_save_as_work.h"
#include "ui/works/work_opening.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSignalBlocker>
#include <QToolButton>
#include <QUrl>

namespace {

// frmLoadWorks.ShowFormType: 0 with its cancel button (from the toolbar), 1 with its back button.
constexpr std::int16_t kWorksListCancel = 0;
constexpr std::int16_t kWorksListBack = 1;
constexpr int kCheckListMarginPx = 16;

}  // namespace

// The lower panel (frmPicture) as the shell and the material browser ask of it. The page editor is
// made before the panel, which is given the editor; the editor is given the relay, which hands its
// calls on once the panel is made.
class PicturePanel : public ShellPanel, public MaterialPanel {
 public:
  PicturePanel(AppState& state, PageSurface& surface, EditorLists& lists, PanelWindows& windows,
               std::function<frmView*()> view)
      : state_(state), surface_(surface), lists_(lists), windows_(windows), view_(std::move(view)) {}
  ~PicturePanel() override { delete panel_.data(); }

  frmPicture* Panel() {
    if (!panel_) {
      frmView* view = view_();
      if (!view) return nullptr;
      panel_ = new frmPicture(state_, surface_, *view, lists_, windows_);
      panel_->hide();
      relay_.SetTarget(panel_);
    }
    return panel_;
  }
  frmPicture* Made() const { return panel_; }

  QWidget* Widget() override { return Panel(); }
  CanvasPanel& Canvas() override { return relay_; }
  void InitAppearanceByProType(const QString& pro_type) override {
    if (Panel()) panel_->InitAppearanceByProType(pro_type);
  }
  void ReadBorderList() override { FnReadBorderList({}); }
  void ReadMaskList() override { FnReadMaskList({}); }
  void ReadFonts(const std::function<void(int)>& progress) override {
    if (Panel()) panel_->FnReadFonts(bool(progress));
    if (progress) progress(100);
  }
  void ResetEditorOptions() override {
    if (Panel() && panel_->CommandMode()->isChecked()) panel_->CommandMode()->setChecked(false);
  }
  void DeletePagePhoto() override {
    if (state_.CurrentWork) state_.CurrentWork->DeletePagePhoto();
  }
  void ShowOwnTemplates(const QString&) override {
    if (Panel()) panel_->ShowPanel(kTabTemplates);
  }

  // ---- MaterialPanel ----
  void FnReadBackgroundList(const QString& category) override {
    if (Panel()) panel_->FnReadBackgroundList(category);
  }
  void FnReadBorderList(const QString& category) override {
    if (Panel()) panel_->FnReadBorderList(category);
  }
  void FnReadMaskList(const QString& category) override {
    if (Panel()) panel_->FnReadMaskList(category);
  }
  void FnReadLayoutList(const QString& category) override {
    if (Panel()) panel_->FnReadLayoutList(category);
  }
  void FnReadResourceList_2(const QString& source) override {
    if (Panel()) panel_->FnReadResourceList_2(source);
  }
  void FnReadResourceList(const QString& category, int) override {
    if (Panel()) panel_->FnReadResourceList_2(category);
  }
  void SetNowSetCbo9(bool) override {}

 private:
  AppState& state_;
  PageSurface& surface_;
  EditorLists& lists_;
  PanelWindows& windows_;
  std::function<frmView*()> view_;
  CanvasPanelRelay relay_;
  QPointer<frmPicture> panel_;
};

namespace {

// Message boxes over the main window for a task's questions while no progress window runs.
class MainWindowQuestions : public NullTaskHost {
 public:
  explicit MainWindowQuestions(QWidget* owner) : owner_(owner) {}
  void ShowMessage(const QString& text, const QString& title, MessageIcon icon) override {
    QMessageBox box(MessageBoxIcon(icon), title, text, QMessageBox::Ok, owner_);
    box.exec();
  }
  bool AskYesNo(const QString& text, const QString& title, MessageIcon icon) override {
    QMessageBox box(MessageBoxIcon(icon), title, text, QMessageBox::Yes | QMessageBox::No, owner_);
    return box.exec() == QMessageBox::Yes;
  }

 private:
  QPointer<QWidget> owner_;
};

}  // namespace

ShellNavigator::ShellNavigator(AppState& state, PageSurface& surface)
    : state_(state), surface_(surface), work_(state) {
  RegisterDocumentProducts(factory_);
  RegisterBookProducts(factory_);
  RegisterSheetProducts(factory_);
  RegisterPrintProducts(factory_);
  state_.MouseWheel = &wheel_router_;
}

ShellNavigator::~ShellNavigator() {
  state_.MouseWheel = nullptr;
  // The windows go before the engine pieces that they were given.
  for (QWidget* page : std::initializer_list<QWidget*>{home_, category_, template_view_, chooser_,
                                                       work_settings_, works_list_, order_page_, check_list_,
                                                       preview_, print_preview_, print_list_})
    delete page;
  text_editor_.reset();
  host_.SetIdleQuestions(nullptr);
}

frmProductMain* ShellNavigator::HomePage() const { return home_; }
frmSelectPhoto* ShellNavigator::PhotoChooser() const { return chooser_; }
frmAlbumName* ShellNavigator::WorkSettings() const { return work_settings_; }
frmLoadWorks* ShellNavigator::WorksListPage() const { return works_list_; }
frmBrowers* ShellNavigator::OrderPage() const { return order_page_; }
frmTemplateView* ShellNavigator::ThemeBrowser() const { return template_view_; }
frmPhotoPrint* ShellNavigator::PrintListPage() const { return print_list_; }
frmPhotoPrintPreview* ShellNavigator::PrintPreviewPage() const { return print_preview_; }

// What the print preview asks of the shell: the way back, the upload task, the login and the list's
// total as its price list shows it.
class ShellNavigator::PrintPreviewAnswers : public PrintPreviewHost {
 public:
  explicit PrintPreviewAnswers(ShellNavigator& shell) : shell_(shell) {}
  WindowServices& Windows() override { return shell_.Windows(); }
  TaskStarter& Tasks() override { return shell_.Tasks(); }
  void ShowLogin(QWidget* owner) override { shell_.ShowLogin(owner); }
  QString PrintListTotalText() override {
    return shell_.print_list_ ? shell_.print_list_->PriceText(kPriceTotalRow, kPriceColumn) : QString();
  }

 private:
  static constexpr int kPriceTotalRow = 6;
  static constexpr int kPriceColumn = 3;
  ShellNavigator& shell_;
};

// What the print list window asks of the shell.
class ShellNavigator::PrintListAnswers : public PrintListShell {
 public:
  explicit PrintListAnswers(ShellNavigator& shell) : shell_(shell) {}
  // The preview takes the list's place, filled with the list's thumbnails as they are drawn.
  void ShowPrintPreview() override {
    auto* work = dynamic_cast<ClassPhotoPrint*>(shell_.state_.CurrentWork.get());
    frmPhotoPrint* list = shell_.print_list_;
    if (!work || !list) return;
    std::vector<PrintPreviewItem> items = PreviewItemsOf(work->PictureList());
    const std::vector<int> ordered = work->PictureList().OrderedItems();
    for (std::size_t i = 0; i < items.size() && i < ordered.size(); ++i) {
      const QImage thumb = list->ThumbnailOf(ordered[i]);
      if (!thumb.isNull()) items[i].picture = thumb;
    }
    if (!shell_.preview_answers_) shell_.preview_answers_ = std::make_unique<PrintPreviewAnswers>(shell_);
    if (shell_.print_preview_) shell_.UnloadPage(shell_.print_preview_);
    auto* preview = new frmPhotoPrintPreview(shell_.state_, *shell_.preview_answers_);
    shell_.print_preview_ = preview;
    preview->CopyPreviewThumb(items);
    list->hide();
    shell_.Embed(preview);
    preview->ShowImageList();
  }
  // The crop dialog on the item, modal over the main window; it stores through the list, whose view
  // is the print list window.
  void EditPrintItem(int index) override {
    auto* work = dynamic_cast<ClassPhotoPrint*>(shell_.state_.CurrentWork.get());
    frmPhotoPrint* list = shell_.print_list_;
    if (!work || !list || !work->PictureList().Has(index)) return;
    frmCropPrintphoto dialog(shell_.state_, work->PictureList(), list, shell_.MainWindow());
    dialog.SelectIndex = index;
    dialog.Showimage(index);
    dialog.exec();
  }
  void AddPrintPhotos() override { shell_.ShowPrintPhotoChooser(); }
  void ShowProductHome() override {
    // The list stays loaded for the next order, out of sight under the home page.
    if (shell_.print_list_) shell_.print_list_->hide();
    shell_.RestoreMainCaption();
    shell_.Windows().ShowEditorForProduct(QString(), true);
    shell_.Windows().ShowProductHome();
  }
  bool AskYesNo(const QString& text) override { return shell_.AskYesNo(text); }
  void ShowInformation(const QString& text) override { shell_.ShowInformation(text, shell_.MessageTitle()); }

 private:
  ShellNavigator& shell_;
};

frmPhotoPrint& ShellNavigator::PrintListWindowPage() {
  if (!print_answers_) print_answers_ = std::make_unique<PrintListAnswers>(*this);
  if (!print_list_) {
    print_list_ = new frmPhotoPrint(state_, *print_answers_);
    print_list_->hide();
  }
  return *print_list_;
}

void ShellNavigator::ShowPhotoPrintList() {
  if (!dynamic_cast<ClassPhotoPrint*>(state_.CurrentWork.get())) return;
  frmPhotoPrint& list = PrintListWindowPage();
  list.RefreshListView();
  Embed(&list);
}

void ShellNavigator::SetPrintSize(int size) {
  if (print_list_) print_list_->SetCurrentInfoBoxSizeType(size);
}

PrintListWindow* ShellNavigator::PrintList() {
  if (!dynamic_cast<ClassPhotoPrint*>(state_.CurrentWork.get())) return nullptr;
  return &PrintListWindowPage();
}

void ShellNavigator::SetMainWindow(frmmain* main) { main_ = main; }

// ---- ShellWindows ----

ShellPanel& ShellNavigator::LowerPanel() {
  if (!panel_)
    panel_ = std::make_unique<PicturePanel>(state_, surface_, lists_, *this, [this]() -> frmView* {
      if (!main_) return nullptr;
      main_->LoadPageEditor();
      return main_->View();
    });
  return *panel_;
}

QWidget* ShellNavigator::ProductHome() {
  if (!home_) home_ = new frmProductMain(state_, Windows(), *this);
  return home_;
}

QWidget* ShellNavigator::WorksList() {
  frmLoadWorks& works = LoadWorks();
  works.ShowFormType(kWorksListCancel);
  works.LoadWorkList();
  return &works;
}

void ShellNavigator::UnloadWizardPages() {
  // Let go at once: the next use makes the page anew even before this one is deleted.
  // The tray takes the work settings' order after the creating task, when the page has gone.
  if (work_settings_) work_settings_sort_ = work_settings_->SortOrder();
  UnloadPage(chooser_);
  UnloadPage(home_);
  UnloadPage(work_settings_);
  chooser_ = nullptr;
  home_ = nullptr;
  work_settings_ = nullptr;
}

void ShellNavigator::ShowSaveAs(QWidget* owner) {
  frmSaveAsWork dialog(state_, *this, owner);
  dialog.exec();
}

// The automatic-fill dialog's steps: the tray's sort, the page being edited, and the two fills.
class ShellNavigator::AutoFill : public AutoFillSteps {
 public:
  AutoFill(ShellNavigator& shell, frmPicture& panel) : shell_(shell), panel_(panel) {}
  void SortTray(int order) override {
    if (!panel_.Photos()) return;
    panel_.NowSort() = true;
    panel_.Photos()->SetSortOrder(order);
  }
  void SaveCurrentPage() override {
    AppState& state = shell_.state_;
    if (!state.CurrentWork || state.CurrentPageIndex < 0 || state.CurrentPageIndex >= panel_.PageStripCount())
      return;
    if (const Result<void> saved = state.CurrentWork->SavePage(state.CurrentPageIndex); !saved)
      shell_.WorkShell::ShowMessage(SaveFailedMessage(state, saved.error()), MessageIcon::Error);
  }
  void FillCurrentPage() override {
    if (shell_.state_.CurrentWork) shell_.state_.CurrentWork->AutoSelectPhoto();
  }
  void FillAllPages() override {
    TaskInputs inputs;
    if (!shell_.Tasks().StartTask(QString::fromLatin1(kTaskAutoFill), inputs))
      qInfo("the fill of every page is skipped: another task is running");
  }

 private:
  ShellNavigator& shell_;
  frmPicture& panel_;
};

void ShellNavigator::ShowAutoFill(QWidget* owner) {
  frmPicture* panel = panel_ ? panel_->Panel() : nullptr;
  if (!state_.CurrentWork || !panel) return;
  AutoFill steps(*this, *panel);
  frmAuto dialog(state_, steps, owner ? owner : MainWindow());
  dialog.exec();
}

void ShellNavigator::ShowPrice(QWidget* owner) {
  if (!state_.CurrentWork) return;
  frmPrice price(state_, owner ? owner : MainWindow());
  price.Fn = 0;
  price.exec();
}

void ShellNavigator::ShowLogin(QWidget* owner) {
  ::ShowLogin(state_, SharedDownloader(), secrets_, owner ? owner : MainWindow());
}

void ShellNavigator::ShowDownload(QWidget* owner, const QString& address) {
  // The download window starts a job only when it is given one, and a request without its address
  // is refused: with either missing nothing opens.
  if (state_.IpcDownloadJob == 0 || address.isEmpty()) return;
  frmDownload download(state_, owner);
  download.Fn = state_.IpcDownloadJob;
  download.Init();
  download.AlbumUrl = address;
  download.WorkProductType = state_.CurrentWork ? state_.CurrentWork->ProType : QString();
  download.exec();
}

bool ShellNavigator::RunTask(QWidget* owner, const QString& album_path) {
  Documents();  // the task runner comes with the document services
  TaskInputs inputs;
  inputs.AlbumPath = album_path;
  return runner_->Run(owner ? owner : MainWindow(), inputs);
}

bool ShellNavigator::OpenStoredWork(const QString& work_file) {
  return ::OpenStoredWork(state_, *this, work_file);
}

bool ShellNavigator::Busy() const { return runner_ && runner_->Running(); }

bool ShellNavigator::NewWorkPagesShown() const {
  for (const QWidget* page :
       {static_cast<const QWidget*>(category_.data()), static_cast<const QWidget*>(template_view_.data()),
        static_cast<const QWidget*>(chooser_.data()), static_cast<const QWidget*>(work_settings_.data())}) {
    if (page && page->isVisible()) return true;
  }
  return false;
}

void ShellNavigator::LoadTextEditor() {
  if (text_editor_ || !main_) return;
  main_->LoadPageEditor();
  text_editor_ = std::make_unique<TextLayerEditor>(main_->View()->Context().layers, *this, main_);
}

QSize ShellNavigator::TextEditorSize() const {
  return text_editor_ ? text_editor_->TextEditorSize() : QSize();
}

void ShellNavigator::EditText(int layer, int kind, QPoint screen_top_left) {
  LoadTextEditor();
  if (!text_editor_ || !state_.CurrentWork) return;
  text_work_ = std::make_unique<DocumentTextEditorWork>(*state_.CurrentWork);
  text_editor_->SetWork(text_work_.get());
  text_editor_->EditText(layer, kind, screen_top_left);
  text_editor_->SetWork(nullptr);
}

void ShellNavigator::EditPhotoColour(int layer) {
  if (!main_ || !main_->View() || colour_dialog_) return;
  frmEditPhotoColor dialog(main_->View()->Context().layers, *this, main_);
  colour_dialog_ = &dialog;
  dialog.CurrentLayerIndex = layer;
  dialog.SetImageThumb(layer);
  dialog.exec();
  colour_dialog_ = nullptr;
}

void ShellNavigator::CropPhoto(int layer) {
  if (!main_ || !main_->View()) return;
  frmCropPicture dialog(main_->View()->Context().layers, main_);
  dialog.SetImageThumb(layer);
  dialog.exec();
}

void ShellNavigator::UnloadAll() {
  for (QWidget* page : std::initializer_list<QWidget*>{home_, category_, template_view_, chooser_,
                                                       work_settings_, works_list_, order_page_, check_list_,
                                                       preview_, print_preview_, print_list_})
    UnloadPage(page);
}

// ---- ProductPageSteps ----

frmProductType& ShellNavigator::ProductCategoryPage() {
  if (!category_) category_ = new frmProductType(state_, Windows(), *this);
  return *category_;
}

frmTemplateView& ShellNavigator::TemplateView() {
  if (!template_view_) template_view_ = new frmTemplateView(state_, Windows(), *this);
  return *template_view_;
}

bool ShellNavigator::CreateProductByType(const QString& code) {
  return ::CreateProductByType(Documents(), factory_, code);
}

// A new print order from its category page: the order is begun (an empty print list of its own, so
// nothing of an earlier order joins it), and the chooser leads on to the work settings.
void ShellNavigator::ShowPhotoChooser() {
  if (!::CreateProductByType(Documents(), factory_, QString::fromLatin1(kProductPhotoPrint))) {
    qWarning("the photo prints cannot be ordered in this build");
    return;
  }
  frmSelectPhoto& chooser = Chooser();
  chooser.ShowFormType(frmSelectPhoto::kNewWork);
  Embed(&chooser);
}

void ShellNavigator::ShowPrintPhotoChooser() {
  frmSelectPhoto& chooser = Chooser();
  chooser.ShowFormType(frmSelectPhoto::kPrints);
  Embed(&chooser);
}

void ShellNavigator::ShowWorksList() {
  frmLoadWorks& works = LoadWorks();
  works.ShowFormType(kWorksListBack);
  Embed(&works);
  works.LoadWorkList();
}

void ShellNavigator::ShowOrderQuery(const QString& address) {
  if (!order_page_) order_page_ = new frmBrowers(state_, Windows());
  order_page_->ShowFormType(frmBrowers::kOrderQuery);
  Embed(order_page_);
  order_page_->WebBrowser1()->Navigate(QUrl(address));
}

void ShellNavigator::OpenExternalAddress(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }

// ---- ThemeWizardSteps ----

FileDownloader& ShellNavigator::SharedDownloader() {
  if (downloader_) return *downloader_;
  if (!own_downloader_) own_downloader_ = std::make_unique<FileDownloader>();
  return *own_downloader_;
}

QString ShellNavigator::MainCaptionBase() const { return main_ ? main_->TitleTag() : QString(); }

void ShellNavigator::SetMainCaption(const QString& caption) {
  if (main_) main_->setWindowTitle(caption);
}

void ShellNavigator::ShowProductCategoryPage() { Embed(&ProductCategoryPage()); }

void ShellNavigator::SetWorkSettingsDefaultPage(std::int16_t pages) { Settings().SetDefaultPage(pages); }

void ShellNavigator::ShowPhotoChooser(const QString& photo_count_text, bool show) {
  frmSelectPhoto& chooser = Chooser();
  chooser.ShowFormType(frmSelectPhoto::kNewWork);
  chooser.SetThemePhotoCount(photo_count_text.toInt());
  if (!show) {
    // A theme without photos: the chooser's next step at once.
    state_.NewWorkPhotoList.clear();
    ShowWorkSettings();
    return;
  }
  Embed(&chooser);
}

void ShellNavigator::AddTemplateComboEntry(const QString& caption, std::int32_t uwid) {
  QComboBox* box = TemplateSetBox();
  if (!box) return;
  box->addItem(caption, uwid);
  box->setCurrentIndex(box->count() - 1);
}

// ---- PhotoChooserSteps ----

void ShellNavigator::ShowWorkSettings() {
  frmAlbumName& settings = Settings();
  settings.InitAppearanceByProType(state_.CurrentWork ? state_.CurrentWork->ProType : QString());
  Embed(&settings);
  if (auto* name = settings.findChild<QLineEdit*>(QStringLiteral("Text6"))) name->setFocus();
}

void ShellNavigator::ShowThemePage() { Embed(&TemplateView()); }

void ShellNavigator::RestoreMainCaption() { SetMainCaption(MainCaptionBase()); }

void ShellNavigator::RunPhotoTask(const QString& task, const QStringList& paths) {
  TaskInputs inputs;
  inputs.ChosenPhotos = paths;
  if (!Tasks().StartTask(task, inputs))
    qInfo("the photo task %s is skipped: another task is running", qPrintable(task));
}

ChooserWork ShellNavigator::CurrentWork() const {
  if (!state_.CurrentWork) return {};
  const ProductDocument& work = *state_.CurrentWork;
  return {work.ProType, work.ProID, work.ProductName};
}

void ShellNavigator::ShowInformation(const QString& text, const QString& title) {
  QMessageBox::information(MainWindow(), title.isEmpty() ? MessageTitle() : title, text);
}

// ---- WorkShell ----

WindowServices& ShellNavigator::Windows() { return *main_; }

TaskStarter& ShellNavigator::Tasks() {
  Documents();  // the task starter comes with the document services
  return *starter_;
}

DocumentServices& ShellNavigator::Documents() {
  if (!services_) {
    main_->LoadPageEditor();
    services_.emplace(DocumentServices{state_, surface_, lists_, *this, host_, *main_->View(),
                                       LowerPanel().Canvas(), nullptr});
    tasks_ = std::make_unique<WorkTasks>(*services_, *this);
    runner_ = std::make_unique<ProgressTaskRunner>(state_, host_, *tasks_, *this);
    starter_ = std::make_unique<ProgressTaskStarter>(state_, *runner_, main_);
    idle_questions_ = std::make_unique<MainWindowQuestions>(main_);
    host_.SetIdleQuestions(idle_questions_.get());
  }
  return *services_;
}

QWidget* ShellNavigator::MainWindow() { return main_; }

int ShellNavigator::ThemePhotoCount() const { return template_view_ ? template_view_->PhotoCount : 0; }

void ShellNavigator::ShowPhotoChooserAgain() {
  RestoreMainCaption();
  Embed(&Chooser());
}

void ShellNavigator::ShowThemeBrowserAgain() {
  RestoreMainCaption();
  Embed(&TemplateView());
}

QString ShellNavigator::MessageTitle() const { return LanguageText(state_, Texts::kMessageTitle); }

// ---- PreviewShell ----

void ShellNavigator::ShowCheckList() {
  if (!check_list_) {
    check_list_ = new frmCheckAlbum(state_, lists_, *this, main_);
    check_list_->setWindowFlag(Qt::Tool);
  }
  check_list_->LoadRows();
  // Beside the editor: at the left of the page area, below the toolbar, clear of the lower panel.
  if (main_)
    check_list_->move(
        main_->mapToGlobal(QPoint(kCheckListMarginPx, main_->TitleBar()->height() + kCheckListMarginPx)));
  check_list_->show();
  check_list_->raise();
}

void ShellNavigator::UnloadCheckList() {
  UnloadPage(check_list_);
  check_list_ = nullptr;
}

// ---- TaskWindows ----

void ShellNavigator::ReadResourceList(ResourceListKind kind) {
  PicturePanel& panel = static_cast<PicturePanel&>(LowerPanel());
  switch (kind) {
    case ResourceListKind::Adornments:
      panel.FnReadResourceList_2({});
      break;
    case ResourceListKind::Backgrounds:
      panel.FnReadBackgroundList({});
      break;
    case ResourceListKind::Layouts:
      panel.FnReadLayoutList({});
      break;
  }
}

QComboBox* ShellNavigator::TemplateSetBox() {
  frmPicture* panel = panel_ ? panel_->Panel() : nullptr;
  ResourceTab* templates = panel ? panel->Resources(kTabTemplates) : nullptr;
  return templates ? templates->Controls().template_sets : nullptr;
}

void ShellNavigator::FillTemplateSetBox(bool with_item, const QString& caption, int set_number) {
  QComboBox* box = TemplateSetBox();
  if (!box) return;
  const QSignalBlocker quiet(box);
  box->clear();
  if (!with_item) return;
  box->addItem(caption, set_number);
  box->setCurrentIndex(0);
}

void ShellNavigator::SortTray(bool take_work_settings_order) {
  frmPicture* panel = panel_ ? panel_->Panel() : nullptr;
  if (!panel || !panel->Photos()) return;
  if (take_work_settings_order)
    panel->Photos()->SetSortOrder(work_settings_sort_);
  else
    panel->Photos()->Combo4_Change();
}

void ShellNavigator::RefreshMainCaption() {
  if (main_) main_->setWindowTitle(main_->MainCaption());
}

void ShellNavigator::ReturnToWorksList() { ShowWorksList(); }

void ShellNavigator::OpenWorkFile(const QString& work_path, const QString& window_caption) {
  // A work that is refused has been told to the user where it was refused.
  if (!::OpenStoredWork(state_, *this, work_path, window_caption))
    qInfo("the work %s was not opened", qPrintable(work_path));
}

Result<void> ShellNavigator::ConvertOldWork(const QString&) {
  // The older work format is not readable here; the works list tells so and opens no such work.
  return Fail(LanguageText(state_, Texts::kOlderWork));
}

bool ShellNavigator::StartProgram(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments, state_.AppFolder);
}

void ShellNavigator::BringOrderPageToFront() {
  if (!main_) return;
  main_->raise();
  main_->activateWindow();
}

void ShellNavigator::ShowCheckListOverEditor() {
  main_->ShowModalForm(false, nullptr, true);
  preview_ = nullptr;
  ShowCheckList();
}

// ---- PhotoDialogWindows ----

bool ShellNavigator::RunProgressTask(QWidget* owner) { return RunTask(owner, QString()); }

void ShellNavigator::CopyPagesColor() {
  if (colour_dialog_) colour_dialog_->CopyPagesColor(host_);
}

// ---- ArrangeServices ----

void ShellNavigator::RunWorkTask(const QString& task) {
  state_.ProgressTask = task;
  if (!RunTask(main_, QString())) qInfo("the task %s is skipped: another task is running", qPrintable(task));
}

// ---- DocumentWindows ----

void ShellNavigator::ShowPage(bool save_current_page) { LowerPanel().Canvas().ShowPage(save_current_page); }

void ShellNavigator::ShowTemplatesPanel() { LowerPanel().Canvas().ShowPanel(kTabTemplates); }

void ShellNavigator::SetBusyPointer(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void ShellNavigator::ShowOrderPage(const QString& address, const QByteArray& body) {
  if (print_preview_) {
    // A print order: the preview goes once the order page stands in its place; the print list stays
    // loaded for the order page's way back.
    QPointer<frmPhotoPrintPreview> preview = print_preview_;
    preview->hide();
    order_page_ = new frmBrowers(state_, Windows());
    order_page_->ShowFormType(frmBrowers::kOrderPage);
    Embed(order_page_);
    order_page_->WebBrowser1()->Navigate(QUrl(address), body, true);
    UnloadPage(preview);
    print_preview_ = nullptr;
    return;
  }
  main_->ShowModalForm(false, nullptr, true);
  preview_ = nullptr;
  order_page_ = new frmBrowers(state_, Windows());
  order_page_->ShowFormType(frmBrowers::kOrderPage);
  Embed(order_page_);
  order_page_->WebBrowser1()->Navigate(QUrl(address), body, true);
}

// ---- TextEditorMessages ----

bool ShellNavigator::AskYesNo(const QString& text) {
  return QMessageBox::question(MainWindow(), MessageTitle(), text) == QMessageBox::Yes;
}

// ---- PanelWindows ----

bool ShellNavigator::AskYesNo(const QString& text, const QString& title) {
  return QMessageBox::question(MainWindow(), title.isEmpty() ? MessageTitle() : title, text) ==
         QMessageBox::Yes;
}

void ShellNavigator::ShowPreview() { preview_ = OpenPreviewWindow(state_, *this); }

void ShellNavigator::ImportPhotos() {
  frmSelectPhoto& chooser = Chooser();
  chooser.ShowFormType(frmSelectPhoto::kImport);
  Embed(&chooser);
}

void ShellNavigator::DeletePhotos(const QStringList& files) {
  if (!state_.CurrentWork) return;
  ProductDocument& work = *state_.CurrentWork;
  // Only photos that no page uses leave the tray; the others stay where they are placed.
  PhotoTray& tray = lists_.tray;
  for (const QString& file : files) {
    if (work.IsImageUsed(file)) continue;
    for (ThumbList* list : {&tray.all, &tray.visible}) {
      for (int at = list->Count() - 1; at >= 0; --at) {
        if (list->FileName(at).compare(file, Qt::CaseInsensitive) != 0) continue;
        if (!list->Remove(at)) qWarning("tray entry %d was gone before it was taken out", at);
      }
      list->Refresh();
    }
  }
  work.MarkUsedImage();
  work.ImageUsedCount();
  if (frmPicture* panel = panel_ ? panel_->Made() : nullptr; panel && panel->Photos())
    panel->Photos()->RefreshCount();
}

void ShellNavigator::MoreResources(int tab) {
  if (!state_.CurrentWork) return;
  OnlineMaterialKind kind = OnlineMaterialKind::Backgrounds;
  switch (tab) {
    case kTabBackgrounds:
      kind = OnlineMaterialKind::Backgrounds;
      break;
    case kTabAdornments:
      kind = OnlineMaterialKind::Adornments;
      break;
    case kTabLayouts:
      kind = OnlineMaterialKind::Layouts;
      break;
    case kTabBorders:
      kind = OnlineMaterialKind::Borders;
      break;
    case kTabMasks:
      kind = OnlineMaterialKind::Masks;
      break;
    default:
      return;
  }
  const ProductDocument& work = *state_.CurrentWork;
  const Result<MaterialBrowserSetup> setup =
      MaterialSetupFor(kind, state_.AppFolder, work.ProType, work.ProID, state_.Build.EditionID);
  if (!setup) {
    ShowInformation(setup.error(), MessageTitle());
    return;
  }
  // The browser goes back to the editor and lets itself go when the user returns.
  auto* browser = new frmMoreResource(state_, SharedDownloader(), Windows(), *panel_);
  browser->Combo2Visible(setup->product_filter);
  browser->ResType = setup->res_type;
  browser->PostData = setup->post_data;
  browser->Savepath = setup->save_path;
  Embed(browser);
  browser->GetOnlineResource();
}

void ShellNavigator::OpenTemplateBrowser() {
  if (!state_.CurrentWork) return;
  frmTemplateView& view = TemplateView();
  view.ShowFormType(frmTemplateView::kDialogMode);
  Embed(&view);
  view.LoadTemplateList(state_.CurrentWork->ProType, state_.CurrentWork->ProID, true);
}

// ---- pages ----

frmSelectPhoto& ShellNavigator::Chooser() {
  if (!chooser_) chooser_ = new frmSelectPhoto(state_, Windows(), *this);
  return *chooser_;
}

frmAlbumName& ShellNavigator::Settings() {
  if (!work_settings_) work_settings_ = new frmAlbumName(state_, *this);
  return *work_settings_;
}

frmLoadWorks& ShellNavigator::LoadWorks() {
  if (!works_list_) works_list_ = new frmLoadWorks(state_, *this);
  return *works_list_;
}

void ShellNavigator::Embed(QWidget* page) { main_->ShowModalForm(true, page, false); }

void ShellNavigator::UnloadPage(QWidget* page) {
  if (!page) return;
  page->hide();
  page->deleteLater();
}
