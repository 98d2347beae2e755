// The colour correction dialog of the page editor: the photo layers of the page in a strip, the
// chosen one in the before-and-after view, nine sliders, automatic colour and the two flips; copy and
// paste of the settings, their application to every photo of the page, and the return to the
// uncorrected photo. Nothing reaches the page until the settings are applied: then the photo is
// corrected at the layer picture's size behind the busy window, and the settings go into the layer's
// record.
#pragma once

#include "engine/layers/layer_context.h"
#include "engine/layers/layer_info.h"
#include "imaging/tone_curve.h"
#include "ui/photoedit/colour_dialog_rules.h"

#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class ColourSplitView;
class PhotoDialogWindows;
class ProcessWindow;
class QCheckBox;
class QLabel;
class QPushButton;
class RailSlider;
class TaskHost;
class ThumbnailListModel;
class ThumbnailListView;
class clsShadow;

class frmEditPhotoColor : public QDialog {
  Q_OBJECT

 public:
  // The form's size, 13965 x 10275 twips.
  static constexpr QSize kFormSize{931, 685};

  frmEditPhotoColor(LayerContext& layers, PhotoDialogWindows& windows, QWidget* owner);
  ~frmEditPhotoColor() override;

  // The layer being adjusted; the page editor sets it before SetImageThumb.
  int CurrentLayerIndex = 0;

  // Lists the page's photo layers in the strip and opens the layer's photo (the first listed one when
  // the layer is not listed).
  void SetImageThumb(int layer);
  // Applies the settings to the current photo's layer: the photo as loaded, resampled to the layer
  // picture's size and corrected, with progress in the busy window when one is given. Does nothing
  // while no photo is loaded. A stop in the busy window leaves the layer and its record untouched.
  void ApplyChange(ProcessWindow* busy = nullptr);
  // The whole-page task: the copied settings onto every photo of the strip, the current one first.
  void CopyPagesColor(TaskHost& progress);
  // True: the settings of the record into the controls; false: the controls into the record.
  void SetNowInfo(bool to_controls);
  void ShowCenterLine(bool show);
  // Escape and the close box: the dialog closes, pending changes dropped.
  void reject() override;

  // ---- what the tests look at ----
  ColourSplitView* View() const { return view_; }
  RailSlider* Slider(int index) const { return sliders_[size_t(index)]; }
  QLabel* ValueLabel(int index) const { return value_labels_[size_t(index)]; }
  RailSlider* ZoomSlider() const { return zoom_slider_; }
  QWidget* ZoomButton(bool in) const { return in ? zoom_in_ : zoom_out_; }
  QCheckBox* AutoColourBox() const { return check1_; }
  QCheckBox* FlipBox(int index) const { return check2_[size_t(index)]; }
  QPushButton* Button(const QString& object_name) const;
  ThumbnailListView* Strip() const { return strip_; }
  int StripCount() const { return int(strip_layers_.size()); }
  int StripLayer(int index) const;
  int SelectedThumbIndex() const { return selected_thumb_; }
  bool NoPendingChanges() const { return no_pending_changes_; }
  bool PhotoLoaded() const { return photo_loaded_; }
  const LayerInfo& WorkInfo() const { return work_info_; }
  QString FileNameText() const;
  QString SizeText() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QString Text(int number, const char* fallback) const;
  QMessageBox::StandardButton Ask(int text, QMessageBox::StandardButtons buttons);
  void BuildTitleBar(QWidget* bar);
  void BuildCopyPanel(QWidget* panel);
  void BuildAdjustPanel(QWidget* panel);
  void UpdateThumbnailSize();

  void ChooseThumbnail(int index);
  bool LoadLayerPhoto(const QString& path, int layer, bool apply_pending_flags, bool take_layer_record);
  void ForgetPhoto();
  QSize LayerPictureSize(int layer) const;  // empty when the layer has no picture object
  void ProcessPreview();
  void MakeDetailPicture();
  bool ShowPart();
  void RunPreviewChain();
  void ClearAdjustControls();
  void ApplyWithBusyWindow();
  void SliderChanged(int index);
  void FlipReleased();
  void CopyClicked();
  void PasteClicked();
  void CopyToPagesClicked();
  void ResetClicked();
  void OkClicked();
  void ZoomSliderChanged();
  void ViewChanged();
  void Unload();

  LayerContext& layers_;
  PhotoDialogWindows& windows_;
  std::unique_ptr<clsShadow> shadow_;
  Cruve curve_;

  ColourSplitView* view_ = nullptr;
  std::array<RailSlider*, ColourDialog::kSliderCount> sliders_{};
  std::array<QLabel*, ColourDialog::kSliderCount> value_labels_{};
  QCheckBox* check1_ = nullptr;
  std::array<QCheckBox*, 2> check2_{};
  RailSlider* zoom_slider_ = nullptr;
  QWidget* zoom_out_ = nullptr;  // AButtons
  QWidget* zoom_in_ = nullptr;
  QLabel* file_name_ = nullptr;
  QLabel* pixel_size_ = nullptr;
  QPushButton* copy_bt_ = nullptr;
  QPushButton* paste_bt_ = nullptr;
  QPushButton* copy_to_pages_bt_ = nullptr;
  QPushButton* reset_bt_ = nullptr;
  QPushButton* command1_ = nullptr;
  ThumbnailListModel* strip_model_ = nullptr;
  ThumbnailListView* strip_ = nullptr;
  std::vector<int> strip_layers_;  // the layer number of each thumbnail

  LayerInfo work_info_;
  LayerInfo copied_info_;
  int copy_count_ = 0;
  int selected_thumb_ = -1;
  QString selected_photo_path_;
  // The photo as loaded for the current layer (at most 1200 pixels, with its flips and turn); empty
  // after a failed load, and then nothing can be applied.
  WorkImage loaded_photo_;
  // The loaded photo at the layer picture's size, made once per load exactly as Apply makes it: the
  // preview's unchanged picture is made from it.
  QImage work_picture_;
  // The work picture at the pixels of the whole picture at the most zoom on this screen, made once
  // per load and screen, and the pixel ratio it was made for: the view's parts are cut from it.
  QImage detail_picture_;
  double detail_ratio_ = 0;
  // The part of the detail picture that the view holds.
  ColourDialog::ShownPart shown_part_;
  bool photo_loaded_ = false;

  bool no_pending_changes_ = true;
  bool loading_photo_ = false;
  bool resetting_controls_ = false;
  bool applying_to_page_ = false;
  bool apply_busy_ = false;
  bool selecting_thumb_ = false;
  bool unloaded_ = false;
};
