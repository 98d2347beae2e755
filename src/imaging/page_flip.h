// A page-flip movie without a window: the pages of a book that turn one after another over a
// background colour, read from a page-flip description (pagedata.xml; imaging/movie_file.h reads the
// movie file over this), and the geometry of one turn (the curled page, its fold and its shadow) at a
// position from 0 to 1. The movie view of ui/controls draws what this model says; the bench and the
// tests use it directly.
//
// A description is outside bytes: every length, count and size is checked, pictures are recognised
// by their content (the export names them .tmp), and a PageFile that leaves the folder holding the
// description's folder, or an absolute one, is refused.
#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Our limits on a movie from outside, checked before anything is allocated.
inline constexpr int kMaxMoviePages = 2000;
inline constexpr std::int64_t kMaxDescriptionBytes = 16LL * 1024 * 1024;
inline constexpr std::int64_t kMaxMovieFileBytes = 1024LL * 1024 * 1024;
inline constexpr int kMaxMoviePageSide = 16384;  // PageWidth and PageHeight
// The pixels of every page as decoded, together (512 MiB at four bytes a pixel), and of one page:
// larger pictures are decoded smaller, so that a book of many large pages still plays.
inline constexpr std::int64_t kMaxMovieDecodedPixels = 128LL * 1024 * 1024;
inline constexpr std::int64_t kMaxMoviePagePixels = 16LL * 1024 * 1024;
// The decoding work a movie may ask for: its distinct pictures' own pixels together (four times the
// pixels kept, some seconds of decoding where no picture can be decoded smaller). A movie asking for
// more is refused before any picture is decoded.
inline constexpr std::int64_t kMaxMovieDecodingPixels = 512LL * 1024 * 1024;

// One movie as read: its pages in the order they turn (the front cover first, the back cover last)
// and the page size the description asks for (the first page's size when it names none).
struct PageFlipMovie {
  QSize page_size;
  std::vector<QImage> pages;
};

// What a description names, before any picture is read: the page size it asks for (none when it
// leaves PageWidth and PageHeight out) and each PageFile as a checked relative name ('/' between
// folders).
struct PageFlipListing {
  std::optional<QSize> page_size;
  QStringList page_files;
};
Result<PageFlipListing> ParsePageFlipDescription(QByteArrayView xml);
// A PageFile as a relative name below the root: '\' read as '/', every folder and the name plain
// (no "..", no absolute path, no drive); a failure otherwise.
Result<QString> CheckedPageFile(const QString& page_file);
// Where a listing's pictures come from: `locate` answers the file that a checked relative name means
// (every name of one file answers alike), `read` that file's bytes.
struct MoviePictureSource {
  std::function<Result<QString>(const QString& relative)> locate;
  std::function<Result<QByteArray>(const QString& file)> read;
};
// The movie of a listing. Each distinct picture file is decoded once, for every page that names it,
// at the smallest JPEG scale whose result still covers the page size (the picture's own size when the
// description names none) and within one page's share of kMaxMovieDecodedPixels; pictures are
// recognised by content. A listing whose distinct pictures hold more than kMaxMovieDecodingPixels is
// refused before any is decoded (IsMovieTooLargeToDecode).
Result<PageFlipMovie> MovieOfListing(const PageFlipListing& listing, const MoviePictureSource& pictures);
// True for the failure of a movie refused for its decoding work, false for any other failure.
bool IsMovieTooLargeToDecode(const QString& failure);
// The picture file a checked relative name means below the real folder `root` (letter case aside),
// refused when it leaves the root through a link.
Result<QString> PageFilePath(const QString& root, const QString& relative);

// Reads a description from its bytes; PageFile entries resolve against `root` (the folder holding the
// description's folder). Pictures that cannot be read or leave `root` fail the load.
Result<PageFlipMovie> ReadPageFlipDescription(QByteArrayView xml, const QString& root);

// The geometry of one turn of a right-hand page onto the left at position t (0 = flat, 1 = turned
// over), for a spread whose two pages stand side by side in `spread` (page coordinates). The page
// is lifted by its lower outer corner, which travels in an arc over the spine to the left page's
// lower outer corner; the fold is the line of points as far from that corner's place on the flat
// page as from where it is now, so the spine never lifts. A turn back is the same turn mirrored.
struct PageTurnGeometry {
  QPolygonF still_under;      // the part of the next spread uncovered by the lifting page
  QPolygonF lifting;          // the part of the turning page still lying flat
  QPolygonF folded;           // the turned-over part, showing the page's back
  QTransform back_transform;  // maps the back page's picture onto `folded`
  QPainterPath shadow;        // the soft shadow along the fold
  QLineF fold;                // the fold across the page, bottom end first; null when flat
  QPointF fold_normal;        // unit, from the fold towards the uncovered part
  double shadow_width = 0;    // how far the shadow reaches from the fold
};
PageTurnGeometry PageTurnAt(const QRectF& spread, double t);

// The part of a convex polygon on the side of a line that its normal points to.
QPolygonF KeepSide(const QPolygonF& polygon, const QPointF& on_line, const QPointF& normal);
