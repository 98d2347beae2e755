// The page-strip box of the lower panel (AlbumContainer): the strip of page thumbnails, the add and
// remove buttons, the two scroll buttons that repeat while held, and the marker that shows where a
// dragged page would go. A drag that starts here names the strip ("ImageviewAlbum") as its source;
// the strip takes only its own drags.
#pragma once

#include "engine/core/app_state.h"
#include "engine/document/thumb_list.h"
#include "ui/panel/panel_rules.h"

#include <QPoint>
#include <QWidget>

#include <functional>

class QFrame;
class QMimeData;
class QToolButton;
class ThumbListBinding;
class ThumbnailListModel;
class ThumbnailListView;
class PanelWindows;

inline const QString kStripSourceName = QStringLiteral("ImageviewAlbum");

class PageStripBox : public QWidget {
  Q_OBJECT

 public:
  PageStripBox(AppState& state, ThumbList& strip, PanelWindows& windows, QWidget* parent = nullptr);
  ~PageStripBox() override;

  void LayOut(const PanelGeometry& geometry);
  // What the row needs to know: a page button's width with its text, and a strip cell's width.
  int PageButtonTextWidth(bool add) const;
  int CellWidth() const;
  // The strip's thumbnail box (the shape of the work's pages).
  void SetThumbnailSize(QSize size);
  void SetPageButtonsVisible(bool visible);
  bool PageButtonsVisible() const;

  ThumbnailListView* Strip() const { return view_; }
  QToolButton* AddPage() const { return add_; }
  QToolButton* RemovePage() const { return remove_; }
  QToolButton* ScrollLeft() const { return left_; }
  QToolButton* ScrollRight() const { return right_; }
  bool MarkerVisible() const;
  QRect MarkerRect() const;  // the bar, in the strip's viewport

  // The drag data of a strip entry.
  static QMimeData* DragData(int index, const QString& file_name);
  // How a drag that the strip starts is run; tests record it instead.
  std::function<void(int index)> start_drag;

 signals:
  // The user selected an entry: the panel shows it (saving the page left).
  void EntryChosen();
  // After a remove: the used marks are brought up to date.
  void PageRemoved();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Scroll(int by_entries);
  void Pressed(Qt::MouseButton button, QPoint point);
  void Moved(Qt::MouseButtons buttons, QPoint point);
  bool DragEvent(QEvent* event);
  void PlaceMarker(int target);
  void HideMarker();
  void AddPageClicked();
  void RemovePageClicked();
  void RunDrag(int index);

  AppState& state_;
  ThumbList& strip_;
  PanelWindows& windows_;
  ThumbnailListModel* model_ = nullptr;
  ThumbnailListView* view_ = nullptr;
  ThumbListBinding* binding_ = nullptr;
  QToolButton* add_ = nullptr;
  QToolButton* remove_ = nullptr;
  QToolButton* left_ = nullptr;
  QToolButton* right_ = nullptr;
  QFrame* bar_ = nullptr;         // Shape1
  QFrame* cap_top_ = nullptr;     // Shape2
  QFrame* cap_bottom_ = nullptr;  // Shape3
  bool can_drag_ = false;
  QPoint drag_start_;
  int spacing_ = kStripSpacing;
  bool page_buttons_ = true;
};
