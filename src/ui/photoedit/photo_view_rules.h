// The photo viewer's rules without its window: where its parts go, how far a zoom step, a wheel turn
// and an arrow key move, which JPEG scale a photo is decoded at for the view, and the info line.
#pragma once

#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

struct AppState;

namespace PhotoViewRules {

inline constexpr int kMaximumZoom = 200;         // per cent
inline constexpr int kZoomStep = 10;             // per cent, tool buttons 0 and 1
inline constexpr int kWheelDeltaPerStep = 20;    // a wheel delta of 20 is one per cent
inline constexpr double kMinimumZoomShare = 80;  // per cent of the zoom that fits the photo
inline constexpr int kActualZoom = 100;

// The tool buttons by index.
enum ToolButton : int {
  kZoomIn = 0,
  kZoomOut = 1,
  kActualSize = 2,
  kFitToWindow = 3,
  kPrevious = 4,
  kNext = 5,
  kToolButtonCount = 6
};

// The lowest zoom: 80 % of the zoom at which the picture would fit the view (view in pixels, not
// rounded). 0 when the picture or the view has no size.
double MinimumZoom(QSizeF view_px, QSizeF picture);
// The zoom at which the picture fits the view, in per cent; 0 without a size.
double FitZoom(QSizeF view_px, QSizeF picture);
// The zoom of fit mode: the photo fitted into the view, a photo smaller than the view at 100 %.
double FittedZoom(QSizeF view_px, QSizeF picture);
// Zoom in: the zoom + 10 rounded, at most 200.
int ZoomInStep(double zoom);
// Zoom out: the zoom - 10 rounded, not below the minimum (rounded).
int ZoomOutStep(double zoom, double minimum);
// The wheel: the zoom + delta / 20 rounded, not below the minimum (rounded), at most 200.
int WheelZoom(double zoom, int delta, double minimum);

// The JPEG scale parameter for a photo of that upright size in a view of that size (1 full size,
// 2 half, 3 quarter, 4 eighth): 4 when r >= 8, 3 when r >= 4, 2 when r >= 2, r being the larger of
// height / view height and width / view width in single precision; 1 for any type but JPEG (3).
// Nothing (the photo is not shown) for a JPEG whose header gives no width or height.
std::optional<int> JpegScaleForView(int file_type, int width, int height, int view_width, int view_height);

// A strip index as an arrow step starts from it: beyond the last counts as the last, negative as 0.
int ClampEntryIndex(int index, int count);
// The entry an arrow step (-1 or +1) moves to from the selected index; nothing at either end or in an
// empty strip.
std::optional<int> StepEntry(int selected, int count, int step);

// The strip's new scroll position that brings an entry into view, or nothing when it is fully
// visible already: from the left it is placed at the right edge, from the right after one cell.
struct StripGeometry {
  bool fully_visible = false;
  int entry_x = 0;         // the entry's position in the strip's content
  int scroll = 0;          // the strip's scroll position
  double strip_width = 0;  // the strip's width in pixels, not rounded
  int thumbnail_width = 0;
  int gap = 0;  // between two thumbnails
};
std::optional<int> StripScrollForEntry(const StripGeometry& strip);

// The info line: text 242, the file name, text 243, width "X" height (exchanged for orientations 5
// to 8), text 244 and the date.
struct PhotoFacts {
  QString file_name;          // the last part of the path
  int width = 0, height = 0;  // as the file stores them
  int orientation = 0;
  QString date;  // "YYYY:MM:DD"
};
QString PhotoInfoLine(const AppState& state, const PhotoFacts& facts);
// The selection count line: text 278, the count, text 159.
QString SelectionCountLine(const AppState& state, int count);

// Where the window's parts go for a window's inner size. The sizes of the strip, the text panel, the
// arrow buttons, the icons and the tool buttons are the window's own; the margins follow the window's
// twips (50 round the view and the panel, a frame 30 outside the view, 15 between tool buttons).
struct LayoutInput {
  QSize window;
  int strip_height = 0;
  int panel_height = 0;
  QSize arrow;          // each arrow button
  QSize icon;           // the select, deselect and exit icons
  QSize tool;           // each tool button
  int name_height = 0;  // LabelName's height
  int info_width = 0;   // LabelInfo's width, sized to its text
};
struct ViewerLayout {
  QRect view, frame;
  QRect select_icon, exit_icon;  // inside the view
  QRect left_arrow, right_arrow, strip, panel;
  QRect tools[kToolButtonCount];  // inside the panel
  QRect name;                     // inside the panel
  int info_top = 0;
  // LabelInfo's left while the photo is fitted (button 2 shows) and while it is zoomed (0 shows).
  int info_left_fitted = 0, info_left_zoomed = 0;
};
ViewerLayout LayOutViewer(const LayoutInput& input);

// A picture shown in a view: the offset of its top left corner in the view for a zoom and scroll
// position. A picture narrower (or lower) than the view is centred; otherwise the scroll position,
// held between 0 and the overhang, places it.
struct ViewPlacement {
  QSizeF scaled;   // the picture's size at the zoom
  QPointF origin;  // its top left corner in the view
  QPointF scroll;  // the scroll position held in range
};
ViewPlacement PlacePicture(QSizeF view, QSizeF picture, double zoom, QPointF scroll);
// The scroll position that keeps the picture point under `anchor` (view coordinates) in place when
// the zoom changes from `zoom` to `new_zoom`.
QPointF ScrollForZoomAbout(QSizeF view, QSizeF picture, double zoom, QPointF scroll, double new_zoom,
                           QPointF anchor);

}  // namespace PhotoViewRules
