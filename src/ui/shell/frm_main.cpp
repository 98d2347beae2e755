#include "ui/shell/frm_main.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "imaging/page_surface.h"
#include "ui/controls/apply_language.h"
#include "ui/controls/skin.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_canvas_view.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

namespace {

struct ToolButtonDesign {
  const char* skin_part;
  const char* caption;
  int text;
  const char* icon;
};

// ToolButton(0) to ToolButton(13): skin part, built-in caption, language text, icon.
constexpr std::array<ToolButtonDesign, kToolButtonCount> kToolButtons{{
    {"button_new", "新建作品", Texts::kToolNewWork, "plus"},
    {"button_open", "開啟作品", Texts::kToolOpenWork, "folder-open"},
    {"button_save", "保存作品", Texts::kToolSaveWork, "device-floppy"},
    {"button_saveAs", "另存作品", Texts::kSaveWorkAs, "copy"},
    {"button_price", "了解價格", Texts::kToolPrice, "shopping-cart"},
    {"button_service", "遠端協助", Texts::kRemoteHelp, "help"},
    {"button_auto", "自動填充", Texts::kToolAutoFill, "wand"},
    {"button_storyboard", "頁面編排", Texts::kToolStoryboard, "layout"},
    {"button_swap", "左右換頁", Texts::kToolSwapPages, "arrows-exchange"},
    {"button_clear", "清空頁面", Texts::kToolClearPage, "eraser"},
    {"button_undo", "撤銷", Texts::kToolUndo, "arrow-back-up"},
    {"button_redo", "重複", Texts::kToolRedo, "arrow-forward-up"},
    {"button_clearphoto", "清除照片", Texts::kToolClearPhotos, "photo-x"},
    {"button_MyTemplate", "儲存主題", Texts::kToolSaveTemplate, "bookmark"},
}};

constexpr int kToolIconPx = 20;
constexpr double kPlainZoomPercent = 100.0;

}  // namespace

frmmain::frmmain(AppState& state, ShellWindows& windows, ShellPrompts& prompts, PageSurface& surface,
                 QWidget* parent)
    : QWidget(parent), state_(state), windows_(windows), prompts_(prompts), surface_(surface) {
  setObjectName(QStringLiteral("frmmain"));
  SetSkinPart(this, QStringLiteral("form"));
  setWindowTitle(tag_);
  setMinimumSize(kMainMinimumSize);
  resize(kMainMinimumSize);

  modal_container_ = new QWidget(this);
  modal_container_->setObjectName(QStringLiteral("ModalFormContainer"));
  SetSkinPart(modal_container_, QStringLiteral("clientarea"));
  modal_container_->setAttribute(Qt::WA_StyledBackground);
  modal_container_->hide();
  modal_container_->installEventFilter(this);

  form_container_ = new QWidget(this);
  form_container_->setObjectName(QStringLiteral("FormContainer"));
  SetSkinPart(form_container_, QStringLiteral("clientarea"));
  form_container_->setAttribute(Qt::WA_StyledBackground);
  form_container_->installEventFilter(this);

  BuildTitleBar();

  end_timer_.setObjectName(QStringLiteral("TimerEnd"));
  end_timer_.setSingleShot(true);
  end_timer_.setInterval(1);
  connect(&end_timer_, &QTimer::timeout, this, &frmmain::EndTick);

  // Load: the texts, the skin, the shadow, then the toolbar of no product.
  ApplyLanguage(this, state_);
  shadow_.SetTransparency(80);
  shadow_.SetDepth(6);
  AttachShadow(shadow_, this);
  InitAppearanceByProType(QString());
}

frmmain::~frmmain() = default;

void frmmain::BuildTitleBar() {
  title_bar_ = new QWidget(this);
  title_bar_->setObjectName(QStringLiteral("TitleBar"));
  SetSkinPart(title_bar_, QStringLiteral("toolbar"));
  title_bar_->setAttribute(Qt::WA_StyledBackground);
  title_bar_->setFixedHeight(kTitleBarHeightPx);
  title_bar_->installEventFilter(this);
  for (int index = 0; index < kToolButtonCount; ++index) {
    const ToolButtonDesign& design = kToolButtons[std::size_t(index)];
    auto* button = new QToolButton(title_bar_);
    button->setObjectName(QStringLiteral("ToolButton%1").arg(index));
    SetSkinPart(button, QString::fromLatin1(design.skin_part));
    button->setProperty(kLanguageTagProperty, design.text);
    button->setText(QString::fromUtf8(design.caption));
    button->setIcon(SkinIcon(QString::fromLatin1(design.icon)));
    button->setIconSize(QSize(kToolIconPx, kToolIconPx));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(kToolButtonWidthPx, kTitleBarHeightPx);
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QToolButton::clicked, this, [this, index] { RunToolCommand(index); });
    buttons_[std::size_t(index)] = button;
    visible_[std::size_t(index)] = true;
  }
}

QToolButton* frmmain::ToolButton(int index) const {
  if (index < 0 || index >= kToolButtonCount) return nullptr;
  return buttons_[std::size_t(index)];
}

void frmmain::SetTitleTag(const QString& title) {
  tag_ = title;
  setWindowTitle(title);
}

QString frmmain::Text(int number) const { return LanguageText(state_, number); }

void frmmain::LoadPageEditor() {
  if (view_) return;
  view_ = new frmView(state_, surface_, windows_.LowerPanel().Canvas(), *this, form_container_);
  view_->hide();
}

void frmmain::PlaceEditorWindows() {
  LoadPageEditor();
  panel_ = windows_.LowerPanel().Widget();
  if (panel_) panel_->setParent(form_container_);
  view_->setParent(form_container_);
  InitfrmPostion();
}

void frmmain::InitAppearanceByProType(const QString& pro_type) {
  visible_ = ToolbarVisibility(pro_type, visible_);
  for (int index = 0; index < kToolButtonCount; ++index)
    buttons_[std::size_t(index)]->setVisible(visible_[std::size_t(index)]);
  LayoutStrip();
}

void frmmain::LayoutStrip() {
  const auto lefts = ToolButtonLefts(visible_);
  for (int index = 0; index < kToolButtonCount; ++index) {
    if (lefts[std::size_t(index)]) buttons_[std::size_t(index)]->move(*lefts[std::size_t(index)], 0);
  }
}

void frmmain::InitfrmPostion() {
  const int panel_height = panel_ ? panel_->height() : 0;
  const EditorAreaLayout layout = LayoutEditorArea(form_container_->size(), panel_height);
  if (panel_) panel_->setGeometry(layout.panel);
  if (view_) view_->setGeometry(layout.canvas);
}

void frmmain::LayoutPageArea() {
  for (const QPointer<QWidget>& form : embedded_) {
    if (form) form->setGeometry(modal_container_->rect());
  }
}

void frmmain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isMinimized()) return;
  title_bar_->setGeometry(0, 0, width(), kTitleBarHeightPx);
  modal_container_->setGeometry(rect());
  form_container_->setGeometry(0, kTitleBarHeightPx, width(), height() - kTitleBarHeightPx);
}

bool frmmain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == form_container_ && event->type() == QEvent::Resize) {
    InitfrmPostion();
  } else if (watched == modal_container_ && event->type() == QEvent::Resize) {
    LayoutPageArea();
  } else if (watched == title_bar_ && event->type() == QEvent::Resize) {
    LayoutStrip();
  } else if (watched == title_bar_ && event->type() == QEvent::MouseButtonPress) {
    // The strip is a handle for the window in its normal state.
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::LeftButton && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) &&
        windowHandle())
      windowHandle()->startSystemMove();
  }
  return QWidget::eventFilter(watched, event);
}

std::vector<QWidget*> frmmain::EmbeddedForms() const {
  std::vector<QWidget*> forms;
  for (const QPointer<QWidget>& form : embedded_) {
    if (form && form->parentWidget() == modal_container_) forms.push_back(form);
  }
  return forms;
}

bool frmmain::EditorShown() const { return !modal_container_->isVisible(); }

void frmmain::ShowModalForm(bool show, QWidget* form, bool unload) {
  std::erase_if(embedded_, [this](const QPointer<QWidget>& embedded) {
    return !embedded || embedded->parentWidget() != modal_container_;
  });
  if (show) {
    if (!form) {
      if (embedded_.empty()) return;
      form = embedded_.front();
    }
    if (form->parentWidget() != modal_container_) {
      form->setParent(modal_container_, Qt::Widget);
      embedded_.emplace_back(form);
    }
    form->setGeometry(modal_container_->rect());
    form->show();
    form->raise();
    modal_container_->show();
    modal_container_->raise();
    form_container_->hide();
    title_bar_->hide();
    form->setFocus();
    return;
  }
  modal_container_->hide();
  form_container_->show();
  title_bar_->show();
  form_container_->raise();
  title_bar_->raise();
  if (unload) {
    for (const QPointer<QWidget>& embedded : embedded_) {
      if (!embedded) continue;
      embedded->hide();
      embedded->deleteLater();
    }
    embedded_.clear();
  }
}

void frmmain::ShowPhotoPrintList() { windows_.ShowPhotoPrintList(); }

void frmmain::ShowProductHome() { ShowModalForm(true, windows_.ProductHome(), false); }

void frmmain::CloseCurrentWork() {
  if (view_) view_->SetWork(nullptr);
  windows_.Work().CloseWork();
  setWindowTitle(tag_);
}

QString frmmain::CurrentProductType() const {
  ShellWork& work = windows_.Work();
  return work.IsOpen() ? work.ProType() : QString();
}

QString frmmain::MainCaption() const {
  ShellWork& work = windows_.Work();
  if (!work.IsOpen()) return tag_;
  MainCaptionParts parts;
  parts.title = tag_;
  parts.product_text = Text(Texts::kCaptionProduct);
  parts.category_text = Text(Texts::kCaptionCategory);
  parts.theme_text = Text(Texts::kCaptionTheme);
  parts.work_text = Text(Texts::kCaptionWork);
  parts.product_name = work.ProductName();
  parts.category = category_lookup_ ? category_lookup_(work.ProType(), work.ProID()) : QString();
  parts.new_caption = work.NewCaption();
  parts.work_name = work.Name();
  return BuildMainCaption(parts);
}

void frmmain::ShowEditorForProduct(const QString& product_type, bool unload_wizard_pages) {
  QWidget* panel = windows_.LowerPanel().Widget();
  if (unload_wizard_pages) {
    windows_.UnloadWizardPages();
    if (panel) panel->hide();
    if (view_) view_->hide();
  }
  windows_.SetFillByOrientation(true);
  windows_.LowerPanel().ResetEditorOptions();

  ShellWork& work = windows_.Work();
  if (view_) view_->SetWork(work.Canvas());
  windows_.LowerPanel().InitAppearanceByProType(product_type);
  if (view_) view_->InitAppearanceByProType(product_type);
  InitAppearanceByProType(product_type);
  if (work.IsOpen()) setWindowTitle(MainCaption());

  ShowModalForm(false, nullptr, false);
  if (panel) panel->show();
  if (view_) {
    view_->show();
    // The zoom that fits the work is taken once the canvas has its size in the editor area.
    InitfrmPostion();
    if (work.IsOpen())
      view_->FitView();
    else
      surface_.SetZoom(kPlainZoomPercent);
  }
}

// ---- CanvasDialogs ----

void frmmain::ShowMessage(const QString& text) { prompts_.Tell(text, QString(), QMessageBox::NoIcon); }

bool frmmain::AskYesNo(const QString& text) {
  return prompts_.Ask(text, QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::Question) ==
         QMessageBox::Yes;
}

bool frmmain::AskYesNoInformation(const QString& text) {
  return prompts_.Ask(text, QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::Information) ==
         QMessageBox::Yes;
}

void frmmain::ShowInformation(const QString& text) {
  prompts_.Tell(text, QString(), QMessageBox::Information);
}

void frmmain::ShowFailure(const QString& text) { prompts_.Tell(text, QString(), QMessageBox::Warning); }

QSize frmmain::TextEditorSize() const { return windows_.TextEditorSize(); }

void frmmain::EditText(int layer, int kind, QPoint screen_top_left) {
  windows_.EditText(layer, kind, screen_top_left);
}

void frmmain::EditPhotoColour(int layer) { windows_.EditPhotoColour(layer); }

void frmmain::CropPhoto(int layer) { windows_.CropPhoto(layer); }
