// The Photos tab of the lower panel (tab container 0): the photo tray with its used marks, the count
// of used photos, the sort order, the automatic colour and skin-tone boxes, the hide-used box, the
// photo transparency slider and the import, delete and add-frame buttons. The tray shows the open
// work's tray list; the sort works on the work's full list, which the tray is rebuilt from.
#pragma once

#include "engine/core/app_state.h"
#include "engine/document/editor_lists.h"
#include "engine/layers/layer_context.h"
#include "ui/panel/panel_rules.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMimeData;
class QToolButton;
class RailSlider;
class SortWhenLoaded;
class ThumbListBinding;
class ThumbnailListModel;
class ThumbnailListView;
class PanelWindows;
class frmView;

inline const QString kTraySourceName = QStringLiteral("ImageviewPhoto");

class PhotoTab : public QWidget {
  Q_OBJECT

 public:
  PhotoTab(AppState& state, PhotoTray& tray, frmView& view, PanelWindows& windows, QWidget* parent = nullptr);
  ~PhotoTab() override;

  // ImageViewContainer_Resize(0).
  void LayOut();
  // Combo4_Change: sorts by the chosen order in the direction NowSort, then flips it; a colour sort
  // chosen while the full list loads its pictures, once they are all there.
  void Combo4_Change();  // sort the tray
  bool& NowSort() { return now_sort_; }
  void SetSortOrder(int order);  // selects a Combo4 entry (which sorts, as a user's choice does)
  // The tray's boxes and count from the tray list.
  void RefreshCount();
  void SetHideUsed(bool hide);
  // ImageviewPhotoBackup_OnBeforeImageDraw: a full-list thumbnail of another shape than its photo (a
  // camera thumbnail with bars) is cropped to the photo's shape.
  void TrimThumbToImageRatio(int index);
  // The full list, hidden, as the tab holds it: its pictures load from the photo files in the
  // background as entries arrive (the photo import appends them).
  ThumbnailListModel* FullListModel() const { return backup_model_; }

  // The drag data of a tray entry: the canvas's own drag of a tray photo.
  static QMimeData* DragData(int index, const QString& file_name);
  std::function<void(int index)> start_drag;

  ThumbnailListView* Tray() const { return view_; }
  QComboBox* SortCombo() const { return sort_; }
  QCheckBox* AutoColour() const { return auto_colour_; }
  QCheckBox* AutoSkinTone() const { return auto_skin_; }
  QCheckBox* HideUsed() const { return hide_used_; }
  QLabel* PictureCount() const { return count_; }
  RailSlider* Slider() const { return slider_; }
  QLabel* SliderValue() const { return slider_value_; }
  QToolButton* Button(int index) const;

 signals:
  void SliderChanged(int value);
  // A full-list entry has its picture now: the thumbnail is about to be drawn.
  void FullListPictureDrawn(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DoubleClicked();
  void Moved(Qt::MouseButtons buttons, QPoint point);
  void RunDrag(int index);
  void AddFrame();
  void SortTray(int order);
  QStringList SelectedFiles() const;

  AppState& state_;
  PhotoTray& tray_;
  frmView& canvas_;
  PanelWindows& windows_;
  ThumbnailListModel* model_ = nullptr;
  ThumbnailListView* view_ = nullptr;
  ThumbListBinding* binding_ = nullptr;
  ThumbnailListModel* backup_model_ = nullptr;  // ImageviewPhotoBackup
  ThumbListBinding* backup_binding_ = nullptr;
  SortWhenLoaded* colour_sort_ = nullptr;  // a colour sort chosen while the full list loads
  QToolButton* import_ = nullptr;
  QToolButton* delete_ = nullptr;
  QToolButton* add_frame_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* slider_label_ = nullptr;
  RailSlider* slider_ = nullptr;
  QLabel* slider_value_ = nullptr;
  QComboBox* sort_ = nullptr;
  QLabel* sort_label_ = nullptr;
  QCheckBox* auto_skin_ = nullptr;
  QCheckBox* auto_colour_ = nullptr;
  QCheckBox* hide_used_ = nullptr;
  bool now_sort_ = true;
  bool can_drag_ = false;
  QPoint drag_start_;
};

// A new empty photo frame in the middle of the current side, selected; 0 when none could be made.
int AddEmptyPhotoFrame(LayerContext& context, int page_width, int page_height);
