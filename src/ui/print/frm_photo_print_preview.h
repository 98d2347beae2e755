// frmPhotoPrintPreview, the print preview: the full-page step between the print list and the order.
// It shows the order's photos grouped by print size (a caption counting the group's prints, each
// photo with its own count), the print list's total price, a sort box, the way back to the print
// list and the upload, which runs the login and then the upload task.
#pragma once

#include "ui/print/print_preview_layout.h"

#include <QWidget>

#include <array>

struct AppState;
class PrintPreviewHost;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class ThumbnailListModel;
class ThumbnailListView;

class frmPhotoPrintPreview : public QWidget {
  Q_OBJECT

 public:
  frmPhotoPrintPreview(AppState& state, PrintPreviewHost& host, QWidget* parent = nullptr);
  ~frmPhotoPrintPreview() override;

  // Empties and fills the five groups from the print list's photos and sets their captions.
  void CopyPreviewThumb(const std::vector<PrintPreviewItem>& items);
  // Lays the visible groups out in the strip and shows the print list's total; call it once the
  // window is embedded, so that it works with the embedded sizes.
  void ShowImageList();

  void Command2_Click();  // back to the print list
  void Command1_Click();  // log in and upload
  void Combo1_Click();    // sort every group by the chosen entry

  ThumbnailListView* PictureList(int size) const;
  QLabel* Label1(int size) const;
  QWidget* Line1(int size) const;
  QLabel* TotalLabel() const { return total_; }
  QComboBox* SortBox() const { return sort_; }
  QPushButton* BackButton() const { return back_; }
  QPushButton* UploadButton() const { return upload_; }
  QScrollArea* PicturePanel() const { return panel_; }
  QWidget* PictureScroll() const { return strip_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LayOut();
  void LayOutTitle();
  void LayOutGroups();
  void Unload();

  AppState& state_;
  PrintPreviewHost& host_;
  QWidget* container_;
  QWidget* title_;
  QLabel* heading_;
  QLabel* total_caption_;
  QLabel* total_;
  QLabel* currency_;
  QLabel* sort_caption_;
  QComboBox* sort_;
  QScrollArea* panel_;
  QWidget* strip_;
  std::array<QLabel*, kPrintSizeCount> captions_{};
  std::array<ThumbnailListModel*, kPrintSizeCount> models_{};
  std::array<ThumbnailListView*, kPrintSizeCount> lists_{};
  std::array<QWidget*, kPrintSizeCount> lines_{};
  QPushButton* back_;
  QPushButton* upload_;
  bool uploading_ = false;
  bool groups_shown_ = false;
};
