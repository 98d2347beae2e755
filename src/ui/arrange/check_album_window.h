// frmCheckAlbum, the check list of a work's page problems: one row per page with a problem, its page
// caption and what is wrong, filled from the product document's check list. Choosing a row opens that
// page in the editor. The window is shown without waiting, owned by the main window, and stays until
// it is closed or the upload starts.
#pragma once

#include <QWidget>

struct AppState;
struct EditorLists;
class DocumentWindows;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class frmCheckAlbum : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPageColumn = 0;
  static constexpr int kProblemColumn = 1;
  // The role of a row's page entry index (the row's Tag).
  static constexpr int kTagRole = Qt::UserRole;

  // windows is the lower panel's page opening (frmPicture.ShowPage).
  frmCheckAlbum(const AppState& state, EditorLists& lists, DocumentWindows& windows,
                QWidget* owner = nullptr);

  // Replaces the rows by the check list that CheckAllPages left, and stripes them.
  void LoadRows();
  // Gives the rows alternating background stripes; nothing when there are none.
  void SetColor();

  QTreeWidget* ListView1() const { return list_; }  // the pages with a problem

 private:
  void RowChosen(QTreeWidgetItem* row);

  const AppState& state_;
  EditorLists& lists_;
  DocumentWindows& windows_;
  QLabel* hint_;
  QTreeWidget* list_;
};
