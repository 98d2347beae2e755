#include "ui/controls/movie_view.h"

#include "imaging/moved_picture.h"
#include "imaging/movie_file.h"
#include "imaging/page_flip.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <list>
#include <numbers>

namespace {

constexpr int kDefaultHoldMs = 4000;
constexpr int kDefaultTurnMs = 1200;
constexpr int kFrameMs = 16;
// Room around the book for its shadow and the lifted corner, as a part of the page height.
constexpr double kStageMargin = 0.07;
// Scaled page pictures kept: a turn shows at most four pages, the turn back to the front five.
constexpr size_t kScaledPagesKept = 6;
// The notice over the background: a twenty-fourth of the window's height, within these sizes.
constexpr int kNoticeMinPixels = 12;
constexpr int kNoticeMaxPixels = 36;

enum class Smoothness { Low, High, Best };

Smoothness SmoothnessOf(const QString& quality) {
  if (quality == QLatin1String("Low") || quality == QLatin1String("AutoLow")) return Smoothness::Low;
  if (quality == QLatin1String("Best")) return Smoothness::Best;
  return Smoothness::High;
}

QColor ColourOf(std::int32_t value) {
  const auto rgb = std::uint32_t(value);
  return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// A turn starts slowly, sweeps and settles, as a hand turns a page.
double Eased(double linear) {
  const double x = std::clamp(linear, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

enum class TurnKind {
  None,
  Forward,   // the right page of `spread` onto the left
  Backward,  // the left page of `spread` back onto the right (the forward turn of spread - 1, reversed)
  Return,    // the back cover onto the right, the book closed again on its front
};

// The fall of light into the spine: an inner page darkens a little towards the binding.
void ShadeTowardsSpine(QImage& page, bool spine_on_right) {
  const double reach = page.width() * 0.12;
  const double spine = spine_on_right ? page.width() : 0;
  const double edge = spine_on_right ? spine - reach : spine + reach;
  QLinearGradient shade(QPointF(spine, 0), QPointF(edge, 0));
  shade.setColorAt(0, QColor(0, 0, 0, 60));
  shade.setColorAt(0.35, QColor(0, 0, 0, 22));
  shade.setColorAt(1, QColor(0, 0, 0, 0));
  QPainter painter(&page);
  painter.fillRect(QRectF(std::min(spine, edge), 0, reach, page.height()), shade);
}

// The pages scaled to the size they are shown at, the most recently used first.
class PageCache {
 public:
  void Clear() { kept_.clear(); }
  // The page scaled, and where `smooth`, shaded towards the spine (an inner page's binding).
  const QImage* Page(const std::vector<QImage>& pages, int index, const QSize& size, bool smooth) {
    if (index < 0 || index >= int(pages.size())) return nullptr;
    const int count = int(pages.size());
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
      if (it->index == index && it->size == size && it->smooth == smooth) {
        kept_.splice(kept_.begin(), kept_, it);  // other pictures of this frame stay where they are
        return &kept_.front().picture;
      }
    }
    QImage picture =
        pages[size_t(index)]
            .scaled(size, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const bool cover = index == 0 || (index == count - 1 && count % 2 == 0);
    if (smooth && !cover) ShadeTowardsSpine(picture, index % 2 == 1);
    kept_.push_front({index, size, smooth, std::move(picture)});
    while (kept_.size() > kScaledPagesKept) kept_.pop_back();
    return &kept_.front().picture;
  }

 private:
  struct Kept {
    int index = -1;
    QSize size;
    bool smooth = false;
    QImage picture;
  };
  std::list<Kept> kept_;
};

// Where the book lies in the widget, in logical pixels aligned to device pixels.
struct BookPlace {
  QRectF spread;
  QRectF left;
  QRectF right;
  QSize page_pixels;  // one page in device pixels
};

BookPlace PlaceBook(const QSize& page_size, const QRectF& area, qreal dpr) {
  BookPlace place;
  if (page_size.isEmpty() || area.isEmpty()) return place;
  const double margin = kStageMargin * page_size.height();
  const double stage_w = 2.0 * page_size.width() + 2 * margin;
  const double stage_h = page_size.height() + 2 * margin;
  const double scale = std::min(area.width() / stage_w, area.height() / stage_h);
  const int page_w = std::max(1, int(std::floor(page_size.width() * scale * dpr)));
  const int page_h = std::max(1, int(std::floor(page_size.height() * scale * dpr)));
  const double left_px = std::floor((area.width() * dpr - 2.0 * page_w) / 2);
  const double top_px = std::floor((area.height() * dpr - page_h) / 2);
  place.page_pixels = QSize(page_w, page_h);
  place.spread =
      QRectF(area.left() + left_px / dpr, area.top() + top_px / dpr, 2.0 * page_w / dpr, page_h / dpr);
  place.left = QRectF(place.spread.topLeft(), QSizeF(page_w / dpr, page_h / dpr));
  place.right = place.left.translated(page_w / dpr, 0);
  return place;
}

// The pages of one turn: the one beside it, the turning page's front and back, and the one it
// uncovers. Any may be missing (a cover has nothing beside it).
struct TurnPages {
  const QImage* beside = nullptr;
  const QImage* front = nullptr;
  const QImage* back = nullptr;
  const QImage* under = nullptr;
};

// 1 when a polygon's corners run clockwise on the screen (y down), else -1.
double Orientation(const QPolygonF& polygon) {
  double twice = 0;
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    const QPointF& a = polygon[i];
    const QPointF& b = polygon[(i + 1) % polygon.size()];
    twice += a.x() * b.y() - b.x() * a.y();
  }
  return twice >= 0 ? 1 : -1;
}

// Draws a picture (device pixels) laid at `at` and then moved by `then`, inside a shape whose edges
// are smoothed as the painter is set; the picture is resampled only as smoothly as `smooth` says.
void DrawMoved(QPainter& painter, const QPolygonF& shape, const QImage& picture, const QPointF& at, qreal dpr,
               const QTransform& then, bool smooth) {
  if (shape.size() < 3) return;
  QPainterPath clip;
  clip.addPolygon(shape);
  clip.closeSubpath();
  painter.save();
  painter.setClipPath(clip);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  painter.setTransform(QTransform::fromTranslate(at.x(), at.y()) * then, true);
  painter.drawImage(QRectF(QPointF(0, 0), QSizeF(picture.size()) / dpr), picture);
  painter.restore();
}

// The soft shadow of a rectangle, drawn once per size: a Gaussian blur of its shape is the product
// of the blurs of its two sides, so it is computed line by line rather than blurred.
class ShadowCache {
 public:
  // The shadow of a rectangle of `inner` device pixels, `radius` pixels wide around it.
  const QImage& Shadow(const QSize& inner, int radius) {
    for (const Kept& kept : kept_)
      if (kept.inner == inner && kept.radius == radius) return kept.picture;
    if (kept_.size() >= 4) kept_.pop_back();
    kept_.push_front({inner, radius, Draw(inner, radius)});
    return kept_.front().picture;
  }

 private:
  static std::vector<double> Profile(int length, int radius) {
    const double sigma = std::max(1.0, radius / 2.5);
    std::vector<double> profile(size_t(length + 2 * radius));
    for (size_t i = 0; i < profile.size(); ++i) {
      const double x = double(i) + 0.5 - radius;
      profile[i] = 0.5 * (std::erf(x / (sigma * std::numbers::sqrt2)) -
                          std::erf((x - length) / (sigma * std::numbers::sqrt2)));
    }
    return profile;
  }
  static QImage Draw(const QSize& inner, int radius) {
    const std::vector<double> across = Profile(inner.width(), radius);
    const std::vector<double> down = Profile(inner.height(), radius);
    QImage picture(int(across.size()), int(down.size()), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = 0; x < picture.width(); ++x)
        line[x] = qRgba(0, 0, 0, int(std::lround(255 * across[size_t(x)] * down[size_t(y)])));
    }
    return picture;
  }
  struct Kept {
    QSize inner;
    int radius = 0;
    QImage picture;
  };
  std::list<Kept> kept_;
};

// The desk under the book: the background colour with the shadow of the pages that lie on it, drawn
// once for each way the pages lie (none, the left, the right or both), so a frame begins with a copy.
class DeskCache {
 public:
  void Clear() { kept_.clear(); }
  template <class Draw>
  const QImage& Desk(const QSize& pixels, bool left, bool right, const Draw& draw) {
    for (const Kept& kept : kept_)
      if (kept.pixels == pixels && kept.left == left && kept.right == right) return kept.picture;
    if (kept_.size() >= 3) kept_.pop_back();
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    draw(picture);
    kept_.push_front({pixels, left, right, std::move(picture)});
    return kept_.front().picture;
  }

 private:
  struct Kept {
    QSize pixels;
    bool left = false, right = false;
    QImage picture;
  };
  std::list<Kept> kept_;
};

// How a frame is drawn, and what its bands share (read only, on every core).
struct Look {
  Smoothness smoothness = Smoothness::High;
  qreal dpr = 1;
  const QImage* page_shadow = nullptr;  // the shadow of one page, see ShadowCache
  int ShadowRadius(const BookPlace& place) const {
    return std::max(2, int(place.page_pixels.height() * 0.035));
  }
};

// The book's shadow on the desk under a rectangle of pages, cut to a shape when one is given.
void DeskShadow(QPainter& painter, const QRectF& pages, const BookPlace& place, const Look& look,
                double opacity, const QPolygonF& cut = QPolygonF()) {
  const int radius = look.ShadowRadius(place);
  const QImage& shadow = *look.page_shadow;
  const QPointF at = pages.topLeft() + QPointF(-radius, -radius * 0.6) / look.dpr;
  painter.save();
  painter.setOpacity(opacity);
  if (cut.isEmpty()) {
    painter.drawImage(QRectF(at, QSizeF(shadow.size()) / look.dpr), shadow);
  } else {
    DrawMoved(painter, cut, shadow, at, look.dpr, QTransform(), false);
  }
  painter.restore();
}

// The edges of the pages beneath: a few fine lines beside a page's outer edge, so the book has body.
void PageEdges(QPainter& painter, const QRectF& page, bool outer_on_left, qreal dpr) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 1; i <= 3; ++i) {
    QPen pen(QColor(0, 0, 0, 20 + 12 * i));
    pen.setWidthF(1 / dpr);
    painter.setPen(pen);
    const double step = i / dpr;
    const double x = outer_on_left ? page.left() - step : page.right() + step - 1 / dpr;
    painter.drawLine(QPointF(x, page.top() + step), QPointF(x, page.bottom() - 1 / dpr + step));
  }
  painter.restore();
}

void PaintSpread(QPainter& painter, const BookPlace& place, const QImage* left, const QImage* right) {
  if (left) painter.drawImage(place.left, *left);
  if (right) painter.drawImage(place.right, *right);
}

void PaintTurn(QImage& frame, const QImage& desk, const BookPlace& place, const TurnPages& pages, double t,
               bool mirrored, const Look& look) {
  PageTurnGeometry turn = PageTurnAt(place.spread, t);
  QRectF beside_at = place.left, front_at = place.right, back_at = place.left, under_at = place.right;
  const double spine = place.spread.center().x();
  const QTransform spine_mirror(-1, 0, 0, 1, 2 * spine, 0);
  if (mirrored) {
    turn.still_under = spine_mirror.map(turn.still_under);
    turn.lifting = spine_mirror.map(turn.lifting);
    turn.folded = spine_mirror.map(turn.folded);
    turn.shadow = spine_mirror.map(turn.shadow);
    turn.back_transform = spine_mirror * turn.back_transform * spine_mirror;
    turn.fold = spine_mirror.map(turn.fold);
    turn.fold_normal.setX(-turn.fold_normal.x());
    std::swap(beside_at, front_at);
    std::swap(back_at, under_at);
  }
  const double lift = std::sin(std::numbers::pi * t);
  const bool smooth = look.smoothness != Smoothness::Low;
  const bool best = look.smoothness == Smoothness::Best;
  const QPointF on_fold = turn.fold.p1();
  const QPointF normal = turn.fold_normal;
  const qreal dpr = look.dpr;
  const QTransform to_pixels = QTransform::fromScale(dpr, dpr);
  // A picture laid at `at` and moved by `then`, in the frame's pixels.
  auto moved_to = [&](const QPointF& at, const QTransform& then) {
    return QTransform::fromScale(1 / dpr, 1 / dpr) * QTransform::fromTranslate(at.x(), at.y()) * then *
           to_pixels;
  };
  // The flat parts are copies (shared out over all cores like the turning page); a painter adds only
  // the shadow on the desk of a turning page that has no page below it.
  std::vector<ShapedPicture> layers;  // drawn together, in order, in one pass over the rows
  auto copy = [&](const QImage* picture, const QPolygonF& shape, const QPointF& at) {
    if (picture)
      layers.push_back({to_pixels.map(shape), {picture, moved_to(at, QTransform()), false, true, 1.0}});
  };
  // The desk where no flat page will lie: around the book, and on a side or part without a page.
  auto desk_in = [&](const QPolygonF& shape) {
    if (shape.size() >= 3) layers.push_back({shape, {&desk, QTransform(), false, true, 1.0}});
  };
  const QRectF book = to_pixels.mapRect(place.spread);
  const QSizeF all(frame.size());
  desk_in(QPolygonF(QRectF(0, 0, all.width(), book.top())));
  desk_in(QPolygonF(QRectF(0, book.bottom(), all.width(), all.height() - book.bottom())));
  desk_in(QPolygonF(QRectF(0, book.top(), book.left(), book.height())));
  desk_in(QPolygonF(QRectF(book.right(), book.top(), all.width() - book.right(), book.height())));
  if (!pages.beside) desk_in(to_pixels.map(QPolygonF(beside_at)));
  if (!pages.under) desk_in(to_pixels.map(turn.still_under));
  if (!pages.front) desk_in(to_pixels.map(turn.lifting));
  if (best && !pages.under && turn.lifting.size() >= 3) {
    DrawMovedPictures(frame, layers);
    layers.clear();
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    {
      // A page that lifts off the desk takes its shadow along.
      const QRectF reach =
          front_at.adjusted(-front_at.width(), -front_at.height(), front_at.width(), front_at.height());
      DeskShadow(painter, front_at, place, look, 1.0, KeepSide(QPolygonF(reach), on_fold, -normal));
    }
  }
  copy(pages.beside, QPolygonF(beside_at), beside_at.topLeft());
  // The page below darkens where the lifted page arches over it (drawn with it, below).
  const bool cast = best && pages.under && turn.folded.size() >= 3;
  if (pages.under && !cast) copy(pages.under, turn.still_under, under_at.topLeft());
  copy(pages.front, turn.lifting, front_at.topLeft());
  if (turn.folded.size() < 3) {
    DrawMovedPictures(frame, layers);
    return;
  }
  if (cast) {
    MovedPicture under{pages.under, moved_to(under_at.topLeft(), QTransform()), false, true, 1.0};
    under.bend_from = to_pixels.map(on_fold);
    under.bend_towards = normal;
    under.bend_reach = turn.shadow_width * dpr;
    under.shadow_strength = 0.43 * lift;
    const QPointF reach = on_fold + normal * turn.shadow_width;
    // Beyond it, copied a little into the reach so the two parts meet without a seam.
    copy(pages.under, KeepSide(turn.still_under, reach - normal * (2 / dpr), normal), under_at.topLeft());
    layers.push_back({to_pixels.map(KeepSide(turn.still_under, reach, -normal)), under});
  }
  if (best) {
    // The lifted page's own shadow: the page's shadow folded with it, on its side of the fold, thrown
    // a little further the higher the page stands.
    const int radius = look.ShadowRadius(place);
    const QImage& shadow = *look.page_shadow;
    const QTransform fold = spine_mirror * turn.back_transform;
    const QPointF throw_by = -normal * (radius * 0.35 * lift / dpr);
    const QTransform placed = fold * QTransform::fromTranslate(throw_by.x(), throw_by.y());
    const QPointF at = front_at.topLeft() - QPointF(radius, radius) / dpr;
    const QPolygonF area = placed.map(QPolygonF(QRectF(at, QSizeF(shadow.size()) / dpr)));
    MovedPicture cast{&shadow, moved_to(at, placed), false, false, 0.2 + 0.3 * lift};
    // Only where the turning page does not cover it: the area beside each of the page's edges.
    QPolygonF rest = KeepSide(area, on_fold, -normal);
    const QPolygonF& page = turn.folded;
    const double turning = Orientation(page);
    for (qsizetype i = 0; i < page.size() && rest.size() >= 3; ++i) {
      const QPointF a = page[i], b = page[(i + 1) % page.size()];
      const QPointF along = b - a;
      if (std::hypot(along.x(), along.y()) < 1e-9) continue;
      const QPointF outward = QPointF(along.y(), -along.x()) * turning;  // points out of the page
      const QPolygonF beside = KeepSide(rest, a, outward);
      if (beside.size() >= 3) layers.push_back({to_pixels.map(beside), cast});
      rest = KeepSide(rest, a, -outward);
    }
  }
  const QPolygonF folded_pixels = to_pixels.map(turn.folded);
  MovedPicture back{pages.back, moved_to(back_at.topLeft(), turn.back_transform), smooth, true, 1.0};
  QImage paper;
  if (!pages.back) {
    paper = QImage(1, 1, QImage::Format_RGB32);
    paper.fill(Qt::white);
    back.picture = &paper;
    back.to_target = QTransform::fromScale(1e6, 1e6);
  }
  if (smooth) {
    // The turned page bends at the fold: darker where it curls, lighter where it faces the light.
    back.bend_from = to_pixels.map(on_fold);
    back.bend_towards = -normal;
    back.bend_reach = std::max(2.0, place.left.width() * 0.45 * (0.3 + 0.7 * lift)) * dpr;
  }
  layers.push_back({folded_pixels, back});
  DrawMovedPictures(frame, layers);
}

// The part of the picture a painter draws on that `area` covers, when the painter writes straight
// into an image of 32-bit pixels, neither turned nor moved by part of a pixel: the frame is then
// drawn there in place instead of apart and copied over. A null picture otherwise.
QImage InPlaceFrame(QPainter& painter, const QRectF& area, qreal dpr, const QSize& pixels) {
  QPaintEngine* engine = painter.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return QImage();
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)
    return QImage();
  if (!image->isDetached()) return QImage();  // its pixels are shared: written only through the painter
  const QTransform to_device = painter.deviceTransform();
  if (to_device.type() > QTransform::TxScale || std::abs(to_device.m11() - dpr) > 1e-9 ||
      std::abs(to_device.m22() - dpr) > 1e-9)
    return QImage();
  const QPointF corner = to_device.map(area.topLeft());
  if (std::abs(corner.x() - std::round(corner.x())) > 1e-6 ||
      std::abs(corner.y() - std::round(corner.y())) > 1e-6)
    return QImage();
  const QRect target(QPoint(int(std::lround(corner.x())), int(std::lround(corner.y()))), pixels);
  if (!image->rect().contains(target)) return QImage();
  // Only where the whole area is to be painted: another widget may lie over a part left out.
  const QRegion clip = engine->systemClip();
  if (!clip.isEmpty() && clip != QRegion(target)) return QImage();
  const qsizetype stride = image->bytesPerLine();
  QImage view(image->bits() + target.y() * stride + qsizetype(target.x()) * 4, target.width(),
              target.height(), stride, image->format());
  view.setDevicePixelRatio(dpr);
  return view;
}

// A short text in the middle of the background, in a light or a dark grey as the background asks,
// sized by the window (a preview is a few hundred pixels high, a screen a thousand).
void PaintNotice(QPainter& painter, const QRectF& area, const QString& text, std::int32_t background) {
  const QColor under = ColourOf(background);
  const bool dark = under.lightnessF() < 0.5;
  QFont font = painter.font();
  font.setPixelSize(std::clamp(int(area.height() / 24), kNoticeMinPixels, kNoticeMaxPixels));
  painter.save();
  painter.setFont(font);
  painter.setPen(dark ? QColor(0xD9, 0xD9, 0xD4) : QColor(0x6B, 0x70, 0x79));
  const QRectF box = area.adjusted(area.width() * 0.1, 0, -area.width() * 0.1, 0);
  painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
  painter.restore();
}

}  // namespace

struct MovieView::State {
  QString path;
  PageFlipMovie movie;
  bool too_large = false;
  QString too_large_text;
  std::int32_t colour = 0;
  QString quality = QStringLiteral("High");
  int hold_ms = kDefaultHoldMs;
  int turn_ms = kDefaultTurnMs;
  bool follow_input = false;
  bool playing = false;

  int spread = 0;
  TurnKind turn = TurnKind::None;
  double frozen_t = -1;  // a turn shown by ShowTurn, not timed
  QElapsedTimer clock;
  QTimer frame;
  QTimer hold;
  PageCache scaled;
  ShadowCache shadows;
  DeskCache desks;
  QImage picture;  // the frame being drawn, kept for the next one

  int Pages() const { return int(movie.pages.size()); }
  int Spreads() const { return Pages() == 0 ? 0 : Pages() / 2 + 1; }
  int LeftOf(int spread_index) const {
    const int page = 2 * spread_index - 1;
    return page >= 0 && page < Pages() ? page : -1;
  }
  int RightOf(int spread_index) const {
    const int page = 2 * spread_index;
    return page >= 0 && page < Pages() ? page : -1;
  }
  double Linear() const {
    if (turn == TurnKind::None) return 0;
    if (frozen_t >= 0) return frozen_t;
    return turn_ms <= 0 ? 1.0 : std::min(1.0, double(clock.elapsed()) / turn_ms);
  }
  int Target() const {
    switch (turn) {
      case TurnKind::Forward:
        return spread + 1;
      case TurnKind::Backward:
        return spread - 1;
      case TurnKind::Return:
        return 0;
      case TurnKind::None:
        break;
    }
    return spread;
  }
};

MovieView::MovieView(QWidget* parent) : QWidget(parent), state_(std::make_unique<State>()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  state_->frame.setInterval(kFrameMs);
  state_->hold.setSingleShot(true);
  // A coarse timer may end a page's hold up to a twentieth early; the book keeps its beat.
  state_->hold.setTimerType(Qt::PreciseTimer);
  state_->frame.setTimerType(Qt::PreciseTimer);
  connect(&state_->frame, &QTimer::timeout, this, [this] {
    if (state_->Linear() >= 1.0) FinishTurn();
    update();
  });
  connect(&state_->hold, &QTimer::timeout, this, [this] { BeginTurn(true); });
}

MovieView::~MovieView() = default;

void MovieView::SetMovie(const QString& path) {
  State& s = *state_;
  s.path = path;
  s.frame.stop();
  s.hold.stop();
  s.turn = TurnKind::None;
  s.frozen_t = -1;
  s.spread = 0;
  s.scaled.Clear();
  s.movie = PageFlipMovie{};
  s.too_large = false;
  if (!path.isEmpty()) {
    Result<PageFlipMovie> movie = LoadPageFlipMovie(path);
    if (movie) {
      s.movie = std::move(*movie);
    } else {
      s.too_large = IsMovieTooLargeToDecode(movie.error());
      update();
      emit LoadFailed(movie.error());
      return;
    }
  }
  if (s.playing) ScheduleHold();
  update();
}

QString MovieView::Movie() const { return state_->path; }

void MovieView::SetTooLargeText(const QString& text) {
  state_->too_large_text = text;
  update();
}

bool MovieView::TooLargeToPlay() const { return state_->too_large; }

void MovieView::Play() {
  State& s = *state_;
  s.frame.stop();
  s.turn = TurnKind::None;
  s.frozen_t = -1;
  s.spread = 0;
  s.playing = true;
  ScheduleHold();
  update();
}

void MovieView::Stop() {
  State& s = *state_;
  s.playing = false;
  s.hold.stop();
  if (s.turn != TurnKind::None && s.frozen_t < 0) s.frozen_t = s.Linear();
  s.frame.stop();
}

bool MovieView::IsPlaying() const { return state_->playing; }

void MovieView::SetBackgroundColour(std::int32_t colour) {
  state_->colour = colour;
  state_->desks.Clear();
  update();
}

std::int32_t MovieView::BackgroundColour() const { return state_->colour; }

void MovieView::SetQuality(const QString& name) {
  state_->quality = name;
  state_->scaled.Clear();
  state_->desks.Clear();
  update();
}

QString MovieView::Quality() const { return state_->quality; }

void MovieView::SetTimings(int hold_ms, int turn_ms) {
  state_->hold_ms = std::max(0, hold_ms);
  state_->turn_ms = std::max(0, turn_ms);
  if (state_->hold.isActive()) ScheduleHold();
}

void MovieView::SetPagesFollowInput(bool on) {
  state_->follow_input = on;
  setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

int MovieView::PageCount() const { return state_->Pages(); }
int MovieView::SpreadCount() const { return state_->Spreads(); }
int MovieView::ShownSpread() const { return state_->spread; }

double MovieView::ShownTurn() const {
  const State& s = *state_;
  if (s.turn == TurnKind::None) return 0;
  return s.Linear();
}

void MovieView::ShowTurn(int spread, double t) {
  State& s = *state_;
  s.playing = false;
  s.hold.stop();
  s.frame.stop();
  s.spread = std::clamp(spread, 0, std::max(0, s.Spreads() - 1));
  const bool last = s.spread == s.Spreads() - 1;
  if (!(t > 0) || s.Spreads() < 2) {
    s.turn = TurnKind::None;
    s.frozen_t = -1;
  } else {
    s.turn = last ? TurnKind::Return : TurnKind::Forward;
    s.frozen_t = std::min(t, 1.0);
  }
  update();
}

void MovieView::ScheduleHold() {
  State& s = *state_;
  if (s.Spreads() < 2) return;
  s.hold.start(s.hold_ms);
}

void MovieView::BeginTurn(bool forward) {
  State& s = *state_;
  if (s.turn != TurnKind::None) FinishTurn();
  if (s.Spreads() < 2) return;
  s.hold.stop();
  if (forward)
    s.turn = s.spread + 1 < s.Spreads() ? TurnKind::Forward : TurnKind::Return;
  else if (s.spread > 0)
    s.turn = TurnKind::Backward;
  else
    return;
  s.frozen_t = -1;
  s.clock.start();
  s.frame.start();
  update();
}

void MovieView::FinishTurn() {
  State& s = *state_;
  if (s.turn == TurnKind::None) return;
  s.spread = s.Target();
  s.turn = TurnKind::None;
  s.frozen_t = -1;
  s.frame.stop();
  if (s.playing) ScheduleHold();
  update();
}

void MovieView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintMovie(painter, QRectF(rect()), painter.device()->devicePixelRatioF());
}

void MovieView::PaintMovie(QPainter& painter, const QRectF& area, qreal dpr) {
  State& s = *state_;
  const QRectF frame_area(QPointF(0, 0), area.size());
  const BookPlace place = PlaceBook(s.movie.page_size, frame_area, dpr);
  if (s.Pages() == 0 || place.spread.isEmpty()) {
    painter.fillRect(area, ColourOf(s.colour));
    if (s.too_large && !s.too_large_text.isEmpty()) PaintNotice(painter, area, s.too_large_text, s.colour);
    return;
  }
  const Smoothness smoothness = SmoothnessOf(s.quality);
  const bool smooth = smoothness != Smoothness::Low;
  const int radius = std::max(2, int(place.page_pixels.height() * 0.035));
  const Look look{smoothness, dpr, &s.shadows.Shadow(place.page_pixels, radius)};

  // Which pages lie where: the spread from which a page turns, and the one it turns to.
  int from = s.spread;
  double t = Eased(s.Linear());
  bool mirrored = false;
  switch (s.turn) {
    case TurnKind::None:
      break;
    case TurnKind::Forward:
      break;
    case TurnKind::Backward:
      from = s.spread - 1;
      t = 1 - t;
      break;
    case TurnKind::Return:
      mirrored = true;
      break;
  }
  const bool turning = s.turn != TurnKind::None && t > 0;
  // The page that turns, the one on its back, the one it uncovers and the one beside it. The turn
  // back to the front is the turn of a left page onto the right, drawn mirrored about the spine.
  int beside = s.LeftOf(from), front = s.RightOf(from), back = s.LeftOf(from + 1),
      under = s.RightOf(from + 1);
  if (mirrored) {
    beside = s.RightOf(from);
    front = s.LeftOf(from);
    back = s.RightOf(0);
    under = s.LeftOf(0);
  }
  bool on_left = s.LeftOf(from) >= 0, on_right = s.RightOf(from) >= 0;
  if (turning) {
    on_left = (mirrored ? under : beside) >= 0;
    on_right = (mirrored ? beside : under) >= 0;
  }
  const QSize pixels(int(std::lround(area.width() * dpr)), int(std::lround(area.height() * dpr)));
  const QImage& desk = s.desks.Desk(pixels, on_left, on_right, [&](QImage& picture) {
    picture.setDevicePixelRatio(dpr);
    picture.fill(ColourOf(s.colour));
    if (!smooth) return;
    QPainter shadow_painter(&picture);
    if (smoothness == Smoothness::Best && (on_left || on_right)) {
      const QRectF pages = on_left && on_right ? place.spread : on_left ? place.left : place.right;
      const QRectF in_pixels(pages.topLeft() * dpr, pages.size() * dpr);
      QImage shadow = s.shadows.Shadow(in_pixels.size().toSize(), radius);
      shadow.setDevicePixelRatio(dpr);
      shadow_painter.drawImage(pages.topLeft() - QPointF(radius, radius * 0.6) / dpr, shadow);
    }
    if (on_left) PageEdges(shadow_painter, place.left, true, dpr);
    if (on_right) PageEdges(shadow_painter, place.right, false, dpr);
  });

  // Every picture the bands read is looked up here, on this thread.
  auto page = [&](int index) { return s.scaled.Page(s.movie.pages, index, place.page_pixels, smooth); };
  TurnPages pages;
  const QImage* left = nullptr;
  const QImage* right = nullptr;
  if (turning) {
    pages.beside = page(beside);
    pages.front = page(front);
    pages.back = page(back);
    pages.under = page(under);
  } else {
    left = page(s.LeftOf(from));
    right = page(s.RightOf(from));
  }
  QImage in_place = InPlaceFrame(painter, area, dpr, pixels);
  if (in_place.isNull()) {
    if (s.picture.size() != pixels) s.picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    s.picture.setDevicePixelRatio(dpr);
  }
  QImage& target = in_place.isNull() ? s.picture : in_place;
  if (turning) {
    PaintTurn(target, desk, place, pages, t, mirrored, look);
  } else {
    QPainter frame(&target);
    frame.setCompositionMode(QPainter::CompositionMode_Source);
    frame.drawImage(QPointF(0, 0), desk);
    frame.setCompositionMode(QPainter::CompositionMode_SourceOver);
    frame.setRenderHint(QPainter::Antialiasing, smooth);
    PaintSpread(frame, place, left, right);
  }
  if (!in_place.isNull()) return;
  // The frame covers the area with opaque pixels: copied, not blended.
  const QPainter::CompositionMode mode = painter.compositionMode();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(area.topLeft(), s.picture);
  painter.setCompositionMode(mode);
}

void MovieView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
}

void MovieView::mousePressEvent(QMouseEvent* event) {
  if (!state_->follow_input) {
    QWidget::mousePressEvent(event);  // the window beneath decides (a screen saver ends on it)
    return;
  }
  BeginTurn(event->position().x() >= width() / 2.0);
  event->accept();
}

void MovieView::keyPressEvent(QKeyEvent* event) {
  if (state_->follow_input) {
    switch (event->key()) {
      case Qt::Key_Right:
      case Qt::Key_Down:
      case Qt::Key_PageDown:
      case Qt::Key_Space:
        BeginTurn(true);
        event->accept();
        return;
      case Qt::Key_Left:
      case Qt::Key_Up:
      case Qt::Key_PageUp:
        BeginTurn(false);
        event->accept();
        return;
      default:
        break;
    }
  }
  QWidget::keyPressEvent(event);
}

void MovieView::wheelEvent(QWheelEvent* event) {
  const int steps = event->angleDelta().y();
  if (!state_->follow_input || steps == 0) {
    QWidget::wheelEvent(event);
    return;
  }
  BeginTurn(steps < 0);
  event->accept();
}
