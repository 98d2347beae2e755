// Dropping onto the page: the drags that the lower panel's resource lists, the photo tray and the photo
// handle of the selected layer start carry a CanvasDragItem; while one moves over the page the canvas
// marks the side under the pointer and tells by the pointer whether a drop there would act, and the
// drop applies a template or layout, sets a background, adds an adornment or a text, puts a border or
// mask on a photo layer, or puts, moves or swaps photos.
//
// A drop either completes or leaves the page as it was: when a step fails, the page is put back and the
// user is told why.
#pragma once

#include "ui/editor/canvas_context.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <optional>

class QMimeData;

// The data type of the canvas's drags, private to the program.
inline constexpr const char* kCanvasDragMimeType = "application/x-velloran-canvas-drag";

// The three sources by their control's name.
inline const QString kDragResourceList = QStringLiteral("ImageView");
inline const QString kDragPhotoTray = QStringLiteral("ImageviewPhoto");
inline const QString kDragLayerPhoto = QStringLiteral("PicPreview");

// The resource lists by their index in ImageView.
enum ResourceListIndex : int {
  kListOwnPageTemplates = 0,
  kListTemplates = 1,
  kListLayouts = 2,
  kListBackgrounds = 3,
  kListAdornments = 4,
  kListBorders = 5,
  kListMasks = 6,
  kListTexts = 7,
};

QByteArray EncodeDragItem(const CanvasDragItem& item);
std::optional<CanvasDragItem> DecodeDragItem(const QByteArray& bytes);
std::optional<CanvasDragItem> DragItemOf(const QMimeData* data);

// What a drop at the pointer would do, as the drag's pointer shows it.
enum class DropCursor {
  None,        // nothing said: a source the canvas does not know
  Acts,        // a dragged picture with a plus sign
  OverSource,  // the dragged picture: over the layer whose photo is dragged
  Refused,     // a prohibition sign
};

// A new text layer's outline colour (hexadecimal FEFEFE).
inline constexpr std::int32_t kNewTextOutline = 16711422;

// A drag moving over the page at a control point: chooses and marks the side, highlights the photo
// layer under the pointer, and answers the pointer.
DropCursor DragOverPage(CanvasContext& context, const CanvasDragItem& item, QPoint control);
// The drop at a control point.
void DropOnPage(CanvasContext& context, const CanvasDragItem& item, QPoint control);
