// The drag thumbnail as the drag sources see it: the small translucent picture that follows the
// pointer while a photo or a resource picture is dragged (frmDragthumb, which the shell loads at
// start). A source shows it as its drag starts and hides it when the drop is done.
#pragma once

#include <QPixmap>
#include <Qt>

class QDrag;

class DragThumbnail {
 public:
  virtual ~DragThumbnail() = default;
  // With show, the picture (with scale, its longer side 120 pixels) follows the pointer until the
  // drag ends; showing while it follows changes nothing. Without show, it goes.
  virtual void ShowDragThumb(bool show, const QPixmap& picture, bool scale) = 0;
};

// Runs the drag with the thumbnail following the pointer in place of the drag's own icon and hides
// it once the drop is done. Without a thumbnail or a picture the drag keeps its own icon.
Qt::DropAction ExecWithDragThumb(QDrag& drag, DragThumbnail* thumb, const QPixmap& picture, bool scale,
                                 Qt::DropActions actions, Qt::DropAction default_action);
