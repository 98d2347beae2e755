// Arc length, navigation by distance, the wave shape and the four-point warp of a word-art path.
#include "engine/text/word_art_path.h"

#include "platform/rounding.h"

#include <cmath>

namespace {

// The four weights are the cubic Bernstein terms. They add up to 1, so t = 0 gives p0 and t = 1
// gives p3 exactly. Equal steps of t do not give equal steps along the curve: with p0 = p1 and p2
// = p3, t = 0.25 lies only 0.15625 of the way to p3. For that reason, NavigatePath keeps a table
// of sub-lengths.
PathPoint Bezier(const PathPoint& p0, const PathPoint& p1, const PathPoint& p2, const PathPoint& p3,
                 float t) {
  const float u = 1 - t;
  const float a = u * u * u;
  const float b = 3 * t * u * u;
  const float c = 3 * t * t * u;
  const float d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

float Distance(const PathPoint& a, const PathPoint& b) {
  // Differences and squares are taken in double, so large coordinates neither overflow nor lose
  // digits before the root is narrowed to float.
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// Number of chords a curve is cut into: a precision of 0.02 gives 50. A precision well above 1
// would round to 0 steps and is held at 1, which measures the curve as one straight chord.
int StepsOf(float precision) {
  return static_cast<int>(std::max<std::int64_t>(1, RoundHalfEven(1.0 / precision)));
}

// The parameter of step s of n: precision × s, and exactly 1 at the last step.
float StepParameter(int s, int steps, float precision) { return s >= steps ? 1.0F : precision * s; }

// Gaussian elimination with partial pivoting in 32-bit floats; the right-hand sides are replaced by
// the solution. False for a singular system or one whose arithmetic leaves the finite numbers.
bool SolveLinearSystem(std::vector<std::vector<float>> a, std::vector<std::vector<float>>& b) {
  const size_t n = a.size();
  const size_t r = b.empty() ? 0 : b[0].size();
  // The working matrix is a with the columns of b appended on the right (n rows, n + r columns),
  // so each row operation reaches both sides at once.
  std::vector<std::vector<float>> m(n, std::vector<float>(n + r));
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) m[i][j] = a[i][j];
    for (size_t c = 0; c < r; ++c) m[i][n + c] = b[i][c];
  }
  for (size_t k = 0; k < n; ++k) {
    size_t pivot = k;
    for (size_t i = k + 1; i < n; ++i) {
      if (std::abs(m[i][k]) > std::abs(m[pivot][k])) pivot = i;
    }
    // The pivot is the largest entry left in its column. If even that is zero, the equations do
    // not determine the unknowns; b is still untouched at this point.
    if (m[pivot][k] == 0 || !std::isfinite(m[pivot][k])) return false;
    std::swap(m[pivot], m[k]);
    // The divisor is copied first because the loop's first step turns m[k][k] into 1.
    const float divisor = m[k][k];
    for (size_t j = k; j < n + r; ++j) m[k][j] /= divisor;
    for (size_t i = k + 1; i < n; ++i) {
      const float factor = m[i][k];
      for (size_t j = k; j < n + r; ++j) m[i][j] -= factor * m[k][j];
    }
  }
  // Back substitution, one right-hand side at a time from the last unknown up: each row needs the
  // unknowns below it, which are already in b. A failure here can leave b partly replaced, so
  // callers drop it when the answer is false.
  for (size_t c = 0; c < r; ++c) {
    for (size_t i = n; i-- > 0;) {
      float value = m[i][n + c];
      for (size_t j = i + 1; j < n; ++j) value -= m[i][j] * b[j][c];
      if (!std::isfinite(value)) return false;
      b[i][c] = value;
    }
  }
  return true;
}

}  // namespace

bool WordArtPath::Append_Wave(float x1, float y1, float x2, float y2, int crest_height, int wave_count,
                              bool append_marker) {
  if (wave_count <= 0) return false;
  // Tripled in 64 bits, because 3 × crest_height can exceed an int; a value outside the 32-bit
  // range is refused before the path is touched.
  const std::int64_t c3_wide = std::int64_t{3} * crest_height;
  if (c3_wide > INT32_MAX || c3_wide < INT32_MIN) return false;
  const auto c3 = static_cast<float>(c3_wide);
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const float step = 1.0F / static_cast<float>(wave_count);
  const float half = step * 0.5F;
  // Each wave takes two control points and an end point, after the one shared start: 2 waves give
  // 7 points.
  std::vector<PathPoint> points(static_cast<size_t>(3 * wave_count + 1));
  points[0] = {x1, y1};
  float g = 0;
  for (int j = 1; j <= wave_count; ++j) {
    g += step;
    const size_t i = static_cast<size_t>(3 * j - 2);
    // Both control points sit at the middle of the wave, one on each side of the line. The swing
    // is along x for an exactly vertical line and along y for every other one, not perpendicular
    // to a slanted line. From (0, 0) to (100, 0) with crest 10 and 2 waves, the first wave has
    // controls (25, 30) and (25, -30) and ends at (50, 0); the curve itself swings about 8.7 to
    // either side.
    if (x1 == x2) {
      points[i] = {x1 + c3, y1 + (g - half) * dy};
      points[i + 1] = {x1 - c3, y1 + (g - half) * dy};
    } else {
      points[i] = {x1 + (g - half) * dx, y1 + (g - half) * dy + c3};
      points[i + 1] = {x1 + (g - half) * dx, y1 + (g - half) * dy - c3};
    }
    points[i + 2] = {x1 + g * dx, y1 + g * dy};
  }
  // The fraction g is a running sum of rounded steps, so the last point is set outright to end
  // exactly at (x2, y2).
  points.back() = {x2, y2};
  if (!path_) Reset(0);
  AddFigurePoints(points, kPathPointBezier, true);
  if (append_marker) SetMarker();
  PathChanged();
  return true;
}

double WordArtPath::Length(int marker_index) { return MeasurePath(marker_index); }

// Measures every section in one pass, storing cumulative lengths per segment, and answers later
// calls from those tables while measured_ holds. NavigatePath searches the same tables.
double WordArtPath::MeasurePath(int marker_index) {
  if (!path_) return 0;
  // An index outside the sections answers 0, which NavigatePath takes as nothing to walk along.
  const auto answer = [&]() -> double {
    if (marker_index == 0) return total_length_;
    if (marker_index < 1 || marker_index > static_cast<int>(markers_.size())) return 0;
    const Marker& marker = markers_[static_cast<size_t>(marker_index - 1)];
    return marker.lengths.empty() ? 0 : marker.lengths.back().length;
  };
  if (measured_) return answer();
  if (!BuildMarkers()) return 0;

  const std::vector<PathPoint>& points = path_->points;
  const std::vector<std::uint8_t>& types = path_->types;
  const int count = static_cast<int>(points.size());
  const int steps = StepsOf(precision_);
  // Every table opens with a zero entry, so segment k runs from entry k - 1 to entry k, the first
  // one included.
  for (Marker& marker : markers_) marker.lengths.assign(1, LengthEntry{});
  size_t m = 0;
  float running = 0;
  int figure_start = 0;
  double total = 0;
  for (int i = 1; i < count; ++i) {
    const std::uint8_t kind = types[i] & kPathPointKindMask;
    // A start point adds no length: the jump from one figure to the next is not part of the path.
    if (kind == kPathPointStart) {
      figure_start = i;
    } else if (kind == kPathPointBezier && i + 2 < count) {
      PathPoint previous = points[i - 1];
      for (int s = 1; s <= steps; ++s) {
        const PathPoint next = Bezier(points[i - 1], points[i], points[i + 1], points[i + 2],
                                      StepParameter(s, steps, precision_));
        running += Distance(previous, next);
        previous = next;
      }
      // A curve uses three points. Moving i to its end point makes the flag tests below read the
      // close and marker bits there, not on a control point.
      i += 2;
      markers_[m].lengths.push_back({running, i});
    } else {
      running += Distance(points[i - 1], points[i]);
      markers_[m].lengths.push_back({running, i});
    }
    // The closing line has no point of its own, so its entry names the figure's start. A closed 10
    // × 10 rectangle gets lengths 0, 10, 20, 30, 40, the last entry pointing back to the first
    // corner.
    if (types[i] & kPathPointClose) {
      running += Distance(points[i], points[figure_start]);
      markers_[m].lengths.push_back({running, figure_start});
    }
    // A marker ends the section and restarts the running length at 0. One on the very last point
    // opens no further section, since no segment would follow it.
    if ((types[i] & kPathPointMarker) && i != count - 1 && m + 1 < markers_.size()) {
      total += running;
      running = 0;
      ++m;
    }
  }
  total += running;
  total_length_ = total;
  measured_ = true;
  return answer();
}

bool WordArtPath::NavigatePath(double distance, float& x, float& y, int marker_index,
                               bool use_transformations) {
  const auto length = static_cast<float>(MeasurePath(marker_index));
  // The zero test also covers a path that is not there, since MeasurePath answers 0 for it; path_
  // may be read from here on.
  if (length == 0 || marker_index < 0 || marker_index > static_cast<int>(markers_.size())) return false;
  const std::vector<PathPoint>& points = path_->points;
  const std::vector<std::uint8_t>& types = path_->types;
  const auto wanted = static_cast<float>(distance);
  PathPoint point;
  bool exact = true;
  // Distances off either end are clamped to the first or last point. The point is still handed
  // out, but the answer is true only if the distance was exactly 0 or the full length.
  if (wanted <= 0) {
    const Marker& marker = markers_[static_cast<size_t>(marker_index == 0 ? 0 : marker_index - 1)];
    point = points[static_cast<size_t>(marker.first_point)];
    exact = wanted == 0;
  } else if (wanted >= length) {
    const Marker& marker =
        markers_[marker_index == 0 ? markers_.size() - 1 : static_cast<size_t>(marker_index - 1)];
    point = points[static_cast<size_t>(marker.last_point)];
    exact = wanted == length;
  } else {
    double left = distance;
    size_t m = marker_index == 0 ? 0 : static_cast<size_t>(marker_index - 1);
    // For the whole path, the lengths of passed sections are taken off until the rest fits. With
    // sections of 40 and 60, a distance of 55 becomes 15 in the second, while exactly 40 stays at
    // the end of the first.
    if (marker_index == 0) {
      while (m + 1 < markers_.size() && !markers_[m].lengths.empty() &&
             left > markers_[m].lengths.back().length) {
        left -= markers_[m].lengths.back().length;
        ++m;
      }
    }
    const std::vector<LengthEntry>& lengths = markers_[m].lengths;
    if (lengths.size() < 2) return false;
    // Finds the first entry at or beyond the remaining distance. The search stops at the last
    // entry even if rounding leaves the distance slightly past it.
    size_t k = 1;
    while (k + 1 < lengths.size() && lengths[k].length < static_cast<float>(left)) ++k;
    const int end_point = lengths[k].point;
    const int previous_point = lengths[k - 1].point;
    std::array<PathPoint, 4> curve;
    // MeasurePath puts the closing line's entry right after the one whose point has the close
    // flag, so that flag on the previous entry identifies it. Its start is then the previous point
    // itself, not the neighbour of end_point.
    const bool closing = (types[static_cast<size_t>(previous_point)] & kPathPointClose) != 0;
    if (closing || (types[static_cast<size_t>(end_point)] & kPathPointKindMask) == kPathPointLine) {
      // A straight segment as a cubic with doubled end points; the sub-lengths turn its uneven
      // parameter back into distance.
      const PathPoint start = points[static_cast<size_t>(closing ? previous_point : end_point - 1)];
      const PathPoint end = points[static_cast<size_t>(end_point)];
      curve = {start, start, end, end};
    } else {
      const auto at = [&](int i) { return points[static_cast<size_t>(std::max(0, i))]; };
      curve = {at(end_point - 3), at(end_point - 2), at(end_point - 1), at(end_point)};
    }
    const int steps = StepsOf(precision_);
    if (sub_lengths_.size() < markers_.size()) sub_lengths_.resize(markers_.size());
    SubLengths& slot = sub_lengths_[m];
    // The table is reused while the same segment and step count are asked for, which spares the
    // resampling when a caller moves along one segment in small distances.
    if (slot.entry != static_cast<int>(k) || slot.sub.size() != static_cast<size_t>(steps + 1)) {
      slot.entry = static_cast<int>(k);
      slot.sub.assign(static_cast<size_t>(steps + 1), 0.0F);
      PathPoint previous = curve[0];
      for (int s = 1; s <= steps; ++s) {
        const PathPoint next =
            Bezier(curve[0], curve[1], curve[2], curve[3], StepParameter(s, steps, precision_));
        slot.sub[static_cast<size_t>(s)] = slot.sub[static_cast<size_t>(s - 1)] + Distance(previous, next);
        previous = next;
      }
    }
    // The distance into the segment counts in whole units.
    const float d = std::floor(static_cast<float>(left - lengths[k - 1].length));
    // The curve's end stands when rounding puts the distance beyond the last sub-length.
    point = curve[3];
    // Finds the step holding the distance and interpolates the parameter inside it. For a line of
    // length 10 at precision 0.25 the sub-lengths are 0, 1.5625, 5, 8.4375 and 10: a distance of 5
    // gives parameter 0.5 and the exact middle, and 3 gives about 2.88, as the parameter is linear
    // only within a step.
    for (int s = 1; s <= steps; ++s) {
      const float below = slot.sub[static_cast<size_t>(s - 1)];
      const float above = slot.sub[static_cast<size_t>(s)];
      if (d > above) continue;
      // A step of no length, as between coinciding points, would otherwise divide by zero.
      const float w = above == below ? 0.0F : (d - below) / (above - below);
      point = Bezier(curve[0], curve[1], curve[2], curve[3],
                     precision_ * static_cast<float>(s - 1) + precision_ * w);
      break;
    }
  }
  if (use_transformations) {
    const std::optional<DisplayMatrix> matrix = DisplayTransform();
    if (matrix) point = matrix->Map(point);
  }
  x = point.x;
  y = point.y;
  if (!cache_points_) sub_lengths_.clear();
  return exact;
}

bool WordArtPath::WarpPath_PTR(std::span<const PathPoint, 4> source,
                               std::span<const PathPoint, 4> destination, int warp_style,
                               int /*point_order: every order takes the corners as given*/) {
  // A span of fixed size can still carry a null pointer, so both are tested before the corners are
  // copied.
  if (source.data() == nullptr || destination.data() == nullptr) return false;
  std::array<PathPoint, 4> from;
  std::array<PathPoint, 4> to;
  std::copy(source.begin(), source.end(), from.begin());
  std::copy(destination.begin(), destination.end(), to.begin());
  return WarpPathPoints(from, to, warp_style);
}

bool WordArtPath::WarpPathPoints(const std::array<PathPoint, 4>& source,
                                 const std::array<PathPoint, 4>& destination, int warp_style) {
  if (!path_ || path_->points.size() < 2) return false;
  // The mapping works on a copy, so every failure below leaves the path as it was.
  std::vector<PathPoint> mapped = path_->points;
  if (warp_style != 0) {
    std::vector<std::vector<float>> a(8, std::vector<float>(8, 0.0F));
    std::vector<std::vector<float>> b(8, std::vector<float>(1, 0.0F));
    // Each corner gives two equations, from X = (b0 + b1 x + b2 y) / d and Y = (b3 + b4 x + b5 y)
    // / d with d = 1 + b6 x + b7 y. Multiplying by d and moving the b6 and b7 terms to the left
    // makes them linear in the eight unknowns.
    for (size_t k = 0; k < 4; ++k) {
      const float x = source[k].x, y = source[k].y, X = destination[k].x, Y = destination[k].y;
      a[2 * k] = {1, x, y, 0, 0, 0, -x * X, -y * X};
      b[2 * k][0] = X;
      a[2 * k + 1] = {0, 0, 0, 1, x, y, -x * Y, -y * Y};
      b[2 * k + 1][0] = Y;
    }
    if (!SolveLinearSystem(a, b)) return false;
    for (PathPoint& p : mapped) {
      // A point where d is 0 divides to infinity or NaN, which the finite check below turns into a
      // failure.
      const float d = 1 + b[6][0] * p.x + b[7][0] * p.y;
      p = {(b[0][0] + b[1][0] * p.x + b[2][0] * p.y) / d, (b[3][0] + b[4][0] * p.x + b[5][0] * p.y) / d};
    }
  } else {
    std::vector<std::vector<float>> a(4, std::vector<float>(4, 0.0F));
    std::vector<std::vector<float>> b(4, std::vector<float>(2, 0.0F));
    // X and Y share one matrix and differ only in the right-hand column. Mapping the unit square's
    // corners to X values 0, 2, 0 and 3 gives X = xy + 2x, so the centre (0.5, 0.5) lands at 1.25,
    // the mean of the four.
    for (size_t k = 0; k < 4; ++k) {
      const float x = source[k].x, y = source[k].y;
      a[k] = {1, x * y, x, y};
      b[k] = {destination[k].x, destination[k].y};
    }
    if (!SolveLinearSystem(a, b)) return false;
    for (PathPoint& p : mapped) {
      p = {b[0][0] + b[1][0] * p.x * p.y + b[2][0] * p.x + b[3][0] * p.y,
           b[0][1] + b[1][1] * p.x * p.y + b[2][1] * p.x + b[3][1] * p.y};
    }
  }
  for (const PathPoint& p : mapped) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  // Points are replaced only once all of them are finite; their types stay, so curves remain
  // curves through mapped control points. PathChanged comes after, as lengths measured before
  // belong to the old points.
  path_->points = std::move(mapped);
  path_->fill_mode = PathFillMode::kWinding;
  PathChanged();
  return true;
}
