// The tone curve: one control point (x, y) in the 0..255 square, a natural cubic spline through
// (0, 0), (x, y) and (256, 256), and from it a 256-entry table of output levels that callers load
// into the intensity remap of every colour channel. Single precision is kept where the curve's
// definition keeps it, so the tables come out the same to the level.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class Cruve {
 public:
  using Table = std::array<std::int32_t, 256>;

  // Back to the three default points and computes the table for the middle point (x, y); x outside
  // 1..255 or y outside 0..255 leaves that coordinate of the middle point at its default (128).
  Table AutoCruve(std::int32_t x, std::int32_t y);
  // The table of the current curve.
  Table GetMap() const;
  // The three default points, the identity line.
  void Reset();

  // The spline's value at input j (-1..256) in the downward convention (255 minus the level).
  std::int16_t CurveAt(int j) const { return curve_table_[std::size_t(j + 1)]; }

 private:
  void BuildCurveTable();
  void ComputeSplineSlopes();
  float EvalSplineSegment(int i, float x) const;
  static float CubicWeight(float t);

  // Points are 1-based in the definition; index 0 stays unused.
  std::uint8_t point_count_ = 0;
  std::vector<float> point_x_, point_y_, second_deriv_, segment_width_;
  std::array<std::int16_t, 258> curve_table_{};  // inputs -1..256
  std::int16_t covered_min_ = 0, covered_max_ = 0;
  std::int32_t active_point_ = 0;
};
