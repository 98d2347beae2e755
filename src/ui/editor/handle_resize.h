// Resizing a photo layer by a corner handle of its selection frame: where the drag is measured from
// when a handle is pressed, and one step of the drag, which keeps the proportions of the layer's
// window (its backed-up mask size, or its picture) and carries the photo and the frame along.
#pragma once

#include "engine/layers/layer_info.h"
#include "ui/editor/selection_frame.h"

#include <QPoint>

// The smallest side of a resized rectangle, in page pixels.
inline constexpr int kSmallestResizedSide = 20;

// The pointer position (surface pixels) a press on corner handle i at `in_handle` (twips inside the
// handle) starts from, by the rotation marker of the same index.
QPoint HandlePressPointer(int handle, QPoint marker_twips, QPoint in_handle_twips, int twips_per_pixel);

// One step of a drag of `handle` to the pointer (surface pixels) at the zoom (per cent), with the
// frame's handles where they were last laid out (twips). The record's window, or its picture when it
// has no mask, takes the new size; the photo and the frame follow a window. False, and the record as it
// was, when the window has no size or the handle is no corner.
bool ResizeStep(LayerInfo& info, int handle, QPoint pointer, double zoom, const FrameLayout& frame,
                int twips_per_pixel);
