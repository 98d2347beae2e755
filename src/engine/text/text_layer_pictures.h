// The pictures of text layers: a rendering stored in the work's image folder under the digest of its
// PNG file, a rendering put into a layer's picture object on the page surface, and the ending that
// every final rendering of the text editor shares (StoreTextLayer).
#pragma once

#include "engine/layers/layer_context.h"
#include "engine/layers/layer_info.h"
#include "platform/result.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class PageSurface;
struct ObjectSnapshot;
struct AppState;

// Writes the picture (colour and alpha) as PNG to a new temporary file of the user's temporary folder,
// takes its digest and copies it to `<work>/image/<digest>.png`, replacing a file of that name. Answers
// the layer source "FILE=<digest>.png". A digest that is not 32 hexadecimal digits (a file Veskor could
// not read) fails, so that two renderings never share a wrong name.
Result<QString> StoreTextPicture(const AppState& state, const QImage& picture);

// The end of a final rendering of text layer n: the picture is stored (StoreTextPicture), the layer's
// record is written (write_record gives it the text and its settings, then it takes the picture's
// source, V04 = 1 and the picture object's rectangle) and stored, the picture goes into the picture
// object in that rectangle, the layer's box follows it and the page is repainted. A failure leaves the
// record, the picture object and the page as they were.
Result<void> StoreTextLayer(LayerContext& context, int layer, const QImage& picture,
                            const std::function<void(LayerInfo&)>& write_record);

// Makes the object current and gives it the picture with its alpha in `rect`, drawn as a text layer.
void PutTextPicture(PageSurface& surface, int object, const QImage& picture, const QRect& rect);

// The few page-surface steps the editor takes on a layer's picture object.
QRect ObjectRect(const PageSurface& surface, int object);
void ClearTextPicture(PageSurface& surface, int object);  // made current, its picture cleared
void RepaintSurface(PageSurface& surface);
// The object's picture, alpha and rectangle, taken and put back (drawn as a text layer again).
std::shared_ptr<const ObjectSnapshot> TakeTextPicture(const PageSurface& surface, int object);
void RestoreTextPicture(PageSurface& surface, int object, const ObjectSnapshot* snapshot);
