/*
 * Holds a caption with its font and settings and the two guides, top and bottom, that the art is
 * laid out on. Most setters only mark the layout as pending; BoundingRect, Render and RenderGuides
 * do the layout when it is next needed. While guides are being added they live in two separate
 * paths, and once committed they share `guide_path_`. The flags tell which parts are present, and
 * Render draws nothing until the caption and both guides are there.
 */
#include "engine/text/word_art.h"

#include "platform/rounding.h"

#include <QPainter>

namespace {

constexpr int kDefaultLineDistance = 3;
constexpr float kHalfTurn = 180;
constexpr float kFullTurn = 360;
constexpr int kDotDash = 2;

}  // namespace

WordArt::WordArt() {
  // The font must come first, because SetLineSpacing subtracts its size.
  SetFont(std::nullopt);
  SetLineSpacing(kDefaultLineDistance);
}

void WordArt::SetAlignment(int alignment) {
  if (alignment < 0 || alignment == alignment_) return;
  alignment_ = alignment;
  SetFlag(kFlagLayoutPending, true);
}

void WordArt::SetAngle(float angle) {
  // Guides and art are turned together, so the guide's angle can stand for both in this test.
  if (angle == guide_path_.Angle()) return;
  guide_path_.SetAngle(angle);
  art_path_.SetAngle(angle);
}

void WordArt::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  // Leading line breaks are dropped: "\r\n\r\nAB" is kept as "AB". A caption of nothing but line
  // breaks ends up empty and clears the caption flag, so Render then answers kWordArtNoCaption.
  QString text = caption;
  while (text.startsWith(QLatin1String("\r\n"))) text.remove(0, 2);
  caption_ = text;
  if (caption_.isEmpty()) {
    SetFlag(kFlagCaption, false);
  } else {
    SetFlag(kFlagCaption | kFlagLayoutPending, true);
  }
}

void WordArt::SetCharacterSpacing(double spacing) {
  if (spacing == character_spacing_) return;
  character_spacing_ = spacing;
  SetFlag(kFlagLayoutPending, true);
}

void WordArt::SetFont(std::optional<WordArtFont> font) {
  // No font means the default one. There is no test for an equal font, so each call asks for a new
  // layout.
  font_ = font ? *font : WordArtFont{};
  SetFlag(kFlagLayoutPending, true);
}

void WordArt::SetIndentLeft(float indent) {
  // The indent is kept as a whole number. Setting 2.4 stores 2, so setting 2.4 again passes this
  // test and merely repeats the layout.
  if (indent == static_cast<float>(indent_left_)) return;
  indent_left_ = RoundHalfEven(indent);
  SetFlag(kFlagLayoutPending, true);
}

void WordArt::SetIndentRight(float indent) {
  if (indent == static_cast<float>(indent_right_)) return;
  indent_right_ = RoundHalfEven(indent);
  SetFlag(kFlagLayoutPending, true);
}

void WordArt::SetLineSpacing(int spacing) {
  if (spacing == line_spacing_) return;
  line_spacing_ = static_cast<int>(RoundHalfEven(static_cast<double>(spacing) - font_.size));
  SetFlag(kFlagLayoutPending, true);
}

void WordArt::SetScaleX(float scale) {
  if (scale == guide_path_.ScaleX()) return;
  guide_path_.SetScaleX(scale);
  art_path_.SetScaleX(scale);
  ApplyArtTransform();
}

void WordArt::SetScaleY(float scale) {
  if (scale == guide_path_.ScaleY()) return;
  guide_path_.SetScaleY(scale);
  art_path_.SetScaleY(scale);
  ApplyArtTransform();
}

void WordArt::SetWarpStyle(int style) {
  // Any style but 0 counts as 1, and this comes before the comparison, so going from 1 to 5
  // changes nothing.
  style = style != 0 ? 1 : 0;
  if (style == warp_style_) return;
  warp_style_ = style;
  SetFlag(kFlagLayoutPending, true);
}

bool WordArt::ColorOpacityToARGB(std::uint32_t& color, int opacity) {
  return TakeValue(ColourWithOpacity(color, opacity), color);
}

// `colour` has red in its lowest byte and blue in the third, the result has them the other way
// round with alpha on top. Red 0x0000FF at 50 per cent has alpha 50 * 255 / 100 = 127 and gives
// 0x7FFF0000. The top byte of the input is ignored, and opacities above 100 count as 100.
Result<std::uint32_t> WordArt::ColourWithOpacity(std::uint32_t colour, int opacity) {
  if (opacity <= 0) return Fail(QStringLiteral("an opacity of %1 shows nothing").arg(opacity));
  const std::uint32_t red = colour & 0xFF;
  const std::uint32_t green = (colour >> 8) & 0xFF;
  const std::uint32_t blue = (colour >> 16) & 0xFF;
  const auto alpha = static_cast<std::uint32_t>(std::min(opacity, 100) * 255 / 100);
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// --- guides ------------------------------------------------------------------------------------

WordArtPath* WordArt::BeginEndGuide(bool top_guide, bool begin) {
  // Each append calls this twice: with `begin` for the path to add to, and without it once the
  // shape is in. A guide's flag is raised only by the second call, so a failed append does not
  // make a missing guide count as present.
  if (!begin) {
    SetFlag((top_guide ? kFlagTopGuide : kFlagBottomGuide) | kFlagLayoutPending, true);
    return nullptr;
  }
  // Without the split, the new shape would go into an empty guide and the shapes committed earlier
  // would be lost. Subpath 1 is the top guide, 2 the bottom one.
  if (flags_ & kFlagCommitted) {
    // Split the committed pair back into its two guides.
    top_guide_path_ = std::make_unique<WordArtPath>();
    bottom_guide_path_ = std::make_unique<WordArtPath>();
    if (const std::optional<RawPath> top = guide_path_.ClonePath(1, false))
      top_guide_path_->Append_Path(*top, false, false);
    if (const std::optional<RawPath> bottom = guide_path_.ClonePath(2, false)) {
      bottom_guide_path_->Append_Path(*bottom, false, false);
    }
    guide_path_.Reset(1);
  }
  std::unique_ptr<WordArtPath>& guide = top_guide ? top_guide_path_ : bottom_guide_path_;
  if (!guide) guide = std::make_unique<WordArtPath>();
  SetFlag(kFlagCommitted, false);
  // Raised already at the beginning, since the committed pair may have been split even if the
  // append then fails.
  SetFlag(kFlagLayoutPending, true);
  return guide.get();
}

bool WordArt::AppendGuide_Arc(bool top_guide, float x, float y, float arc_width, float arc_height,
                              float start_angle, float arc_angle) {
  WordArtPath* guide = BeginEndGuide(top_guide, true);
  if (!guide->Append_Arc(x, y, arc_width, arc_height, start_angle, arc_angle, false)) return false;
  BeginEndGuide(top_guide, false);
  return true;
}

bool WordArt::AppendGuide_Bezier(bool top_guide, float x1, float y1, float ctrl_x1, float ctrl_y1,
                                 float ctrl_x2, float ctrl_y2, float x2, float y2) {
  WordArtPath* guide = BeginEndGuide(top_guide, true);
  if (!guide->Append_Bezier(x1, y1, ctrl_x1, ctrl_y1, ctrl_x2, ctrl_y2, x2, y2, false)) return false;
  BeginEndGuide(top_guide, false);
  return true;
}

bool WordArt::AppendGuide_Circle(bool top_guide, float x, float y, float diameter, bool start_at_x) {
  return AppendGuide_Arc(top_guide, x, y, diameter, diameter, start_at_x ? kHalfTurn : 0, kFullTurn);
}

bool WordArt::AppendGuide_Ellipse(bool top_guide, float x, float y, float width, float height,
                                  bool start_at_x) {
  // The ellipse is two half turns: from 0 they start at 0 and 180, from 180 they start at 180 and
  // |180 - 180| = 0.
  const float start = start_at_x ? kHalfTurn : 0;
  WordArtPath* guide = BeginEndGuide(top_guide, true);
  if (!guide->Append_Arc(x, y, width, height, start, kHalfTurn, false)) return false;
  if (!guide->Append_Arc(x, y, width, height, std::abs(start - kHalfTurn), kHalfTurn, false)) return false;
  BeginEndGuide(top_guide, false);
  return true;
}

bool WordArt::AppendGuide_EllipseSplit(float x, float y, float width, float height, bool start_at_x) {
  const float start = start_at_x ? kHalfTurn : 0;
  // Both pointers stay valid: the first call clears kFlagCommitted, so the second does not replace
  // the top guide. The two arcs leave the same point in opposite directions and meet at the far
  // end.
  WordArtPath* top = BeginEndGuide(true, true);
  WordArtPath* bottom = BeginEndGuide(false, true);
  if (!top->Append_Arc(x, y, width, height, start, kHalfTurn, false)) return false;
  BeginEndGuide(true, false);
  if (!bottom->Append_Arc(x, y, width, height, start, -kHalfTurn, false)) return false;
  BeginEndGuide(false, false);
  return true;
}

bool WordArt::AppendGuide_GDIpPath(bool top_guide, const RawPath& path, bool join_to_existing) {
  // Refused before BeginEndGuide, so that a path too short to use leaves the committed guides
  // untouched.
  if (path.points.size() <= 1) return false;
  WordArtPath* guide = BeginEndGuide(top_guide, true);
  if (!guide->Append_Path(path, join_to_existing, false)) return false;
  BeginEndGuide(top_guide, false);
  return true;
}

bool WordArt::AppendGuide_Line(bool top_guide, float x1, float y1, float x2, float y2) {
  WordArtPath* guide = BeginEndGuide(top_guide, true);
  if (!guide->Append_Line(x1, y1, x2, y2, false)) return false;
  BeginEndGuide(top_guide, false);
  return true;
}

bool WordArt::AppendGuide_Spline(bool top_guide, float x1, float y1, float x2, float y2, float crest_loc_pct,
                                 float crest_height) {
  // `crest_loc_pct` is a fraction, 0.5 for the middle. From (0, 0) to (100, 0) with height -20 the
  // crest is (50, -20). It serves as both control points, so the curve itself reaches only three
  // quarters of that, -15. On a vertical line the height moves the crest sideways instead.
  PathPoint crest;
  if (x1 != x2) {
    crest = {x1 + (x2 - x1) * crest_loc_pct, y1 + crest_height + (y2 - y1) * crest_loc_pct};
  } else {
    crest = {x1 + crest_height, y1 + (y2 - y1) * crest_loc_pct};
  }
  return AppendGuide_Bezier(top_guide, x1, y1, crest.x, crest.y, crest.x, crest.y, x2, y2);
}

bool WordArt::AppendGuide_Wave(bool top_guide, float x1, float y1, float x2, float y2, int crest_height,
                               int wave_count) {
  if (wave_count <= 0) return false;
  WordArtPath* guide = BeginEndGuide(top_guide, true);
  if (!guide->Append_Wave(x1, y1, x2, y2, crest_height, wave_count, false)) return false;
  BeginEndGuide(top_guide, false);
  return true;
}

void WordArt::ResetGuides(int /*fill_type: the guides are always drawn as lines*/) {
  guide_path_.Clear();
  top_guide_path_.reset();
  bottom_guide_path_.reset();
  // Only the caption flag survives; both guide flags and the committed state go, so new guides are
  // needed before the next drawing.
  flags_ = (flags_ & kFlagCaption) | kFlagLayoutPending;
}

// --- bounds, placing and drawing ---------------------------------------------------------------

int WordArt::GetBoundingPoints_PTR(bool use_clip_box, std::span<PathPoint> points, bool pt8_format) {
  std::array<PathPoint, 4> corners;
  // The corners are read from `guide_path_` as it stands; nothing is committed or laid out here.
  if (guide_path_.GetBoundingPoints_PTR(use_clip_box, true, corners) == 0) return 0;
  const auto middle = [](const PathPoint& a, const PathPoint& b) {
    return PathPoint{(a.x + b.x) / 2, (a.y + b.y) / 2};
  };
  if (!pt8_format) {
    if (points.size() < 4) return 0;
    std::copy(corners.begin(), corners.end(), points.begin());
    return 4;
  }
  // In the eight-point form the corners have the odd places, each side's middle standing between
  // them. For corners (0, 0), (10, 0), (10, 10), (0, 10) the first two points are (0, 5) and (0,
  // 0). A span that is too small gets nothing and the answer is 0.
  if (points.size() < 8) return 0;
  points[0] = middle(corners[3], corners[0]);
  points[1] = corners[0];
  points[2] = middle(corners[0], corners[1]);
  points[3] = corners[1];
  points[4] = middle(corners[1], corners[2]);
  points[5] = corners[2];
  points[6] = middle(corners[2], corners[3]);
  points[7] = corners[3];
  return 8;
}

bool WordArt::GetBoundingRect(float& left, float& top, float& width, float& height) {
  // Without guides the rectangle is empty, not left as it was.
  const Result<PathBox> box = BoundingRect();
  const PathBox shown = box.value_or(PathBox{});
  left = shown.left, top = shown.top, width = shown.width, height = shown.height;
  return box.has_value();
}

Result<PathBox> WordArt::BoundingRect() {
  if (!CommitGuides()) return Fail(QStringLiteral("the art has not both guides"));
  // The layout's result is not checked, since the box is that of the guides and not of the
  // caption.
  if (flags_ & kFlagLayoutPending) LayoutCaption();
  PathBox box;
  guide_path_.GetBoundingBox(true, box.left, box.top, box.width, box.height, 0);
  return box;
}

int WordArt::Render(QPainter* painter, float offset_x, float offset_y, bool outline_only,
                    QRgb outline_pen_color) {
  // Ok here means only that there was no error: nothing is drawn without an active painter.
  if (painter == nullptr || !painter->isActive()) return kWordArtOk;
  if (!(flags_ & kFlagCaption) || !(flags_ & kFlagTopGuide) || !(flags_ & kFlagBottomGuide)) {
    // When several parts are lacking, the bottom guide is reported first, then the top one, then
    // the caption.
    if (!(flags_ & kFlagBottomGuide)) return kWordArtNoBottomGuide;
    if (!(flags_ & kFlagTopGuide)) return kWordArtNoTopGuide;
    return kWordArtNoCaption;
  }
  if (flags_ & kFlagLayoutPending) {
    if (const int code = LayoutCaption(); code != kWordArtOk) return code;
  }
  if (outline_only) {
    art_path_.RenderOutline_XOR(painter, outline_pen_color, 1, Qt::DotLine, offset_x, offset_y);
  } else {
    art_path_.Render(painter, offset_x, offset_y);
  }
  return kWordArtOk;
}

void WordArt::RenderGuides(QPainter* painter, int pen_color, int thickness, int pen_opacity,
                           bool outline_only) {
  if (painter == nullptr || !painter->isActive() || !CommitGuides()) return;
  if (flags_ & kFlagLayoutPending) LayoutCaption();
  if (outline_only) {
    // The colour comes with red in its lowest byte, so the bytes are taken apart for qRgb.
    const QRgb rgb = qRgb(pen_color & 0xFF, (pen_color >> 8) & 0xFF, (pen_color >> 16) & 0xFF);
    guide_path_.RenderOutline_XOR(painter, rgb, thickness, Qt::DotLine, 0, 0);
    return;
  }
  // The outline brush is lent for this one drawing and taken off again below, so that it does not
  // stay on the guides. A negative colour is drawn as 0 and a negative thickness as 1.
  const auto brush = guide_path_.Brush(QStringLiteral("Outline"));
  brush->SetOutlineAttributes(std::max(0, pen_color), pen_opacity, thickness < 0 ? 1 : thickness, kDotDash,
                              0);
  guide_path_.Render(painter, 0, 0);
  guide_path_.SetBrush(QStringLiteral("Outline"), nullptr);
}
