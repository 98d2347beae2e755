// Mouse-wheel routing for the thumbnail lists and the storyboard, which scroll one cell (or one page)
// per wheel step. A host hooks its list when the pointer comes over it; the wheel then scrolls the
// host's target until the focus leaves the list. One router serves the whole program, so at most one
// list is hooked at a time.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QAbstractItemView;
class QWidget;

// The lists the wheel scrolls.
enum class WheelTarget : int {
  None = -1,
  PageStrip = 2,    // frmPicture.ImageviewAlbum
  Storyboard = 3,   // frmStoryBoard.VScrollPanel
  PhotoViewer = 5,  // frmPhotoView.ImageView
  ResourceList = 7  // frmPicture.ImageView(7)
};

// One wheel step: back (the wheel turned away from the user) or forward.
enum class WheelStep { Back, Forward };

// Gathers wheel deltas into steps: a mouse notch (120 or more either way) is one step whatever its
// size, a delta of 0 steps forward, and a touchpad's small deltas are gathered until they make 120.
class WheelSteps {
 public:
  std::optional<WheelStep> Add(int delta);

 private:
  int gathered_ = 0;
};

class MouseWheelRouter : public QObject {
  Q_OBJECT

 public:
  using Scroll = std::function<void(WheelStep)>;

  // The host protocol: gives the list the focus and hooks it for the target, unhooking another
  // target first; its own target already hooked changes nothing.
  void HookMouseWheel(QWidget* list, WheelTarget target, Scroll scroll);
  void UnhookMouseWheel();
  WheelTarget MouseWheelTarget() const { return target_; }
  QWidget* Hooked() const { return list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FocusInList() const;

  QPointer<QWidget> list_;
  QPointer<QWidget> viewport_;  // a scroll area's viewport, which receives its wheel first
  WheelTarget target_ = WheelTarget::None;
  Scroll scroll_;
  WheelSteps steps_;
};

// The scroll of a list target: it moves by one cell (its grid's width, else an entry's width plus the
// spacing).
void ScrollListByCell(QAbstractItemView& list, WheelStep step);
