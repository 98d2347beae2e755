/*
 * Builds the editor's lower panel and joins its tabs, page strip and buttons to the page surface,
 * the layer functions and the current work. The handlers share state rather than pass it along:
 * AppState holds the current work, page, side and layer, the canvas holds the process under way,
 * and EditorLists holds the entries the tabs show. InitAppearanceByProType fits the panel to a
 * product and runs once from the constructor with an empty code. ShowPage saves the page being
 * left before it loads the next one. A layer edit works on a copy of the layer's LayerInfo, which
 * is stored back with SetLayerInfo before the surface is repainted.
 */
#include "ui/panel/frm_picture.h"

#include "engine/core/colours.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/document/product_document.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_frames.h"
#include "engine/layers/layer_geometry.h"
#include "engine/layers/layer_photos.h"
#include "engine/layers/layer_picture.h"
#include "engine/layers/layer_selection.h"
#include "engine/templates/layer_groups.h"
#include "imaging/page_surface.h"
#include "platform/paths.h"
#include "ui/controls/rail_slider.h"
#include "ui/controls/skin.h"
#include "ui/controls/thumbnail_list.h"
#include "ui/controls/tooltip_window.h"
#include "ui/editor/frm_view.h"
#include "ui/editor/page_drops.h"
#include "ui/panel/page_strip_box.h"
#include "ui/panel/panel_windows.h"
#include "ui/panel/photo_tab.h"
#include "ui/panel/resource_tab.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

namespace {
// This table and the two after it are parallel and indexed by tab number, so a new or moved tab
// needs the same change in all three and in the kTab constants.
constexpr int kTabTexts[kTabCount] = {Texts::kTabPhotos,      Texts::kTabTemplates,  Texts::kTabLayouts,
                                      Texts::kTabBackgrounds, Texts::kTabAdornments, Texts::kTabBorders,
                                      Texts::kTabMasks,       Texts::kTabText};
constexpr const char* kTabParts[kTabCount] = {"tabphoto", "tabtemplate", "tablayout", "tabback",
                                              "tabstick", "tabborder",   "tabmask",   "tabfont"};
constexpr const char* kTabIcons[kTabCount] = {"photo", "book",      "layout",   "photo-search",
                                              "bulb",  "frame-off", "mask-off", "typography"};
constexpr int kBalloonIcon = 1;
constexpr int kBalloonAlpha = 255;

// The work file is named after the work and lies directly in the current work folder: folder
// C:\Works and name Trip give C:\Works\Trip.wrk.
QString WorkFilePath(const AppState& state, const ProductDocument& work) {
  return state.CurrentWorkFolder + QLatin1Char('\\') + work.name + QStringLiteral(".wrk");
}

// A swatch shows its colour through the Window role of its own palette. A null swatch is passed
// over.
void SetSwatch(QWidget* swatch, const QColor& colour) {
  if (!swatch) return;
  QPalette p = swatch->palette();
  p.setColor(QPalette::Window, colour);
  swatch->setPalette(p);
}

// Layer records hold a colour as one integer with red in the lowest byte: red 255, green 128, blue
// 0 gives 255 + 128 * 256 = 33023. Alpha is dropped. ColourOf is the inverse and ignores the bits
// above the lowest 24, so the two must keep the same byte order.
std::int32_t ColourValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
QColor ColourOf(std::int32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
}  // namespace

// The order matters: the tabs, strip and two buttons are made first, then wired, and
// InitAppearanceByProType comes last because it uses all of them. The child widgets have Qt
// parents, which delete them, so the destructor has nothing to do.
frmPicture::frmPicture(AppState& state, PageSurface& surface, frmView& view, EditorLists& lists,
                       PanelWindows& windows, QWidget* parent)
    : QWidget(parent), state_(state), surface_(surface), view_(view), lists_(lists), windows_(windows) {
  setObjectName(QStringLiteral("frmPicture"));
  SetSkinPart(this, QStringLiteral("clientform"));
  setAttribute(Qt::WA_StyledBackground, true);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("PictureContainer"));
  SetSkinPart(client_, QStringLiteral("picturepanel"));
  client_->setAttribute(Qt::WA_StyledBackground, true);

  photos_ = new PhotoTab(state_, lists_.tray, view_, windows_, client_);
  containers_[kTabPhotos] = photos_;
  // The loop starts after the photo tab, so resources_[kTabPhotos] stays null while containers_
  // has an entry for each tab.
  for (int tab = kTabTemplates; tab < kTabCount; ++tab) {
    resources_[std::size_t(tab)] = new ResourceTab(tab, state_, lists_, view_, windows_, client_);
    containers_[std::size_t(tab)] = resources_[std::size_t(tab)];
  }
  for (int i = 0; i < kTabCount; ++i) {
    auto* b = new QToolButton(client_);
    b->setObjectName(QStringLiteral("TabPanel%1").arg(i));
    b->setProperty("tabButton", true);
    SetSkinPart(b, QLatin1String(kTabParts[i]));
    b->setText(LanguageText(state_, kTabTexts[i]));
    b->setIcon(SkinIcon(QLatin1String(kTabIcons[i])));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->resize(kTabButtonSize);
    connect(b, &QToolButton::clicked, this, [this, i] { TabPanel_Click(i); });
    tabs_[std::size_t(i)] = b;
    // Hidden explicitly, because CurrentTab and ShowPanel go by each container's own hidden flag;
    // until a panel is shown, CurrentTab gives -1.
    containers_[std::size_t(i)]->hide();
  }
  strip_box_ = new PageStripBox(state_, lists_.page_strip, windows_, client_);
  // Choosing a strip entry passes true, so the page being left is saved before the chosen one is
  // loaded.
  connect(strip_box_, &PageStripBox::EntryChosen, this, [this] { ShowPage(true); });
  connect(strip_box_, &PageStripBox::PageRemoved, this, [this] { photos_->RefreshCount(); });
  mode_ = new QToolButton(client_);
  mode_->setObjectName(QStringLiteral("CommandMode"));
  SetSkinPart(mode_, QStringLiteral("professional"));
  mode_->setCheckable(true);
  mode_->setText(QStringLiteral("專家模式"));
  mode_->setToolTip(QStringLiteral("專家模式"));
  mode_->setIcon(SkinIcon(QStringLiteral("adjustments")));
  mode_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(mode_, &QToolButton::clicked, this, [this] { CommandMode_Click(); });
  next_ = new QToolButton(client_);
  next_->setObjectName(QStringLiteral("CommandNext"));
  SetSkinPart(next_, QStringLiteral("next"));
  next_->setText(QStringLiteral("預覽"));
  next_->setToolTip(QStringLiteral("預覽"));
  next_->setIcon(SkinIcon(QStringLiteral("eye")));
  next_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(next_, &QToolButton::clicked, this, [this] { CommandNext_Click(); });
  // These three buttons get their tips from eventFilter when the pointer enters them. The casts
  // give the braced list one element type, which the loop needs.
  for (QWidget* w : {static_cast<QWidget*>(mode_), static_cast<QWidget*>(strip_box_->AddPage()),
                     static_cast<QWidget*>(strip_box_->RemovePage())})
    w->installEventFilter(this);

  connect(photos_, &PhotoTab::FullListPictureDrawn, this,
          &frmPicture::ImageviewPhotoBackup_OnBeforeImageDraw);
  connect(photos_, &PhotoTab::SliderChanged, this,
          [this](int v) { Slider1_ValueChanged(kPhotoTransparencySlider, v); });
  WireResourceTabs();
  ColourSwatches();
  resize(1000, kPanelHeight);
  InitAppearanceByProType(QString());
}

frmPicture::~frmPicture() = default;

// Null for the photo tab, which is not a ResourceTab, and for numbers outside the tabs.
ResourceTab* frmPicture::Resources(int tab) const {
  return tab >= kTabTemplates && tab < kTabCount ? resources_[std::size_t(tab)] : nullptr;
}

// Runs once, after all resource tabs exist. The row controls connected here belong to the tab
// named on the line, since each kind of tab has its own set of buttons.
void frmPicture::WireResourceTabs() {
  for (int tab = kTabTemplates; tab < kTabCount; ++tab)
    connect(resources_[std::size_t(tab)], &ResourceTab::EntryApplied, this, &frmPicture::ApplyResource);
  ResourceTab* backgrounds = resources_[kTabBackgrounds];
  const ResourceRowControls& background = backgrounds->Controls();
  connect(backgrounds, &ResourceTab::PickPressed, this, &frmPicture::PickPressed);
  connect(background.end_colour_pick, &QAbstractButton::clicked, this, [this] { EndColourPick(); });
  // The pick is ended first, so the pointer and the pick buttons are back to normal before both
  // colours return to white.
  connect(background.clear_colour_change, &QAbstractButton::clicked, this, [this] {
    EndColourPick();
    SetReferenceColour(Qt::white);
    SetPageColour(Qt::white);
  });
  connect(background.background_colour, &QAbstractButton::clicked, this,
          [this] { ChooseBackgroundColour(); });
  connect(background.photo_as_background, &QAbstractButton::clicked, this,
          [this] { SetPhotoAsBackground(); });
  ResourceTab* adornments = resources_[kTabAdornments];
  connect(adornments, &ResourceTab::SliderChanged, this,
          [this](int v) { Slider1_ValueChanged(kAdornTransparencySlider, v); });
  connect(adornments->Controls().copy, &QAbstractButton::clicked, this, [this] { CopyAdornment(); });
  connect(adornments->Controls().paste, &QAbstractButton::clicked, this, [this] { PasteAdornment(); });
  ResourceTab* borders = resources_[kTabBorders];
  const ResourceRowControls& border = borders->Controls();
  connect(borders, &ResourceTab::SliderChanged, this,
          [this](int v) { Slider1_ValueChanged(kFrameTransparencySlider, v); });
  connect(border.copy, &QAbstractButton::clicked, this, [this] { CopyFrame(); });
  connect(border.paste, &QAbstractButton::clicked, this, [this] { PasteFrame(); });
  connect(border.add_frame, &QAbstractButton::clicked, this, [this] { AddFrame(); });
  connect(border.border_colour, &QAbstractButton::clicked, this, [this] { ChooseBorderColour(); });
  // activated is sent for a choice made by the user and not for setCurrentIndex, so
  // SetBorderWidthIndex can show a layer's width without coming back through Combo6_Click.
  connect(border.border_width, &QComboBox::activated, this, [this](int) { Combo6_Click(); });
  connect(resources_[kTabMasks]->Controls().add_frame, &QAbstractButton::clicked, this,
          [this] { AddFrame(); });
}

// Paints both swatches from the remembered colours; the two colour setters call it after each
// change.
void frmPicture::ColourSwatches() {
  const ResourceRowControls& background = resources_[kTabBackgrounds]->Controls();
  SetSwatch(background.reference_swatch, reference_colour_);
  SetSwatch(background.page_swatch, page_colour_);
}

// ---- appearance and layout ----

void frmPicture::InitAppearanceByProType(const QString& pro_type) {
  // State tied to the former product goes first: a pick under way loses its pressed button, and a
  // frame or adornment copied earlier can no longer be pasted.
  SetPickButtons(false, false);
  clipboard_.Clear();
  // Unchecking from code sends no clicked signal, so the handler is called by hand to bring the
  // template list in line with the button.
  if (QToolButton* own = resources_[kTabTemplates]->Controls().own_templates) {
    own->setChecked(false);
    SwitchTemplateCh_Click();
  }
  ProductDocument* work = state_.CurrentWork.get();
  const ProductAppearance a = AppearanceOfProduct(pro_type, work ? work->ProID : QString());
  offered_ = a.tabs;
  // The strip's thumbnails follow the album's proportions. This is done before the closing
  // Form_Resize, which reads the strip's cell width.
  if (work)
    strip_box_->SetThumbnailSize(
        StripThumbSizeForPage(QSizeF(work->GetalbumWidth(), work->GetalbumHeight())));
  strip_box_->setVisible(a.strip);
  // Unchanged leaves the add and remove buttons as the former product had them; the other values
  // show or hide them.
  if (a.page_buttons != PageButtons::Unchanged)
    strip_box_->SetPageButtonsVisible(a.page_buttons == PageButtons::Shown);
  // PlaceTabButtons gives a left edge for each tab that gets a place in the row and an empty
  // optional for the others, whose buttons are hidden.
  const auto lefts = PlaceTabButtons(offered_, kTabButtonSize.width());
  for (int i = 0; i < kTabCount; ++i) {
    QToolButton* b = tabs_[std::size_t(i)];
    if (lefts[std::size_t(i)]) {
      b->move(*lefts[std::size_t(i)], kRowTop);
      b->show();
    } else {
      b->hide();
    }
  }
  // The category lists are read when there is both a work and a product code, so the constructor's
  // call with an empty code reads none of them.
  if (work && !pro_type.isEmpty()) {
    if (QComboBox* source = resources_[kTabAdornments]->Controls().adornment_source) {
      // Entry 0 of the source box is kept and whatever follows is replaced by the product's own
      // entry, shown by product name with the code as its data. The blocker keeps the box quiet
      // meanwhile and ends with this block, before the adornment list is read below. A code that
      // is not a plain file name gets no entry.
      const QSignalBlocker block(source);
      while (source->count() > 1) source->removeItem(1);
      if (IsPlainFileName(pro_type))
        source->addItem(work->ProductName.isEmpty() ? pro_type : work->ProductName, pro_type);
    }
    FnReadLayoutList();
    FnReadBackgroundList();
    FnReadResourceList_2();
    FnReadBorderList(QString());
    FnReadMaskList(QString());
    resources_[kTabTemplates]->FillTemplateSets();
  }
  // The tab is chosen and the buttons are shown or hidden before the layout, because Form_Resize
  // measures from the last button that is not hidden.
  TabPanel_Click(kTabPhotos);
  Form_Resize();
}

void frmPicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

// setFixedHeight can raise a resize event that leads back here; the height test stops that from
// repeating, since the second call finds the height already right.
void frmPicture::Form_Resize() {
  if (height() != kPanelHeight) setFixedHeight(kPanelHeight);
  client_->setGeometry(rect());
  // Searches from the right for the last tab button in use: one at x 300 with width 60 gives 360.
  // isHidden is asked rather than isVisible, which is false for every button while the panel
  // itself is not on screen. With no button in use the optional stays empty.
  std::optional<double> last_right;
  for (int i = kTabCount - 1; i >= 0; --i) {
    const QToolButton* b = tabs_[std::size_t(i)];
    if (!b->isHidden()) {
      last_right = b->x() + b->width();
      break;
    }
  }
  PanelRowInput row;
  row.client_width = client_->width();
  row.client_height = client_->height();
  row.last_tab_right = last_right;
  row.page_buttons = strip_box_->PageButtonsVisible();
  // The two buttons widen with their text but never go below kToolButtonHeight, so a short caption
  // still leaves at least a square.
  row.next_width = std::max(kToolButtonHeight, next_->sizeHint().width());
  row.mode_width = std::max(kToolButtonHeight, mode_->sizeHint().width());
  row.add_width = strip_box_->PageButtonTextWidth(true);
  row.remove_width = strip_box_->PageButtonTextWidth(false);
  row.strip_cell_width = strip_box_->CellWidth();
  const PanelGeometry g = LayOutPanel(row);
  next_->setGeometry(g.next);
  mode_->setGeometry(g.mode);
  // Hidden containers get the same rectangle too, so switching tabs needs no new layout.
  for (QWidget* c : containers_) c->setGeometry(g.container);
  strip_box_->setGeometry(g.album);
  strip_box_->LayOut(g);
}

// Uses the containers' own hidden flags, so the answer holds even while the panel or its window is
// not visible.
int frmPicture::CurrentTab() const {
  for (int i = 0; i < kTabCount; ++i)
    if (!containers_[std::size_t(i)]->isHidden()) return i;
  return -1;
}

// Shows one container and hides the rest; an index that matches no tab hides them all. The button
// of the shown tab is disabled, so it cannot be clicked again.
void frmPicture::ShowPanel(int index) {
  for (int i = 0; i < kTabCount; ++i) {
    const bool shown = i == index;
    tabs_[std::size_t(i)]->setEnabled(!shown);
    tabs_[std::size_t(i)]->setProperty("current", shown);
    // Qt does not work out style rules again when a dynamic property changes. Without unpolish and
    // polish the button would keep the look of the former value of "current".
    tabs_[std::size_t(i)]->style()->unpolish(tabs_[std::size_t(i)]);
    tabs_[std::size_t(i)]->style()->polish(tabs_[std::size_t(i)]);
    containers_[std::size_t(i)]->setVisible(shown);
  }
  // Colour picking belongs to the backgrounds tab, so going to that tab leaves a pick alone and
  // going to another one cancels it. Other canvas processes are not touched.
  if (index == kTabBackgrounds) return;
  CanvasState& canvas = view_.State();
  if (canvas.process == LayerProcess::Picker1 || canvas.process == LayerProcess::Picker2) {
    SetPickButtons(false, false);
    canvas.process = LayerProcess::Idle;
    view_.SetSurfacePointer(SurfacePointer::Default);
  }
}

void frmPicture::closeEvent(QCloseEvent* event) {
  ClearLists();
  event->accept();
}

void frmPicture::ClearLists() {
  lists_.tray.all.Clear();
  lists_.tray.visible.Clear();
  lists_.page_strip.Clear();
  for (ThumbList& list : lists_.resource_lists) list.Clear();
}

// Adds a balloon on Enter and then hands the event to the base class, so the buttons still receive
// it and keep their hover look.
bool frmPicture::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    if (watched == mode_) Balloon(mode_, Texts::kExpertModeTip);
    if (watched == strip_box_->AddPage()) Balloon(strip_box_->AddPage(), Texts::kAddPageTip);
    if (watched == strip_box_->RemovePage()) Balloon(strip_box_->RemovePage(), Texts::kRemovePageTip);
  }
  return QWidget::eventFilter(watched, event);
}

// No balloon appears while a mouse button is held, for instance when a drag passes over the
// button, or when there is no tooltip window.
void frmPicture::Balloon(QWidget* target, int text) {
  if (state_.AppToolTip && QApplication::mouseButtons() == Qt::NoButton)
    state_.AppToolTip->ShowToolTip(target, LanguageText(state_, Texts::kTipTitle), LanguageText(state_, text),
                                   kBalloonIcon, kBalloonAlpha);
}

// ---- the current page ----

void frmPicture::ShowPage(bool save_current_page) {
  // Makes the strip's selected entry the current page. The selection is the target and
  // state_.CurrentPageIndex is still the page being left until it is overwritten below; the saving
  // step depends on that difference.
  ThumbList& strip = lists_.page_strip;
  const int selected = strip.Selected();
  ProductDocument* work = state_.CurrentWork.get();
  if (selected < 0 || !work) return;
  // Choosing the page already shown does nothing. With save_current_page false the same page is
  // loaded again, and whatever is on the surface is dropped unsaved.
  if (save_current_page && selected == state_.CurrentPageIndex && page_loaded_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  surface_.SuspendRepaint();
  // Undoes the wait cursor and the suspended repaint. Each way out from here on has to call it
  // exactly once, or the surface stays frozen or the cursor stack goes out of balance.
  const auto done = [this] {
    surface_.ResumeRepaint();
    QApplication::restoreOverrideCursor();
  };
  const int left = state_.CurrentPageIndex;
  // Saving is skipped when the index left no longer names a page of the work, or when the surface
  // does not hold that page; otherwise foreign contents would be written under its number.
  if (save_current_page && work->HasPage(left) && page_loaded_) {
    // The page being left is saved first; when that fails the user stays on it with the edits kept.
    if (const Result<void> saved = work->SavePage(left, true); !saved) {
      // Only the strip has moved so far, so putting its selection back is enough to stay on the
      // page. done() comes before the message, so the user does not face it with a wait cursor.
      strip.Select(left);
      done();
      windows_.ShowInformation(
          FailureText(state_, Texts::kPageNotSaved, "saving the page left", saved.error()),
          LanguageText(state_, Texts::kPageMessageTitle));
      return;
    }
    // Reached after a successful save, so the strip's preview is not renewed for edits that failed
    // to be stored.
    work->UpdatePreview(left);
  }
  // A pick or other process refers to layers of the page being left, so it ends before the layers
  // are replaced.
  SetPickButtons(false, false);
  view_.State().process = LayerProcess::Idle;
  view_.SetSurfacePointer(SurfacePointer::Default);
  state_.CurrentPageIndex = selected;
  // A page file that is there but cannot be read is shown blank; the work never saves the blank page
  // over it, and the page is saved (the damaged file kept aside) only once the user has changed it.
  const Result<void> loaded = work->LoadPage(selected);
  // Three outcomes: a page that loads counts as loaded; one that fails but exists in the work is
  // shown blank and also counts as loaded; one that fails and does not exist leaves page_loaded_
  // false, so it is not saved later and choosing it again tries once more.
  const bool unreadable = !loaded && work->HasPage(selected);
  page_loaded_ = loaded || unreadable;
  state_.CurrentPageSide = 0;
  work->ShowMargin(true);
  work->ShowActivePage(true, state_.CurrentPageSide);
  // Each caption is coloured anew, which also takes the mark off the page just left.
  for (int i = 0; i < strip.Count(); ++i) {
    const std::int32_t colour =
        i == state_.CurrentPageIndex ? strip.CurrentCaptionColour() : strip.OtherCaptionColour();
    strip.SetCaptionColour(i, kNameCaption, ColorToRgbText(colour));
  }
  // Layers are numbered from 1, so 0 means that no layer is current on the new page.
  state_.CurrentLayerIndex = 0;
  ModuleLayer::SelectLayer(view_.Context().layers, 0, false);
  // The use of photos is counted first, because the photo tab's figure is refreshed from it.
  work->ImageUsedCount();
  photos_->RefreshCount();
  done();
  // Repaints after done(), since the surface holds back its painting until ResumeRepaint.
  surface_.Repaint();
  if (unreadable) {
    SkipFailedStep(loaded, "showing the page as stored");
    windows_.ShowInformation(
        LanguageText(state_, Texts::kPageShownBlank) + LanguageText(state_, Texts::kDamagedPageKeptOnSave),
        LanguageText(state_, Texts::kPageMessageTitle));
  }
}

int frmPicture::PageStripCount() const { return lists_.page_strip.Count(); }
void frmPicture::SelectPageStripEntry(int index) { lists_.page_strip.Select(index); }

void frmPicture::CommandNext_Click() {
  // Three steps, each needing the one before: the page on the surface is saved, then the work
  // file, then the preview opens. A failure shows its message and stops there, so the preview does
  // not open over unsaved contents.
  ProductDocument* work = state_.CurrentWork.get();
  if (!work) return;
  // With no page loaded, or an index outside the strip, the page step is skipped and the work file
  // is still saved.
  if (state_.CurrentPageIndex >= 0 && state_.CurrentPageIndex < lists_.page_strip.Count() && page_loaded_) {
    if (const Result<void> saved = work->SavePage(state_.CurrentPageIndex); !saved) {
      windows_.ShowInformation(
          FailureText(state_, Texts::kPageNotSaved, "saving the page before the preview", saved.error()),
          LanguageText(state_, Texts::kPageMessageTitle));
      return;
    }
  }
  if (const Result<void> saved = work->SaveAlbum(WorkFilePath(state_, *work)); !saved) {
    windows_.ShowInformation(
        FailureText(state_, Texts::kCouldNotSave, "saving the work before the preview", saved.error()),
        LanguageText(state_, Texts::kPageMessageTitle));
    return;
  }
  windows_.ShowPreview();
}

void frmPicture::CommandMode_Click() {
  // Qt toggles a checkable button before it sends clicked, so ExpertMode() already gives the new
  // mode here. Any process and a held Ctrl are dropped, then the layer box and the selection are
  // set up again for the current layer.
  CanvasState& canvas = view_.State();
  view_.SetSurfacePointer(SurfacePointer::Default);
  canvas.process = LayerProcess::Idle;
  canvas.CtrlDown = false;
  SetPickButtons(false, false);
  view_.ShowLayerBox(true, state_.CurrentLayerIndex, false);
  ModuleLayer::SelectLayer(view_.Context().layers, state_.CurrentLayerIndex, true);
}

bool frmPicture::ExpertMode() const { return mode_->isChecked(); }
// The two automatic corrections are read from the tray's shared state; the panel keeps no copy
// that could differ.
bool frmPicture::AutoColourChecked() const { return lists_.tray.auto_colour; }
bool frmPicture::AutoSkinToneChecked() const { return lists_.tray.auto_skin_tone; }

// ---- the tray ----

void frmPicture::Combo4_Change() { photos_->Combo4_Change(); }
// Hands out a reference to the photo tab's own flag, so a caller can set it as well as read it.
bool& frmPicture::NowSort() { return photos_->NowSort(); }
void frmPicture::ImageviewPhotoBackup_OnBeforeImageDraw(int idx) { photos_->TrimThumbToImageRatio(idx); }
bool frmPicture::HideUsedPhotos() const { return lists_.tray.hide_used; }
void frmPicture::SetHideUsedPhotos(bool hide) { photos_->SetHideUsed(hide); }

// Lists the visible entries in their present order; entries that are in the full list but not the
// visible one are left out.
QStringList frmPicture::TrayFileNames() {
  QStringList names;
  for (int i = 0; i < lists_.tray.visible.Count(); ++i) names << lists_.tray.visible.FileName(i);
  return names;
}

// The index counts in the visible list. The list and the tray widget each keep a selection, so
// both are set, and the entry is scrolled to once it is selected.
void frmPicture::SelectTrayEntry(int index) {
  photos_->Tray()->ClearSelection();
  lists_.tray.visible.Select(index);
  photos_->Tray()->SetSelectedIndex(index);
  photos_->Tray()->ShowSelected();
}

// ---- the lists' drags ----

const ThumbList* frmPicture::ListOf(const CanvasDragItem& item) const {
  // For a resource drag, item.index is the number of the list and item.item the entry inside it.
  // Any other source or a list number out of range gives null, which the three drag queries below
  // turn into an empty string or size.
  if (item.list == kDragPhotoTray) return &lists_.tray.visible;
  if (item.list == kDragResourceList && item.index >= 0 && item.index < kResourceListCount)
    return &lists_.resource_lists[std::size_t(item.index)];
  return nullptr;
}

QString frmPicture::DragFileName(const CanvasDragItem& item) const {
  const ThumbList* list = ListOf(item);
  return list ? list->FileName(item.item) : QString();
}

QString frmPicture::DragCaption(const CanvasDragItem& item, int line) const {
  const ThumbList* list = ListOf(item);
  return list ? list->CaptionText(item.item, line) : QString();
}

QSize frmPicture::DragThumbSize(const CanvasDragItem& item) const {
  const ThumbList* list = ListOf(item);
  return list ? list->ThumbnailSize() : QSize();
}

// ---- resource tabs ----

void frmPicture::SwitchTemplateCh_Click() { resources_[kTabTemplates]->SwitchTemplateCh_Click(); }
void frmPicture::FnReadBorderList(const QString& wanted) { resources_[kTabBorders]->ReadCategories(wanted); }
void frmPicture::FnReadMaskList(const QString& wanted) { resources_[kTabMasks]->ReadCategories(wanted); }
void frmPicture::FnReadBackgroundList(const QString& wanted) {
  resources_[kTabBackgrounds]->ReadCategories(wanted);
}
void frmPicture::FnReadLayoutList(const QString& wanted) { resources_[kTabLayouts]->ReadCategories(wanted); }
void frmPicture::FnReadResourceList_2(const QString& wanted) {
  resources_[kTabAdornments]->ReadCategories(wanted);
}
// Without report_progress an empty function is passed on, even if the caller supplied one.
void frmPicture::FnReadFonts(bool report_progress, const std::function<void(int percent)>& show_progress) {
  resources_[kTabText]->ReadFonts(report_progress ? show_progress : std::function<void(int)>());
}

// Needs a work and a page of some size. The side's middle is worked out in page units: on a double
// page with pageWidth 2000, side 1 gives 1 * 2000 + 1000 = 3000. It is then turned into control
// coordinates, as a real drop would deliver. Dividing by 2.0 keeps the half unit of an odd width.
void frmPicture::ApplyResource(int list, int index) {
  ProductDocument* work = state_.CurrentWork.get();
  if (!work || surface_.PageSize().isEmpty()) return;
  const int side_width = work->EditDoublePage() ? work->pageWidth : work->GetalbumWidth();
  const QPointF centre(state_.CurrentPageSide * side_width + side_width / 2.0, work->GetalbumHeight() / 2.0);
  DropOnPage(view_.Context(), CanvasDragItem{kDragResourceList, list, index},
             surface_.SurfaceToControl(centre).toPoint());
}

// Changes the look of the two buttons and nothing else; the canvas process and the pointer have to
// be set by the caller, as PickPressed and EndColourPick do.
void frmPicture::SetPickButtons(bool first, bool second) {
  const ResourceRowControls& background = resources_[kTabBackgrounds]->Controls();
  background.first_pick->setChecked(first);
  background.second_pick->setChecked(second);
}

void frmPicture::SetReferenceColour(const QColor& colour) {
  reference_colour_ = colour;
  ColourSwatches();
}

void frmPicture::SetPageColour(const QColor& colour) {
  page_colour_ = colour;
  ColourSwatches();
}

// Layer numbers run from 1 up to and including the count. The lowest numbered background of the
// side is returned, and 0 means it has none, so callers test for a number above 0.
int frmPicture::BackgroundLayerOfSide(int side) const {
  for (int n = 1; n <= ModuleLayer::GetLayerCount(surface_); ++n) {
    const LayerInfo info = ModuleLayer::GetLayerInfo(surface_, n);
    if (info.kind == kLayerBackground && info.side == side) return n;
  }
  return 0;
}

// Button 27 starts the first pick and any other number the second. Exactly one button is pressed
// down, and both come up again if the page has no background for this side.
void frmPicture::PickPressed(int button) {
  const bool first = button == 27;
  SetPickButtons(first, !first);
  const int background = BackgroundLayerOfSide(state_.CurrentPageSide);
  if (surface_.ObjectCount() < 2 || background <= 0) {
    SetPickButtons(false, false);
    return;
  }
  // The background becomes the current layer before the process starts, so the pick works on it
  // and not on the layer selected earlier.
  state_.CurrentLayerIndex = background;
  view_.State().process = first ? LayerProcess::Picker1 : LayerProcess::Picker2;
  view_.SetSurfacePointer(first ? SurfacePointer::FirstPick : SurfacePointer::SecondPick);
}

// Safe to call with no pick running: the process and pointer are reset only for the two picker
// processes, so another operation on the canvas goes on.
void frmPicture::EndColourPick() {
  SetPickButtons(false, false);
  CanvasState& canvas = view_.State();
  if (canvas.process == LayerProcess::Picker1 || canvas.process == LayerProcess::Picker2) {
    canvas.process = LayerProcess::Idle;
    view_.SetSurfacePointer(SurfacePointer::Default);
  }
}

// Any number other than the photo or adornment slider leads to the borders tab. The result can be
// null, which the two callers below check.
RailSlider* frmPicture::TransparencySlider(int slider) const {
  if (slider == kPhotoTransparencySlider) return photos_->Slider();
  return resources_[slider == kAdornTransparencySlider ? kTabAdornments : kTabBorders]
      ->Controls()
      .transparency;
}

int frmPicture::TransparencySliderMaximum(int slider) const {
  const RailSlider* s = TransparencySlider(slider);
  return s ? int(s->Max()) : 255;
}

// Setting the value may report a change like a move by the user. A caller that merely shows a
// layer's value should turn on SetNowSetValue first, so that Slider1_ValueChanged does not write
// it back to the layer.
void frmPicture::SetTransparencySlider(int slider, int value, bool enabled) {
  RailSlider* s = TransparencySlider(slider);
  if (!s) return;
  s->SetEnabled(enabled);
  s->SetValue(value);
  s->Refresh();
}

// Ignored while the panel is being filled from a layer, and when the current layer does not exist.
void frmPicture::Slider1_ValueChanged(int slider, int value) {
  if (now_set_value_ || surface_.ObjectCount() < 2) return;
  const int n = state_.CurrentLayerIndex;
  if (!ModuleLayer::HasLayer(surface_, n)) return;
  LayerInfo info = ModuleLayer::GetLayerInfo(surface_, n);
  // The frame has a transparency of its own; the photo and adornment sliders share the layer's
  // transparency field.
  if (slider == kFrameTransparencySlider)
    info.frame_transparency = value;
  else
    info.transparency = value;
  SkipFailedStep(ModuleLayer::SetLayerInfo(surface_, n, info), "a transparency: the layer was checked above");
  // The new value is applied to the object on the surface as well as stored in its record; the
  // record alone would not change what is drawn.
  ModuleLayer::ApplyLayerObjectState(surface_, n, info);
  surface_.Repaint();
}

// The position in the box is the width itself, so width 3 selects entry 3. A width the box does
// not offer leaves the choice as it was.
void frmPicture::SetBorderWidthIndex(int width) {
  QComboBox* widths = resources_[kTabBorders]->Controls().border_width;
  if (width >= 0 && width < widths->count()) widths->setCurrentIndex(width);
}

// Remembers the colour for the next border and leaves the layer alone; Combo6_Click is what
// applies it.
void frmPicture::SetBorderColour(std::int32_t colour) { border_colour_ = ColourOf(colour); }

// Puts a plain border on the current photo layer. While the tag holds text the call is ignored,
// and layers that are not photos are left as they are.
void frmPicture::Combo6_Click() {
  if (!border_width_tag_.isEmpty()) return;
  const int n = state_.CurrentLayerIndex;
  if (!ModuleLayer::HasLayer(surface_, n)) return;
  LayerInfo info = ModuleLayer::GetLayerInfo(surface_, n);
  if (info.kind != kLayerPhoto) return;
  const int width = resources_[kTabBorders]->Controls().border_width->currentIndex();
  // Width 0 takes the border away and any larger one turns it on: entry 3 gives has_frame kYes and
  // border_width 3.
  info.has_frame = width > 0 ? kYes : 0;
  info.frame_type = 0;
  info.border_width = width;
  info.border_colour = ColourValue(border_colour_);
  // The frame is applied first and the record stored after it succeeds, so a failure does not
  // leave the layer's record describing a border that was not made.
  if (const Result<void> set = ModuleLayer::SetLayerFrame(view_.Context().layers, n, QString(), info, false);
      !set) {
    windows_.ShowInformation(FailureText(state_, Texts::kFrameNotApplied, "a border width", set.error()),
                             QString());
    return;
  }
  SkipFailedStep(ModuleLayer::SetLayerInfo(surface_, n, info), "a border width: the layer was checked above");
  surface_.Repaint();
}

// A cancelled dialog returns an invalid colour and changes nothing. Otherwise the colour is kept
// even if the current layer is no photo, and serves the next border.
void frmPicture::ChooseBorderColour() {
  const QColor chosen = QColorDialog::getColor(border_colour_, this);
  if (!chosen.isValid()) return;
  border_colour_ = chosen;
  Combo6_Click();
}

// Works on the background of the side being edited, whichever layer is selected. The dialog opens
// with the present fill colour, and the record is stored once the new colour has been applied.
void frmPicture::ChooseBackgroundColour() {
  const int n = BackgroundLayerOfSide(state_.CurrentPageSide);
  if (n <= 0) return;
  LayerInfo info = ModuleLayer::GetLayerInfo(surface_, n);
  const QColor chosen = QColorDialog::getColor(ColourOf(info.fill_colour), this);
  if (!chosen.isValid()) return;
  info.fill_colour = ColourValue(chosen);
  if (const Result<void> set = ModuleLayer::SetBackgroundColor(view_.Context().layers, n, info); !set) {
    windows_.ShowInformation(
        FailureText(state_, Texts::kOperationNotDone, "a background colour", set.error()), QString());
    return;
  }
  SkipFailedStep(ModuleLayer::SetLayerInfo(surface_, n, info),
                 "a background colour: the layer was found above");
  surface_.Repaint();
}

// Needs a selected tray entry and a background layer on the current side; without either it does
// nothing.
void frmPicture::SetPhotoAsBackground() {
  // The tray's selected photo fills the background of the side being edited.
  const int selected = photos_->Tray()->SelectedIndex();
  const int n = BackgroundLayerOfSide(state_.CurrentPageSide);
  if (selected < 0 || n <= 0) return;
  LayerInfo info = ModuleLayer::GetLayerInfo(surface_, n);
  const QString photo = lists_.tray.visible.FileName(selected);
  if (const Result<void> set = ModuleLayer::SetLayerPicture(view_.Context().layers, n, photo, info, false);
      !set) {
    windows_.ShowInformation(FailureText(state_, Texts::kPictureNotPlaced, "a background photo", set.error()),
                             QString());
    return;
  }
  SkipFailedStep(ModuleLayer::SetLayerInfo(surface_, n, info),
                 "a background photo: the layer was found above");
  // The photos in use are marked again before they are counted, so the count includes the new
  // background.
  if (ProductDocument* work = state_.CurrentWork.get()) {
    work->MarkUsedImage();
    work->ImageUsedCount();
  }
  surface_.Repaint();
}

// The frame takes its measures from the work's page size. A result of 0 or less means no frame was
// added, so nothing is repainted.
void frmPicture::AddFrame() {
  ProductDocument* work = state_.CurrentWork.get();
  if (!work) return;
  if (AddEmptyPhotoFrame(view_.Context().layers, work->pageWidth, work->pageHeight) > 0) surface_.Repaint();
}

// A copy that finds no frame is passed over without a message to the user, unlike a failed paste.
void frmPicture::CopyFrame() {
  if (Result<void> copied = clipboard_.CopyFrame(surface_, state_.CurrentLayerIndex); !copied)
    SkipFailedStep(copied, "copying a frame: the layer shown has none, and there is nothing to copy");
}

void frmPicture::PasteFrame() {
  const int n = state_.CurrentLayerIndex;
  if (!clipboard_.CanPasteFrame(surface_, n)) return;  // nothing copied, or the layer is not a photo
  if (Result<void> pasted = clipboard_.PasteFrame(view_.Context().layers, n); !pasted) {
    windows_.ShowInformation(FailureText(state_, Texts::kFrameNotApplied, "pasting a frame", pasted.error()),
                             QString());
    return;
  }
  surface_.Repaint();
}

void frmPicture::CopyAdornment() {
  if (Result<void> copied = clipboard_.CopyAdornment(surface_, state_.CurrentLayerIndex); !copied)
    SkipFailedStep(copied, "copying an adornment: the layer shown is not one");
}

// Adds the copied adornment to the side being edited. On success the result is the number of the
// new layer.
void frmPicture::PasteAdornment() {
  if (!clipboard_.CanPasteAdornment(surface_)) return;  // nothing copied, or no page
  const Result<int> made =
      clipboard_.PasteAdornment(surface_, state_.CurrentPageSide, &ModuleTemplate::CreateLayerGroup);
  if (!made) {
    windows_.ShowInformation(
        FailureText(state_, Texts::kOperationNotDone, "pasting an adornment", made.error()), QString());
    return;
  }
  // The pasted layer becomes the current one, so the sliders and a following copy act on it rather
  // than on the layer selected before.
  state_.CurrentLayerIndex = *made;
  ModuleLayer::SelectLayer(view_.Context().layers, *made, true);
  surface_.Repaint();
}
