// The lower panel's two copy buffers: the borders tab's frame (the ten fields of a layer's record
// that make its frame, its frame picture and its mask picture), put on a photo layer of any page, and
// the adornments tab's dropped adornment (its record and its three objects' pictures), pasted as a new
// layer. A copy keeps what it took until the next copy or Clear; a paste completes or leaves the page
// as it was.
#pragma once

#include "engine/layers/layer_addressing.h"
#include "engine/layers/layer_context.h"
#include "engine/layers/layer_info.h"
#include "platform/result.h"

#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>

class PageSurface;

namespace ModuleLayer {

// A pasted adornment lies this many page pixels right of and below its original.
inline constexpr int kPasteOffset = 20;

// Copies the ten frame fields (V70, V71, V63, V65 to V68, V64, V69, V85) from one record into another.
void CopyFrameFields(const LayerInfo& from, LayerInfo& to);

// Makes a layer group of a kind on top of the page (the template library's CreateLayerGroup).
using MakeLayerGroup = std::function<Result<LayerObjectIndexes>(PageSurface& surface, std::int32_t kind)>;

class LayerClipboard {
 public:
  // Copies the frame of layer n: a failure, keeping the earlier copy, when the page holds no such
  // layer, the layer has no frame, or its frame object holds no picture.
  Result<void> CopyFrame(const PageSurface& surface, int layer);
  // Gives photo layer n the copied frame: its record takes the ten frame fields and the frame is
  // rebuilt (a plain border from its width and colour, a frame from a file from the copied pictures);
  // then the record is stored. A failure, changing nothing, without a copy or for a layer that is not
  // a photo.
  Result<void> PasteFrame(LayerContext& context, int layer) const;
  // Whether PasteFrame has something to put on layer n: a frame is held and n is a photo layer.
  bool CanPasteFrame(const PageSurface& surface, int layer) const;
  // The copied frame's pictures, or null while no frame is held.
  const FrameClipboard* Frame() const { return has_frame_ ? &frame_ : nullptr; }

  // Copies a dropped adornment (kind 10): its record and its picture, mask and frame objects.
  Result<void> CopyAdornment(const PageSurface& surface, int layer);
  // Adds a layer (through make_group) holding the copied adornment, kPasteOffset right and down, on
  // the given side, and answers its number. A failure, changing nothing, without a copy or a page.
  Result<int> PasteAdornment(PageSurface& surface, int side, const MakeLayerGroup& make_group) const;
  // Whether PasteAdornment has something to paste and a page to paste it on.
  bool CanPasteAdornment(const PageSurface& surface) const;

  // Empties both buffers (another product's work is opened).
  void Clear();

 private:
  FrameClipboard frame_;
  LayerInfo frame_info_;
  bool has_frame_ = false;
  // The adornment: its record and its three objects (picture, mask, frame) with their places.
  LayerInfo adornment_info_;
  std::array<QImage, 3> adornment_pictures_, adornment_alphas_;
  std::array<QRect, 3> adornment_rects_;
  bool has_adornment_ = false;
};

}  // namespace ModuleLayer
