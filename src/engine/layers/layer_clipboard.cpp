/*
 * Holds one copied frame and one copied adornment, independent of each other, and puts them onto
 * layers of a page. Copying takes the pictures and the layer's record from the surface and then
 * sets a flag; pasting tests that flag first and leaves the copy unchanged, so it can be repeated.
 * A frame goes onto an existing photo layer, while an adornment gets a new layer from the caller's
 * make_group.
 */
#include "engine/layers/layer_clipboard.h"

#include "engine/layers/layer_frames.h"
#include "engine/layers/layer_geometry.h"
#include "imaging/page_surface.h"

namespace ModuleLayer {

// The target keeps its other fields, such as kind, side and mask position. A frame field added to
// LayerInfo must be added here too, or a paste leaves the target's old value.
void CopyFrameFields(const LayerInfo& from, LayerInfo& to) {
  to.has_frame = from.has_frame;
  to.frame_source = from.frame_source;
  to.frame_type = from.frame_type;
  to.frame_offset_x = from.frame_offset_x;
  to.frame_offset_y = from.frame_offset_y;
  to.frame_layout_width = from.frame_layout_width;
  to.frame_layout_height = from.frame_layout_height;
  to.border_width = from.border_width;
  to.border_colour = from.border_colour;
  to.frame_transparency = from.frame_transparency;
}

Result<void> LayerClipboard::CopyFrame(const PageSurface& surface, int layer) {
  if (!HasLayer(surface, layer)) return Fail(QStringLiteral("the page holds no layer %1").arg(layer));
  const LayerInfo info = GetLayerInfo(surface, layer);
  if (info.has_frame != kYes) return Fail(QStringLiteral("layer %1 has no frame to copy").arg(layer));
  const LayerObjectIndexes o = *GetLayerObjectIndexes(layer);
  // The record may claim a frame while its object holds no picture. All checks precede the first
  // assignment, so a failed copy leaves the earlier one usable.
  if (surface.Picture(o.frame).isNull())
    return Fail(QStringLiteral("the frame of layer %1 has no picture").arg(layer));
  frame_.frame_picture = surface.Picture(o.frame);
  frame_.frame_alpha = surface.Alpha(o.frame);
  frame_.mask_picture = surface.Picture(o.mask);
  frame_info_ = info;
  has_frame_ = true;
  return Ok();
}

Result<void> LayerClipboard::PasteFrame(LayerContext& context, int layer) const {
  if (!has_frame_) return Fail(QStringLiteral("no frame has been copied"));
  PageSurface& surface = context.surface;
  if (!HasLayer(surface, layer)) return Fail(QStringLiteral("the page holds no layer %1").arg(layer));
  LayerInfo info = GetLayerInfo(surface, layer);
  if (info.kind != kLayerPhoto) return Fail(QStringLiteral("layer %1 is not a photo").arg(layer));
  CopyFrameFields(frame_info_, info);
  // The clipboard pointer is set on a copy, so the caller's context never refers to frame_.
  LayerContext from_copy = context;
  from_copy.frame_clipboard = &frame_;
  if (Result<void> set = SetLayerFrame(from_copy, layer, QString(), info, true); !set) return set;
  // The record is stored only after SetLayerFrame has succeeded; on failure this step is skipped.
  return SetLayerInfo(surface, layer, info);
}

bool LayerClipboard::CanPasteFrame(const PageSurface& surface, int layer) const {
  // The same three conditions PasteFrame tests; a change to one belongs in the other.
  return has_frame_ && HasLayer(surface, layer) && GetLayerInfo(surface, layer).kind == kLayerPhoto;
}

Result<void> LayerClipboard::CopyAdornment(const PageSurface& surface, int layer) {
  if (!HasLayer(surface, layer)) return Fail(QStringLiteral("the page holds no layer %1").arg(layer));
  const LayerInfo info = GetLayerInfo(surface, layer);
  if (info.kind != kLayerDroppedAdornment)
    return Fail(QStringLiteral("layer %1 is not an adornment").arg(layer));
  const LayerObjectIndexes o = *GetLayerObjectIndexes(layer);
  // PasteAdornment lists its objects in this same order, because the arrays are matched by
  // position only.
  const int objects[3] = {o.picture, o.mask, o.frame};
  for (std::size_t k = 0; k < 3; ++k) {
    adornment_pictures_[k] = surface.Picture(objects[k]);
    adornment_alphas_[k] = surface.Alpha(objects[k]);
    adornment_rects_[k] = surface.Rect(objects[k]);
  }
  adornment_info_ = info;
  has_adornment_ = true;
  return Ok();
}

Result<int> LayerClipboard::PasteAdornment(PageSurface& surface, int side,
                                           const MakeLayerGroup& make_group) const {
  if (!has_adornment_) return Fail(QStringLiteral("no adornment has been copied"));
  if (surface.PageSize().isEmpty()) return Fail(QStringLiteral("there is no page to paste on"));
  // Creates the new layer, so the checks that can refuse the paste come before it.
  const Result<LayerObjectIndexes> made = make_group(surface, adornment_info_.kind);
  if (!made) return Fail(made.error());
  const int objects[3] = {made->picture, made->mask, made->frame};
  const QPoint offset(kPasteOffset, kPasteOffset);
  for (std::size_t k = 0; k < 3; ++k) {
    // An object copied without a picture is skipped, and the new one stays as make_group left it.
    if (adornment_pictures_[k].isNull()) continue;
    surface.SetPicture(objects[k], adornment_pictures_[k]);
    if (!adornment_alphas_[k].isNull()) surface.SetAlpha(objects[k], adornment_alphas_[k]);
    surface.SetRect(objects[k], adornment_rects_[k].translated(offset));
  }
  LayerInfo info = adornment_info_;
  info.side = side;
  // The record moves by the same offset as the rectangles above, so that the two agree. The offset
  // counts from the copied position: a second paste lands on the first, not further along.
  info.picture_left += kPasteOffset;
  info.picture_top += kPasteOffset;
  info.mask_left += kPasteOffset;
  info.mask_top += kPasteOffset;
  // The group was just made, so the page holds it.
  if (Result<void> stored = SetLayerInfo(surface, made->layer, info); !stored) return Fail(stored.error());
  ApplyLayerObjectState(surface, made->layer, info);
  return int(made->layer);
}

bool LayerClipboard::CanPasteAdornment(const PageSurface& surface) const {
  return has_adornment_ && !surface.PageSize().isEmpty();
}

void LayerClipboard::Clear() {
  // Dropping the flags is enough to refuse every paste; the pictures stay held until the next copy
  // replaces them.
  has_frame_ = false;
  has_adornment_ = false;
}

}  // namespace ModuleLayer
