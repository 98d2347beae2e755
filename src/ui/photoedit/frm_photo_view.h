// frmPhotoView, the photo viewer: a full-screen black window with one photo large (fitted, or zoomed
// and dragged) above a strip of small thumbnails that the arrow buttons, the tool buttons, the wheel
// and the keyboard walk. In selection mode (ProcessFunction 0) it shows and changes whether the photo
// chooser has the photo shown chosen; the chooser is reached through PhotoViewerChooser. A host fills
// the strip with CopyImageThumbs and shows the window; it hides and deletes itself when closed. Its
// rules stand in photo_view_rules.h.
#pragma once

#include "ui/controls/mouse_wheel.h"
#include "ui/photoedit/photo_view_rules.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>

struct AppState;
class AButton;
class PhotoViewArea;
class PhotoViewerChooser;
class QLabel;
class ThumbnailListModel;
class ThumbnailListView;
class ViewerIcon;

class frmPhotoView : public QWidget {
  Q_OBJECT

 public:
  enum Function : std::int32_t { kSelectionMode = 0 };

  // The chooser may be null: the viewer then only views, whatever ProcessFunction says.
  frmPhotoView(AppState& state, PhotoViewerChooser* chooser, QWidget* parent = nullptr);
  ~frmPhotoView() override;

  std::int32_t ProcessFunction = kSelectionMode;
  // The strip entry shown when the window is laid out while no photo is shown; -1 for none.
  std::int32_t ShowIndex = -1;

  // Copies every entry of the list (pictures, file names and the first caption line) into the strip;
  // in selection mode that is the chooser's list in its order.
  void CopyImageThumbs(const ThumbnailListModel& list);
  // Shows the window over the whole screen it stands on.
  void ShowMaximised();

  // The steps of the window, by the names its users know.
  void ShowEntry(int index);
  void ToolButtonClick(int index);
  void ImageSelectClick();
  void ImageDeSelectClick();
  void ScrollStripToEntry(int index);
  void CloseViewer();

  // The controls, for the tests.
  PhotoViewArea* ImageEnXView() const { return view_; }
  ThumbnailListView* ImageView() const { return strip_; }
  ThumbnailListModel* StripModel() const { return model_; }
  AButton* ToolButton(int index) const;
  AButton* CommandLeft() const { return left_; }
  AButton* CommandRight() const { return right_; }
  ViewerIcon* ImageSelect() const { return select_; }
  ViewerIcon* ImageDeSelect() const { return deselect_; }
  ViewerIcon* ImageExit() const { return exit_; }
  QLabel* LabelName() const { return name_; }
  QLabel* LabelInfo() const { return info_; }
  QWidget* TextPanel() const { return panel_; }
  // The file name of the photo shown (the strip's tag); empty when none is.
  QString ShownFile() const { return shown_file_; }

 signals:
  void Closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  AButton* MakeButton(QWidget* parent, const QString& icon, int icon_px);
  bool SelectionMode() const;
  void LayOut();
  bool ShowPhoto(const QString& file);
  void ShowFitted();
  void ShowZoomed();
  void ToggleFit();
  void NoteDragOrigin();
  void ZoomTo(int zoom, QPointF anchor);
  double MinimumZoom() const;
  bool KeyDown(int key);
  bool KeyUp(int key);
  void StepBy(int step, bool show);
  void StripHovered();
  void ScrollStripBy(WheelStep step);
  void ArrowPressed(WheelStep step);
  void ArrowReleased();
  void SetInfoCount(int count);
  void SetInfoLeft(bool zoomed);

  AppState& state_;
  PhotoViewerChooser* chooser_;
  PhotoViewArea* view_;
  ViewerIcon* exit_;
  ViewerIcon* select_;
  ViewerIcon* deselect_;
  ThumbnailListModel* model_;
  ThumbnailListView* strip_;
  AButton* left_;
  AButton* right_;
  QWidget* panel_;
  QLabel* name_;
  QLabel* info_;
  AButton* tools_[PhotoViewRules::kToolButtonCount] = {};
  PhotoViewRules::ViewerLayout layout_;
  QString shown_file_;
  QPoint press_point_;
  QPointF press_origin_;
  QTimer arrow_timer_;
  WheelStep arrow_step_ = WheelStep::Forward;
  bool arrow_held_ = false;
  MouseWheelRouter own_wheel_;  // when the program's state has no router (a host of its own)
  bool shown_once_ = false;
};
