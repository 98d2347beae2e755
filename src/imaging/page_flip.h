// A page-flip movie without a window: the pages of a book that turn one after another over a
// background colour, read from a page-flip description (pagedata.xml) or from a movie file, and the
// geometry of one turn (the curled page, its fold and its shadow) at a position from 0 to 1. The
// movie view of ui/controls draws what this model says; the bench and the tests use it directly.
//
// Both forms are outside bytes: every length, count and size is checked, pictures are recognised by
// their content (the export names them .tmp), and a PageFile that leaves the folder holding the
// description's folder, or an absolute one, is refused.
#pragma once

#include "platform/result.h"

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QSize>
#include <QString>
#include <QTransform>

#include <vector>

// One movie as read: its pages in the order they turn (the front cover first, the back cover last)
// and the page size the description asks for (the first page's size when it names none).
struct PageFlipMovie {
  QSize page_size;
  std::vector<QImage> pages;
};

// Reads a movie from a description file or a movie file, told apart by content.
Result<PageFlipMovie> LoadPageFlipMovie(const QString& path);

// Reads a description from its bytes; PageFile entries resolve against `root` (the folder holding the
// description's folder). Pictures that cannot be read or leave `root` fail the load.
Result<PageFlipMovie> ReadPageFlipDescription(QByteArrayView xml, const QString& root);

// The geometry of one turn of a right-hand page onto the left at position t (0 = flat, 1 = turned
// over), for a spread whose two pages stand side by side in `spread` (page coordinates).
struct PageTurnGeometry {
  QPolygonF still_under;  // the part of the next spread uncovered by the lifting page
  QPolygonF lifting;      // the part of the turning page still lying flat
  QPolygonF folded;       // the turned-over part, showing the page's back
  QTransform back_transform;  // maps the back page's picture onto `folded`
  QPainterPath shadow;        // the soft shadow along the fold
};
PageTurnGeometry PageTurnAt(const QRectF& spread, double t);
