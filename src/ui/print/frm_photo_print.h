// The print list window (frmPhotoPrint): the order's photos as thumbnails, each with its print
// information box under it, the batch panel (size, count, automatic colour and light, white border)
// with the price list, and the commands to add, edit, copy, remove and sort photos, go on to the
// preview or back home. The items live in the open photo-print document's list; this window shows
// them and writes them back as the customer edits.
#pragma once

#include "engine/output/task_windows.h"
#include "engine/variants/print/print_list.h"
#include "ui/print/print_crop_host.h"
#include "ui/print/print_list_rules.h"

#include <QImage>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

struct AppState;
class DecodeStop;
class ProductDocument;
class PrintListShell;
class AButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class RailSlider;
class ctlPictureInfo;

class frmPhotoPrint : public QWidget, public PrintListView, public PrintListWindow, public PrintCropHost {
  Q_OBJECT
 public:
  frmPhotoPrint(AppState& state, PrintListShell& shell, QWidget* parent = nullptr);
  ~frmPhotoPrint() override;

  // The list of the open photo-print work; null when no such work is open.
  PrintList* List() const;
  // A new or reopened order: the window lets go of the old entries and shows the open work's list.
  void AttachToOpenWork();

  // ---- PrintListView (and the copy task's PrintListWindow) ----
  void ShowCropThumb(int index) override;
  void RefreshListView() override;
  // ---- PrintListWindow ----
  int SelectedSize() const override;
  QString NewPrintInfoXml(int size_index) override;
  int Append(const QString& copy_path, const QString& info_xml, const QString& caption) override;

  // Commands.
  void NextStep();   // Command1
  void GoHome();     // Command10
  void EditPhoto();  // Command2
  void CopySelected();
  void RemoveSelected();
  void SelectAll();
  void SelectNothing();
  void SortBy(int order);  // Combo1
  void SetCurrentInfoBoxSizeType(int size_type);

  // ---- PrintCropHost (the crop dialog over this window) ----
  int GetBestSize(int index) const override;
  void RepaintThumbnails() override;

  // Controls that other windows set (the work-settings step) or read.
  QComboBox* ComboSize() const { return combo_size_; }
  QCheckBox* CheckAutoColor() const { return check_auto_colour_; }
  QCheckBox* CheckAutoLight() const { return check_auto_light_; }
  QCheckBox* CheckBorder() const { return check_border_; }
  ctlPictureInfo* InfoCount() const { return info_count_; }
  QListWidget* PictureList() const { return list_; }
  QTableWidget* PriceList() const { return price_list_; }
  RailSlider* ThumbSlider() const { return slider_; }
  ctlPictureInfo* CurrentInfoBox() const;
  // The information box that shows item index, or null while the item is out of view.
  ctlPictureInfo* InfoBoxOf(int index) const;
  int ThumbnailSide() const { return thumb_side_; }
  // The thumbnail of an item as drawn (the cut or bordered picture); null when it has none.
  QImage ThumbnailOf(int index) const;
  // Whether an item still waits for its thumbnail, which a worker thread makes.
  bool ThumbnailsPending() const;
  // The price list's texts (row 0 the heading, 1..5 the sizes, 6 the total).
  QString PriceText(int row, int column) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void InitListView();
  void SyncEntries();
  void ShowAllCropThumbs();
  // Asks a worker thread for an item's thumbnail; the item waits for that one.
  void QueueThumb(int index);
  // A thumbnail made: every item that waits for that making shows it.
  void ThumbMade(std::uint64_t job, const Result<ListThumb>& made, PictureProblem problem);
  // The makings asked for so far are no longer wanted: those waiting give up.
  void StopThumbs();
  // The next step no longer waits for the thumbnails; the pointer shows so.
  void EndNextStepWait();
  // Shows an item's thumbnail as made; `problem` says why its photo cannot be read, if it is the reason.
  void ApplyThumb(int index, const Result<ListThumb>& made, PictureProblem problem);
  void MirrorSelection();
  void ApplyCheck(QCheckBox* box, std::int32_t PrintPhotoInfo::*field);
  void ApplyComboSize(int index);
  void ApplyInfoCount(std::int32_t count);
  void SaveInfoBoxValues(ctlPictureInfo* box);
  void MakeCurrent(ctlPictureInfo* box);
  void ClearCurrent();
  // Before the photos move (a sort, a copy, a removal, another thumbnail size, a scroll): the current
  // box under a thumbnail stores its values into its photo and is current no more, so that no key
  // reaches another photo's count. InfoCount, which stands for the selection, stays current.
  void LeavePhotoBox();
  // Whether the current box under a thumbnail no longer stands over the photo it was clicked on.
  bool PhotoBoxMoved() const;
  void UpdateThumbnailSize();
  void PlaceInfoBoxes();
  void FillInfoBox(ctlPictureInfo* box, int index);
  std::vector<int> SelectedIndexes() const;  // ascending
  // The order saved into its work file; a failure is shown to the customer and answers false.
  bool SaveWork();
  void SetInfo(int index, const PrintPhotoInfo& info);
  PrintPhotoInfo InfoOf(int index) const;
  ctlPictureInfo* NewInfoBox(QWidget* parent);

  AppState& state_;
  PrintListShell& shell_;
  PrintList* attached_ = nullptr;  // compared only; attached_work_ says whether it still lives
  std::weak_ptr<ProductDocument> attached_work_;
  // One per item of the list, in its order: its thumbnail, and the making it waits for (0 for none).
  struct Thumb {
    QImage picture;
    std::uint64_t awaited = 0;
  };
  std::vector<Thumb> thumbs_;
  QThreadPool pool_;
  std::shared_ptr<DecodeStop> thumb_stop_;  // called when the window goes or turns to another list
  std::uint64_t last_thumb_job_ = 0;
  bool next_step_waits_ = false;  // the next step was asked for while thumbnails were being made
  std::map<QString, QString> dated_files_;
  bool updating_controls_ = false;
  int thumb_side_ = 0;
  int pressed_index_ = -1;
  QPointer<ctlPictureInfo> current_box_;
  QPersistentModelIndex current_entry_;  // the photo of the current box under a thumbnail
  QRect current_place_;                  // where that box stood when it became current
  std::vector<ctlPictureInfo*> info_boxes_;

  QWidget* container_ = nullptr;
  QWidget* title_ = nullptr;
  QLabel* heading_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* remove_ = nullptr;
  AButton* smaller_ = nullptr;
  AButton* larger_ = nullptr;
  RailSlider* slider_ = nullptr;
  QLabel* sort_caption_ = nullptr;
  QComboBox* sort_ = nullptr;
  QListWidget* list_ = nullptr;
  QWidget* panel_ = nullptr;
  QComboBox* combo_size_ = nullptr;
  ctlPictureInfo* info_count_ = nullptr;
  QCheckBox* check_auto_colour_ = nullptr;
  QCheckBox* check_auto_light_ = nullptr;
  QCheckBox* check_border_ = nullptr;
  QTableWidget* price_list_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* home_ = nullptr;
};
