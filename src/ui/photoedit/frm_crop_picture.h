// frmCropPicture, the photo crop dialog of the page editor: the photo of a photo layer with a crop box
// of its mask's proportions, a strip of the page's photo layers to crop one after another, and the
// low-resolution warning with its balloon. Every release of a drag of the box or a handle stores the
// crop in the layer at once (its picture rectangle, V50..V53, and its picture at the layer's scale);
// there is no cancel, so OK, Esc, Enter and the close box all keep what was done. The geometry is in
// crop_dialog_rules.h, the box itself in ui/controls/crop_box.h and its view.
#pragma once

#include "engine/layers/layer_context.h"
#include "ui/controls/crop_box.h"

#include <QDialog>
#include <QPoint>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class clsShadow;
class CropBoxView;
class QPushButton;
class ThumbnailListModel;
class ThumbnailListView;
class TooltipWindow;

class frmCropPicture : public QDialog {
  Q_OBJECT

 public:
  // The preview's size in pixels (8000 twips square).
  static constexpr int kPreviewSide = 534;
  // How far the pointer may stray from where the balloon came up before it goes.
  static constexpr int kBalloonSlack = 3;

  frmCropPicture(LayerContext& layers, QWidget* owner);
  ~frmCropPicture() override;

  // Fills the strip with the page's photo layers whose file is in the work's image folder (the top-most
  // first) and shows layer `CurentLayerIndex`, or the first thumbnail when that layer has none.
  void SetImageThumb(int CurentLayerIndex);

  // What the window shows, for the shell and the tests.
  CropBoxView* Preview() const { return preview_; }    // ImageEnXPreview
  ThumbnailListView* Strip() const { return strip_; }  // ImageView
  QPushButton* OkButton() const { return ok_; }        // Command1
  // The layer the preview shows (its tag), 0 while it shows none.
  int ShownLayer() const { return shown_layer_; }
  // The layer of each thumbnail, in the strip's order.
  const std::vector<int>& StripLayers() const { return strip_layers_; }
  TooltipWindow& Balloon() const { return *balloon_; }
  bool BalloonShown() const { return balloon_at_.has_value(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  void ThumbnailSelected(int index);
  void ShowLayerPhoto(const QString& path, int layer);
  // The preview empty and untagged, so that no drag can reach a layer.
  void ClearPreview();
  void PlaceCropBox(const CropBox& box);
  bool CheckCropResolution();
  void ApplyCropToLayer();
  void LayoutThumbStrip();
  void WarningHovered(QPoint global_point);
  void PointerMoved(QPoint point);

  LayerContext& layers_;
  CropBoxView* preview_ = nullptr;
  ThumbnailListModel* thumbs_ = nullptr;
  ThumbnailListView* strip_ = nullptr;
  QPushButton* ok_ = nullptr;
  std::unique_ptr<clsShadow> shadow_;
  std::unique_ptr<TooltipWindow> balloon_;
  std::optional<QPoint> balloon_at_;  // where the pointer was as the balloon came up

  std::vector<int> strip_layers_;
  WorkImage photo_;     // the shown layer's photo with its corrections and turns, as loaded
  QString photo_path_;  // the file it came from
  int shown_layer_ = 0;
  int crop_width_ = 0, crop_height_ = 0;    // the mask's size on the page surface
  int photo_width_ = 0, photo_height_ = 0;  // V18, V19
  bool loading_photo_ = false;
  bool filling_strip_ = false;  // the strip's selection is being set by the dialog itself
};
