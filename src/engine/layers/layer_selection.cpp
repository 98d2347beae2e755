/*
 * Turns a layer number into pens for the boxes, settings for the panel's controls and a place for
 * a tool box. SelectLayer marks the boxes while repainting is suspended, then reads the layer's
 * record, fills the sliders and either hands over to the helper for the layer's kind or hides the
 * tool boxes. The helpers hide the other kinds' tools and repaint before they measure, so their
 * early returns still leave the surface repainted. Places go from page pixels through the zoom to
 * twips, while slider values come from object sizes times PreviewScale over the photo's size.
 */
#include "engine/layers/layer_selection.h"

#include "engine/core/numbers.h"
#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "engine/layers/layer_order.h"
#include "imaging/page_surface.h"

#include <algorithm>
#include <optional>

namespace ModuleLayer {

namespace {

constexpr int kToolBoxGapTwips = 15;   // between a tool box and the layer below it
constexpr int kHandleInsetTwips = 20;  // of the resize handle's width that is not its visible part
constexpr double kZoomScale = 1000;    // slider units per unit of enlargement
constexpr int kEmptyFrameZoom = 1;     // an empty photo frame's slider minimum and value

struct BoxPlace {
  int left = 0, top = 0, width = 0;  // twips
};

int Rounded(double value) { return int(RoundHalfEven(value)); }

// Vector properties are read as text, so the number is parsed from its start and then rounded to a
// whole page pixel.
int BoxNumber(const PageSurface& surface, int box, const char* name) {
  return Rounded(ValLeadingNumber(surface.VectorProperty(box, QString::fromLatin1(name))));
}

// The layer's box on the canvas, in twips; h lifts the top (expert mode keeps the tool box clear of
// the resize handles). Nothing when the layer has no box.
std::optional<BoxPlace> BoxInTwips(const PageSurface& surface, int layer, int h) {
  const int box = GetLayerBoxObject(surface, layer);
  if (box < 0 || !surface.Vector(box)) return std::nullopt;
  // Zoom is a percentage. The corner goes through SurfaceToControl because it is a position, while
  // the width is a length and is only scaled: 400 page pixels at zoom 50 count as 200 before the
  // conversion to twips.
  const double z = surface.Zoom() / 100;
  const QPointF at =
      surface.SurfaceToControl(QPointF(BoxNumber(surface, box, "LEFT"), BoxNumber(surface, box, "TOP")));
  BoxPlace place;
  place.left = Rounded(at.x() * kTwipsPerPixel);
  place.top = Rounded(at.y() * kTwipsPerPixel - h);
  place.width = Rounded(z * BoxNumber(surface, box, "WIDTH") * kTwipsPerPixel);
  return place;
}

// Centred 15 twips above the layer, kept inside the surface: never left of or above its corner, never
// beyond its right edge, and at least twice its own height above its bottom edge.
QPoint ToolBoxPosition(const LayerCanvas& canvas, CanvasTool tool, const BoxPlace& box) {
  const QSize tool_size = canvas.ToolSize(tool);
  const QSize surface = canvas.SurfaceSizeTwips();
  // A layer at left 3000, top 5000 and 2000 wide puts a tool box of 1200 by 600 at x = 800 / 2 +
  // 3000 = 3400 and y = 5000 - 600 - 15 = 4385. With the layer's top at 400, y would be -215 and
  // becomes 0.
  double x = std::max(0.0, (box.width - tool_size.width()) / 2.0 + box.left);
  double y = std::max(0.0, double(box.top - tool_size.height() - kToolBoxGapTwips));
  x = std::min(double(surface.width() - tool_size.width()), x);
  y = std::min(double(surface.height() - 2 * tool_size.height()), y);
  return QPoint(Rounded(x), Rounded(y));
}

struct ZoomBounds {
  int maximum = 0, minimum = 0, value = 0;
};

// Bounds kept consistent: the maximum grows to the minimum, and the value stays between them.
ZoomBounds Bounded(int maximum, double minimum, double value) {
  // Rounding comes first so that the comparisons work on the whole numbers the slider gets. A
  // maximum of 1750 with a minimum of 2000.4 and a value of 1900 ends as 2000 for all three.
  ZoomBounds z{maximum, Rounded(minimum), Rounded(value)};
  if (z.minimum > z.maximum) z.maximum = z.minimum;
  if (z.value >= z.maximum) z.value = z.maximum;
  if (z.value <= z.minimum) z.value = z.minimum;
  return z;
}

// The tag is 1 while the width and colour are being set and empty again afterwards, so both
// branches must reach the clearing at the end. Without a plain border the index becomes 0 and the
// colour control keeps what it showed.
void SetBorderControls(LayerPanel& panel, const LayerInfo& info) {
  panel.SetBorderWidthTag(QStringLiteral("1"));
  if (info.has_frame == kYes && info.frame_type == kFramePlainBorder) {
    panel.SetBorderWidthIndex(info.border_width);
    panel.SetBorderColour(info.border_colour);
  } else {
    panel.SetBorderWidthIndex(0);
  }
  panel.SetBorderWidthTag(QString());
}

// Hides the tools listed and shows none itself. A tool that is not listed keeps its state, so a
// helper that returns early leaves its own tool box as it was.
void ShowOnly(LayerCanvas& canvas, std::initializer_list<CanvasTool> hidden) {
  for (CanvasTool tool : hidden) canvas.ShowTool(tool, false);
}

// The photo tool box. A layer without box, or a photo of unknown size, leaves it where it was.
void ShowPhotoTools(LayerContext& c, int layer, const LayerInfo& info, int h) {
  PageSurface& surface = c.surface;
  ShowOnly(c.canvas, {CanvasTool::Adorn, CanvasTool::Text});
  surface.Repaint();
  const std::optional<BoxPlace> box = BoxInTwips(surface, layer, h);
  if (!box) return;
  const QPoint tool = ToolBoxPosition(c.canvas, CanvasTool::Picture, *box);
  // The box's top was already lifted by h, so adding 2 * h puts the drag handle h below the real
  // top, just as it lies h right of the left edge. With h = 60 and a corner at 1500, 3000 the
  // lifted top is 2940 and the handle goes to 1560, 3060.
  const QPoint drag(box->left + h, box->top + 2 * h);

  const LayerObjectIndexes o = *GetLayerObjectIndexes(layer);
  const double scale = c.state.PreviewScale;
  ZoomBounds zoom{kPhotoZoomMaximum, 0, 0};
  if (info.has_picture == kYes) {
    // Both sizes are divisors below. Returning here also leaves the border controls and the slider
    // untouched.
    if (info.photo_width <= 0 || info.photo_height <= 0) return;
    const double w = info.photo_width, hh = info.photo_height;
    // The larger ratio wins, so at the minimum the photo still covers the mask in both directions.
    // With PreviewScale 4, a mask of 300 by 200 and a photo of 2400 by 1200, the ratios are 0.5
    // and 0.667, which gives 667. Without a mask the same photo gives 80 / 1200, or 67, and its
    // shorter side stays at 20 page pixels.
    const double minimum =
        info.has_mask == kYes
            ? kZoomScale * std::max(surface.Width(o.mask) * scale / w, surface.Height(o.mask) * scale / hh)
            : kZoomScale * std::max(kSmallestZoomedSide * scale / w, kSmallestZoomedSide * scale / hh);
    // The current enlargement is measured from the picture object as it stands on the page. If its
    // two sides give different ratios, the smaller one is shown.
    const double value =
        kZoomScale * std::min(surface.Width(o.picture) * scale / w, surface.Height(o.picture) * scale / hh);
    zoom = Bounded(kPhotoZoomMaximum, minimum, value);
  }
  SetBorderControls(c.panel, info);
  // An empty frame has no photo size to compute from, so it gets fixed bounds in place of the
  // zeros set at the start.
  if (info.has_picture == 0) zoom = {kPhotoZoomMaximum, kEmptyFrameZoom, kEmptyFrameZoom};
  c.canvas.SetZoomSlider(CanvasTool::Picture, zoom.maximum, zoom.minimum, zoom.value);
  c.canvas.MoveTool(CanvasTool::Drag, drag);
  c.canvas.MoveTool(CanvasTool::Picture, tool);
  c.canvas.ShowTool(CanvasTool::Drag, true);
  c.canvas.ShowTool(CanvasTool::Picture, true);
  c.canvas.RedrawTool(CanvasTool::Drag);
  c.canvas.RedrawTool(CanvasTool::Picture);
}

void ShowTextTools(LayerContext& c, int layer) {
  ShowOnly(c.canvas, {CanvasTool::Adorn, CanvasTool::Picture, CanvasTool::Drag});
  c.surface.Repaint();
  const std::optional<BoxPlace> box = BoxInTwips(c.surface, layer, 0);
  if (!box) return;
  c.canvas.MoveTool(CanvasTool::Text, ToolBoxPosition(c.canvas, CanvasTool::Text, *box));
  c.canvas.ShowTool(CanvasTool::Text, true);
}

// Unlike the photo tools, this takes no account of a mask for the minimum, has its own lower
// maximum and leaves the border controls alone. No h is used, so the tool box is placed from the
// box's true top.
void ShowAdornTools(LayerContext& c, int layer, const LayerInfo& info) {
  PageSurface& surface = c.surface;
  ShowOnly(c.canvas, {CanvasTool::Text, CanvasTool::Picture, CanvasTool::Drag});
  surface.Repaint();
  const std::optional<BoxPlace> box = BoxInTwips(surface, layer, 0);
  if (!box) return;
  const QPoint tool = ToolBoxPosition(c.canvas, CanvasTool::Adorn, *box);
  if (info.photo_width <= 0 || info.photo_height <= 0) return;
  const double w = info.photo_width, h = info.photo_height, scale = c.state.PreviewScale;
  const int picture = GetLayerObjectIndexes(layer)->picture;
  const ZoomBounds zoom =
      Bounded(kAdornZoomMaximum,
              kZoomScale * std::max(kSmallestZoomedSide * scale / w, kSmallestZoomedSide * scale / h),
              kZoomScale * std::min(surface.Width(picture) * scale / w, surface.Height(picture) * scale / h));
  c.canvas.MoveTool(CanvasTool::Adorn, tool);
  c.canvas.SetZoomSlider(CanvasTool::Adorn, zoom.maximum, zoom.minimum, zoom.value);
  c.canvas.ShowTool(CanvasTool::Adorn, true);
}

}  // namespace

bool IsLayerEditMode(const LayerContext& context, const LayerInfo& info) {
  if (!context.panel.ExpertMode()) return false;
  // Without a work there is no product to ask, and expert mode alone decides.
  if (context.work && context.work->ProType() == kProductWithLockedLayers) return info.editable != 0;
  return true;
}

void SelectLayer(LayerContext& c, int layer, bool show_tool_box) {
  PageSurface& surface = c.surface;
  // Layer numbers start at 1 and are capped at kMaxLayerNumber, whatever the surface reports.
  const int count = std::min(GetLayerCount(surface), kMaxLayerNumber);

  // The pens of all boxes change under one suspension, so the old and the new mark are not painted
  // one by one. Nothing may return before the matching resume.
  surface.SuspendRepaint();
  for (int n = 1; n <= count; ++n) {
    const int box = GetLayerBoxObject(surface, n);
    if (box < 0) continue;
    // Layer 0 matches no n, so every box found gets the normal pen, which is how deselecting
    // works.
    const bool selected = n == layer;
    surface.SetVectorProperty(box, QStringLiteral("PENCOLOR"), selected ? kBoxPenHighlight : kBoxPenNormal);
    surface.SetVectorProperty(box, QStringLiteral("PENSTYLE"),
                              QString::number(selected ? kBoxPenStyleSelected : kBoxPenStyleNormal));
    surface.SetVectorProperty(box, QStringLiteral("PENWIDTH"), QStringLiteral("1"));
  }
  c.state.CurrentLayerIndex = layer;
  surface.ResumeRepaint();

  const LayerInfo info = GetLayerInfo(surface, layer);
  // Half of the handle's width without its inset: 130 twips give 55, and 125 give 52.5, which
  // rounds to the even 52. Outside edit mode h is 0 and nothing is lifted.
  const int h =
      IsLayerEditMode(c, info) ? Rounded((c.canvas.ResizeHandleWidthTwips() - kHandleInsetTwips) / 2.0) : 0;

  // The flag is on while the sliders are filled from the record and must go off again on the same
  // path, so no return belongs in between.
  c.panel.SetNowSetValue(true);
  // The photo and adornment sliders both take the record's one transparency value. A kind without
  // a box puts them at their own maximum.
  for (int slider : {kPhotoTransparencySlider, kAdornTransparencySlider}) {
    if (KindHasBox(info.kind))
      c.panel.SetTransparencySlider(slider, info.transparency, true);
    else
      c.panel.SetTransparencySlider(slider, c.panel.TransparencySliderMaximum(slider), false);
  }
  if (info.has_frame == kYes && info.kind == kLayerPhoto)
    c.panel.SetTransparencySlider(kFrameTransparencySlider, info.frame_transparency, true);
  else
    c.panel.SetTransparencySlider(kFrameTransparencySlider,
                                  c.panel.TransparencySliderMaximum(kFrameTransparencySlider), false);
  c.panel.SetNowSetValue(false);

  // A photo layer gets its tools even while it is an empty frame; the other kinds need a picture
  // first.
  if (show_tool_box && (info.has_picture != 0 || info.kind == kLayerPhoto)) {
    switch (info.kind) {
      case kLayerPhoto:
        ShowPhotoTools(c, layer, info, h);
        break;
      case kLayerText:
      case kLayerTitleText:
        ShowTextTools(c, layer);
        break;
      case kLayerAdornment:
      case kLayerDroppedAdornment:
        ShowAdornTools(c, layer, info);
        break;
      default:
        break;  // a background's tools stay as they were
    }
  } else {
    // The photo helper sets the border controls itself, so this path has to do it for a layer
    // whose tools are not shown.
    SetBorderControls(c.panel, info);
    ShowOnly(c.canvas, {CanvasTool::Adorn, CanvasTool::Text, CanvasTool::Picture, CanvasTool::Drag});
    surface.Repaint();
  }

  // The last steps run whatever the tool boxes did.
  c.panel.SetBorderWidthTag(QString());
  surface.ResumeRepaint();  // one resume more than suspends: it leaves the surface painting normally
  // Visibility is asked again here because a helper may have returned early and left an earlier
  // tool box showing.
  for (CanvasTool tool : {CanvasTool::Adorn, CanvasTool::Text, CanvasTool::Picture, CanvasTool::Drag})
    if (c.canvas.ToolVisible(tool)) c.canvas.RedrawTool(tool);
}

}  // namespace ModuleLayer
