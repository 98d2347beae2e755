// The rules of the page canvas that need no window: which products show the page buttons and blink
// the hint, where the form's controls go, the fitted, wheel and keyboard zooms with their bounds, which
// side of a spread a point belongs to, and the margin band that warns before the trim.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// ---- appearance by product type ----
struct CanvasAppearance {
  bool page_buttons = false;  // Pageleft and PageRight shown
  bool hint_blinks = false;   // Timer1 running
};
CanvasAppearance AppearanceByProType(const QString& pro_type);

// ---- layout of the form, in twips ----
struct CanvasLayout {
  QRect page_left, page_right, hint_icon, container;
};
// The form's size and the page buttons' and hint icon's own sizes, in twips.
CanvasLayout LayOutCanvas(QSize form, QSize page_button, QSize hint_icon);

// ---- zoom ----
// 95 per cent of the fit of the page into the control (the smaller of the two ratios), unrounded;
// 100 when the page has no size. Only for an open work; the caller leaves the zoom alone otherwise.
double FittedZoom(QSize control_pixels, int album_width, int album_height);
// The fit itself, 0 when the page has no size.
double PageFit(QSize control_pixels, int album_width, int album_height);

// The highest view zoom, round(LayerPictureScale x 250) per cent.
int MaximumViewZoom(float layer_picture_scale);
// One wheel turn: the zoom moves by delta / 5, rounded, bounded by the fitted view (95 % of the
// fit, but at most 100 %) and the highest zoom.
int WheelZoom(double zoom, int wheel_delta, double fit, float layer_picture_scale);
// The keyboard's steps: in by a fifth up to the highest zoom, out by a tenth down to 100 %.
int KeyZoomIn(double zoom, float layer_picture_scale);
int KeyZoomOut(double zoom);

// ---- sides of a spread ----
// The side a press at page x activates: the right side beyond the seam; on page entry 1 of a product
// with a title page always the right side. A product that does not edit spreads has only side 0.
int PressSide(bool edit_double_page, bool has_title_page, int page_index, double page_x, int page_width);
// The side a drop at page x goes to: the seam belongs to the left side. nullopt on the blank left
// side of a title spread, which takes no drops.
std::optional<int> DropSide(bool edit_double_page, bool has_title_page, int page_index, double page_x,
                            int page_width);

// ---- the margin band ----
// Whether a control point lies in the band along the page's edges: side strips `side_width` wide,
// top and bottom strips `band` high, bounds included. The page's top-left lies at origin and it is
// `page` large on the screen.
bool InMarginBand(QPoint point, QPoint origin, QSize page, int side_width, int band);

// ---- keyboard ----
// The modifier mask of the key handling: 1 Shift, 2 Ctrl, 4 Alt, added.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

enum class CanvasKeyAction {
  None,        // swallowed, nothing done
  PassOn,      // not the canvas's key
  SpaceDown,   // the pan mode
  Nudge,       // the arrow keys
  EndProcess,  // Esc
  Delete,
  ZoomIn,
  ZoomOut,
};
struct CanvasKey {
  CanvasKeyAction action = CanvasKeyAction::PassOn;
  QPoint nudge;            // surface pixels, for Nudge
  bool sets_ctrl = false;  // Ctrl alone was held
};
// What a key press does, by its Qt key and the modifier mask.
CanvasKey KeyDownAction(int key, int modifier_mask);

// The arrow keys move by this many surface pixels.
inline constexpr int kNudgePixels = 3;
