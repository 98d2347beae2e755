// frmMoreResource, the full-page step in which the user fetches more design material of one kind
// (backgrounds, adornments, layouts, borders or masks) from the shop: the service's subjects of that
// kind in a box, the chosen subject's items as thumbnails fetched from the shop, a choice of items
// handed to the download dialog, and on return the lower panel's category list read again with the
// subject selected. The opener sets the kind, the request and the folder, embeds the window through
// the main window's services and calls GetOnlineResource.
#pragma once

#include "engine/online/material_subjects.h"

#include <QString>
#include <QWidget>

#include <vector>

struct AppState;
class Dunmorelle;
class FileDownloader;
class MaterialPanel;
class QComboBox;
class QLabel;
class QPushButton;
class ThumbnailListModel;
class ThumbnailListView;
class WindowServices;

class frmMoreResource : public QWidget {
  Q_OBJECT

 public:
  // Thumbnail sides: every kind, and the adornments of the product that text 345 names.
  static constexpr int kThumbnailSide = 140;
  static constexpr int kLargeThumbnailSide = 200;

  // downloader is the main window's shared HTTP control (frmmain.FileDownloader1).
  frmMoreResource(AppState& state, FileDownloader& downloader, WindowServices& services, MaterialPanel& panel,
                  QWidget* parent = nullptr);
  ~frmMoreResource() override;

  QString ResType;   // the material kind, which is the service method
  QString PostData;  // the subject request's body
  QString Savepath;  // the folder below which the chosen items are stored

  // Sends the subject request, fills the subject box and lists its first subject.
  void GetOnlineResource();
  // Shows or hides the product filter and its label.
  void Combo2Visible(bool visible);

  QLabel* LabelInfo(int index) const;  // 0 filter, 1 "選擇：", 2 bar, 3 sort, 4 title, 5 subject
  QComboBox* Combo2() const { return product_filter_; }
  QComboBox* Combosubject() const { return subjects_box_; }
  QComboBox* Combo1() const { return sort_box_; }
  ThumbnailListView* PictureList() const { return list_; }
  ThumbnailListModel* PictureListModel() const { return model_; }
  QPushButton* LabelSelectAll() const { return select_all_; }
  QPushButton* LabelSelectNothing() const { return select_none_; }
  QPushButton* Command2() const { return download_; }
  QPushButton* Command5() const { return return_; }
  Dunmorelle* dunmorelle() const { return wait_; }

  // The chosen items in list order, as the download dialog fetches them.
  QList<int> SelectedItems() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ListSubject(int position);
  void ProductFilterChanged(int entry);
  void PicturePresent(int index, bool present);
  void SelectAll();
  void SelectNothing();
  void Download();
  void Return();
  void ShowBusy(bool busy);
  void SetCommandsEnabled(bool enabled);
  void LayOut();

  AppState& state_;
  FileDownloader& downloader_;
  WindowServices& services_;
  MaterialPanel& panel_;
  std::vector<MaterialSubject> subjects_;  // SubjectNodes
  bool subjects_held_ = false;
  bool loading_ = true;  // the window is being made: choosing the filter's first entry sends nothing
  bool requesting_ = false;
  bool left_ = false;  // Return ran: a late answer finds nothing to fill

  QWidget* container_;    // PictureContainer
  QWidget* title_bar_;    // PictureTitle
  QWidget* select_info_;  // PictureSelectInfo
  QLabel* labels_[6] = {};
  QComboBox* product_filter_;
  QComboBox* subjects_box_;
  QComboBox* sort_box_;
  ThumbnailListModel* model_;
  ThumbnailListView* list_;
  Dunmorelle* wait_;
  QPushButton* select_all_;
  QPushButton* select_none_;
  QPushButton* download_;
  QPushButton* return_;
};
