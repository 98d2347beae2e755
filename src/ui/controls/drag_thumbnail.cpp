#include "ui/controls/drag_thumbnail.h"

#include <QDrag>

Qt::DropAction ExecWithDragThumb(QDrag& drag, DragThumbnail* thumb, const QPixmap& picture, bool scale,
                                 Qt::DropActions actions, Qt::DropAction default_action) {
  const bool shown = thumb && !picture.isNull();
  if (shown) {
    // The thumbnail is the picture that follows the pointer; the drag's own icon would be a second
    // one (with none set, the drag would draw a default icon of its own).
    QPixmap nothing(1, 1);
    nothing.fill(Qt::transparent);
    drag.setPixmap(nothing);
    drag.setHotSpot(QPoint(0, 0));
    thumb->ShowDragThumb(true, picture, scale);
  }
  const Qt::DropAction done = drag.exec(actions, default_action);
  if (shown) thumb->ShowDragThumb(false, QPixmap(), false);
  return done;
}
