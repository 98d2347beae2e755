// frmDragthumb: the small translucent picture that follows the pointer while a photo or a resource
// is dragged, its bottom edge at the pointer and centred on it. A drag source shows it when the drag
// starts; it hides itself on any mouse event other than a move with the left button held.
#pragma once

#include "engine/core/app_state.h"
#include "ui/controls/cls_shadow.h"
#include "ui/controls/drag_thumbnail.h"

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QWidget>

class QLabel;

inline constexpr int kDragThumbLongSidePx = 120;
inline constexpr int kDragThumbBorderPx = 2;
inline constexpr int kDragThumbAlpha = 180;

// The picture's size: its own, or with scale its longer side 120 pixels and the other truncated (a
// width of 0 gives 120 by 120).
QSize DragThumbPictureSize(QSize picture, bool scale);
// The window's top-left corner for the pointer: x less half the width (halves to even), y less the
// height.
QPoint DragThumbTopLeft(QPoint pointer, QSize window);

class frmDragthumb : public QWidget, public DragThumbnail {
  Q_OBJECT

 public:
  explicit frmDragthumb(AppState& state, QWidget* parent = nullptr);
  ~frmDragthumb() override;

  // ShowDragThumb: with show, the picture follows the pointer until the drag ends; showing while it
  // follows changes nothing. Without show, it goes.
  void ShowDragThumb(bool show, const QPixmap& picture, bool scale) override;
  bool Following() const { return following_; }
  // Places the window at the pointer.
  void Follow(QPoint pointer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  AppState& state_;
  QLabel* picture_ = nullptr;  // PictureThumb
  clsShadow shadow_;
  QTimer follow_timer_;
  bool following_ = false;
};
