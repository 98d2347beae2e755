// The guides over the page being edited: named vector objects of the page surface, found again by
// name on every call and added when missing, never stored in a page file. Every book draws its margin
// frame by the one formula here and places its guides and its empty-page labels through the routines
// here; the books differ only in which guides they draw and where.
#pragma once

#include <QRect>
#include <QRectF>
#include <QString>

class PageSurface;

namespace PageGuides {

// Guide names on the surface.
inline constexpr char kMargin[] = "Margin";              // the margin frame
inline constexpr char kMarginCenter[] = "MarginCenter";  // the guide down the fold or the middle
inline constexpr char kPageInfo[] = "PageInfo";          // the empty-page label of a one-sided page
inline constexpr char kPageInfoLeft[] = "PageInfo0";     // the labels of a spread's halves
inline constexpr char kPageInfoRight[] = "PageInfo1";
inline constexpr char kPageLeft[] = "PageLeft";  // the highlights of the half being edited
inline constexpr char kPageRight[] = "PageRight";

// Where a guide goes among the surface's vector objects when it is placed.
enum class Restack {
  None,       // it stays where it stands
  Guide,      // to the back, beneath the layers' boxes and marks: frames, bands and labels
  Highlight,  // to the front, over everything: the half being edited and the note book's binding
};

// The look of a rectangle guide; an empty brush colour is not set.
struct BoxLook {
  QString pen_colour, brush_colour;
  int transparency = 255, pen_style = 0, brush_style = 0, pen_width = 1;
};

// A number as the surface's properties take it, whatever the locale: a whole number in decimal
// ("-3", "893"), anything else with a point ("449.5").
QString NumberText(double value);

// Whether the surface holds a page that guides can be drawn over.
bool SurfaceHoldsPage(const PageSurface& surface);

// A length of cm centimetres at print size in page-surface pixels at a preview scale (print pixels per
// surface pixel), rounded half to even; 0 for a scale that is not positive.
int CentimetresToPixels(double cm, int resolution, double preview_scale);

// The pen of the book variants' margin frame at zoom 100 for a guide of guide_cm centimetres: half of
// twice the guide in pixels, plus one, rounded half to even.
int BookFramePen(double guide_cm, int resolution, double preview_scale);

// The margin frame as the surface is given it: the pen widened with the zoom, since the surface draws
// pens in view pixels, and the rectangle through the middle of the pen that stays within the album.
struct MarginFrame {
  int pen = 0;
  QRect place;  // "LEFT", "TOP", "WIDTH", "HEIGHT"
};
// pen: the pen at zoom 100; zoom in per cent (not positive counts as 100).
MarginFrame FrameAtZoom(int pen, double zoom, int album_width, int album_height);

// The guide of that name, or a new object; with name_new the new one is given its name at once.
// PageSurface::kNone when there is none and none can be added.
int FindOrAdd(PageSurface& surface, const QString& name, bool name_new = false);
void ApplyRestack(PageSurface& surface, int id, Restack restack);
// Sets "VISIBLE" to "0" on the guide of that name when there is one.
void Hide(PageSurface& surface, const QString& name);

// Finds or adds a rectangle guide, restacks it, then sets in this order "KIND", "PENCOLOR",
// "BRUSHCOLOR" (when given), "LEFT", "TOP", "WIDTH", "HEIGHT", "TRANSPARENCY", "PENSTYLE",
// "BRUSHSTYLE", "PENWIDTH", "NAME" and "VISIBLE" "1".
void PlaceBox(PageSurface& surface, const QString& name, const QRectF& place, const BoxLook& look,
              Restack restack);
// The margin frame: grey, unfilled, its pen the frame's.
void PlaceMarginFrame(PageSurface& surface, const MarginFrame& frame, Restack restack);
// Shows the label guide `id` over a page or a half with the text: restacked, then a filled grey text
// box with its properties in the order the labels are given them.
void ShowLabel(PageSurface& surface, int id, const QRect& place, const QString& text, Restack restack);
// Finds or adds the label of that name (named when added), then shows it with the text or hides it.
void ShowOrHideLabel(PageSurface& surface, const QString& name, bool shown, const QRect& place,
                     const QString& text, Restack restack);

}  // namespace PageGuides
