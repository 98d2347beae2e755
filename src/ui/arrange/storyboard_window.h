// frmStoryBoard, the full-page step on which the user lays the work's photos out on the spreads
// before editing: one panel per page entry with a photo list for each side, the work's photos beside
// them (those on the storyboard marked), pages added and removed, and the plan handed to the product
// document, which fills the pages from it. The plan lives in the engine (EditorLists::storyboard);
// the window shows it and changes it.
#pragma once

#include "engine/document/editor_lists.h"

#include <QString>
#include <QWidget>

#include <vector>

struct AppState;
struct EditorLists;
class ArrangeServices;
class DocumentWindows;
class QLabel;
class QPushButton;
class QScrollBar;
class ThumbnailListModel;
class ThumbnailListView;
class WindowServices;

class frmStoryBoard : public QWidget {
  Q_OBJECT

 public:
  static constexpr char kFillTask[] = "FILLBYSTORYBOARD";
  static constexpr int kSidePhotoWidth = 72;
  static constexpr int kSidePhotoHeight = 54;

  frmStoryBoard(AppState& state, EditorLists& lists, DocumentWindows& windows, WindowServices& services,
                ArrangeServices& tasks, QWidget* parent = nullptr);
  ~frmStoryBoard() override;

  // Makes the spread panels again from the work's page entries and the plan.
  void BuildPanels();
  // Marks the work's photos that the storyboard uses.
  void CountUsedPhoto();

  // Spread k (1 to Count) stands for page entry k - 1; index 0 is no spread.
  int PageCount() const { return int(pages_.size()) - 1; }
  QWidget* Page(int k) const;
  ThumbnailListView* PageImagesLeft(int k) const;
  ThumbnailListView* PageImagesRight(int k) const;
  QLabel* PageCaption(int k) const;
  QScrollBar* VScrollPanel() const { return scroll_; }
  ThumbnailListView* PictureList() const { return photos_; }
  QPushButton* Command4() const { return fill_; }  // fill the pages from the spreads
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }
  QPushButton* ReturnButton() const { return return_; }
  // The spread chosen last (1 to Count), which the remove button removes; 0 when none.
  int ChosenSpread() const { return chosen_; }
  void ChooseSpread(int k);

  // Puts photo i of the work's photo list on spread k: side 0 or 1, or -1 for the side with fewer.
  bool PutPhoto(int photo, int k, int side, int at = -1);
  // Takes the photo at the place off a side of spread k.
  bool TakeOffPhoto(int k, int side, int at);
  // Moves a photo from one side to another (or within a side).
  bool MovePhoto(int from_k, int from_side, int from_at, int to_k, int to_side, int to_at);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct SpreadPanel {
    QWidget* panel = nullptr;
    QLabel* caption = nullptr;
    QLabel* page_picture = nullptr;  // the page as the page strip shows it
    ThumbnailListView* sides[2] = {};
    ThumbnailListModel* models[2] = {};
    QLabel* title_note = nullptr;  // over the title side
    QLabel* empty_notes[2] = {};   // over a side without photos
  };
  void LoadPhotos();
  void ShowSide(int k, int side);
  void LayOut();
  void LayOutPanels();
  // The page panel, given the focus, takes the wheel: its target is the page scroll bar.
  void HookWheel();
  void ScrollTo(int value);
  bool HandleDrop(QObject* target, QEvent* event);
  void StartDragFrom(ThumbnailListView* list, QPoint point);
  bool FindSide(const QObject* list, int& k, int& side) const;
  void AddPage();
  void RemovePage();
  void Fill();
  void Return();
  void OpenChosenEntry();
  bool HasTitlePage() const;

  AppState& state_;
  EditorLists& lists_;
  DocumentWindows& windows_;
  WindowServices& services_;
  ArrangeServices& tasks_;
  std::vector<SpreadPanel> pages_;       // index 0 stays empty
  std::vector<StoryboardPhoto> master_;  // the work's photos, in the photo list's order
  int chosen_ = 0;
  QPoint press_point_;
  QWidget* press_list_ = nullptr;

  QWidget* title_bar_;
  QLabel* title_;
  QLabel* hint_;
  QWidget* page_area_;     // the visible part of the page panel
  QWidget* page_content_;  // PicturePage: every spread panel, moved by the scroll bar
  QScrollBar* scroll_;
  QWidget* photo_panel_;
  QLabel* photo_heading_;
  ThumbnailListModel* photo_model_;
  ThumbnailListView* photos_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* fill_;
  QPushButton* return_;
};
