#include "imaging/page_flip.h"

#include "imaging/picture_file.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// How high the lifted corner rises over its arc, as a part of the page width.
constexpr double kCornerLift = 0.1;
// How far the shadow reaches from the fold at mid-turn, as a part of the page width.
constexpr double kShadowReach = 0.22;
constexpr double kFlat = 1e-6;

Result<int> PageSide(const pugi::xml_node settings, const char* name) {
  const pugi::xml_attribute attribute = settings.attribute(name);
  bool ok = false;
  const int value = QString::fromUtf8(attribute.value()).trimmed().toInt(&ok);
  if (!ok || value < 1 || value > kMaxMoviePageSide)
    return Fail(QStringLiteral("the description's %1 \"%2\" is no page size")
                    .arg(QLatin1String(name), QString::fromUtf8(attribute.value())));
  return value;
}

// The largest picture one page may decode to: a share of the whole budget, never above the page cap.
std::int64_t PagePixelBudget(qsizetype pages) {
  return std::min<std::int64_t>(kMaxMoviePagePixels,
                                kMaxMovieDecodedPixels / std::max<std::int64_t>(pages, 1));
}

// The start of the failure text of a movie refused for its decoding work.
constexpr char kTooMuchToDecode[] = "the movie's pictures are too much to decode";

// A page picture's own size as shown, after the turn its orientation tag asks for.
QSize ShownSize(const PictureInfo& info) {
  const QSize stored(info.width, info.height);
  return OrientationSwapsSize(info.orientation) ? stored.transposed() : stored;
}

// A picture decoded for its pages: at the smallest JPEG scale whose result still covers the page
// size, and brought within the budget where even that holds more pixels.
Result<QImage> DecodeMoviePage(const QByteArray& bytes, const PictureInfo& info, const QSize& page,
                               std::int64_t budget) {
  const QSize shown = ShownSize(info);
  const std::int64_t pixels = std::int64_t(shown.width()) * shown.height();
  DecodeOptions options;
  const double cover = std::max(double(page.width()) / shown.width(), double(page.height()) / shown.height());
  if (cover < 1) {
    options.min_size = QSize(std::max(1, int(std::ceil(shown.width() * cover))),
                             std::max(1, int(std::ceil(shown.height() * cover))));
  }
  QSize fit;
  if (pixels > budget) {
    const double shrink = std::sqrt(double(budget) / double(pixels));
    fit = QSize(std::max(1, int(shown.width() * shrink)), std::max(1, int(shown.height() * shrink)));
    if (options.min_size.isEmpty() || fit.width() < options.min_size.width()) options.min_size = fit;
  }
  Result<DecodedPicture> picture = DecodePicture(bytes, options);
  if (!picture) return Fail(picture.error());
  QImage colour = std::move(picture->colour);
  if (!fit.isEmpty() && std::int64_t(colour.width()) * colour.height() > budget)
    colour = colour.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return colour.convertToFormat(QImage::Format_RGB32);
}

bool IsDriveName(const QString& path) {
  return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

// The side of the fold a point lies on: positive on the lifted side.
double Side(const QPointF& point, const QPointF& on_fold, const QPointF& normal) {
  return (point.x() - on_fold.x()) * normal.x() + (point.y() - on_fold.y()) * normal.y();
}

// The polygon cut by the fold: the part on the lifted side (positive) and the rest.
void CutPolygon(const QPolygonF& polygon, const QPointF& on_fold, const QPointF& normal, QPolygonF& lifted,
                QPolygonF& rest) {
  const qsizetype n = polygon.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF& a = polygon[i];
    const QPointF& b = polygon[(i + 1) % n];
    const double sa = Side(a, on_fold, normal);
    const double sb = Side(b, on_fold, normal);
    (sa > 0 ? lifted : rest).append(a);
    if ((sa > 0) != (sb > 0) && sa != sb) {
      const double k = sa / (sa - sb);
      const QPointF cut = a + (b - a) * k;
      lifted.append(cut);
      rest.append(cut);
    }
  }
}

QTransform Reflection(const QPointF& on_fold, const QPointF& n) {
  const double d = 2 * (on_fold.x() * n.x() + on_fold.y() * n.y());
  return QTransform(1 - 2 * n.x() * n.x(), -2 * n.x() * n.y(), -2 * n.x() * n.y(), 1 - 2 * n.y() * n.y(),
                    d * n.x(), d * n.y());
}

// Where the fold crosses the line y = const: the point of the fold at that height.
QPointF FoldAt(double y, const QPointF& on_fold, const QPointF& normal) {
  // normal.x is never 0 while the page turns: the corner moves left whenever it moves.
  const double x = on_fold.x() - (y - on_fold.y()) * normal.y() / normal.x();
  return {x, y};
}

}  // namespace

Result<PageFlipListing> ParsePageFlipDescription(QByteArrayView xml) {
  if (xml.size() > kMaxDescriptionBytes) return Fail(QStringLiteral("the description is too large"));
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), size_t(xml.size()));
  if (!parsed)
    return Fail(QStringLiteral("the description is no XML: %1").arg(QString::fromUtf8(parsed.description())));
  const pugi::xml_node root = document.child("PageflipDataSet");
  if (!root) return Fail(QStringLiteral("the description has no PageflipDataSet"));
  PageFlipListing listing;
  const pugi::xml_node settings = root.child("Settings");
  if (settings && (settings.attribute("PageWidth") || settings.attribute("PageHeight"))) {
    const Result<int> width = PageSide(settings, "PageWidth");
    if (!width) return Fail(width.error());
    const Result<int> height = PageSide(settings, "PageHeight");
    if (!height) return Fail(height.error());
    listing.page_size = QSize(*width, *height);
  }
  const pugi::xml_node order = root.child("PageOrder");
  for (const pugi::xml_node page : order.children("PageData")) {
    if (listing.page_files.size() >= kMaxMoviePages)
      return Fail(QStringLiteral("the description names more than %1 pages").arg(kMaxMoviePages));
    Result<QString> name = CheckedPageFile(QString::fromUtf8(page.attribute("PageFile").value()));
    if (!name) return Fail(name.error());
    listing.page_files.append(*name);
  }
  if (listing.page_files.isEmpty()) return Fail(QStringLiteral("the description names no page"));
  return listing;
}

Result<QString> CheckedPageFile(const QString& page_file) {
  QString name = page_file;
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (name.isEmpty()) return Fail(QStringLiteral("a page has no picture file"));
  if (name.startsWith(QLatin1Char('/')) || IsDriveName(name))
    return Fail(QStringLiteral("the page picture %1 is an absolute path").arg(page_file));
  QStringList parts;
  for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (!IsPlainFileName(part))
      return Fail(QStringLiteral("the page picture %1 leaves the movie's folder").arg(page_file));
    parts.append(part);
  }
  return parts.join(QLatin1Char('/'));
}

Result<QString> PageFilePath(const QString& root, const QString& relative) {
  // The root is a real folder, as written: a '\' in its path is part of a name.
  const QString path = ResolveBelow(root, relative);
  const QFileInfo file(path);
  if (!file.isFile()) return Fail(QStringLiteral("the page picture %1 is missing").arg(relative));
  const QString canonical_root = QFileInfo(root).canonicalFilePath();
  const QString canonical = file.canonicalFilePath();
  if (canonical_root.isEmpty() || !canonical.startsWith(canonical_root + QLatin1Char('/')))
    return Fail(QStringLiteral("the page picture %1 leaves the movie's folder").arg(relative));
  return canonical;
}

Result<PageFlipMovie> MovieOfListing(const PageFlipListing& listing, const MoviePictureSource& pictures) {
  // The distinct files in the order the pages first name them, and which one each page shows.
  struct Picture {
    QString file, name;
    PictureInfo info;
  };
  std::vector<Picture> distinct;
  QHash<QString, size_t> by_file, by_name;  // a name met before is not located again
  std::vector<size_t> shows;
  shows.reserve(size_t(listing.page_files.size()));
  for (const QString& name : listing.page_files) {
    if (const auto met = by_name.constFind(name); met != by_name.cend()) {
      shows.push_back(*met);
      continue;
    }
    const Result<QString> file = pictures.locate(name);
    if (!file) return Fail(file.error());
    auto known = by_file.constFind(*file);
    if (known == by_file.cend()) {
      known = by_file.insert(*file, distinct.size());
      distinct.push_back({*file, name, {}});
    }
    by_name.insert(name, *known);
    shows.push_back(*known);
  }
  // The decoding work is known from the headers, before any picture is decoded. The bytes are read
  // again to decode, so that only one picture's bytes are held at a time.
  std::int64_t work = 0;
  for (Picture& picture : distinct) {
    const Result<QByteArray> bytes = pictures.read(picture.file);
    if (!bytes) return Fail(bytes.error());
    const Result<PictureInfo> info = ReadPictureInfo(*bytes);
    if (!info) return Fail(QStringLiteral("the page picture %1: %2").arg(picture.name, info.error()));
    if (info->width <= 0 || info->height <= 0)
      return Fail(QStringLiteral("the page picture %1 is of %2 x %3 pixels")
                      .arg(picture.name)
                      .arg(info->width)
                      .arg(info->height));
    picture.info = *info;
    work += std::int64_t(info->width) * info->height;
    if (work > kMaxMovieDecodingPixels)
      return Fail(QStringLiteral("%1: more than %2 pixels in %3 pictures")
                      .arg(QLatin1String(kTooMuchToDecode))
                      .arg(kMaxMovieDecodingPixels)
                      .arg(distinct.size()));
  }
  const std::int64_t budget = PagePixelBudget(listing.page_files.size());
  std::vector<QImage> decoded;
  decoded.reserve(distinct.size());
  for (const Picture& picture : distinct) {
    const Result<QByteArray> bytes = pictures.read(picture.file);
    if (!bytes) return Fail(bytes.error());
    const QSize page = listing.page_size.value_or(ShownSize(picture.info));
    Result<QImage> shown = DecodeMoviePage(*bytes, picture.info, page, budget);
    if (!shown) return Fail(QStringLiteral("the page picture %1: %2").arg(picture.name, shown.error()));
    decoded.push_back(std::move(*shown));
  }
  PageFlipMovie movie;
  movie.pages.reserve(shows.size());
  for (const size_t k : shows) movie.pages.push_back(decoded[k]);  // shared, not copied
  movie.page_size = listing.page_size.value_or(movie.pages.front().size());
  return movie;
}

bool IsMovieTooLargeToDecode(const QString& failure) {
  return failure.startsWith(QLatin1String(kTooMuchToDecode));
}

Result<PageFlipMovie> ReadPageFlipDescription(QByteArrayView xml, const QString& root) {
  const Result<PageFlipListing> listing = ParsePageFlipDescription(xml);
  if (!listing) return Fail(listing.error());
  // A file is known by its real path, so that names of one file in another letter case or through
  // a link are read and decoded once.
  return MovieOfListing(*listing, {[&root](const QString& relative) { return PageFilePath(root, relative); },
                                   [](const QString& file) { return ReadPictureFileBytes(file); }});
}

QPolygonF KeepSide(const QPolygonF& polygon, const QPointF& on_line, const QPointF& normal) {
  QPolygonF kept, rest;
  CutPolygon(polygon, on_line, normal, kept, rest);
  return kept;
}

PageTurnGeometry PageTurnAt(const QRectF& spread, double t) {
  PageTurnGeometry turn;
  const double w = spread.width() / 2;
  const double spine = spread.left() + w;
  const QRectF right(spine, spread.top(), w, spread.height());
  const QRectF left(spread.left(), spread.top(), w, spread.height());
  const QPolygonF right_page = QPolygonF(right);
  if (!(t > kFlat) || w <= 0 || spread.height() <= 0) {  // NaN lies flat too
    turn.lifting = right_page;
    return turn;
  }
  if (t >= 1 - kFlat) {
    turn.still_under = right_page;
    turn.folded = QPolygonF(left);
    return turn;
  }
  const double angle = std::numbers::pi * t;
  const QPointF corner = right.bottomRight();
  const QPointF now(spine + w * std::cos(angle), right.bottom() - kCornerLift * w * std::sin(angle));
  const QPointF apart = corner - now;
  const double length = std::hypot(apart.x(), apart.y());
  const QPointF normal = apart / length;
  const QPointF middle = (corner + now) / 2;
  QPolygonF lifted;
  CutPolygon(right_page, middle, normal, lifted, turn.lifting);
  turn.still_under = lifted;
  const QTransform fold = Reflection(middle, normal);
  turn.folded = fold.map(lifted);
  const QTransform spine_mirror(-1, 0, 0, 1, 2 * spine, 0);
  turn.back_transform = spine_mirror * fold;
  turn.fold = QLineF(FoldAt(right.bottom(), middle, normal), FoldAt(right.top(), middle, normal));
  turn.fold_normal = normal;
  turn.shadow_width = kShadowReach * w * std::sin(angle) + 1;
  // The page below, from the fold out to the shadow's reach.
  const QPolygonF band = KeepSide(lifted, middle + normal * turn.shadow_width, -normal);
  turn.shadow.addPolygon(band);
  turn.shadow.closeSubpath();
  return turn;
}
