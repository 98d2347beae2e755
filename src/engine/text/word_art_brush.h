// One paint layer of a word-art path: at most one fill (solid, linear or radial gradient over the
// path's bounds, hatch pattern, or a texture picture) and at most one outline pen, drawn shifted by
// an offset in path units. Colours come in as stored colour values (red in the low byte) with an
// opacity in per cent, and are kept packed as ARGB (alpha in the high byte).
#pragma once

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QPen>

#include "platform/result.h"

#include <cstdint>
#include <optional>

// Fill kinds (`GradientStyle`): 0 to 3 linear gradients, 4 the radial gradient, 8 solid, 16 + n the
// hatch style n, 128 + w a texture with wrap mode w.
inline constexpr int kGradientRadial = 4;
inline constexpr int kFillSolid = 8;
inline constexpr int kFillHatch = 16;
inline constexpr int kHatchStyleCount = 53;
inline constexpr int kFillTexture = 128;

class WordArtBrush {
 public:
  // Packed ARGB of a colour value with an opacity in per cent (beyond ±100 counts as 100; the sign
  // is dropped): alpha = |opacity| / 100 × 255, halves to even.
  static std::uint32_t ColorToARGB(int color, int opacity);
  // The colour value and the opacity in per cent (alpha × 100 div 255) of a packed ARGB value.
  static void ARGBToColor(std::uint32_t argb, int& color, int& opacity);

  void SetSolidFillAttributes(int color, int opacity, std::optional<std::uint32_t> color_bgra = std::nullopt);
  // A texture of the picture; a null picture leaves no fill, though the kind becomes 128 + wrap_mode.
  void SetTextureBrush(const QImage& texture, int wrap_mode);
  void SetHatchBrushAttributes(int fore_color, int back_color, int style, int fore_opacity, int back_opacity,
                               std::optional<std::uint32_t> fore_bgra = std::nullopt,
                               std::optional<std::uint32_t> back_bgra = std::nullopt);
  // Stores the two gradient colours only; the gradient itself follows `SetGradientStyle`.
  void SetGradientAttributes(int primary_color, int gradient_color, int primary_opacity, int gradient_opacity,
                             std::optional<std::uint32_t> primary_bgra = std::nullopt,
                             std::optional<std::uint32_t> gradient_bgra = std::nullopt);
  int GradientStyle() const { return gradient_style_; }
  // 0 to 4 chooses a gradient (other values are ignored); the brush is built for the path's bounds
  // when it next draws.
  void SetGradientStyle(int style);
  // Builds the gradient for the path's bounds; false without a path, with primary colour 0, or for
  // a fill that is no gradient.
  bool AssignGradientBrush(const QPainterPath* path);
  // A pen; a width below 1 is kept as 0, which still draws a one-pixel line.
  void SetOutlineAttributes(int color, int opacity, int width, int dash_style, int dash_cap,
                            std::optional<std::uint32_t> color_bgra = std::nullopt);
  void SetOffsets(float offset_x, float offset_y) {
    offset_x_ = offset_x;
    offset_y_ = offset_y;
  }
  float OffsetX() const { return offset_x_; }
  float OffsetY() const { return offset_y_; }
  void SetOffsetX(float offset) { offset_x_ = offset; }
  void SetOffsetY(float offset) { offset_y_ = offset; }
  void RemoveFill();
  void RemoveOutline() { outline_.reset(); }

  const std::optional<QBrush>& FillHandle() const { return fill_; }
  const std::optional<QPen>& OutlineHandle() const { return outline_; }
  bool UpdateGradientBounds() const { return update_gradient_bounds_; }
  void SetUpdateGradientBounds(bool update) {
    if (gradient_style_ < kFillSolid) update_gradient_bounds_ = update;
  }

  // A colour of the fill: the colour value (red low), its opacity in per cent, and packed ARGB.
  struct FillColour {
    int color = 0, opacity = 0;
    std::uint32_t bgra = 0;
  };
  struct GradientFill {
    FillColour primary, gradient;
  };
  struct HatchFill {
    FillColour fore, back;
    int style = 0;
  };
  struct TextureFill {
    QImage texture;
    int wrap_mode = 0;
  };
  // The fill of each kind; a failure when the fill is of another kind.
  Result<FillColour> SolidFill() const;
  Result<GradientFill> Gradient() const;
  Result<HatchFill> Hatch() const;
  Result<TextureFill> Texture() const;
  // Their calling forms: each answers false and leaves its outputs alone when the fill is not of
  // its kind.
  bool GetSolidFillAttributes(int& color, int& opacity, std::uint32_t& color_bgra) const;
  bool GetGradientAttributes(int& primary_color, int& gradient_color, int& primary_opacity,
                             int& gradient_opacity, std::uint32_t& primary_bgra,
                             std::uint32_t& gradient_bgra) const;
  bool GetHatchBrushAttributes(int& fore_color, int& back_color, int& style, int& fore_opacity,
                               int& back_opacity, std::uint32_t& fore_bgra, std::uint32_t& back_bgra) const;
  bool GetTextureBrush(QImage& texture, int& wrap_mode) const;
  void GetOutlineAttributes(int& color, int& opacity, int& width, int& dash_style, int& dash_cap,
                            std::uint32_t& color_bgra) const;

 private:
  static FillColour ColourOf(std::uint32_t argb);
  void UpdateGradientColors();
  void BuildGradient();
  void ReleaseTexture() { texture_ = QImage(); }

  std::optional<QBrush> fill_;
  std::optional<QPen> outline_;
  std::uint32_t primary_ = 0;
  std::uint32_t secondary_ = 0;
  int gradient_style_ = kFillSolid;
  std::uint32_t outline_color_ = 0;
  int outline_width_ = 0;
  int dash_style_ = 0;
  int dash_cap_ = 0;
  float offset_x_ = 0;
  float offset_y_ = 0;
  bool update_gradient_bounds_ = false;
  QImage texture_;
  QRectF gradient_bounds_;
};
