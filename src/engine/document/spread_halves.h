// The two halves of a spread picture, as the cover mock-up, the upload package and the preview cut
// them: the left half up to the seam and the right half from it, so that no column belongs to both
// halves and none to neither.
#pragma once

#include <QRect>
#include <QSize>

// The first column of the right half: nearest(width / 2), a half going to the even neighbour, where a
// two-page book's right page starts (its pageWidth). 303 gives 152, 301 gives 150.
int SpreadSeam(int width);

struct SpreadHalves {
  QRect left;   // columns 0 to seam - 1
  QRect right;  // columns seam to width - 1
};

// The halves of a picture of that size, each of its full height.
SpreadHalves SplitSpread(QSize size);
