/*
 * Turns the settings of a paint layer into a ready Qt brush and pen, and answers them back later.
 * The setters pack colours to ARGB, record the kind of fill in gradient_style_ and replace fill_;
 * the getters decode those stored fields and never look at the brush. Solid, hatch and texture
 * fills are built at once. A gradient needs the bounds of a path, so choosing one mostly just
 * marks it as pending in update_gradient_bounds_, and AssignGradientBrush builds it when given the
 * path. Once the bounds are kept, a change of colours rebuilds the gradient without a path.
 */
#include "engine/text/word_art_brush.h"

#include "platform/rounding.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cstdlib>

namespace {

constexpr int kFullOpacity = 100;
constexpr int kFullAlpha = 255;
constexpr int kDashStyleCount = 5;  // solid, dash, dot, dash-dot, dash-dot-dot
constexpr int kDashCapCount = 4;    // flat, (none), round, triangle
constexpr int kHatchTileSize = 8;
constexpr int kTextureWrapClamp = 4;

QColor ToQColor(std::uint32_t argb) { return QColor::fromRgba(argb); }

Qt::PenStyle DashStyle(int style) {
  switch (style) {
    case 1:
      return Qt::DashLine;
    case 2:
      return Qt::DotLine;
    case 3:
      return Qt::DashDotLine;
    case 4:
      return Qt::DashDotDotLine;
    default:
      return Qt::SolidLine;
  }
}

// The hatch styles that Qt draws itself, and a density pattern for the percentage styles; the
// other styles, which nothing in the program uses, fall back to a cross.
Qt::BrushStyle HatchPattern(int style) {
  constexpr int kPercent05 = 6;
  constexpr int kPercent90 = 17;
  switch (style) {
    case 0:
      return Qt::HorPattern;
    case 1:
      return Qt::VerPattern;
    case 2:
      return Qt::FDiagPattern;
    case 3:
      return Qt::BDiagPattern;
    case 4:
      return Qt::CrossPattern;
    case 5:
      return Qt::DiagCrossPattern;
    default:
      break;
  }
  // Style 6 takes entry 0 and style 17 entry 11, so the table must keep twelve entries for this
  // range. In Qt a lower Dense number is the fuller pattern.
  if (style >= kPercent05 && style <= kPercent90) {
    // 5, 10, 20 ... 90 per cent, densest last.
    constexpr Qt::BrushStyle kDensities[] = {Qt::Dense7Pattern, Qt::Dense7Pattern, Qt::Dense6Pattern,
                                             Qt::Dense6Pattern, Qt::Dense5Pattern, Qt::Dense4Pattern,
                                             Qt::Dense4Pattern, Qt::Dense3Pattern, Qt::Dense3Pattern,
                                             Qt::Dense2Pattern, Qt::Dense2Pattern, Qt::Dense1Pattern};
    return kDensities[style - kPercent05];
  }
  return Qt::CrossPattern;
}

// An 8 × 8 tile of the hatch: the pattern in the fore colour on the back colour.
QBrush HatchBrush(int style, std::uint32_t fore, std::uint32_t back) {
  QImage tile(kHatchTileSize, kHatchTileSize, QImage::Format_ARGB32_Premultiplied);
  // A Qt pattern brush paints only its marks, so the back colour has to be laid down first. A
  // translucent fore colour then lets it show through the marks.
  tile.fill(ToQColor(back));
  QPainter painter(&tile);
  painter.fillRect(tile.rect(), QBrush(ToQColor(fore), HatchPattern(style)));
  painter.end();
  return QBrush(tile);
}

// A texture tile: the picture, mirrored beside or below itself for the flip wrap modes. Clamping has
// no tile form and draws as plain tiling.
QBrush TextureBrush(const QImage& picture, int wrap_mode) {
  const bool flip_x = wrap_mode == 1 || wrap_mode == 3;
  const bool flip_y = wrap_mode == 2 || wrap_mode == 3;
  if (!flip_x && !flip_y) return QBrush(picture);
  // Each flipped direction doubles the tile: a 40 × 30 picture with mode 3 makes an 80 × 60 tile.
  // Plain repetition of that tile then alternates picture and mirror image.
  QImage tile(picture.width() * (flip_x ? 2 : 1), picture.height() * (flip_y ? 2 : 1),
              QImage::Format_ARGB32_Premultiplied);
  tile.fill(Qt::transparent);
  QPainter painter(&tile);
  painter.drawImage(0, 0, picture);
  if (flip_x) painter.drawImage(picture.width(), 0, picture.mirrored(true, false));
  if (flip_y) painter.drawImage(0, picture.height(), picture.mirrored(false, true));
  if (flip_x && flip_y) painter.drawImage(picture.width(), picture.height(), picture.mirrored(true, true));
  painter.end();
  return QBrush(tile);
}

}  // namespace

std::uint32_t WordArtBrush::ColorToARGB(int color, int opacity) {
  // The range test comes before the sign is dropped: -50 counts as 50, but -150 becomes 100. It
  // also keeps std::abs away from the lowest int, whose magnitude does not fit.
  if (opacity < -kFullOpacity || opacity > kFullOpacity) opacity = kFullOpacity;
  opacity = std::abs(opacity);
  // 50 per cent gives 127.5 and so alpha 128; 30 per cent gives 76.5 and so 76.
  const auto alpha = static_cast<std::uint32_t>(RoundHalfEven(opacity / 100.0 * kFullAlpha));
  const std::uint32_t red = static_cast<std::uint32_t>(color) & 0xFF;
  const std::uint32_t green = static_cast<std::uint32_t>(color / 256) & 0xFF;
  const std::uint32_t blue = static_cast<std::uint32_t>(color / 65536) & 0xFF;
  // Red and blue change places: the colour value 255 is pure red and at full opacity becomes
  // 0xFFFF0000.
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

void WordArtBrush::ARGBToColor(std::uint32_t argb, int& color, int& opacity) {
  const int alpha = static_cast<int>(argb >> 24);
  // The division drops the fraction, so a trip through ARGB can lose one per cent: 30 is packed as
  // alpha 76, and 7600 / 255 reads back as 29. The packed value is the exact one.
  opacity = alpha * kFullOpacity / kFullAlpha;
  const int red = static_cast<int>((argb >> 16) & 0xFF);
  const int green = static_cast<int>((argb >> 8) & 0xFF);
  const int blue = static_cast<int>(argb & 0xFF);
  color = blue * 65536 + green * 256 + red;
}

void WordArtBrush::SetSolidFillAttributes(int color, int opacity, std::optional<std::uint32_t> color_bgra) {
  // RemoveFill zeroes primary_, so it has to run before the new colour is stored.
  RemoveFill();
  ReleaseTexture();
  gradient_style_ = kFillSolid;
  // Cleared here too, because RemoveFill leaves the mark alone when there was no fill.
  update_gradient_bounds_ = false;
  primary_ = color_bgra ? *color_bgra : ColorToARGB(color, opacity);
  fill_ = QBrush(ToQColor(primary_));
}

void WordArtBrush::SetTextureBrush(const QImage& texture, int wrap_mode) {
  fill_.reset();
  if (!texture.isNull()) {
    texture_ = texture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Clamping is built as mode 0, but the kind below keeps the caller's number: mode 4 is stored
    // as 132 and reads back as 4.
    fill_ = TextureBrush(texture_, wrap_mode == kTextureWrapClamp ? 0 : wrap_mode);
  }
  gradient_style_ = kFillTexture + wrap_mode;
}

void WordArtBrush::SetHatchBrushAttributes(int fore_color, int back_color, int style, int fore_opacity,
                                           int back_opacity, std::optional<std::uint32_t> fore_bgra,
                                           std::optional<std::uint32_t> back_bgra) {
  RemoveFill();
  ReleaseTexture();
  // An unknown style becomes 0 in both the brush and the stored kind. The upper limit also keeps
  // hatch kinds at 16 to 68, below the texture kinds.
  if (style < 0 || style >= kHatchStyleCount) style = 0;
  update_gradient_bounds_ = false;
  gradient_style_ = kFillHatch + style;
  // The back colour is the primary one and the fore colour the secondary. Hatch() relies on the
  // same order, so the two must change together.
  primary_ = back_bgra ? *back_bgra : ColorToARGB(back_color, back_opacity);
  secondary_ = fore_bgra ? *fore_bgra : ColorToARGB(fore_color, fore_opacity);
  fill_ = HatchBrush(style, secondary_, primary_);
}

void WordArtBrush::SetGradientAttributes(int primary_color, int gradient_color, int primary_opacity,
                                         int gradient_opacity, std::optional<std::uint32_t> primary_bgra,
                                         std::optional<std::uint32_t> gradient_bgra) {
  primary_ = primary_bgra ? *primary_bgra : ColorToARGB(primary_color, primary_opacity);
  secondary_ = gradient_bgra ? *gradient_bgra : ColorToARGB(gradient_color, gradient_opacity);
  // While the bounds are pending, the new colours just wait in their fields for
  // AssignGradientBrush. Otherwise the gradient is rebuilt over the bounds it already has.
  if (!update_gradient_bounds_) UpdateGradientColors();
}

void WordArtBrush::SetGradientStyle(int style) {
  if (style < 0 || style > kGradientRadial) return;
  ReleaseTexture();
  if (style == gradient_style_) return;
  const int old_style = gradient_style_;
  gradient_style_ = style;
  // A change to or from the radial style, or from another kind of fill, asks for the path's bounds
  // again, and the old brush stays in fill_ until then. A change among styles 0 to 3 reuses the
  // kept bounds.
  if (style == kGradientRadial || old_style == kGradientRadial || old_style >= kFillSolid) {
    update_gradient_bounds_ = true;
  } else {
    UpdateGradientColors();
  }
}

bool WordArtBrush::AssignGradientBrush(const QPainterPath* path) {
  // A packed value of 0 stands for no colour, so transparent black cannot be a gradient's primary
  // colour. The pending mark is not touched here, which lets a later call still build the
  // gradient.
  if (path == nullptr || primary_ == 0) return false;
  if (gradient_style_ >= kFillSolid) {
    update_gradient_bounds_ = false;
    return false;
  }
  fill_.reset();
  // The primary colour is stored as the second one, not just used for this build, so the fill is
  // even and Gradient() reports the same colour twice.
  if (secondary_ == 0) secondary_ = primary_;
  // Stored before BuildGradient, which reads the bounds from this member now and again at later
  // colour changes.
  gradient_bounds_ = path->boundingRect();
  BuildGradient();
  update_gradient_bounds_ = false;
  return true;
}

void WordArtBrush::UpdateGradientColors() {
  // Without a fill there is nothing to recolour: new colours set after RemoveFill must not bring
  // the brush back by themselves.
  if (gradient_style_ >= kFillSolid || !fill_) return;
  BuildGradient();
}

void WordArtBrush::BuildGradient() {
  const QRectF& box = gradient_bounds_;
  if (gradient_style_ == kGradientRadial) {
    // The radial form of a gradient made from the path: the primary colour in the middle of the
    // bounds, the secondary colour at their edge.
    QRadialGradient gradient(box.center(), std::max(box.width(), box.height()) / 2);
    // The radius is half the longer side. In a 200 × 60 box it is 100, so the middle of the top
    // edge, 30 away, is only three tenths of the way to the secondary colour.
    gradient.setColorAt(0, ToQColor(primary_));
    gradient.setColorAt(1, ToQColor(secondary_));
    fill_ = QBrush(gradient);
    return;
  }
  // Both ends share one y, so the colour varies from left to right only: with a box from x 10 to
  // 110, x 60 gets the even mix.
  QLinearGradient gradient(box.left(), box.top(), box.right(), box.top());
  gradient.setSpread(QGradient::RepeatSpread);
  gradient.setColorAt(0, ToQColor(primary_));
  gradient.setColorAt(1, ToQColor(secondary_));
  fill_ = QBrush(gradient);
}

void WordArtBrush::SetOutlineAttributes(int color, int opacity, int width, int dash_style, int dash_cap,
                                        std::optional<std::uint32_t> color_bgra) {
  RemoveOutline();
  outline_width_ = width < 1 ? 0 : width;
  dash_style_ = dash_style < 0 || dash_style >= kDashStyleCount ? 0 : dash_style;
  // Numbers out of range become 0, but a cap that has no Qt form keeps its number: cap 3 draws
  // flat and still reads back as 3.
  dash_cap_ = dash_cap < 0 || dash_cap >= kDashCapCount ? 0 : dash_cap;
  outline_color_ = color_bgra ? *color_bgra : ColorToARGB(color, opacity);
  // Round joins keep thick outlines of pointed glyphs free of spikes; the triangle cap has no Qt
  // form and draws flat.
  QPen pen(QBrush(ToQColor(outline_color_)), outline_width_, DashStyle(dash_style_),
           dash_cap_ == 2 ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin);
  outline_ = pen;
}

// Takes the brush away but leaves the kind in gradient_style_, so the getter for that kind still
// answers. With the primary colour at 0, AssignGradientBrush refuses to build until a colour is
// set again.
void WordArtBrush::RemoveFill() {
  if (!fill_) return;
  fill_.reset();
  primary_ = 0;
  update_gradient_bounds_ = false;
}

namespace {

// The outputs of the calling forms, given only with a value.
template <class T, class Put>
bool Hand(Result<T> result, Put put) {
  // This early return is what keeps the caller's outputs untouched, since they are written only
  // inside put.
  if (!result) return false;
  put(*result);
  return true;
}

}  // namespace

WordArtBrush::FillColour WordArtBrush::ColourOf(std::uint32_t argb) {
  FillColour colour;
  ARGBToColor(argb, colour.color, colour.opacity);
  // The packed value travels with the decoded pair because decoding truncates the opacity.
  colour.bgra = argb;
  return colour;
}

Result<WordArtBrush::FillColour> WordArtBrush::SolidFill() const {
  if (gradient_style_ != kFillSolid) return Fail(QStringLiteral("the fill is not solid"));
  return ColourOf(primary_);
}

Result<WordArtBrush::GradientFill> WordArtBrush::Gradient() const {
  if (gradient_style_ >= kFillSolid) return Fail(QStringLiteral("the fill is not a gradient"));
  return GradientFill{ColourOf(primary_), ColourOf(secondary_)};
}

Result<WordArtBrush::HatchFill> WordArtBrush::Hatch() const {
  // Kinds are told apart by number range, so a hatch needs both limits: 21 is hatch style 5, while
  // 128 and up are textures.
  if (gradient_style_ < kFillHatch || gradient_style_ >= kFillTexture)
    return Fail(QStringLiteral("the fill is not a hatch"));
  return HatchFill{ColourOf(secondary_), ColourOf(primary_), gradient_style_ - kFillHatch};
}

Result<WordArtBrush::TextureFill> WordArtBrush::Texture() const {
  if (gradient_style_ < kFillTexture) return Fail(QStringLiteral("the fill is not a texture"));
  return TextureFill{texture_, gradient_style_ - kFillTexture};
}

bool WordArtBrush::GetSolidFillAttributes(int& color, int& opacity, std::uint32_t& color_bgra) const {
  return Hand(SolidFill(),
              [&](const FillColour& f) { color = f.color, opacity = f.opacity, color_bgra = f.bgra; });
}

bool WordArtBrush::GetGradientAttributes(int& primary_color, int& gradient_color, int& primary_opacity,
                                         int& gradient_opacity, std::uint32_t& primary_bgra,
                                         std::uint32_t& gradient_bgra) const {
  return Hand(Gradient(), [&](const GradientFill& g) {
    primary_color = g.primary.color, primary_opacity = g.primary.opacity, primary_bgra = g.primary.bgra;
    gradient_color = g.gradient.color, gradient_opacity = g.gradient.opacity, gradient_bgra = g.gradient.bgra;
  });
}

bool WordArtBrush::GetHatchBrushAttributes(int& fore_color, int& back_color, int& style, int& fore_opacity,
                                           int& back_opacity, std::uint32_t& fore_bgra,
                                           std::uint32_t& back_bgra) const {
  return Hand(Hatch(), [&](const HatchFill& h) {
    fore_color = h.fore.color, fore_opacity = h.fore.opacity, fore_bgra = h.fore.bgra;
    back_color = h.back.color, back_opacity = h.back.opacity, back_bgra = h.back.bgra;
    style = h.style;
  });
}

bool WordArtBrush::GetTextureBrush(QImage& texture, int& wrap_mode) const {
  return Hand(Texture(), [&](const TextureFill& t) { texture = t.texture, wrap_mode = t.wrap_mode; });
}

// Reads the stored settings, not the pen, so the last values still come back after RemoveOutline.
void WordArtBrush::GetOutlineAttributes(int& color, int& opacity, int& width, int& dash_style, int& dash_cap,
                                        std::uint32_t& color_bgra) const {
  ARGBToColor(outline_color_, color, opacity);
  width = outline_width_;
  dash_style = dash_style_;
  dash_cap = dash_cap_;
  color_bgra = outline_color_;
}
