#include "app_windows.h"

#include "ui/controls/skin.h"
#include "ui/editor/canvas_context.h"
#include "ui/online/download_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// The lower panel until frmPicture (src/ui/panel) lands: an empty panel of its height that answers
// the canvas with an empty page strip and tray.
class StandInPanel : public ShellPanel, public CanvasPanel {
 public:
  static constexpr int kHeightPx = 200;
  StandInPanel() {
    widget_ = new QWidget;
    widget_->setObjectName(QStringLiteral("frmPicture"));
    SetSkinPart(widget_, QStringLiteral("picturepanel"));
    widget_->setAttribute(Qt::WA_StyledBackground);
    widget_->resize(1000, kHeightPx);
    widget_->hide();
  }
  ~StandInPanel() override { delete widget_.data(); }

  QWidget* Widget() override { return widget_; }
  CanvasPanel& Canvas() override { return *this; }
  void InitAppearanceByProType(const QString&) override {}
  void ReadBorderList() override {}
  void ReadMaskList() override {}
  void ReadFonts(const std::function<void(int)>& progress) override {
    if (progress) progress(100);
  }
  void ResetEditorOptions() override {}
  void DeletePagePhoto() override {}
  void ShowOwnTemplates(const QString&) override {}

  void SetNowSetValue(bool) override {}
  int TransparencySliderMaximum(int) const override { return 255; }
  void SetTransparencySlider(int, int, bool) override {}
  void SetBorderWidthTag(const QString&) override {}
  void SetBorderWidthIndex(int) override {}
  void SetBorderColour(std::int32_t) override {}
  bool ExpertMode() const override { return false; }
  bool AutoColourChecked() const override { return false; }
  bool AutoSkinToneChecked() const override { return false; }
  int PageStripCount() const override { return 0; }
  void SelectPageStripEntry(int) override {}
  void ShowPage(bool) override {}
  void ShowPanel(int) override {}
  void SetPickButtons(bool, bool) override {}
  QColor ReferenceColour() const override { return {}; }
  void SetReferenceColour(const QColor&) override {}
  void SetPageColour(const QColor&) override {}
  bool HideUsedPhotos() const override { return false; }
  void SetHideUsedPhotos(bool) override {}
  QStringList TrayFileNames() override { return {}; }
  void SelectTrayEntry(int) override {}
  QString DragFileName(const CanvasDragItem&) const override { return {}; }
  QString DragCaption(const CanvasDragItem&, int) const override { return {}; }
  QSize DragThumbSize(const CanvasDragItem&) const override { return {}; }

 private:
  QPointer<QWidget> widget_;
};

// The product home page until frmProductMain (src/ui/shell home_page*) lands: the program's name
// over the page area.
QWidget* MakeStandInHome() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("frmProductMain"));
  SetSkinPart(page, QStringLiteral("clientarea"));
  page->setAttribute(Qt::WA_StyledBackground);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(48, 48, 48, 48);
  auto* title = new QLabel(QStringLiteral("Velloran"), page);
  SetSkinPart(title, QStringLiteral("pagetitle"));
  auto* line = new QLabel(QStringLiteral("選擇一項產品，開始設計您的作品。"), page);
  SetSkinPart(line, QStringLiteral("muted"));
  layout->addWidget(title);
  layout->addWidget(line);
  layout->addStretch();
  return page;
}

}  // namespace

AppWindows::AppWindows(AppState& state) : state_(state), work_(state) {}

AppWindows::~AppWindows() = default;

ShellPanel& AppWindows::LowerPanel() {
  if (!panel_) panel_ = std::make_unique<StandInPanel>();
  return *panel_;
}

QWidget* AppWindows::ProductHome() {
  if (!home_) home_ = MakeStandInHome();
  return home_;
}

// frmLoadWorks (src/ui/works) is not wired yet: the home page stands in.
QWidget* AppWindows::WorksList() { return ProductHome(); }

void AppWindows::UnloadWizardPages() {
  // Let go at once: the next use makes the page anew even before this one is deleted.
  if (!home_) return;
  home_->hide();
  home_->deleteLater();
  home_ = nullptr;
}

// frmSaveAsWork and frmAuto are not wired yet.
void AppWindows::ShowSaveAs(QWidget*) {}
void AppWindows::ShowAutoFill(QWidget*) {}

void AppWindows::ShowDownload(QWidget* owner, const QString& address) {
  // The download window starts a job for the address only when it is given one; with no job there is
  // nothing to download, so nothing opens.
  if (state_.IpcDownloadJob == 0) return;
  frmDownload download(state_, owner);
  (void)address;
  download.exec();
}

// The progress window's task runner (src/ui/output) is wired with the windows its tasks call
// (TaskWindows); until then no task runs.
bool AppWindows::RunTask(QWidget*, const QString&) { return false; }

QSize AppWindows::TextEditorSize() const { return {}; }
void AppWindows::EditText(int, int, QPoint) {}
void AppWindows::EditPhotoColour(int) {}
void AppWindows::CropPhoto(int) {}

void AppWindows::UnloadAll() {}
