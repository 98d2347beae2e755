// The drawing of a plain text layer: a rich text laid out at a given width and drawn into a picture
// with an alpha channel, every glyph in its character's own colour up to its soft edge and the rest
// transparent. Layout is at 96 dpi whatever the screen, so the picture is the same on every machine.
#pragma once

#include "platform/result.h"

#include <QImage>

class QTextDocument;

// The longest plain text that a text layer draws.
inline constexpr int kMaxRichTextCharacters = 32768;
// The largest picture a text layer draws (1 GiB of ARGB), far above a page of the largest product.
inline constexpr qint64 kMaxTextPicturePixels = qint64{1} << 28;

// Draws `document` into a width × height ARGB32 premultiplied picture: font sizes multiplied by
// `ratio` (a size of p points is p × ratio × 4 / 3 pixels), lines wrapped at `width`, no margin.
// Text colours whose red, green and blue all exceed 250 are drawn as (250, 250, 250). An empty
// document gives a transparent picture. Fails for a size below 1 or above kMaxTextPicturePixels.
Result<QImage> RenderRichText(const QTextDocument& document, float ratio, int width, int height);
