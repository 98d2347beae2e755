// The cover templates of the photo book's mock-up (the installed files "0.abt" .. "6.abt" of the
// program folder's Data\Thumb): a book lying on a quiet desk, drawn by code as a layer stream whose
// base picture gives the mock-up's size and whose layer named "FRONT" is where the cover goes, with
// the book's shadow below it and the page edges and the hinge's shading above it.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <vector>

struct CoverMockupShape {
  QString file_name;  // "0.abt"
  QSizeF front;       // the front cover's proportions, width by height
};

// The five templates, by the page shapes that name them (0 width-led, 1 square, 2 and 5 height-led, 6
// the tallest).
std::vector<CoverMockupShape> CoverMockupShapes();

// The layer stream of one template.
Result<QByteArray> DrawCoverMockup(const CoverMockupShape& shape);
