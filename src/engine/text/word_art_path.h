// One path of the word art with everything drawn around it: its points and point types (the source
// of truth, turned into a QPainterPath to fill, stroke and hit-test), a display transform of scale,
// rotation and position (or one borrowed from another path), markers that split it into sections
// (one per character of an appended text), named paint layers, arc-length measurement, navigation
// by distance, the four-point warp, drawing and image export. Coordinates are 32-bit floats in path
// units (pixels of the target at scale 1).
#pragma once

#include "engine/text/word_art_brush.h"

#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class QPainter;

struct PathPoint {
  float x = 0;
  float y = 0;
  bool operator==(const PathPoint&) const = default;
};

// Point types: the low three bits give the kind; flags mark a section's end and a figure's close.
inline constexpr std::uint8_t kPathPointStart = 0;
inline constexpr std::uint8_t kPathPointLine = 1;
inline constexpr std::uint8_t kPathPointBezier = 3;
inline constexpr std::uint8_t kPathPointKindMask = 0x07;
inline constexpr std::uint8_t kPathPointMarker = 0x20;
inline constexpr std::uint8_t kPathPointClose = 0x80;

enum class PathFillMode { kAlternate, kWinding };

// A bare path: points, their types and the fill rule.
struct RawPath {
  std::vector<PathPoint> points;
  std::vector<std::uint8_t> types;
  PathFillMode fill_mode = PathFillMode::kAlternate;

  QPainterPath ToPainterPath() const;
  static RawPath FromPainterPath(const QPainterPath& path);
};

// A display transform: (x, y) shows at (m11 x + m21 y + dx, m12 x + m22 y + dy).
struct DisplayMatrix {
  float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  PathPoint Map(PathPoint point) const {
    return {m11 * point.x + m21 * point.y + dx, m12 * point.x + m22 * point.y + dy};
  }
  QTransform ToTransform(float offset_x = 0, float offset_y = 0) const {
    return QTransform(m11, m12, m21, m22, dx + offset_x, dy + offset_y);
  }
};

struct PathBox {
  float left = 0, top = 0, width = 0, height = 0;
};

// Image types of SaveToImageArray.
inline constexpr int kImagePng = 0;
inline constexpr int kImageJpeg = 1;
inline constexpr int kImageBmp = 2;

class WordArtPath {
 public:
  // --- building -------------------------------------------------------------------------------
  // Every Append member adds its shape (resetting to an empty path first when there is none), sets
  // a marker after it when asked, and answers whether the shape could be added. Arcs, lines and
  // Béziers continue the open figure (joined by a line when they start elsewhere); ellipses,
  // rectangles, pies and polygons are closed figures of their own. Angles are in degrees,
  // clockwise on screen from the positive x axis.
  bool Append_Arc(float x, float y, float arc_width, float arc_height, float start_angle, float arc_angle,
                  bool append_marker);
  bool Append_Bezier(float x1, float y1, float ctrl_x1, float ctrl_y1, float ctrl_x2, float ctrl_y2, float x2,
                     float y2, bool append_marker);
  bool Append_BeziersPTR(std::span<const PathPoint> points, bool append_marker);
  bool Append_CurvePTR(std::span<const PathPoint> points, float tension, bool append_marker);
  bool Append_Ellipse(float x, float y, float width, float height, bool append_marker);
  bool Append_Line(float x1, float y1, float x2, float y2, bool append_marker);
  bool Append_LinesPTR(std::span<const PathPoint> points, bool append_marker);
  bool Append_PolygonPTR(std::span<const PathPoint> points, bool append_marker);
  bool Append_Pie(float x, float y, float width, float height, float start_angle, float arc_angle,
                  bool append_marker);
  bool Append_Rectangle(float x, float y, float width, float height, bool append_marker);
  bool Append_Path(const RawPath& path, bool connect_to_any_existing_path, bool append_marker);
  // The outline of a text at (x, y) (the top of its first line), in the font at `font_size` pixels
  // to the em; style bits 1 bold, 2 italic, 4 underline, 8 strike-out. Each character that has an
  // outline is followed by a marker, so the sections are the characters in order; blanks add none.
  bool Append_String(float x, float y, const QString& text, const QString& font_name, float font_size,
                     int font_style);
  // `wave_count` waves of cubic Béziers along the line, swinging 3 × crest_height off it.
  bool Append_Wave(float x1, float y1, float x2, float y2, int crest_height, int wave_count,
                   bool append_marker);

  void Reset(int fill_type);
  void Clear();
  bool ClosePath(bool close_all_paths);
  void ClearMarkers();
  bool ApplyTransformations();
  // The byte form: point count N (32-bit), N points (two floats), N type bytes, a trailing byte.
  bool ImportPath(QByteArrayView data);
  bool ExportPath(QByteArray& data) const;
  Result<QByteArray> ExportedPath() const;  // the byte form; a failure for a path without points

  // --- paint layers ---------------------------------------------------------------------------
  // The layer under the key (letter case ignored), made at the end of the painting order when
  // missing; none for an empty key.
  std::shared_ptr<WordArtBrush> Brush(const QString& key);
  // Puts a layer under the key, or removes the key with none.
  void SetBrush(const QString& key, std::shared_ptr<WordArtBrush> brush);
  int BrushCount() const { return static_cast<int>(brushes_.size()); }
  void BrushKeys(QStringList& keys) const;
  bool BrushZOrder(const QString& key, bool first_brush);

  // --- display --------------------------------------------------------------------------------
  float Angle() const { return angle_; }
  void SetAngle(float angle);
  float ScaleX() const { return scale_x_; }
  float ScaleY() const { return scale_y_; }
  void SetScaleX(float scale);
  void SetScaleY(float scale);
  float DisplayLeft() const { return display_left_; }
  float DisplayTop() const { return display_top_; }
  bool Move(float x, float y, bool as_transformed, bool move_on_center);
  bool Offset(float x, float y);
  void OverrideWorldTransform(float source_ctr_x, float source_ctr_y, float dest_ctr_x, float dest_ctr_y,
                              float scaled_left, float scaled_top);
  void OverrideWorldTransformReset();
  std::optional<DisplayMatrix> DisplayTransform();

  // --- queries --------------------------------------------------------------------------------
  bool GetBoundingBox(bool use_clip_box, float& left, float& top, float& width, float& height,
                      int marker_index);
  bool GetBoundingBox_Long(bool use_clip_box, int& left, int& top, int& width, int& height, int marker_index);
  float RawLeft(bool clipped);
  float RawTop(bool clipped);
  float RawWidth(bool clipped);
  float RawHeight(bool clipped);
  float DisplayWidth();
  float DisplayHeight();
  int GetBoundingPoints_PTR(bool use_clip_box, bool use_transformations, std::span<PathPoint, 4> points);
  int PointCount() const { return path_ ? static_cast<int>(path_->points.size()) : 0; }
  const RawPath* handle() const { return path_ ? &*path_ : nullptr; }
  int MarkerCount();
  std::optional<RawPath> ClonePath(int marker_index, bool with_transformations);
  bool IsMouseOverPath(float x, float y);
  bool GetFirstDisplayPoint(float& x, float& y);
  bool GetLastDisplayPoint(float& x, float& y);
  // The displayed point at the start (0) or the end (1) of the path; a failure for a path without
  // points or display.
  Result<PathPoint> DisplayPointAt(double distance);
  bool CachePathPoints() const { return cache_points_; }
  void SetCachePathPoints(bool cache);
  float CurveMeasurementPrecision() const { return precision_; }
  void SetCurveMeasurementPrecision(float precision);

  // --- geometry -------------------------------------------------------------------------------
  // Arc length of a section (1..MarkerCount) or of the whole path (0).
  double Length(int marker_index);
  // The point at `distance` along a section (or the whole path); a distance outside it gives the
  // nearer end and false.
  bool NavigatePath(double distance, float& x, float& y, int marker_index, bool use_transformations);
  // Maps every point so that the four source corners land on the four destination corners (order
  // top-left, top-right, bottom-left, bottom-right): bilinear for style 0, perspective otherwise.
  bool WarpPath_PTR(std::span<const PathPoint, 4> source, std::span<const PathPoint, 4> destination,
                    int warp_style, int point_order);

  // --- drawing --------------------------------------------------------------------------------
  // Fills and strokes the path with every layer in order, through the display transform shifted by
  // the offsets.
  void Render(QPainter* painter, float offset_x, float offset_y);
  // Traces the displayed outline with a painter on a raster picture, inverting the pixels under a
  // non-smoothed pen, so that tracing it again restores them.
  void RenderOutline_XOR(QPainter* painter, QRgb pen_color, int pen_thickness, Qt::PenStyle style,
                         float offset_x, float offset_y);
  // The path alone in a picture just large enough for it, as PNG, JPEG or BMP bytes.
  bool SaveToImageArray(QByteArray& out, int image_type, int bkg_color, int jpg_quality);
  Result<QByteArray> ImageArray(int image_type, int bkg_color, int jpg_quality);

 private:
  struct LengthEntry {
    float length = 0;  // cumulative
    int point = 0;     // index of the segment's end point
  };
  struct Marker {
    int first_point = 0;
    int last_point = 0;
    int point_count = 0;
    std::vector<LengthEntry> lengths;
  };
  struct SubLengths {
    int entry = -1;
    std::vector<float> sub;
  };

  // The calling form of the point queries: x and y take the point only on success.
  static bool TakePoint(Result<PathPoint> point, float& x, float& y);
  bool HasOpenFigure() const;
  void AddFigurePoints(std::span<const PathPoint> points, std::uint8_t kind, bool continue_figure);
  void SetMarker();
  void PathChanged();
  void InvalidateDisplay();
  bool GetBounds(bool use_clip_box, int marker_index, PathBox& box);
  bool BuildMarkers();
  std::optional<RawPath> GetMarkerPath(int marker_index, bool join, bool transform);
  double MeasurePath(int marker_index);
  bool WarpPathPoints(const std::array<PathPoint, 4>& source, const std::array<PathPoint, 4>& destination,
                      int warp_style);

  std::optional<RawPath> path_;
  float display_left_ = 0;
  float display_top_ = 0;
  float scale_x_ = 0;
  float scale_y_ = 0;
  float angle_ = 0;
  std::optional<std::array<float, 6>> override_;
  std::optional<DisplayMatrix> matrix_;
  std::optional<PathBox> outline_box_;
  std::vector<Marker> markers_;  // markers_[0] is marker 1; empty until built
  float precision_ = 0.02F;
  bool measured_ = false;
  double total_length_ = 0;
  std::vector<SubLengths> sub_lengths_;
  bool cache_points_ = false;
  std::optional<QPainterPath> hit_test_path_;
  std::vector<std::pair<QString, std::shared_ptr<WordArtBrush>>> brushes_;
};
