// The one compositor of the page surface: the screen view, the merged page picture, the page
// thumbnails and the print output all draw a surface through it, so they agree pixel for pixel.
// Drawing happens in surface pixels through the painter's transform.
#pragma once

#include <QImage>
#include <QPainter>

class PageSurface;

// Vector objects that lie beneath the pictures (blend "behind"), then the visible picture objects in
// order (a mask object is not drawn; it limits the object beneath it to where it is white), then the
// other vector objects. The painter's transform maps surface pixels to the device.
void PaintSurface(const PageSurface& surface, QPainter& painter, bool with_vectors = true);
void PaintObjects(const PageSurface& surface, QPainter& painter);
// The picture objects first..last only (clamped to those the surface holds), as PaintObjects draws
// them: a view that keeps the objects beneath and above a dragged layer as pictures draws the rest.
void PaintObjects(const PageSurface& surface, QPainter& painter, int first, int last);
// Vector objects: behind_only draws only those blended behind the pictures, otherwise only the rest.
void PaintVectors(const PageSurface& surface, QPainter& painter, bool behind_only);

// The picture objects merged into one picture of object 0's size on the surface's background.
QImage RenderSurfaceObjects(const PageSurface& surface);
// The same with the vector objects drawn in (the page with its guides, the spread with its binding).
QImage RenderSurfaceWithVectors(const PageSurface& surface);
// Merges every picture object into object 0 and removes the others.
void MergeSurfaceObjects(PageSurface& surface);
