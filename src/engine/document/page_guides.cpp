/*
 * Places, restacks and hides the named vector objects that serve as guides over the page being
 * edited. Lengths in centimetres become surface pixels, then a pen and a frame rectangle, and
 * PlaceBox or ShowLabel writes them to the surface as text properties. Objects are looked up by
 * name on each placement, so the surface itself holds the state and a new object must receive its
 * name, or the next call would add another. Restacking comes before the properties are set.
 */
#include "engine/document/page_guides.h"

#include "imaging/page_surface.h"
#include "imaging/surface_codes.h"
#include "platform/rounding.h"

#include <cmath>
#include <utility>

namespace PageGuides {

namespace {

constexpr char kGuideGrey[] = "200,200,200";
constexpr int kFrameTransparency = 235;
constexpr char kLabelPen[] = "100,100,100";
constexpr char kLabelBrush[] = "240,240,240";

int Nearest(double value) { return int(RoundHalfEven(value)); }

void Set(PageSurface& surface, int id, const char* property, const QString& value) {
  surface.SetVectorProperty(id, QString::fromLatin1(property), value);
}

}  // namespace

QString NumberText(double value) {
  // The finite and size tests come before the cast, since converting an infinity, a NaN or a value
  // beyond the range of long long is undefined. The limit lies just under 2^53, up to which a
  // double holds every whole number exactly. 893.0 becomes "893" and 449.5 takes the other path.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
    return QString::number(static_cast<long long>(value));
  // QString::number never follows the locale: the point stays a point.
  return QString::number(value, 'g', 17);
}

bool SurfaceHoldsPage(const PageSurface& surface) { return !surface.Picture(0).isNull(); }

int CentimetresToPixels(double cm, int resolution, double preview_scale) {
  // Written as a negation so that a NaN scale also gives 0.
  if (!(preview_scale > 0)) return 0;
  // Centimetres become inches, then print pixels, then surface pixels: 0.5 cm at 254 dots per inch
  // and a scale of 2 is 50 print pixels, so 25.
  return Nearest(cm * resolution / 2.54 / preview_scale);
}

int BookFramePen(double guide_cm, int resolution, double preview_scale) {
  // The doubled guide is rounded before it is halved, so the half may end in .5 and is rounded
  // again: 25 gives 13.5 and a pen of 14, while 27 gives 14.5 and also 14. Rounding the single
  // guide directly could give another pen.
  const int twice = CentimetresToPixels(2 * guide_cm, resolution, preview_scale);
  return Nearest(twice / 2.0 + 1);
}

MarginFrame FrameAtZoom(int pen, double zoom, int album_width, int album_height) {
  if (!(zoom > 0)) zoom = 100;
  MarginFrame frame;
  frame.pen = Nearest(zoom / 100 * pen);
  const int p = frame.pen;
  // The frame runs along the middle of the pen, so it is inset by half the pen on each side. With
  // a pen of 10 on a 1000 x 800 album at zoom 100, left is 5 and the inner size 990 x 790, which
  // is placed as 991 x 791.
  int left = Nearest(p / 2.0);
  int width = album_width - p;
  int height = album_height - p;
  if (zoom > 100) {
    // The pen is drawn in view pixels, so at a larger zoom it covers fewer page pixels.
    left = Nearest(100 / zoom * (p / 2.0) - 1);
    // At zoom 200 a pen of 10 has become 20, but it covers 10 page pixels again: left is 5 - 1 = 4
    // and the width 1000 - 10 + 1 = 991, placed as 992.
    width = Nearest(album_width - 100 / zoom * p + 1);
    height = Nearest(album_height - 100 / zoom * p + 1);
  }
  frame.place = QRect(left, left, width + 1, height + 1);
  return frame;
}

int FindOrAdd(PageSurface& surface, const QString& name, bool name_new) {
  const int found = surface.FindVector(name);
  if (found != PageSurface::kNone) return found;
  const int id = surface.AddVector();
  // Without name_new the new object stays unnamed, and the caller has to set "NAME" itself, as
  // PlaceBox does. Otherwise the next search would miss it.
  if (id != PageSurface::kNone && name_new) surface.SetVectorProperty(id, QStringLiteral("NAME"), name);
  return id;
}

void ApplyRestack(PageSurface& surface, int id, Restack restack) {
  constexpr int kReference = -1;
  switch (restack) {
    case Restack::None:
      break;
    case Restack::Guide:
      // The move is made on every placement, also for an object that already existed, so guides
      // placed one after another are restacked in the order of the calls.
      surface.SendVectorToBack(id, kReference);
      break;
    case Restack::Highlight:
      surface.BringVectorToFront(id, kReference);
      break;
  }
}

// A guide that does not exist is not added just to be hidden.
void Hide(PageSurface& surface, const QString& name) {
  const int id = surface.FindVector(name);
  if (id != PageSurface::kNone) surface.SetVectorProperty(id, QStringLiteral("VISIBLE"), QStringLiteral("0"));
}

void PlaceBox(PageSurface& surface, const QString& name, const QRectF& place, const BoxLook& look,
              Restack restack) {
  const int id = FindOrAdd(surface, name);
  if (id == PageSurface::kNone) return;
  ApplyRestack(surface, id, restack);
  Set(surface, id, "KIND", QString::number(kVectorBox));
  Set(surface, id, "PENCOLOR", look.pen_colour);
  // With an empty colour the object keeps the brush colour it already has, which does not matter
  // where the brush style draws no filling.
  if (!look.brush_colour.isEmpty()) Set(surface, id, "BRUSHCOLOR", look.brush_colour);
  Set(surface, id, "LEFT", NumberText(place.left()));
  Set(surface, id, "TOP", NumberText(place.top()));
  Set(surface, id, "WIDTH", NumberText(place.width()));
  Set(surface, id, "HEIGHT", NumberText(place.height()));
  Set(surface, id, "TRANSPARENCY", QString::number(look.transparency));
  Set(surface, id, "PENSTYLE", QString::number(look.pen_style));
  Set(surface, id, "BRUSHSTYLE", QString::number(look.brush_style));
  Set(surface, id, "PENWIDTH", QString::number(look.pen_width));
  // FindOrAdd was called without name_new, so this is where a new box gets the name by which later
  // calls find it.
  Set(surface, id, "NAME", name);
  // Needed on every call, because Hide may have switched an existing guide off.
  Set(surface, id, "VISIBLE", QStringLiteral("1"));
}

void PlaceMarginFrame(PageSurface& surface, const MarginFrame& frame, Restack restack) {
  PlaceBox(surface, QString::fromLatin1(kMargin), QRectF(frame.place),
           {QString::fromLatin1(kGuideGrey), QString(), kFrameTransparency, kPenSolid, kBrushNone, frame.pen},
           restack);
}

// Sets no "NAME", so the object must already have one if it is to be found again; ShowOrHideLabel
// sees to that by passing name_new.
void ShowLabel(PageSurface& surface, int id, const QRect& place, const QString& text, Restack restack) {
  if (id == PageSurface::kNone) return;
  ApplyRestack(surface, id, restack);
  // An array of pairs keeps the properties in the order written here, which the loop below
  // follows.
  const std::pair<const char*, QString> label[] = {
      {"KIND", QString::number(kVectorTextBox)},
      {"PENCOLOR", QString::fromLatin1(kLabelPen)},
      {"LEFT", QString::number(place.left())},
      {"TOP", QString::number(place.top())},
      {"WIDTH", QString::number(place.width())},
      {"HEIGHT", QString::number(place.height())},
      {"TRANSPARENCY", QStringLiteral("255")},
      {"PENSTYLE", QString::number(kPenInsideFrame)},
      {"BRUSHSTYLE", QString::number(kBrushSolid)},
      {"BRUSHCOLOR", QString::fromLatin1(kLabelBrush)},
      {"PENWIDTH", QStringLiteral("1")},
      {"FONTHEIGHT", QStringLiteral("12")},
      {"FONTBOLD", QStringLiteral("0")},
      {"TEXT", text},
      {"TEXTALIGN", QString::number(kTextAlignCentre)},
      {"FONTQUALITY", QStringLiteral("0")},
      {"FONTUNDERLINE", QStringLiteral("1")},
      {"VISIBLE", QStringLiteral("1")},
  };
  for (const auto& [property, value] : label) Set(surface, id, property, value);
}

void ShowOrHideLabel(PageSurface& surface, const QString& name, bool shown, const QRect& place,
                     const QString& text, Restack restack) {
  // The label is added even when it is to be hidden. Hiding changes its visibility alone and
  // leaves text, place and stacking as they were.
  const int id = FindOrAdd(surface, name, true);
  if (id == PageSurface::kNone) return;
  if (shown)
    ShowLabel(surface, id, place, text, restack);
  else
    surface.SetVectorProperty(id, QStringLiteral("VISIBLE"), QStringLiteral("0"));
}

}  // namespace PageGuides
