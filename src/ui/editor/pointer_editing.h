// Editing on the page surface with the pointer and the keyboard: the press that picks the side of a
// spread and the layer under the pointer, the drag that moves the selected layer (or, after a press on
// a corner handle, resizes it), the Space pan, the two colour picks that tint a side's background, the
// hover's pointer, box highlight and tips, the margin band warning, the release that finishes a drag,
// the wheel's zoom (or, with Ctrl, the photo's), and the keys. Points are control pixels of the page
// surface.
#pragma once

#include "ui/editor/canvas_context.h"

#include <QPoint>
#include <QSize>

// The name part of the low-resolution mark that UpdateLayerBox puts on an enlarged photo.
inline const QString kWarningNamePart = QStringLiteral("WARNING_");
// The product whose right margin guide widens the side strips of the margin band.
inline const QString kProductWithRightMargin = QStringLiteral("39");

void CanvasPress(CanvasContext& context, Qt::MouseButton button, QPoint point);
void CanvasMove(CanvasContext& context, Qt::MouseButtons buttons, QPoint point);
void CanvasRelease(CanvasContext& context, QPoint point);
// One wheel turn; ctrl as the event's modifiers say. control is the page surface control's size.
void CanvasWheel(CanvasContext& context, int delta, bool ctrl, QPoint point, QSize control);
// After any zoom or scroll of the view.
void CanvasViewChanged(CanvasContext& context);

// A key pressed with the modifier mask (canvas_rules.h); true when the canvas swallows it.
bool CanvasKeyDown(CanvasContext& context, int key, int modifier_mask);
void CanvasKeyUp(CanvasContext& context, int key);
// The focus left the canvas, or its window was left: no key counts as held any more.
void CanvasKeysLost(CanvasContext& context);

// The margin tip when the point lies in the page's margin band.
void CheckMarginXY(CanvasContext& context, QPoint point);

// A press on corner handle i of the selection frame at `in_handle` (twips inside the handle).
void PressResizeHandle(CanvasContext& context, int handle, Qt::MouseButton button, QPoint in_handle);
// One step of the resize drag that such a press started.
void ResizeLayerByHandle(CanvasContext& context, QPoint point);
