// frmCropPrintphoto, the print crop dialog: one photo of a print order at a time in a square preview
// with its crop box held to the paper's ratio (or the whole photo on white paper when the white
// border is on), and the photo's print size, count, orientation of the box and automatic corrections
// beside it. The dialog edits the photo's record (its Info text in the print list) when the customer
// steps to another photo or closes with OK, Esc or Enter; the close box keeps nothing. A photo that
// cannot be shown (no JPEG, missing) leaves the preview empty and the dialog with no editable photo,
// so that nothing of another photo is written into its record. The geometry is in print_crop_rules.h,
// the box in ui/controls/crop_box.h and its view.
#pragma once

#include "engine/variants/print/print_info.h"
#include "ui/controls/crop_box.h"

#include <QDialog>
#include <QSize>

#include <memory>
#include <optional>

struct AppState;
class clsShadow;
class CropBoxView;
class ctlPictureInfo;
class PrintCropHost;
class PrintList;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

class frmCropPrintphoto : public QDialog {
  Q_OBJECT

 public:
  // The preview's side and the settings column's width in logical pixels (9795 and 3645 twips).
  static constexpr int kPreviewSide = 653;
  static constexpr int kPanelWidth = 243;

  // The host answers the best size of a photo and repaints its thumbnails; it may be null.
  frmCropPrintphoto(const AppState& state, PrintList& list, PrintCropHost* host, QWidget* owner);
  ~frmCropPrintphoto() override;

  // The photo of the list shown; the opener sets it and calls Showimage(SelectIndex).
  int SelectIndex = 0;

  // Shows photo n of the list with its record.
  void Showimage(int n);
  // The shown photo processed again with the check boxes' corrections, the box kept.
  void ResetPicture();
  // The resolution check of the box (or of the paper in the border preview); shows or hides the sign.
  bool CheckCropSize();
  // Writes the dialog's settings into the shown photo's record when its text changes; false when
  // nothing was written (no editable photo, or the same text).
  bool SaveCropInfo();

  // The crop box's routines.
  void PlaceCropBox(const std::optional<CropBox>& box);
  void FitCropBox(bool option_mode);
  void ShowBorderPreview();

  // For the shell and the tests.
  bool HasEditablePhoto() const { return editable_; }
  QSize PhotoSize() const { return photo_size_; }  // full-size, turned like the view
  QSize ViewSize() const;
  CropBoxView* Preview() const { return preview_; }  // ImageEnXPreview
  QToolButton* PreviousButton() const { return previous_; }
  QToolButton* NextButton() const { return next_; }
  QPushButton* OkButton() const { return ok_; }
  QComboBox* SizeList() const { return size_list_; }
  ctlPictureInfo* CountBox() const { return count_; }
  QRadioButton* LandscapeOption() const { return landscape_; }
  QRadioButton* PortraitOption() const { return portrait_; }
  QCheckBox* AutoColourCheck() const { return auto_colour_; }
  QCheckBox* AutoLightCheck() const { return auto_light_; }
  QCheckBox* BorderCheck() const { return border_; }
  QLabel* IndexLabel() const { return index_label_; }
  QLabel* NameLabel() const { return name_label_; }
  QLabel* BestSizeLabel() const { return best_label_; }
  // Over the empty preview while the photo cannot be shown.
  QLabel* Notice() const { return notice_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void Step(int by);
  void SaveAndClose();
  bool ShowProcessed(const PrintPhotoInfo& record);
  void ShowLabels(int n);
  void SelectOption(const CropBox& box);
  void WarningHovered(QPoint global_point);
  int SelectedSize() const;

  const AppState& state_;
  PrintList& list_;
  PrintCropHost* host_;
  std::unique_ptr<clsShadow> shadow_;

  CropBoxView* preview_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
  QLabel* index_label_ = nullptr;
  QLabel* name_label_ = nullptr;
  QLabel* best_label_ = nullptr;
  QLabel* notice_ = nullptr;
  QComboBox* size_list_ = nullptr;
  ctlPictureInfo* count_ = nullptr;
  QRadioButton* landscape_ = nullptr;
  QRadioButton* portrait_ = nullptr;
  QCheckBox* auto_colour_ = nullptr;
  QCheckBox* auto_light_ = nullptr;
  QCheckBox* border_ = nullptr;
  QPushButton* ok_ = nullptr;

  bool LoadingPhoto = false;
  bool editable_ = false;  // the preview shows photo SelectIndex and its box
  QSize photo_size_;
  bool closing_ = false;
};
