#include "imaging/tone_curve.h"

#include "platform/rounding.h"

#include <cmath>

void Cruve::Reset() {
  covered_min_ = 256;
  covered_max_ = -1;
  point_count_ = 3;
  const int n = point_count_;
  point_x_.assign(size_t(n) + 1, 0.f);
  point_y_.assign(size_t(n) + 1, 0.f);
  second_deriv_.assign(size_t(n) + 1, 0.f);
  segment_width_.assign(size_t(n) + 1, 0.f);
  for (int i = 1; i <= n; ++i) {
    const double x = 256.0 / (n - 1) * (i - 1);
    point_x_[size_t(i)] = float(x);
    point_y_[size_t(i)] = float(255.0 - point_x_[size_t(i)]);
  }
  active_point_ = 2;
}

Cruve::Table Cruve::AutoCruve(std::int32_t x, std::int32_t y) {
  Reset();
  active_point_ = 2;
  if (point_x_[1] < float(x) && x <= 255) point_x_[2] = float(x);
  if (255 - y >= 0 && 255 - y <= 255) point_y_[2] = float(255 - y);
  BuildCurveTable();
  return GetMap();
}

float Cruve::CubicWeight(float t) { return t * t * t - t; }

void Cruve::ComputeSplineSlopes() {
  const int n = point_count_;
  std::vector<float> diag(size_t(n) + 1, 0.f), rhs(size_t(n) + 1, 0.f);
  auto X = [&](int i) { return point_x_[size_t(i)]; };
  auto Y = [&](int i) { return point_y_[size_t(i)]; };
  auto& w = segment_width_;
  for (int i = 2; i <= n - 1; ++i) diag[size_t(i)] = 2.f * (X(i + 1) - X(i - 1));
  for (int i = 1; i <= n - 1; ++i) w[size_t(i)] = X(i + 1) - X(i);
  for (int i = 2; i <= n - 1; ++i)
    rhs[size_t(i)] =
        float(6.0 * (double(Y(i + 1) - Y(i)) / w[size_t(i)] - double(Y(i) - Y(i - 1)) / w[size_t(i - 1)]));
  for (int i = 2; i <= n - 2; ++i) {
    rhs[size_t(i + 1)] = float(rhs[size_t(i + 1)] - double(w[size_t(i)]) * rhs[size_t(i)] / diag[size_t(i)]);
    diag[size_t(i + 1)] = float(diag[size_t(i + 1)] - double(w[size_t(i)]) * w[size_t(i)] / diag[size_t(i)]);
  }
  second_deriv_[1] = 0.f;
  second_deriv_[size_t(n)] = 0.f;
  for (int i = n - 1; i >= 2; --i)
    second_deriv_[size_t(i)] = float(
        (double(rhs[size_t(i)]) - double(w[size_t(i)]) * second_deriv_[size_t(i + 1)]) / diag[size_t(i)]);
}

float Cruve::EvalSplineSegment(int i, float x) const {
  const float t = float(double(x - point_x_[size_t(i)]) / segment_width_[size_t(i)]);
  const float c = CubicWeight(t);
  const float u = 1.f - t;
  const float d = CubicWeight(u);
  const double width = segment_width_[size_t(i)];
  const double result = (double(c) * second_deriv_[size_t(i + 1)] + double(d) * second_deriv_[size_t(i)]) *
                            width * width / 6.0 +
                        ((1.0 - t) * point_y_[size_t(i)] + double(t) * point_y_[size_t(i + 1)]);
  return float(result);
}

void Cruve::BuildCurveTable() {
  curve_table_.fill(-1);
  covered_min_ = 256;
  covered_max_ = -1;
  ComputeSplineSlopes();
  for (int i = 1; i <= point_count_ - 1; ++i) {
    const int a = int(RoundHalfEven(point_x_[size_t(i)]));
    const int b = int(RoundHalfEven(point_x_[size_t(i + 1)]));
    for (int j = a; j <= b; ++j) {
      float v = EvalSplineSegment(i, float(j));
      if (j < covered_min_) covered_min_ = std::int16_t(j);
      if (j > covered_max_) covered_max_ = std::int16_t(j);
      if (v > 255.f) v = 255.f;
      if (v < 0.f) v = 0.f;
      curve_table_[size_t(j + 1)] = std::int16_t(RoundHalfEven(v));
    }
  }
  for (int j = -1; j <= covered_min_ - 1; ++j)
    curve_table_[size_t(j + 1)] = curve_table_[size_t(covered_min_ + 1)];
  for (int j = 256; j >= covered_max_ + 1; --j)
    curve_table_[size_t(j + 1)] = curve_table_[size_t(covered_max_ + 1)];
}

Cruve::Table Cruve::GetMap() const {
  Table out{};
  for (int i = 0; i <= 255; ++i) {
    const int c = curve_table_[size_t(i + 1)];
    double g = 1.0 / ((256.0 - i) / (c + 1.0));
    if (c > 256 - i) g = std::pow(g, 1.5);
    double v = std::pow(i / 255.0, g) * 255.0;
    if (v > 255)
      v = 255;
    else if (v < 0)
      v = 0;
    out[size_t(i)] = std::int32_t(RoundHalfEven(v));
  }
  return out;
}
