/*
 * Holds a vector outline as parallel arrays of points and type bytes, builds it from shapes and
 * text, and places it on the display. The Append methods create an empty path through Reset when
 * there is none, add points, may flag the last one as the end of a marker section, and then call
 * PathChanged to drop what was derived from the old points. DisplayTransform turns scale, angle
 * and position into one cached matrix, measured from the box GetBounds returns. Cloning, hit
 * testing and bounding points read the raw points through that matrix, so the stored coordinates
 * stay unscaled until ApplyTransformations bakes it in.
 */
#include "engine/text/word_art_path.h"

#include "engine/text/font_substitution.h"
#include "platform/rounding.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr float kFullTurn = 360;
// The byte form ends with a byte that announces this many more bytes when it is 1.
constexpr qsizetype kImportExtraBytes = 65;

// Bézier points of an elliptic arc: its start point, then three points per piece of at most a
// quarter turn. Angles are those of rays from the centre, turned into the ellipse's parameter so
// that the arc starts and ends on those rays.
std::vector<PathPoint> ArcPoints(float x, float y, float width, float height, float start_angle,
                                 float sweep) {
  // Works on half-axes around the box centre. A start of 0 degrees lies on the positive x side,
  // and since y is added as is, positive sweeps run clockwise where y grows downwards.
  const double rx = width / 2.0;
  const double ry = height / 2.0;
  const double cx = x + rx;
  const double cy = y + ry;
  sweep = std::clamp(sweep, -kFullTurn, kFullTurn);
  const auto parameter = [&](double degrees) {
    const double a = degrees * kPi / 180.0;
    // A ray at angle a meets the ellipse where tan t = rx·sin a / (ry·cos a). With rx 100, ry 50
    // and 45 degrees, t is about 63.4 degrees and the point is (44.7, 44.7) from the centre, which
    // does lie on the 45 degree ray.
    return std::atan2(rx * std::sin(a), ry * std::cos(a));
  };
  const double t0 = parameter(start_angle);
  double delta;
  // A full turn ends on the parameter it started from, so the difference of the two would be about
  // 0. The whole circle is therefore set directly.
  if (std::abs(sweep) >= kFullTurn) {
    delta = sweep > 0 ? 2 * kPi : -2 * kPi;
  } else {
    // atan2 answers within half a turn either way, so the difference may come out with the wrong
    // sign and is moved by whole turns until it follows the sweep. On a circle, start 170 and
    // sweep 20 give -170 - 170 = -340 degrees, which becomes 20.
    delta = parameter(static_cast<double>(start_angle) + sweep) - t0;
    if (sweep > 0) {
      while (delta <= 0) delta += 2 * kPi;
    } else if (sweep < 0) {
      while (delta >= 0) delta -= 2 * kPi;
    } else {
      delta = 0;
    }
  }
  const auto at = [&](double t) {
    return PathPoint{static_cast<float>(cx + rx * std::cos(t)), static_cast<float>(cy + ry * std::sin(t))};
  };
  std::vector<PathPoint> points{at(t0)};
  // The small slack keeps a rounding error from adding a piece: a delta a hair over a quarter turn
  // still gives one. A full turn gives four pieces, hence 13 points, and a zero sweep still gives
  // one piece with all its points in one place.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (kPi / 2) - 1e-9)));
  const double step = delta / pieces;
  // Standard handle length for a circular arc of this step, about 0.5523 for a quarter turn. It
  // takes the sign of the step, so backward sweeps need no case of their own.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  for (int i = 0; i < pieces; ++i) {
    const double a = t0 + step * i;
    const double b = a + step;
    const PathPoint p0 = at(a);
    const PathPoint p3 = at(b);
    points.push_back(
        {static_cast<float>(p0.x - k * rx * std::sin(a)), static_cast<float>(p0.y + k * ry * std::cos(a))});
    points.push_back(
        {static_cast<float>(p3.x + k * rx * std::sin(b)), static_cast<float>(p3.y - k * ry * std::cos(b))});
    points.push_back(p3);
  }
  return points;
}

float NormaliseAngle(float value) {
  // n mod 360 plus the fraction, n the largest whole number not above the value, keeping n's sign.
  const float whole = std::floor(value);
  const float fraction = value - whole;
  // Whole turns go, but a negative angle may stay negative: 725.5 gives 5 + 0.5 = 5.5, -90 stays
  // -90, and -359.5 splits into -360 and 0.5 and gives 0.5.
  return std::fmod(whole, kFullTurn) + fraction;
}

bool IsFinite(const PathPoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

// --- RawPath -----------------------------------------------------------------------------------

QPainterPath RawPath::ToPainterPath() const {
  QPainterPath out;
  out.setFillRule(fill_mode == PathFillMode::kWinding ? Qt::WindingFill : Qt::OddEvenFill);
  // The shorter array sets the limit, so a path whose arrays differ in length is cut rather than
  // read past its end.
  const size_t count = std::min(points.size(), types.size());
  for (size_t i = 0; i < count; ++i) {
    const std::uint8_t kind = types[i] & kPathPointKindMask;
    const PathPoint& p = points[i];
    // The first point starts a figure whatever its type says, because the lines and curves after
    // it need a current point.
    if (kind == kPathPointStart || i == 0) {
      out.moveTo(p.x, p.y);
    } else if (kind == kPathPointBezier && i + 2 < count) {
      // A Bézier piece takes three entries: two control points and the end. Without two more
      // entries after this one, the point falls through to a straight line instead.
      out.cubicTo(p.x, p.y, points[i + 1].x, points[i + 1].y, points[i + 2].x, points[i + 2].y);
      i += 2;
    } else {
      out.lineTo(p.x, p.y);
    }
    // After a curve, i already stands on its end point, so the close flag is read from the last
    // entry of the three and not from the first control point.
    if (types[i] & kPathPointClose) out.closeSubpath();
  }
  return out;
}

RawPath RawPath::FromPainterPath(const QPainterPath& path) {
  RawPath out;
  out.fill_mode = path.fillRule() == Qt::WindingFill ? PathFillMode::kWinding : PathFillMode::kAlternate;
  // Index in the output where the current figure begins; close_figure compares the last point with
  // it, so it moves only after the previous figure has been dealt with.
  size_t figure_start = 0;
  const auto close_figure = [&]() {
    // Qt closes a figure with a line back to its start; the close flag says the same.
    const size_t n = out.points.size();
    if (n < figure_start + 2) return;
    if (out.points.back() == out.points[figure_start]) {
      // A closing line that repeats the start is dropped: a square arrives as five points and
      // leaves as four, the last one flagged. A curve's end point must stay, since removing it
      // would break its group of three, and a two-point figure keeps both points.
      if ((out.types.back() & kPathPointKindMask) == kPathPointLine && n > figure_start + 2) {
        out.points.pop_back();
        out.types.pop_back();
      }
      out.types.back() |= kPathPointClose;
    }
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    const PathPoint point{static_cast<float>(element.x), static_cast<float>(element.y)};
    switch (element.type) {
      case QPainterPath::MoveToElement:
        close_figure();
        figure_start = out.points.size();
        out.points.push_back(point);
        out.types.push_back(kPathPointStart);
        break;
      case QPainterPath::LineToElement:
        out.points.push_back(point);
        out.types.push_back(kPathPointLine);
        break;
      default:
        // The curve element and its two data elements each arrive separately, so pushing one
        // Bézier entry for each yields the groups of three that ToPainterPath reads.
        out.points.push_back(point);
        out.types.push_back(kPathPointBezier);
        break;
    }
  }
  // No further move element follows the last figure, so it needs its own closing check.
  close_figure();
  return out;
}

// --- building ----------------------------------------------------------------------------------

bool WordArtPath::HasOpenFigure() const {
  // Relies on points and types having equal length; only the last entry matters, since that is
  // where new points would join on.
  return path_ && !path_->points.empty() && !(path_->types.back() & kPathPointClose);
}

// Adds points whose first point starts a figure, or continues the open one (joined by a line when
// it starts elsewhere) when `continue_figure` is set; the others are of `kind`.
void WordArtPath::AddFigurePoints(std::span<const PathPoint> points, std::uint8_t kind,
                                  bool continue_figure) {
  // The caller must have made sure that path_ exists. The empty check protects the reads of
  // points[0] below.
  if (points.empty()) return;
  size_t first = 0;
  if (continue_figure && HasOpenFigure()) {
    // A shared end point is stored once: lines (0,0)-(10,0) and then (10,0)-(10,10) give three
    // points, not four. The comparison is exact, so ends that differ by a rounding error get a
    // short joining line.
    if (path_->points.back() == points[0]) {
      first = 1;
    } else {
      path_->points.push_back(points[0]);
      path_->types.push_back(kPathPointLine);
      first = 1;
    }
  } else {
    path_->points.push_back(points[0]);
    path_->types.push_back(kPathPointStart);
    first = 1;
  }
  for (size_t i = first; i < points.size(); ++i) {
    path_->points.push_back(points[i]);
    path_->types.push_back(kind);
  }
}

void WordArtPath::SetMarker() {
  // The flag sits on the last point of a section, which is where BuildMarkers cuts. With no points
  // there is nothing to flag.
  if (path_ && !path_->types.empty()) path_->types.back() |= kPathPointMarker;
}

bool WordArtPath::Append_Arc(float x, float y, float arc_width, float arc_height, float start_angle,
                             float arc_angle, bool append_marker) {
  if (!path_) Reset(0);
  // An empty or negative size adds nothing and returns false, though a path that did not exist has
  // by then been created empty. The other shape methods behave the same way.
  const bool ok = arc_width > 0 && arc_height > 0;
  if (ok) {
    AddFigurePoints(ArcPoints(x, y, arc_width, arc_height, start_angle, arc_angle), kPathPointBezier, true);
    if (append_marker) SetMarker();
  }
  PathChanged();
  return ok;
}

bool WordArtPath::Append_Bezier(float x1, float y1, float ctrl_x1, float ctrl_y1, float ctrl_x2,
                                float ctrl_y2, float x2, float y2, bool append_marker) {
  const std::array<PathPoint, 4> points{{{x1, y1}, {ctrl_x1, ctrl_y1}, {ctrl_x2, ctrl_y2}, {x2, y2}}};
  return Append_BeziersPTR(points, append_marker);
}

bool WordArtPath::Append_BeziersPTR(std::span<const PathPoint> points, bool append_marker) {
  // Null data is refused before a path is created, unlike the size check below, which runs after
  // Reset.
  if (points.data() == nullptr) return false;
  if (!path_) Reset(0);
  // One start plus three points per curve: 4, 7 or 10 points pass, 5 or 6 do not. Testing for at
  // least 4 first also keeps the unsigned subtraction from wrapping on an empty span.
  const bool ok = points.size() >= 4 && (points.size() - 1) % 3 == 0;
  if (ok) {
    AddFigurePoints(points, kPathPointBezier, true);
    if (append_marker) SetMarker();
  }
  PathChanged();
  return ok;
}

bool WordArtPath::Append_CurvePTR(std::span<const PathPoint> points, float tension, bool append_marker) {
  if (!path_) Reset(0);
  const bool ok = points.size() >= 2;
  if (ok) {
    // A cardinal spline through the points, as Béziers whose control points follow the neighbours.
    std::vector<PathPoint> beziers{points[0]};
    // Past either end the nearest real point stands in for the missing neighbour, so the first and
    // last pieces need no special case.
    const auto at = [&](ptrdiff_t i) { return points[std::clamp<ptrdiff_t>(i, 0, points.size() - 1)]; };
    // Each control point lies this fraction of the neighbours' distance from its own point. For
    // (0,0), (30,0), (60,30) and tension 0.5 the factor is 1/6, and the first piece gets controls
    // (5,0) and (20,-5). Tension 0 puts the controls on the points, giving straight pieces.
    const float factor = tension / 3.0F;
    for (ptrdiff_t i = 0; i + 1 < static_cast<ptrdiff_t>(points.size()); ++i) {
      const PathPoint p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
      beziers.push_back({p1.x + factor * (p2.x - p0.x), p1.y + factor * (p2.y - p0.y)});
      beziers.push_back({p2.x - factor * (p3.x - p1.x), p2.y - factor * (p3.y - p1.y)});
      beziers.push_back(p2);
    }
    AddFigurePoints(beziers, kPathPointBezier, true);
    if (append_marker) SetMarker();
  }
  PathChanged();
  return ok;
}

bool WordArtPath::Append_Ellipse(float x, float y, float width, float height, bool append_marker) {
  if (!path_) Reset(0);
  const bool ok = width > 0 && height > 0;
  if (ok) {
    // Starts a figure of its own, so an open figure before it stays open and is not joined to the
    // ellipse.
    AddFigurePoints(ArcPoints(x, y, width, height, 0, kFullTurn), kPathPointBezier, false);
    path_->types.back() |= kPathPointClose;
    if (append_marker) SetMarker();
  }
  PathChanged();
  return ok;
}

bool WordArtPath::Append_Line(float x1, float y1, float x2, float y2, bool append_marker) {
  const std::array<PathPoint, 2> points{{{x1, y1}, {x2, y2}}};
  return Append_LinesPTR(points, append_marker);
}

bool WordArtPath::Append_LinesPTR(std::span<const PathPoint> points, bool append_marker) {
  if (!path_) Reset(0);
  const bool ok = points.size() >= 2;
  if (ok) {
    AddFigurePoints(points, kPathPointLine, true);
    if (append_marker) SetMarker();
  }
  PathChanged();
  return ok;
}

bool WordArtPath::Append_PolygonPTR(std::span<const PathPoint> points, bool append_marker) {
  if (!path_) Reset(0);
  // Two points are enough. The start is not repeated at the end, because the close flag supplies
  // the last edge.
  const bool ok = points.size() >= 2;
  if (ok) {
    AddFigurePoints(points, kPathPointLine, false);
    path_->types.back() |= kPathPointClose;
    if (append_marker) SetMarker();
  }
  PathChanged();
  return ok;
}

bool WordArtPath::Append_Pie(float x, float y, float width, float height, float start_angle, float arc_angle,
                             bool append_marker) {
  if (!path_) Reset(0);
  const bool ok = width > 0 && height > 0;
  if (ok) {
    const PathPoint centre{x + width / 2, y + height / 2};
    // The centre alone starts a new, open figure. The arc then continues it, which adds the line
    // from the centre to the arc's start, and the close flag gives the line back. The order of the
    // two calls makes the wedge.
    AddFigurePoints(std::span<const PathPoint>(&centre, 1), kPathPointLine, false);
    AddFigurePoints(ArcPoints(x, y, width, height, start_angle, arc_angle), kPathPointBezier, true);
    path_->types.back() |= kPathPointClose;
    if (append_marker) SetMarker();
  }
  PathChanged();
  return ok;
}

bool WordArtPath::Append_Rectangle(float x, float y, float width, float height, bool append_marker) {
  if (!path_) Reset(0);
  const bool ok = width > 0 && height > 0;
  if (ok) {
    // Four corners going round from the top left; the fourth edge comes from the close flag, not
    // from a fifth point.
    const std::array<PathPoint, 4> corners{
        {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}};
    AddFigurePoints(corners, kPathPointLine, false);
    path_->types.back() |= kPathPointClose;
    if (append_marker) SetMarker();
  }
  PathChanged();
  return ok;
}

bool WordArtPath::Append_Path(const RawPath& source, bool connect_to_any_existing_path, bool append_marker) {
  // Checked before Reset, so a refused source leaves even an absent path absent.
  if (source.points.size() < 2 || source.types.size() != source.points.size()) return false;
  if (!path_) Reset(0);
  const bool join = connect_to_any_existing_path && HasOpenFigure();
  for (size_t i = 0; i < source.points.size(); ++i) {
    std::uint8_t type = source.types[i];
    // Only the kind changes, from start to line, so that the open figure runs on into the source;
    // a close or marker flag on that first point survives. Unlike AddFigurePoints, an equal first
    // point is still added.
    if (i == 0 && join) type = static_cast<std::uint8_t>((type & ~kPathPointKindMask) | kPathPointLine);
    path_->points.push_back(source.points[i]);
    path_->types.push_back(type);
  }
  if (append_marker) SetMarker();
  PathChanged();
  return true;
}

bool WordArtPath::Append_String(float x, float y, const QString& text, const QString& font_name,
                                float font_size, int font_style) {
  if (text.isEmpty()) return false;
  if (!path_) Reset(0);
  const bool ok = !font_name.trimmed().isEmpty() && font_size > 0 && std::isfinite(font_size);
  if (ok) {
    // Laid out at a whole pixel size and scaled to the em size asked for.
    const int pixels = static_cast<int>(std::max<std::int64_t>(1, RoundHalfEven(font_size)));
    // Size 12.3 is laid out at 12 pixels and scaled by 1.025; size 0.3 would round to 0, so it is
    // laid out at 1 pixel and scaled by 0.3.
    const float scale = font_size / static_cast<float>(pixels);
    QFont font;
    font.setFamilies(DrawingFontFamilies(font_name));
    font.setPixelSize(pixels);
    font.setBold((font_style & 1) != 0);
    font.setItalic((font_style & 2) != 0);
    font.setUnderline((font_style & 4) != 0);
    font.setStrikeOut((font_style & 8) != 0);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Points are scaled first and then moved, so x and y are not themselves multiplied by the
    // scale.
    const QTransform place = QTransform::fromTranslate(x, y).scale(scale, scale);
    const float line_height = static_cast<float>(QFontMetricsF(font).lineSpacing());
    const QStringList lines =
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (qsizetype line_index = 0; line_index < lines.size(); ++line_index) {
      const QString& line_text = lines[line_index];
      // Blank lines draw nothing but still count in line_index, so the lines below them keep their
      // distance.
      if (line_text.isEmpty()) continue;
      QTextLayout layout(line_text, font);
      QTextOption option;
      option.setWrapMode(QTextOption::NoWrap);
      layout.setTextOption(option);
      layout.beginLayout();
      QTextLine line = layout.createLine();
      if (!line.isValid()) {
        layout.endLayout();
        continue;
      }
      line.setPosition(QPointF(0, 0));
      layout.endLayout();
      // Measured in layout pixels from the top of the text, as y is the top and not the baseline;
      // the scale is applied later by the place transform.
      const qreal baseline = line.ascent() + line_index * line_height;
      // Each character is outlined at the place the line's layout gives it, so that every one is
      // a section of its own, whatever ligatures the font has.
      QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line_text);
      qsizetype start = 0;
      // toNextBoundary gives -1 past the end, which stops the loop. Stepping by grapheme keeps a
      // letter and its combining accents together in one section.
      for (qsizetype end = finder.toNextBoundary(); end > 0; start = end, end = finder.toNextBoundary()) {
        const QString character = line_text.mid(start, end - start);
        // In right-to-left text the cursor after a character lies to its left, so the smaller of
        // the two positions is the left edge in both directions.
        const qreal left =
            std::min(line.cursorToX(static_cast<int>(start)), line.cursorToX(static_cast<int>(end)));
        QPainterPath glyph;
        glyph.addText(QPointF(left, baseline), font, character);
        // Characters without an outline, such as spaces, get no section, so marker numbers count
        // the drawn characters and not the positions in the text.
        if (glyph.elementCount() < 2) continue;
        const RawPath outline = RawPath::FromPainterPath(place.map(glyph));
        for (size_t i = 0; i < outline.points.size(); ++i) {
          path_->points.push_back(outline.points[i]);
          path_->types.push_back(outline.types[i]);
        }
        SetMarker();
      }
    }
  }
  PathChanged();
  return ok;
}

// Leaves an existing but empty path, with scale 1 so that it can be displayed. Brushes and the
// display position are kept, unlike the brushes in Clear.
void WordArtPath::Reset(int fill_type) {
  RawPath empty;
  empty.fill_mode = fill_type != 0 ? PathFillMode::kWinding : PathFillMode::kAlternate;
  path_ = std::move(empty);
  hit_test_path_.reset();
  markers_.clear();
  sub_lengths_.clear();
  measured_ = false;
  outline_box_.reset();
  angle_ = 0;
  scale_x_ = 1;
  scale_y_ = 1;
  matrix_.reset();
}

void WordArtPath::Clear() {
  path_.reset();
  hit_test_path_.reset();
  markers_.clear();
  sub_lengths_.clear();
  override_.reset();
  brushes_.clear();
  measured_ = false;
  outline_box_.reset();
  matrix_.reset();
  cache_points_ = false;
  angle_ = 0;
  // Scale 0 makes DisplayTransform give no matrix. An Append method that then finds no path calls
  // Reset, which brings the scale back to 1.
  scale_x_ = 0;
  scale_y_ = 0;
}

bool WordArtPath::ClosePath(bool close_all_paths) {
  if (!path_ || path_->points.empty()) return false;
  if (close_all_paths) {
    for (size_t i = 0; i < path_->types.size(); ++i) {
      // A figure ends at the last point or just before the next start. The test masks the flags
      // off, so a start that also carries a flag is still recognised.
      const bool last_of_figure =
          i + 1 == path_->types.size() || (path_->types[i + 1] & kPathPointKindMask) == kPathPointStart;
      if (last_of_figure) path_->types[i] |= kPathPointClose;
    }
  } else {
    path_->types.back() |= kPathPointClose;
  }
  PathChanged();
  return true;
}

void WordArtPath::ClearMarkers() {
  if (!path_) return;
  for (std::uint8_t& type : path_->types) type &= static_cast<std::uint8_t>(~kPathPointMarker);
  // A single section already covers the whole path and stays right without the flags; several
  // sections would not, so they are dropped and rebuilt when next asked for.
  if (markers_.size() > 1) markers_.clear();
  measured_ = false;
  sub_lengths_.clear();
}

bool WordArtPath::ApplyTransformations() {
  const float left = display_left_;
  const float top = display_top_;
  // The cached matrix contains the display position, so it is dropped before the position is set
  // to 0 and a fresh one is computed. Without an override or rotation, the box then lands with its
  // top left corner at the origin.
  matrix_.reset();
  display_left_ = 0;
  display_top_ = 0;
  const std::optional<DisplayMatrix> matrix = DisplayTransform();
  display_left_ = left;
  display_top_ = top;
  // This matrix was made for position 0 and must not stay cached once the real position is back,
  // even when the method goes on to fail.
  matrix_.reset();
  if (!matrix || !path_) return false;
  for (PathPoint& point : path_->points) point = matrix->Map(point);
  // Must follow the change of points, and the angle and scales are then neutral because the points
  // now contain them; leaving them would apply them twice.
  PathChanged();
  angle_ = 0;
  scale_x_ = 1;
  scale_y_ = 1;
  return true;
}

bool WordArtPath::ImportPath(QByteArrayView data) {
  if (data.size() <= 4) return false;
  std::int32_t count = 0;
  std::memcpy(&count, data.data(), sizeof count);
  if (count < 0) return false;
  const std::int64_t n = count;
  // Layout: a 4-byte count, 8 bytes per point, 1 type byte per point, then the trailing byte. Two
  // points put it at 4 + 18 = 22, so at least 23 bytes are needed, or 88 when that byte is 1. The
  // 64-bit sum cannot overflow for any 32-bit count.
  std::int64_t end = 4 + 9 * n;  // index of the trailing byte
  if (end < data.size() && static_cast<unsigned char>(data[end]) == 1) end += kImportExtraBytes;
  // Done before the arrays are sized, so a count larger than the data can hold is refused without
  // allocating for it.
  if (end >= data.size()) return false;
  RawPath imported;
  // The byte form carries no fill rule, so an imported path gets the winding rule.
  imported.fill_mode = PathFillMode::kWinding;
  imported.points.resize(static_cast<size_t>(n));
  imported.types.resize(static_cast<size_t>(n));
  if (n > 0) {
    // The block copy needs PathPoint to be two adjacent 4-byte floats, x then y, in the machine's
    // byte order; ExportedPath relies on the same layout.
    std::memcpy(imported.points.data(), data.data() + 4, static_cast<size_t>(8 * n));
    std::memcpy(imported.types.data(), data.data() + 4 + 8 * n, static_cast<size_t>(n));
  }
  for (const PathPoint& point : imported.points) {
    if (!IsFinite(point)) return false;
  }
  // The current path is replaced only after the checks have passed, so a failed import leaves it
  // as it was.
  path_ = std::move(imported);
  PathChanged();
  return true;
}

bool WordArtPath::ExportPath(QByteArray& data) const { return TakeValue(ExportedPath(), data); }

Result<QByteArray> WordArtPath::ExportedPath() const {
  if (!path_) return Fail(QStringLiteral("the path holds no points"));
  const auto count = static_cast<std::int32_t>(path_->points.size());
  // The buffer starts out zeroed and its last byte is never written, so the trailing byte is 0 and
  // ImportPath looks for no extra bytes.
  QByteArray data(4 + 9 * qsizetype{count} + 1, '\0');
  std::memcpy(data.data(), &count, sizeof count);
  if (count > 0) {
    std::memcpy(data.data() + 4, path_->points.data(), 8 * static_cast<size_t>(count));
    std::memcpy(data.data() + 4 + 8 * qsizetype{count}, path_->types.data(), static_cast<size_t>(count));
  }
  return data;
}

void WordArtPath::PathChanged() {
  // Whatever depends on the raw points goes here, including a transform override, since that was
  // given for the old shape. Brushes are told to work out their gradient bounds again. Code that
  // edits path_ must call this, or stale boxes and sections would be used.
  outline_box_.reset();
  matrix_.reset();
  override_.reset();
  cache_points_ = false;
  measured_ = false;
  markers_.clear();
  sub_lengths_.clear();
  hit_test_path_.reset();
  for (auto& [key, brush] : brushes_) brush->SetUpdateGradientBounds(true);
}

void WordArtPath::InvalidateDisplay() {
  // For changes of placement only: boxes, sections and lengths come from the raw points and remain
  // valid.
  matrix_.reset();
  hit_test_path_.reset();
}

// --- paint layers ------------------------------------------------------------------------------

std::shared_ptr<WordArtBrush> WordArtPath::Brush(const QString& key) {
  if (key.isEmpty()) return nullptr;
  // Keys match without regard to case, and a missing one is created at the end of the order, so a
  // lookup can add an entry. The spelling first used is the one BrushKeys lists.
  for (auto& [name, brush] : brushes_) {
    if (name.compare(key, Qt::CaseInsensitive) == 0) return brush;
  }
  brushes_.emplace_back(key, std::make_shared<WordArtBrush>());
  brushes_.back().second->SetUpdateGradientBounds(true);
  return brushes_.back().second;
}

void WordArtPath::SetBrush(const QString& key, std::shared_ptr<WordArtBrush> brush) {
  if (key.isEmpty()) return;
  auto it = std::find_if(brushes_.begin(), brushes_.end(), [&](const auto& entry) {
    return entry.first.compare(key, Qt::CaseInsensitive) == 0;
  });
  if (it == brushes_.end()) {
    // A null brush means removal, so for an unknown key there is nothing to do. Replacing a known
    // brush keeps its place in the order.
    if (!brush) return;
    brushes_.emplace_back(key, nullptr);
    it = std::prev(brushes_.end());
  }
  if (brush) {
    it->second = std::move(brush);
    it->second->SetUpdateGradientBounds(true);
  } else {
    brushes_.erase(it);
  }
}

void WordArtPath::BrushKeys(QStringList& keys) const {
  // Without brushes the caller's list is left untouched, not emptied.
  if (brushes_.empty()) return;
  keys.clear();
  for (const auto& entry : brushes_) keys << entry.first;
}

bool WordArtPath::BrushZOrder(const QString& key, bool first_brush) {
  if (key.isEmpty()) return false;
  auto it = std::find_if(brushes_.begin(), brushes_.end(), [&](const auto& entry) {
    return entry.first.compare(key, Qt::CaseInsensitive) == 0;
  });
  if (it == brushes_.end()) return false;
  // Taken out before the erase, which destroys the element and invalidates the iterator.
  auto entry = std::move(*it);
  brushes_.erase(it);
  if (first_brush) {
    brushes_.insert(brushes_.begin(), std::move(entry));
  } else {
    brushes_.push_back(std::move(entry));
  }
  return true;
}

// --- display -----------------------------------------------------------------------------------

void WordArtPath::SetAngle(float angle) {
  const float normalised = NormaliseAngle(angle);
  // Compared after normalising, so going from 30 to 390 keeps the caches.
  if (normalised == angle_) return;
  angle_ = normalised;
  InvalidateDisplay();
}

void WordArtPath::SetScaleX(float scale) {
  if (scale == scale_x_) return;
  scale_x_ = scale;
  InvalidateDisplay();
}

void WordArtPath::SetScaleY(float scale) {
  if (scale == scale_y_) return;
  scale_y_ = scale;
  InvalidateDisplay();
}

bool WordArtPath::Move(float x, float y, bool as_transformed, bool move_on_center) {
  if (!path_) return false;
  if (move_on_center) {
    PathBox box;
    GetBounds(true, 0, box);
    // Puts the centre of the scaled box on the point: x 100, width 40 and scale 2 give a left of
    // 100 - 40 = 60. GetBounds zeroes the box when it has nothing to measure, and the point itself
    // then becomes the position.
    display_left_ = x - box.width * scale_x_ / 2;
    display_top_ = y - box.height * scale_y_ / 2;
  } else if (!as_transformed) {
    display_left_ = x;
    display_top_ = y;
  }
  InvalidateDisplay();
  return true;
}

bool WordArtPath::Offset(float x, float y) {
  if (!path_) return false;
  display_left_ += x;
  display_top_ += y;
  InvalidateDisplay();
  return true;
}

void WordArtPath::OverrideWorldTransform(float source_ctr_x, float source_ctr_y, float dest_ctr_x,
                                         float dest_ctr_y, float scaled_left, float scaled_top) {
  override_ =
      std::array<float, 6>{source_ctr_x, source_ctr_y, dest_ctr_x, dest_ctr_y, scaled_left, scaled_top};
  InvalidateDisplay();
}

void WordArtPath::OverrideWorldTransformReset() {
  override_.reset();
  InvalidateDisplay();
}

std::optional<DisplayMatrix> WordArtPath::DisplayTransform() {
  // Tested before the cache: a zero scale would flatten the shape, so there is no matrix, and
  // callers have to handle that.
  if (scale_x_ == 0 || scale_y_ == 0) return std::nullopt;
  if (matrix_) return matrix_;
  // The hit-test shape was mapped with an earlier matrix, so it goes whenever a new one is
  // computed.
  hit_test_path_.reset();
  DisplayMatrix m;
  if (angle_ == 0) {
    m.m11 = scale_x_;
    m.m22 = scale_y_;
    if (override_) {
      // Without rotation only the last two override values count, used directly as the
      // translation.
      m.dx = (*override_)[4];
      m.dy = (*override_)[5];
    } else {
      PathBox box;
      if (!GetBounds(true, 0, box)) return std::nullopt;
      // Moves the scaled box's left edge to display_left_. With box left 10, scale 2 and display
      // left 0, dx is -10 - 10 = -20, and 10 maps to 20 - 20 = 0.
      m.dx = (1 - scale_x_) * box.left + (display_left_ - box.left);
      m.dy = (1 - scale_y_) * box.top + (display_top_ - box.top);
    }
  } else {
    float cx, cy, tx, ty;
    if (override_) {
      cx = (*override_)[0];
      cy = (*override_)[1];
      tx = (*override_)[2];
      ty = (*override_)[3];
    } else {
      PathBox box;
      if (!GetBounds(true, 0, box)) return std::nullopt;
      cx = box.left + box.width / 2;
      cy = box.top + box.height / 2;
      // Shift of the box centre that leaves the scaled, unrotated box at the display position.
      // Left 10, width 100, scale 2 and display left 0 give a centre of 60 and a shift of -10 + 50
      // = 40, so the centre lands on 100, half the scaled width of 200.
      tx = (display_left_ - box.left) - (1 - scale_x_) * box.width / 2;
      ty = (display_top_ - box.top) - (1 - scale_y_) * box.height / 2;
    }
    const float r = static_cast<float>(4 * std::atan(1.0) * angle_ / 180);
    m.m11 = std::cos(r) * scale_x_;
    m.m12 = std::sin(r) * scale_x_;
    m.m21 = -std::sin(r) * scale_y_;
    m.m22 = std::cos(r) * scale_y_;
    // Scales first, then rotates, with the centre held fixed, and then adds the shift: the centre
    // itself maps to (cx + tx, cy + ty).
    m.dx = cx - cx * m.m11 - cy * m.m21 + tx;
    m.dy = cy - cx * m.m12 - cy * m.m22 + ty;
  }
  matrix_ = m;
  return matrix_;
}

// --- queries -----------------------------------------------------------------------------------

// Boxes are the tight bounds of the curves, which is also what the outline of the filled shape
// spans: one rule for the raw box, the outline box and the marker boxes.
bool WordArtPath::GetBounds(bool use_clip_box, int marker_index, PathBox& box) {
  box = PathBox{};
  if (!path_) return false;
  if (marker_index != 0) BuildMarkers();
  QRectF rect;
  // Index 0 means the whole path, and so does index 1 when there is just one section, which saves
  // building a copy of it.
  if (marker_index != 0 && !(marker_index == 1 && markers_.size() == 1)) {
    // Here use_clip_box decides whether the section is joined into one closed figure before it is
    // measured.
    const std::optional<RawPath> marker = GetMarkerPath(marker_index, use_clip_box, false);
    if (!marker) return false;
    rect = marker->ToPainterPath().boundingRect();
  } else if (use_clip_box) {
    if (!outline_box_) {
      const QRectF whole = path_->ToPainterPath().boundingRect();
      outline_box_ = PathBox{static_cast<float>(whole.left()), static_cast<float>(whole.top()),
                             static_cast<float>(whole.width()), static_cast<float>(whole.height())};
    }
    box = *outline_box_;
    // A straight horizontal or vertical line has one zero side and still counts as having bounds;
    // only a box with both sides zero fails.
    return box.width != 0 || box.height != 0;
  } else {
    rect = path_->ToPainterPath().boundingRect();
  }
  box = PathBox{static_cast<float>(rect.left()), static_cast<float>(rect.top()),
                static_cast<float>(rect.width()), static_cast<float>(rect.height())};
  return box.width != 0 || box.height != 0;
}

bool WordArtPath::GetBoundingBox(bool use_clip_box, float& left, float& top, float& width, float& height,
                                 int marker_index) {
  PathBox box;
  GetBounds(use_clip_box, marker_index, box);
  left = box.left;
  top = box.top;
  width = box.width;
  height = box.height;
  return width != 0 || height != 0;
}

bool WordArtPath::GetBoundingBox_Long(bool use_clip_box, int& left, int& top, int& width, int& height,
                                      int marker_index) {
  float l, t, w, h;
  // Success is judged on the unrounded size, so a width of 0.3 can come back as 0 together with
  // true.
  const bool ok = GetBoundingBox(use_clip_box, l, t, w, h, marker_index);
  left = static_cast<int>(RoundHalfEven(l));
  top = static_cast<int>(RoundHalfEven(t));
  width = static_cast<int>(RoundHalfEven(w));
  height = static_cast<int>(RoundHalfEven(h));
  return ok;
}

float WordArtPath::RawLeft(bool clipped) {
  PathBox box;
  GetBounds(clipped, 0, box);
  return box.left;
}
float WordArtPath::RawTop(bool clipped) {
  PathBox box;
  GetBounds(clipped, 0, box);
  return box.top;
}
float WordArtPath::RawWidth(bool clipped) {
  PathBox box;
  GetBounds(clipped, 0, box);
  return box.width;
}
float WordArtPath::RawHeight(bool clipped) {
  PathBox box;
  GetBounds(clipped, 0, box);
  return box.height;
}
// Scaled size of the unrotated box; the angle plays no part.
float WordArtPath::DisplayWidth() { return RawWidth(true) * scale_x_; }
float WordArtPath::DisplayHeight() { return RawHeight(true) * scale_y_; }

int WordArtPath::GetBoundingPoints_PTR(bool use_clip_box, bool use_transformations,
                                       std::span<PathPoint, 4> points) {
  // Asked for even when the points are wanted untransformed, so a path that cannot be displayed
  // gives 0 and leaves the output alone.
  const std::optional<DisplayMatrix> matrix = DisplayTransform();
  if (!matrix) return 0;
  PathBox box;
  GetBounds(use_clip_box, 0, box);
  // The far corners lie one unit inside the box: left 10 and width 50 give 59. The points go round
  // from the top left through the top right.
  const float right = box.left + box.width - 1;
  const float bottom = box.top + box.height - 1;
  points[0] = {box.left, box.top};
  points[1] = {right, box.top};
  points[2] = {right, bottom};
  points[3] = {box.left, bottom};
  if (use_transformations) {
    for (PathPoint& point : points) point = matrix->Map(point);
  }
  return 4;
}

bool WordArtPath::BuildMarkers() {
  // Kept until the points or flags change; PathChanged empties the list, and the next call
  // rebuilds it.
  if (!markers_.empty()) return true;
  if (!path_ || path_->points.size() < 2) return false;
  const std::vector<std::uint8_t>& types = path_->types;
  const int count = static_cast<int>(types.size());
  markers_.push_back(Marker{});
  int figure_start = 0;
  for (int i = 1; i < count; ++i) {
    const std::uint8_t kind = types[i] & kPathPointKindMask;
    if (kind == kPathPointStart) figure_start = i;
    // Steps to the end of the curve, where the flags are read; the limit holds the index inside a
    // path that ends in the middle of a curve.
    if (kind == kPathPointBezier) i = std::min(i + 2, count - 1);
    if (types[i] & kPathPointMarker) {
      Marker& marker = markers_.back();
      marker.point_count = i - marker.first_point + 1;
      // For a closed end this is the figure's start, the point GetMarkerPath draws its closing
      // line to. A flagged four-point rectangle followed by a three-point line gives a section of
      // first 0, count 4, last 0, and one of first 4, count 3, last 6.
      marker.last_point = (types[i] & kPathPointClose) ? figure_start : i;
      // A flag on the very last point opens no further section, which would be empty.
      if (i != count - 1) {
        Marker next;
        next.first_point = i + 1;
        markers_.push_back(next);
      }
    }
  }
  // Points after the last flag form the final section; with no flags at all, that is the whole
  // path.
  if (!(types[count - 1] & kPathPointMarker)) {
    Marker& marker = markers_.back();
    marker.point_count = count - marker.first_point;
    marker.last_point = (types[count - 1] & kPathPointClose) ? figure_start : count - 1;
  }
  total_length_ = 0;
  return true;
}

int WordArtPath::MarkerCount() { return BuildMarkers() ? static_cast<int>(markers_.size()) : 0; }

std::optional<RawPath> WordArtPath::GetMarkerPath(int marker_index, bool join, bool transform) {
  // Indices count from 1, and the sections must already have been built: this method reads
  // markers_ but does not fill it.
  if (markers_.empty() || marker_index < 1 || marker_index > static_cast<int>(markers_.size()))
    return std::nullopt;
  const Marker& marker = markers_[static_cast<size_t>(marker_index - 1)];
  RawPath out;
  out.fill_mode = PathFillMode::kWinding;
  const int first = marker.first_point;
  const int last = first + marker.point_count - 1;
  if (first < 0 || last >= static_cast<int>(path_->points.size()) || last < first) return std::nullopt;
  // A section cut from the middle of a figure has no start of its own, so the point before it is
  // added as one; otherwise the stroke leading into the section would be lost.
  if ((path_->types[first] & kPathPointKindMask) != kPathPointStart && first > 0) {
    out.points.push_back(path_->points[first - 1]);
    out.types.push_back(kPathPointStart);
  }
  for (int i = first; i <= last; ++i) {
    out.points.push_back(path_->points[i]);
    out.types.push_back(static_cast<std::uint8_t>(path_->types[i] & ~kPathPointMarker));
  }
  // The figure's start may lie in an earlier section, so closing this copy could lead to the wrong
  // point. An explicit line to the real start replaces the flag.
  if (path_->types[last] & kPathPointClose) {
    out.types.back() &= static_cast<std::uint8_t>(~kPathPointClose);
    out.points.push_back(path_->points[marker.last_point]);
    out.types.push_back(kPathPointLine);
  }
  if (join) {
    // One closed figure of all the marker's points.
    for (size_t i = 1; i < out.types.size(); ++i) {
      if ((out.types[i] & kPathPointKindMask) == kPathPointStart) out.types[i] = kPathPointLine;
      out.types[i] &= static_cast<std::uint8_t>(~kPathPointClose);
    }
    out.types.back() |= kPathPointClose;
  }
  if (transform) {
    if (const std::optional<DisplayMatrix> matrix = DisplayTransform()) {
      for (PathPoint& point : out.points) point = matrix->Map(point);
    }
  }
  return out;
}

std::optional<RawPath> WordArtPath::ClonePath(int marker_index, bool with_transformations) {
  if (!path_) return std::nullopt;
  BuildMarkers();
  // Whole-path requests copy the path with its own fill rule and marker flags, while a section
  // comes back with the winding rule and its marker flags removed.
  if (marker_index != 0 && !(marker_index == 1 && markers_.size() == 1)) {
    return GetMarkerPath(marker_index, false, with_transformations);
  }
  RawPath copy = *path_;
  if (with_transformations) {
    const std::optional<DisplayMatrix> matrix = DisplayTransform();
    if (!matrix) return std::nullopt;
    for (PathPoint& point : copy.points) point = matrix->Map(point);
  }
  return copy;
}

bool WordArtPath::IsMouseOverPath(float x, float y) {
  // The transformed shape is kept between calls, so repeated tests as the mouse moves do not map
  // the points again; InvalidateDisplay and PathChanged discard it.
  if (!hit_test_path_) {
    const std::optional<RawPath> shown = ClonePath(0, true);
    if (!shown) return false;
    hit_test_path_ = shown->ToPainterPath();
  }
  return hit_test_path_->contains(QPointF(x, y));
}

bool WordArtPath::GetFirstDisplayPoint(float& x, float& y) { return TakePoint(DisplayPointAt(0), x, y); }
bool WordArtPath::GetLastDisplayPoint(float& x, float& y) { return TakePoint(DisplayPointAt(1), x, y); }

Result<PathPoint> WordArtPath::DisplayPointAt(double distance) {
  if (!path_ || !DisplayTransform()) return Fail(QStringLiteral("the path has no displayed points"));
  PathPoint point;
  // A distance beyond the end gives the end itself, which is what is asked for here.
  NavigatePath(distance, point.x, point.y, 0, true);
  return point;
}

bool WordArtPath::TakePoint(Result<PathPoint> point, float& x, float& y) {
  // On failure x and y keep the caller's values.
  if (!point) return false;
  x = point->x;
  y = point->y;
  return true;
}

void WordArtPath::SetCachePathPoints(bool cache) {
  cache_points_ = cache;
  // Turning the cache off also frees the stored lengths; turning it on computes nothing yet.
  if (!cache) sub_lengths_.clear();
}

void WordArtPath::SetCurveMeasurementPrecision(float precision) {
  // Values outside 0.001 to 0.5 are ignored without notice and the old precision stays. An
  // accepted change discards the measurements made with the old one.
  if (precision < 0.001F || precision > 0.5F || precision == precision_) return;
  precision_ = precision;
  measured_ = false;
  sub_lengths_.clear();
}
