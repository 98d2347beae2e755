/*
 * Treats a page's objects as one object outside the layers followed by runs of three, so layer and
 * object numbers convert by plain arithmetic. CreateLayerGroup appends a run, and DeleteLayerGroup
 * takes one out by the same arithmetic; both change the surface directly. FindGroupAtPoint changes
 * nothing and compares placeholder boxes in page units. The position and size rounding stands
 * apart and shares only the clamp to 32 bits.
 */
#include "engine/templates/layer_groups.h"

#include "engine/layers/layer_box.h"
#include "engine/layers/layer_order.h"
#include "imaging/page_surface.h"
#include "platform/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ModuleLayer;

namespace {

// Converting an out-of-range double to an integer is undefined in C++, so the value is clamped
// first. NaN needs its own test because std::clamp would pass it through.
std::int32_t Clamp32(double value) {
  if (std::isnan(value)) return 0;
  return std::int32_t(std::clamp(value, double(std::numeric_limits<std::int32_t>::min()),
                                 double(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

namespace ModuleTemplate {

namespace {

constexpr int kObjectsPerLayer = 3;

int BoxNumber(const PageSurface& surface, int box, const char* name) {
  return int(RoundHalfEven(surface.VectorProperty(box, QString::fromLatin1(name)).toDouble()));
}

}  // namespace

// Both refusals come before the first AddObject, so a failure leaves the page as it was. With 7
// objects the page holds two layers, and the new layer 3 takes objects 7, 8 and 9.
Result<LayerObjectIndexes> CreateLayerGroup(PageSurface& surface, std::int32_t kind) {
  // A page whose objects do not come in threes would mix the new layer's objects into another's.
  if ((surface.ObjectCount() - 1) % kObjectsPerLayer != 0)
    return Fail(QStringLiteral("the page's objects do not form whole layers"));
  const int layer = GetLayerCount(surface) + 1;
  Result<LayerObjectIndexes> indexes = GetLayerObjectIndexes(layer);
  if (!indexes || layer > kMaxLayerNumber)
    return Fail(QStringLiteral("the page holds as many layers as it can"));
  const bool text = kind == kLayerText || kind == kLayerTitleText;

  // The order picture, mask, frame fixes the object numbers; DeleteLayerGroup counts back from the
  // frame and relies on it.
  const int picture = surface.AddObject();
  surface.SetVisible(picture, true);
  surface.SetMode(picture, text ? kModeText : kModeNormal);
  surface.ClearPicture(picture);
  const int mask = surface.AddObject();
  surface.SetVisible(mask, false);
  surface.SetMasksBelow(mask, true);
  surface.SetMode(mask, kModeNormal);
  surface.ClearPicture(mask);
  const int frame = surface.AddObject();
  surface.SetVisible(frame, false);
  surface.SetMode(frame, kModeNormal);
  surface.ClearPicture(frame);

  if (KindHasBox(kind)) SetLayerBoxObject(surface, layer, AddLayerBox(surface, QRect(0, 0, 1, 1)));
  return *indexes;
}

void DeleteLayerGroup(PageSurface& surface, int layer) {
  if (!HasLayer(surface, layer)) return;
  const int box = GetLayerBoxObject(surface, layer);
  // The box goes while the layer number still leads to it. Its warning mark is found by a name
  // made from the box number, which stays valid after the box is removed.
  if (box >= 0) {
    surface.RemoveVector(box);
    const int warning = surface.FindVector(WarningObjectName(box));
    if (warning >= 1) surface.RemoveVector(warning);
  }
  // Removal runs from the highest number down. For layer 2 that is 6, 5, 4; starting with 4 would
  // shift the other two and the next calls would hit wrong objects.
  const int frame = kObjectsPerLayer * layer;
  surface.RemoveObject(frame);
  surface.RemoveObject(frame - 1);
  surface.RemoveObject(frame - 2);
}

int FindGroupAtPoint(const PageSurface& surface, int x, int y, std::optional<std::int32_t> kind) {
  const float s = float(surface.Zoom() / 100);
  if (s <= 0) return 0;
  const QPointF origin = surface.SurfaceToControl(QPointF(0, 0));
  // Undoes scroll and zoom: at zoom 50 with the origin at 20, a view x of 120 gives (120 - 20) /
  // 0.5 = 200 on the page.
  const std::int64_t px = RoundHalfEven((x - origin.x()) / s);
  const std::int64_t py = RoundHalfEven((y - origin.y()) / s);
  int best = 0, best_w = 0, best_h = 0;
  for (int l = std::min(GetLayerCount(surface), kMaxLayerNumber); l >= 1; --l) {
    const int box = GetLayerBoxObject(surface, l);
    if (box < 0) continue;
    if (kind && GetLayerInfo(surface, l).kind != *kind) continue;
    const int left = BoxNumber(surface, box, "LEFT"), top = BoxNumber(surface, box, "TOP");
    const int w = BoxNumber(surface, box, "WIDTH"), h = BoxNumber(surface, box, "HEIGHT");
    if (px < left || px > std::int64_t(left) + w || py < top || py > std::int64_t(top) + h) continue;
    if (best_w == 0 && best_h == 0) {
      best_w = w;
      best_h = h;
    }
    // Both sides must fit. After a 300x200 hit, a 100x250 box below it is passed over for its
    // height, while a 100x50 box takes its place.
    if (w <= best_w && h <= best_h) {
      best = l;
      best_w = w;
      best_h = h;
    }
  }
  return best;
}

}  // namespace ModuleTemplate

namespace ModulePosWidthHeight {

// With the default threshold 12.95 gives 13 and 12.94 gives 12. A negative value has a negative
// fraction that never reaches a positive threshold, so -3.97 gives -3.
std::int32_t RoundPosition(double value, float threshold) {
  const double whole = std::trunc(value);
  const float fraction = float(value - whole);
  return Clamp32(fraction >= threshold ? whole + 1 : whole);
}

std::int32_t RoundSize(double value) { return Clamp32(std::ceil(value)); }

}  // namespace ModulePosWidthHeight
