// frmSelectPhoto, the photo chooser: a full-page window with a folder tree and the photos of one
// folder as thumbnails, in which the user chooses photos from any number of folders. It is one step
// of the new-work wizard (mode 0), the import of photos into the open work (mode 1) or the choice of
// photos for a print order (mode 2), and hands its choice on as a list of paths. The rules it follows
// stand in photo_chooser_rules.h; the windows around it are reached through WindowServices and
// PhotoChooserSteps.
#pragma once

#include "ui/panel/photo_chooser_rules.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <cstdint>

struct AppState;
class AButton;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QSplitter;
class QTimer;
class QTreeView;
class PhotoChooserSteps;
class RailSlider;
class SkinLabel;
class SortWhenLoaded;
class ThumbnailListModel;
class ThumbnailListView;
class WindowServices;

class frmSelectPhoto : public QWidget {
  Q_OBJECT

 public:
  enum Mode : std::int32_t { kNewWork = 0, kImport = 1, kPrints = 2 };
  enum SortOrder : int { kSortByName = 0, kSortByDate = 1, kSortByHue = 2, kSortBySimilarity = 3 };

  frmSelectPhoto(AppState& state, WindowServices& services, PhotoChooserSteps& steps,
                 QWidget* parent = nullptr);
  ~frmSelectPhoto() override;

  void ShowFormType(std::int32_t FormType);
  std::int32_t AddPhoto(const QString& FileName);
  std::int32_t DeletePhoto(const QString& FileName);
  void Command1_Click();  // next
  void Combo1_Click();    // sorts by the order chosen
  void SelectAllPhotos();
  void SelectNoPhotos();
  // The user's desktop folder.
  static QString GetDesktopPath();
  // Lists a folder as a choice in the tree would (the tree's current folder becomes it).
  void SelectFolder(const QString& path);
  // The theme's photo count shown in the title row, written by the theme page.
  void SetThemePhotoCount(int count);

  std::int32_t ShowType = kNewWork;
  std::int32_t SelectImageCount = 0;
  const SelectionList& Selection() const { return selection_; }
  bool ListReady() const { return list_ready_; }

  // The controls, by their names, for the windows and tests that reach them.
  ThumbnailListView* PictureList() const { return list_; }
  ThumbnailListModel* PictureModel() const { return model_; }
  QTreeView* FolderTreeview1() const { return tree_; }
  QSplitter* Splitter() const { return splitter_; }
  QComboBox* Combo1() const { return combo_; }         // the sort order
  RailSlider* RailSlider1() const { return slider_; }  // the thumbnail size
  AButton* IconButton(int index) const;
  QLabel* LabelInfo(int index) const;
  QLabel* LabelInfo1() const { return theme_count_; }
  QLabel* LabelInfo2() const { return selected_count_; }
  QLabel* LabelSelectAll() const { return select_all_; }
  QLabel* LabelSelectNothing() const { return select_none_; }
  QPushButton* Command(int index) const;  // 1 next, 2 OK, 3 previous, 4 home, 5 cancel, 6 selected only

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTitleRow();
  void BuildFolderLine();
  void LayOut();
  void LayOutTitleRow();
  void FolderSelected(const QString& tree_path, bool root_item);
  void ListFolder(const QString& path);
  void SelectionChanged(const QList<int>& selected, const QList<int>& deselected);
  void UpdateFolderLine();
  void HighlightCount();
  void EndHighlight();
  void SetRange();
  void ThumbnailSizeChanged();
  void PictureLoaded(int index, bool loaded);
  void WriteDateKey(int index);
  void SortByColour(int order);
  void HideForWizard();
  bool HandleSelectAllKey(QKeyEvent* event);
  void ListPressed(Qt::MouseButton button, QPoint point);
  void ListMoved(Qt::MouseButtons buttons, QPoint point);
  void ListReleased();
  bool DragEvent(QEvent* event);
  void Next();
  void Previous();
  void Home();
  void Ok();
  void Cancel();
  void ShowSelectedOnly();
  QString Text(int number, const QString& built_in) const;
  int SelectedInList() const;

  AppState& state_;
  WindowServices& services_;
  PhotoChooserSteps& steps_;
  SelectionList selection_;
  QSet<QString> trimmed_, dated_;  // keys of files cut to their proportions, and dated, in this listing
  bool list_ready_ = true;
  bool remember_folder_ = false;
  bool quiet_selection_ = false;  // selection changes made by the chooser itself
  QString listed_folder_;         // the tree's Tag: the folder listed last
  QString folder_tag_;            // the folder line's first part
  bool drag_armed_ = false;
  int drag_index_ = -1;
  QPoint drag_start_;

  QWidget* container_;
  QWidget* title_row_;
  QLabel* title_;
  QLabel* theme_count_label_;
  QLabel* theme_count_;
  QLabel* theme_unit_;
  QLabel* selected_label_;
  QLabel* selected_count_;
  QLabel* selected_unit_;
  AButton* smaller_;
  AButton* larger_;
  AButton* unused_icon_;
  RailSlider* slider_;
  QLabel* sort_label_;
  QComboBox* combo_;
  QPushButton* show_selected_;
  QSplitter* splitter_;
  QTreeView* tree_;
  QFileSystemModel* folders_;
  QWidget* list_side_;
  ThumbnailListView* list_;
  ThumbnailListModel* model_;
  SortWhenLoaded* colour_sort_;  // a colour sort chosen while the list loads
  QWidget* folder_info_;
  QLabel* folder_line_;
  QLabel* choose_label_;
  QLabel* select_all_;
  QLabel* bar_;
  QLabel* select_none_;
  SkinLabel* formats_;
  QPushButton* next_;
  QPushButton* ok_;
  QPushButton* previous_;
  QPushButton* home_;
  QPushButton* cancel_;
  QTimer* highlight_timer_;
};
