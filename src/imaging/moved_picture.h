// Drawing a picture turned, mirrored or moved into a shape of another picture, on all cores: the
// one step of a page-turn frame that touches every pixel of a moved page, kept apart from QPainter
// so that it can share its rows out.
#pragma once

#include <QImage>
#include <QPolygonF>
#include <QTransform>

#include <vector>

struct MovedPicture {
  const QImage* picture = nullptr;  // Format_RGB32 or Format_ARGB32_Premultiplied
  QTransform to_target;             // picture pixels to target pixels
  bool smooth = true;               // bilinear and smoothed edges, else the nearest pixel
  bool opaque = true;               // the picture's pixels replace the target's (else blended over)
  double opacity = 1.0;
  // A bend across the picture as drawn: from `bend_from` (target pixels) along `bend_towards` (a unit
  // vector) over `bend_reach` pixels, first darker, then a little lighter, then as it is. None when
  // the reach is 0.
  QPointF bend_from;
  QPointF bend_towards;
  double bend_reach = 0;
  // Instead of the bend, a shadow over the same reach: darkest at its start (this much, 0 to 1),
  // fading out.
  double shadow_strength = 0;
};

// Draws the picture inside the convex shape (target pixels) of a Format_ARGB32_Premultiplied target
// (or a Format_RGB32 one, whose pixels are then all opaque).
void DrawMovedPicture(QImage& target, const QPolygonF& shape, const MovedPicture& moved);

// Several pictures, each in its shape, drawn in order in one pass over the rows.
struct ShapedPicture {
  QPolygonF shape;
  MovedPicture moved;
};
void DrawMovedPictures(QImage& target, const std::vector<ShapedPicture>& pictures);
