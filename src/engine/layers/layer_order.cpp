/*
 * Changes the stacking of layers by moving their objects on the page surface, and draws and
 * colours the boxes that mark layers. Layer n takes the object indexes 3n - 2 to 3n, above one
 * object at index 0, so a move is worked out as three index pairs for MoveThree. A move that is
 * made also updates CurrentLayerIndex, which HighlightLayerBoxes reads to leave the selected
 * layer's box alone.
 */
#include "engine/layers/layer_order.h"

#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_box.h"
#include "imaging/page_surface.h"

#include <algorithm>

namespace ModuleLayer {

namespace {

constexpr int kObjectsPerLayer = 3;

// The surface moves one object at a time, the objects between closing the gap; three such moves
// carry a layer's picture, mask and frame to their new place, in that order.
void MoveThree(PageSurface& surface, int from_1, int to_1, int from_2, int to_2, int from_3, int to_3) {
  surface.SuspendRepaint();
  surface.MoveObject(from_1, to_1);
  surface.MoveObject(from_2, to_2);
  surface.MoveObject(from_3, to_3);
  surface.ResumeRepaint();
}

}  // namespace

bool KindHasBox(int kind) {
  return kind == kLayerPhoto || kind == kLayerText || kind == kLayerAdornment || kind == kLayerTitleText ||
         kind == kLayerDroppedAdornment;
}

bool MoveLayerDown(LayerContext& context, int a, bool to_bottom) {
  PageSurface& surface = context.surface;
  if (!HasLayer(surface, a)) return false;
  int b = FindPageBaseGroup(surface, context.state.CurrentPageSide);
  if (a == b) return false;
  if (to_bottom) {
    b = std::max(b, 1);
    // A layer at or below that place would have its objects split across other layers.
    if (a <= b) return false;
    // Taking the top index three times keeps the objects in order. With a = 4 and b = 1, object 12
    // goes to index 4, which shifts 11 and then 10 up to index 12 for the next move.
    const int to = kObjectsPerLayer * b + 1;
    const int top = kObjectsPerLayer * a;
    MoveThree(surface, top, to, top, to, top, to);
    context.state.CurrentLayerIndex = b + 1;
    return true;
  }
  if (!(b >= 1 && b < a - 1)) return false;
  const int below = kObjectsPerLayer * (a - 1);
  const int here = kObjectsPerLayer * a;
  // The layer beneath is lifted past this one, topmost object first. With a = 4, objects 9, 8 and
  // 7 go to 12, 11 and 10, and the layer itself slides down to 7 to 9.
  MoveThree(surface, below, here, below - 1, here - 1, below - 2, here - 2);
  context.state.CurrentLayerIndex = a - 1;
  return true;
}

bool MoveLayerUp(LayerContext& context, int a, bool to_top) {
  PageSurface& surface = context.surface;
  if (!HasLayer(surface, a)) return false;
  if (a == FindPageBaseGroup(surface, context.state.CurrentPageSide)) return false;
  const int count = GetLayerCount(surface);
  const int here = kObjectsPerLayer * a;
  if (to_top) {
    const int c = surface.ObjectCount();
    // Topmost object first, so the two still to be moved keep their indexes.
    MoveThree(surface, here, c - 1, here - 1, c - 2, here - 2, c - 3);
    context.state.CurrentLayerIndex = count;
    return true;
  }
  if (a >= count) return false;
  MoveThree(surface, here, here + 3, here - 1, here + 2, here - 2, here + 1);
  context.state.CurrentLayerIndex = a + 1;
  return true;
}

void DrawLayerPlaceholders(LayerContext& context) {
  PageSurface& surface = context.surface;
  surface.SuspendRepaint();
  surface.RemoveAllVectors();
  const int count = std::min(GetLayerCount(surface), kMaxLayerNumber);
  for (int n = 1; n <= count; ++n) {
    if (!HasLayer(surface, n)) break;
    const LayerInfo info = GetLayerInfo(surface, n);
    if (!KindHasBox(info.kind)) continue;
    const LayerObjectIndexes o = *GetLayerObjectIndexes(n);
    // The rectangle comes from the page object, not from the record's own fields.
    const QRect rect = surface.Rect(info.has_mask == kYes ? o.mask : o.picture);
    SetLayerBoxObject(surface, n, AddLayerBox(surface, rect));
    UpdateLayerBox(context, n, info);
  }
  surface.ResumeRepaint();
}

void HighlightLayerBoxes(LayerContext& context, int layer) {
  PageSurface& surface = context.surface;
  surface.SuspendRepaint();
  const int count = std::min(GetLayerCount(surface), kMaxLayerNumber);
  for (int n = 1; n <= count; ++n) {
    const int box = GetLayerBoxObject(surface, n);
    if (box < 0) continue;
    // This test comes first so that the selected layer's box can be highlighted too. A number that
    // matches no layer only turns the unselected boxes back to normal.
    if (n == layer)
      surface.SetVectorProperty(box, QStringLiteral("PENCOLOR"), kBoxPenHighlight);
    else if (n != context.state.CurrentLayerIndex)
      surface.SetVectorProperty(box, QStringLiteral("PENCOLOR"), kBoxPenNormal);
  }
  surface.ResumeRepaint();
}

}  // namespace ModuleLayer
