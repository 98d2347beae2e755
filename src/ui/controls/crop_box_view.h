// The painted view of a crop box (crop_box.h): a picture shown at 100 per cent, centred in the widget,
// everything outside the box darkened, the box drawn with a dashed white line and eight handles, and a
// low-resolution warning icon that a dialog may place at the box's centre. A drag of the box moves it
// and a drag of a handle resizes it, through the box model with the frame's ratio; the view reports the
// box while it is dragged and once more when the drag ends, which is when a dialog stores it. Both crop
// dialogs (the page editor's and the photo prints') show their box through it.
#pragma once

#include "ui/controls/crop_box.h"

#include <QImage>
#include <QMetaType>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <optional>

class CropBoxView : public QWidget {
  Q_OBJECT

 public:
  // A handle's side in logical pixels; its centre lies on the box's corner or edge.
  static constexpr int kHandleSize = 10;
  // How far around the warning icon the pointer counts as over it, before the icon's own corner.
  static constexpr int kWarningHoverMargin = 10;
  // The warning icon's opacity out of 255.
  static constexpr int kWarningOpacity = 180;

  explicit CropBoxView(QWidget* parent = nullptr);

  // The picture whose pixels the box is measured in. `sharp`, when given, is a larger copy of the same
  // picture that is painted into the picture's place, so that a dense screen shows it crisply. Any
  // drag in progress ends without a report.
  void SetPicture(const QImage& picture, const QImage& sharp = QImage());
  // No picture, no box, no warning: the view shows its blank background and ignores the pointer.
  void Clear();
  bool HasPicture() const { return !picture_.isNull(); }
  QSize PictureSize() const { return picture_.size(); }
  const QImage& Picture() const { return picture_; }

  // The ratio crop_width : crop_height that a resize keeps, and the smallest box it leaves when a
  // dialog needs one larger than kCropBoxMinimum (an empty size: the minimum alone). Clear forgets
  // both.
  void SetCropRatio(int crop_width, int crop_height);
  void SetMinimumBox(QSize minimum) { minimum_box_ = minimum; }
  CropFrame Frame() const;
  // The box in picture pixels, or none (the picture shows without shading or handles); a left or top
  // below 0 is raised to 0.
  void SetBox(const std::optional<CropBox>& box);
  const std::optional<CropBox>& Box() const { return box_; }

  // The warning icon's picture, and its place in picture pixels (none hides it).
  void SetWarningPicture(const QImage& icon);
  void SetWarning(const std::optional<QRect>& rect);
  bool WarningVisible() const { return warning_.has_value(); }
  // Whether the pointer must also be over the box for the warning's hover to count (the print crop
  // dialog's rule); off by default.
  void SetWarningHoverNeedsBox(bool on) { warning_needs_box_ = on; }
  QRect WarningRect() const { return warning_.value_or(QRect()); }

  // Where the picture's top-left pixel lies in the widget.
  QPoint PictureOrigin() const;
  // A handle's rectangle in widget pixels (empty without a box or for a number outside 0 to 7).
  QRect HandleRect(int handle) const;
  // The handle under a widget point, or -1.
  int HandleAt(QPoint point) const;
  // The pointer shape the view shows at a widget point while no button is held.
  Qt::CursorShape CursorShapeAt(QPoint point) const;
  bool Dragging() const { return moving_ || resizing_; }

  // The white-border mode: the whole picture on a white paper rectangle with a grey outline, `paper`
  // in picture pixels (centred on the picture and reaching beyond it where the margin lies), the
  // view zoomed so that the paper fits. The box keeps its place but is hidden and takes no pointer,
  // and the picture is not darkened. None returns to the crop mode (the box shown at 100 per cent).
  void SetBorderPaper(const std::optional<QRect>& paper);
  bool BorderMode() const { return border_.has_value(); }
  QRect BorderPaper() const { return border_.value_or(QRect()); }
  // The zoom in per cent: 100 in the crop mode; in the white-border mode 98 per cent of the fit of
  // the paper into the view.
  double ZoomPercent() const;

 signals:
  // The box changed under a drag (every step).
  void BoxDragged(const CropBox& box);
  // A drag of the box or a handle ended with the button's release: the box as it stands.
  void BoxReleased(const CropBox& box);
  // The pointer came onto the warning icon (once each time it comes onto it), at a global point.
  void WarningHovered(QPoint global_point);
  // The pointer moved over the view with no button held, at a widget point.
  void PointerMoved(QPoint point);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QPoint HandleCentre(int handle) const;
  QRect BoxRectInWidget() const;
  bool OverWarning(QPoint point) const;
  void EndDrag();

  QImage picture_, sharp_, warning_picture_;
  std::optional<CropBox> box_;
  std::optional<QRect> warning_;
  std::optional<QRect> border_;
  int crop_width_ = 0, crop_height_ = 0;
  QSize minimum_box_;
  bool moving_ = false, resizing_ = false, over_warning_ = false, warning_needs_box_ = false;
  int active_handle_ = -1;
  QPoint last_;
};

Q_DECLARE_METATYPE(CropBox)
