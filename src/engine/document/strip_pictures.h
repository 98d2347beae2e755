// The pictures and caption style of page-strip entries: a page rendering or a stored page picture
// brought to the strip's thumbnail size, and the caption font every new entry gets.
#pragma once

#include "engine/document/thumb_list.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// A page at least as wide as high is scaled to the thumbnail height, a narrower one to its width,
// proportions kept.
QImage StripThumbnail(const QImage& page, QSize thumbnail_size);
// The same for a stored JPEG page picture, decoded at the smallest scale that still covers the
// result; a null picture when the bytes do not decode.
QImage StripThumbnailOfJpeg(const QByteArray& jpeg, QSize thumbnail_size);
// Caption line 2 of a new entry: "Arial" 14 in black, with the style text the lists are given.
void SetStripCaptionStyle(ThumbList& list, int index);
