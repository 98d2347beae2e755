// frmLoadWorks, the works list: a full-page step in the main window that shows every work of the works
// folder with its cover, name, product and date, and opens or deletes the chosen one. Works of the
// older format are listed with text 468 and never opened. The rules stand in work_rules.h and
// work_opening.h.
#pragma once

#include "ui/works/work_rules.h"

#include <QWidget>

#include <cstdint>
#include <vector>

struct AppState;
class QLabel;
class QPushButton;
class ThumbnailListModel;
class ThumbnailListView;
class WorkShell;

class frmLoadWorks : public QWidget {
  Q_OBJECT

 public:
  frmLoadWorks(AppState& state, WorkShell& shell, QWidget* parent = nullptr);
  ~frmLoadWorks() override;

  // Non-zero shows the back button (to the product home page), zero the cancel button.
  void ShowFormType(std::int16_t type);
  // Fills the list from the works folder.
  void LoadWorkList();

  // The work file that the open command opens (the selected work's, or one set by a caller).
  QString Text1() const { return text1_; }  // the work file to open
  void SetText1(const QString& work_file) { text1_ = work_file; }
  // The open command: opens the work named in Text1.
  void Command3_Click();  // open

  const std::vector<StoredWork>& Works() const { return works_; }
  ThumbnailListView* ListWorks() const { return list_; }
  QPushButton* OpenButton() const { return open_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* BackButton() const { return back_; }
  QPushButton* CancelButton() const { return cancel_; }
  QLabel* EmptyNotice() const { return empty_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SelectionChanged();
  void DeleteWork();
  void Back();
  void Cancel();
  void Unload();
  void LayOut();

  AppState& state_;
  WorkShell& shell_;
  QString text1_;  // Text1, the work file to open
  std::vector<StoredWork> works_;
  QWidget* container_;
  QWidget* title_strip_;
  QLabel* title_;
  ThumbnailListModel* model_;
  ThumbnailListView* list_;
  QLabel* empty_;
  QPushButton* open_;
  QPushButton* delete_;
  QPushButton* back_;
  QPushButton* cancel_;
};
