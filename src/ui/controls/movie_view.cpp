#include "ui/controls/movie_view.h"

#include "imaging/page_flip.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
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

// The pages scaled to the size they are shown at, the most recently used first.
class PageCache {
 public:
  void Clear() { kept_.clear(); }
  const QImage* Page(const std::vector<QImage>& pages, int index, const QSize& size, bool smooth) {
    if (index < 0 || index >= int(pages.size())) return nullptr;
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

// Fills a shape with a page picture (device pixels) laid at `at`, then moved by `then`.
void FillWithPage(QPainter& painter, const QPolygonF& shape, const QImage& page, const QRectF& at, qreal dpr,
                  const QTransform& then = QTransform()) {
  if (shape.size() < 3) return;
  QBrush brush(page);
  brush.setTransform(QTransform::fromScale(1 / dpr, 1 / dpr) * QTransform::fromTranslate(at.x(), at.y()) *
                     then);
  painter.setPen(Qt::NoPen);
  painter.setBrush(brush);
  painter.drawPolygon(shape);
}

// A soft shadow under a shape: rings of growing width and falling darkness, the shape itself darkest.
void SoftShadow(QPainter& painter, const QPainterPath& shape, double radius, const QPointF& offset,
                int alpha) {
  constexpr int kRings = 12;
  painter.save();
  painter.translate(offset);
  painter.setBrush(Qt::NoBrush);
  for (int i = kRings; i >= 1; --i) {
    QPen pen(QColor(0, 0, 0, alpha / kRings));
    pen.setWidthF(2 * radius * i / kRings);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPath(shape);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, alpha / kRings));
  painter.drawPath(shape);
  painter.restore();
}

QPainterPath PathOf(const QPolygonF& shape) {
  QPainterPath path;
  if (shape.size() >= 3) path.addPolygon(shape);
  path.closeSubpath();
  return path;
}

// The fall of light into the spine: each page darkens a little towards the fold of the binding.
void SpineShade(QPainter& painter, const QPolygonF& shape, const QRectF& page, bool spine_on_right) {
  if (shape.size() < 3) return;
  const double reach = page.width() * 0.12;
  const double spine = spine_on_right ? page.right() : page.left();
  QLinearGradient shade(QPointF(spine, 0), QPointF(spine_on_right ? spine - reach : spine + reach, 0));
  shade.setColorAt(0, QColor(0, 0, 0, 60));
  shade.setColorAt(0.35, QColor(0, 0, 0, 22));
  shade.setColorAt(1, QColor(0, 0, 0, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(shade);
  painter.drawPolygon(shape);
}

// The edges of the pages beneath: a few fine lines beside a page's outer edge, so the book has body.
void PageEdges(QPainter& painter, const QRectF& page, bool outer_on_left) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 1; i <= 3; ++i) {
    painter.setPen(QColor(0, 0, 0, 26 + 10 * i));
    const double x = outer_on_left ? page.left() - i : page.right() + i - 1;
    painter.drawLine(QPointF(x, page.top() + i), QPointF(x, page.bottom() - 1 + i));
  }
  painter.restore();
}

void PaintSpread(QPainter& painter, const BookPlace& place, const QImage* left, const QImage* right,
                 Smoothness smoothness) {
  const double radius = place.spread.height() * 0.035;
  if (smoothness == Smoothness::Best) {
    QPainterPath shape;
    if (left) shape.addRect(place.left);
    if (right) shape.addRect(place.right);
    SoftShadow(painter, shape.simplified(), radius, QPointF(0, radius * 0.4), 70);
  }
  if (left) painter.drawImage(place.left, *left);
  if (right) painter.drawImage(place.right, *right);
  if (smoothness == Smoothness::Low) return;
  if (left && right) {
    SpineShade(painter, QPolygonF(place.left), place.left, true);
    SpineShade(painter, QPolygonF(place.right), place.right, false);
  }
  if (left) PageEdges(painter, place.left, true);
  if (right) PageEdges(painter, place.right, false);
}

void PaintTurn(QPainter& painter, const BookPlace& place, const TurnPages& pages, double t, bool mirrored,
               Smoothness smoothness, qreal dpr) {
  PageTurnGeometry turn = PageTurnAt(place.spread, t);
  QRectF beside_at = place.left, front_at = place.right, back_at = place.left, under_at = place.right;
  if (mirrored) {
    const double spine = place.spread.center().x();
    const QTransform mirror(-1, 0, 0, 1, 2 * spine, 0);
    turn.still_under = mirror.map(turn.still_under);
    turn.lifting = mirror.map(turn.lifting);
    turn.folded = mirror.map(turn.folded);
    turn.shadow = mirror.map(turn.shadow);
    turn.back_transform = mirror * turn.back_transform * mirror;
    turn.fold = mirror.map(turn.fold);
    turn.fold_normal.setX(-turn.fold_normal.x());
    std::swap(beside_at, front_at);
    std::swap(back_at, under_at);
  }
  const double lift = std::sin(std::numbers::pi * t);
  const double radius = place.spread.height() * 0.035;
  const bool smooth = smoothness != Smoothness::Low;

  if (smoothness == Smoothness::Best) {
    QPainterPath flat;
    if (pages.beside) flat.addRect(beside_at);
    flat.addPath(PathOf(turn.lifting));
    if (pages.under) flat.addPath(PathOf(turn.still_under));
    SoftShadow(painter, flat.simplified(), radius, QPointF(0, radius * 0.4), 70);
  }
  if (pages.beside) painter.drawImage(beside_at, *pages.beside);
  if (pages.under) FillWithPage(painter, turn.still_under, *pages.under, under_at, dpr);
  if (pages.front) FillWithPage(painter, turn.lifting, *pages.front, front_at, dpr);
  if (smooth) {
    if (pages.beside) {
      SpineShade(painter, QPolygonF(beside_at), beside_at, !mirrored);
      PageEdges(painter, beside_at, !mirrored);
    }
    if (pages.under) SpineShade(painter, turn.still_under, under_at, mirrored);
    SpineShade(painter, turn.lifting, front_at, mirrored);
  }
  if (turn.folded.size() < 3) return;
  const QPointF along_fold = turn.fold.p1();
  if (smoothness == Smoothness::Best && !turn.shadow.isEmpty() && pages.under) {
    // The page below darkens where the lifted page arches over it.
    QLinearGradient cast(along_fold, along_fold + turn.fold_normal * turn.shadow_width);
    cast.setColorAt(0, QColor(0, 0, 0, int(110 * lift)));
    cast.setColorAt(0.3, QColor(0, 0, 0, int(45 * lift)));
    cast.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(cast);
    painter.drawPath(turn.shadow);
  }
  if (smoothness == Smoothness::Best)
    SoftShadow(painter, PathOf(turn.folded), radius * (0.4 + 0.8 * lift),
               -turn.fold_normal * radius * 0.5 * lift, int(90 * lift) + 10);
  if (pages.back)
    FillWithPage(painter, turn.folded, *pages.back, back_at, dpr, turn.back_transform);
  else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(turn.folded);
  }
  if (smooth) {
    // The turned page bends at the fold: darker where it curls, lighter where it faces the light.
    const double reach = std::max(2.0, place.left.width() * 0.45 * (0.3 + 0.7 * lift));
    QLinearGradient bend(along_fold, along_fold - turn.fold_normal * reach);
    bend.setColorAt(0, QColor(0, 0, 0, 70));
    bend.setColorAt(0.12, QColor(0, 0, 0, 25));
    bend.setColorAt(0.4, QColor(255, 255, 255, 28));
    bend.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(bend);
    painter.drawPolygon(turn.folded);
  }
  QPen edge(QColor(0, 0, 0, 40));
  edge.setWidthF(1 / dpr);
  painter.setPen(edge);
  painter.setBrush(Qt::NoBrush);
  painter.drawPolygon(turn.folded);
}

}  // namespace

struct MovieView::State {
  QString path;
  PageFlipMovie movie;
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
  if (!path.isEmpty()) {
    Result<PageFlipMovie> movie = LoadPageFlipMovie(path);
    if (movie) {
      s.movie = std::move(*movie);
    } else {
      update();
      emit LoadFailed(movie.error());
      return;
    }
  }
  if (s.playing) ScheduleHold();
  update();
}

QString MovieView::Movie() const { return state_->path; }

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
  update();
}

std::int32_t MovieView::BackgroundColour() const { return state_->colour; }

void MovieView::SetQuality(const QString& name) {
  state_->quality = name;
  state_->scaled.Clear();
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
  painter.fillRect(area, ColourOf(s.colour));
  if (s.Pages() == 0) return;
  const BookPlace place = PlaceBook(s.movie.page_size, area, dpr);
  if (place.spread.isEmpty()) return;
  const Smoothness smoothness = SmoothnessOf(s.quality);
  const bool smooth = smoothness != Smoothness::Low;
  painter.setRenderHint(QPainter::Antialiasing, smooth);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);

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
  if (s.turn == TurnKind::None || t <= 0) {
    PaintSpread(painter, place, s.scaled.Page(s.movie.pages, s.LeftOf(from), place.page_pixels, smooth),
                s.scaled.Page(s.movie.pages, s.RightOf(from), place.page_pixels, smooth), smoothness);
    return;
  }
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
  auto page = [&](int index) { return s.scaled.Page(s.movie.pages, index, place.page_pixels, smooth); };
  TurnPages pages;
  pages.beside = page(beside);
  pages.front = page(front);
  pages.back = page(back);
  pages.under = page(under);
  PaintTurn(painter, place, pages, t, mirrored, smoothness, dpr);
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
