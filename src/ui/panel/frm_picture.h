// frmPicture, the editor's lower panel: the row of tab buttons, the page-strip box, the expert-mode
// switch and the preview button across its top, and below them the eight tab containers stacked in
// one place, one shown at a time (the photo tray and the seven resource tabs). It is layout and
// wiring: the geometry and the rules live in panel_rules.h, each tab is its own widget (photo_tab.h,
// resource_tab.h) and the strip is page_strip_box.h. It is the page canvas's CanvasPanel, and the one
// place that makes a page current (ShowPage).
#pragma once

#include "engine/core/app_state.h"
#include "engine/document/editor_lists.h"
#include "engine/layers/layer_clipboard.h"
#include "engine/layers/layer_info.h"
#include "ui/editor/canvas_context.h"
#include "ui/panel/panel_rules.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <functional>

class PageSurface;
class PageStripBox;
class PanelWindows;
class PhotoTab;
class QLabel;
class RailSlider;
class QToolButton;
class ResourceTab;
class frmView;

class frmPicture : public QWidget, public CanvasPanel {
  Q_OBJECT

 public:
  frmPicture(AppState& state, PageSurface& surface, frmView& view, EditorLists& lists, PanelWindows& windows,
             QWidget* parent = nullptr);
  ~frmPicture() override;

  // The panel for a product type code ("" offers photos and text only).
  void InitAppearanceByProType(const QString& pro_type);
  void TabPanel_Click(int index) { ShowPanel(index); }
  void Combo4_Change();  // sort the tray
  bool& NowSort();
  // Each new entry of the full list, once its picture is there: the photo tab reports it as the
  // import's entries load, so the work tasks need not reach the panel.
  void ImageviewPhotoBackup_OnBeforeImageDraw(int idx);
  void SwitchTemplateCh_Click();
  void CommandMode_Click();
  // The resource tabs' category lists from the program folder.
  void FnReadBorderList(const QString& wanted);
  void FnReadMaskList(const QString& wanted);
  // With report_progress, show_progress hears the per cent done after each offered font (the splash).
  void FnReadFonts(bool report_progress, const std::function<void(int percent)>& show_progress = {});
  void FnReadBackgroundList(const QString& wanted = {});
  void FnReadLayoutList(const QString& wanted = {});
  void FnReadResourceList_2(const QString& wanted = {});
  // The slider of a tab (0 photos, 1 adornments, 2 frames) moved.
  void Slider1_ValueChanged(int slider, int value);  // a transparency slider moved
  void Combo6_Click();                               // a border width chosen
  // Empties every list of the panel (the panel closing).
  void ClearLists();

  // The tab shown, -1 for none.
  int CurrentTab() const;
  // The controls, for the shell's wiring and for tests.
  QToolButton* TabButton(int index) const { return tabs_[std::size_t(index)]; }
  QWidget* Container(int index) const { return containers_[std::size_t(index)]; }
  PhotoTab* Photos() const { return photos_; }
  ResourceTab* Resources(int tab) const;
  PageStripBox* StripBox() const { return strip_box_; }
  QToolButton* CommandMode() const { return mode_; }
  QToolButton* CommandNext() const { return next_; }
  const FrameClipboard* FrameCopy() const { return clipboard_.Frame(); }

  // ---- LayerPanel ----
  void SetNowSetValue(bool setting) override { now_set_value_ = setting; }
  int TransparencySliderMaximum(int slider) const override;
  void SetTransparencySlider(int slider, int value, bool enabled) override;
  void SetBorderWidthTag(const QString& tag) override { border_width_tag_ = tag; }
  void SetBorderWidthIndex(int width) override;
  void SetBorderColour(std::int32_t colour) override;
  bool ExpertMode() const override;
  bool AutoColourChecked() const override;
  bool AutoSkinToneChecked() const override;
  // ---- CanvasPanel ----
  int PageStripCount() const override;
  void SelectPageStripEntry(int index) override;
  void ShowPage(bool save_current_page) override;
  void ShowPanel(int panel) override;
  void SetPickButtons(bool first_checked, bool second_checked) override;
  QColor ReferenceColour() const override { return reference_colour_; }
  void SetReferenceColour(const QColor& colour) override;
  void SetPageColour(const QColor& colour) override;
  bool HideUsedPhotos() const override;
  void SetHideUsedPhotos(bool hide) override;
  QStringList TrayFileNames() override;
  void SelectTrayEntry(int index) override;
  QString DragFileName(const CanvasDragItem& item) const override;
  QString DragCaption(const CanvasDragItem& item, int line) const override;
  QSize DragThumbSize(const CanvasDragItem& item) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Resize();
  void WireResourceTabs();
  void PickPressed(int button);
  // A resource entry applied without a drag: as if dropped in the middle of the side being edited.
  void ApplyResource(int list, int index);
  void EndColourPick();
  void CommandNext_Click();
  void CopyFrame();
  void PasteFrame();
  void CopyAdornment();
  void PasteAdornment();
  void AddFrame();
  void ChooseBackgroundColour();
  void ChooseBorderColour();
  void SetPhotoAsBackground();
  void ColourSwatches();
  const ThumbList* ListOf(const CanvasDragItem& item) const;
  // The transparency slider of a slider number (kPhotoTransparencySlider and the others).
  RailSlider* TransparencySlider(int slider) const;
  int BackgroundLayerOfSide(int side) const;
  void Balloon(QWidget* target, int text);

  AppState& state_;
  PageSurface& surface_;
  frmView& view_;
  EditorLists& lists_;
  PanelWindows& windows_;
  QWidget* client_ = nullptr;  // PictureContainer
  std::array<QToolButton*, kTabCount> tabs_{};
  std::array<QWidget*, kTabCount> containers_{};
  PhotoTab* photos_ = nullptr;
  std::array<ResourceTab*, kTabCount> resources_{};
  PageStripBox* strip_box_ = nullptr;
  QToolButton* mode_ = nullptr;
  QToolButton* next_ = nullptr;
  std::array<bool, kTabCount> offered_{};
  bool now_set_value_ = false;
  QString border_width_tag_;
  QColor reference_colour_{Qt::white};
  QColor page_colour_{Qt::white};
  QColor border_colour_{Qt::black};
  ModuleLayer::LayerClipboard clipboard_;  // the borders and adornments tabs' copies
  // The surface holds the current page: as read from its file, or blank in place of layers that
  // could not be read (which the work itself refuses to save until the page has changed).
  bool page_loaded_ = false;
};
