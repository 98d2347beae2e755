// The model of one piece of word art: a caption of one or more lines in one font, with character
// and line spacing, indents and an alignment code, laid glyph by glyph between two guide curves (a
// top guide under the glyph tops, a bottom guide along their bottoms) and painted with named
// brushes. The title texts of text layers are drawn with it.
#pragma once

#include "engine/text/word_art_path.h"

#include <QString>

#include <memory>
#include <optional>
#include <span>

class QPainter;

struct WordArtFont {
  QString name = QStringLiteral("Tahoma");
  float size = 24;  // pixels to the em
  bool bold = false;
  bool italic = false;
};

// Alignment bits read by the layout: the low three bits 0 near, 1 far, 2 centred; 4 stretches every
// line over both guides; 16 lets every glyph fill the whole height of its line cell.
inline constexpr int kWordArtAlignFar = 1;
inline constexpr int kWordArtAlignCentre = 2;
inline constexpr int kWordArtAlignStretch = 4;
inline constexpr int kWordArtAlignFullCell = 16;

// Result codes of Render, GetTextRECT and the layout.
inline constexpr int kWordArtOk = 0;
inline constexpr int kWordArtNoTopGuide = 1;  // also: guides not committable, or an error while drawing
inline constexpr int kWordArtNoBottomGuide = 2;
inline constexpr int kWordArtNoOutline = 3;  // the caption's outline cannot be made
inline constexpr int kWordArtNoCaption = 4;
inline constexpr int kWordArtNoHeight = 5;  // the lines and their spacing leave no height

class WordArt {
 public:
  WordArt();

  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  float Angle() const { return guide_path_.Angle(); }
  void SetAngle(float angle);
  std::shared_ptr<WordArtBrush> Brush(const QString& key) { return art_path_.Brush(key); }
  void SetBrush(const QString& key, std::shared_ptr<WordArtBrush> brush) {
    art_path_.SetBrush(key, std::move(brush));
  }
  const QString& Caption() const { return caption_; }
  // Lines separated by CR LF; leading line breaks are dropped.
  void SetCaption(const QString& caption);
  double CharacterSpacing() const { return character_spacing_; }
  void SetCharacterSpacing(double spacing);
  const WordArtFont& Font() const { return font_; }
  // None gives the default font, Tahoma of 24 pixels.
  void SetFont(std::optional<WordArtFont> font);
  float IndentLeft() const { return static_cast<float>(indent_left_); }
  void SetIndentLeft(float indent);
  float IndentRight() const { return static_cast<float>(indent_right_); }
  void SetIndentRight(float indent);
  // Written as the distance from line to line, kept and read back as the gap between line cells:
  // the value minus the font size at the time it is written.
  int LineSpacing() const { return line_spacing_; }
  void SetLineSpacing(int spacing);
  float ScaleX() const { return guide_path_.ScaleX(); }
  void SetScaleX(float scale);
  float ScaleY() const { return guide_path_.ScaleY(); }
  void SetScaleY(float scale);
  // Kept only: the layout always warps in perspective.
  int WarpStyle() const { return warp_style_; }
  void SetWarpStyle(int style);

  // Guides. Each appends a shape to the top guide (`top_guide`) or the bottom guide; several shapes
  // in turn make one guide. A guide appended after a layout re-opens the committed pair.
  bool AppendGuide_Arc(bool top_guide, float x, float y, float arc_width, float arc_height, float start_angle,
                       float arc_angle);
  bool AppendGuide_Bezier(bool top_guide, float x1, float y1, float ctrl_x1, float ctrl_y1, float ctrl_x2,
                          float ctrl_y2, float x2, float y2);
  bool AppendGuide_Circle(bool top_guide, float x, float y, float diameter, bool start_at_x);
  bool AppendGuide_Ellipse(bool top_guide, float x, float y, float width, float height, bool start_at_x);
  // One ellipse split between the two guides: its upper half the top guide, its lower half the
  // bottom guide, both from the same end.
  bool AppendGuide_EllipseSplit(float x, float y, float width, float height, bool start_at_x);
  bool AppendGuide_GDIpPath(bool top_guide, const RawPath& path, bool join_to_existing);
  bool AppendGuide_Line(bool top_guide, float x1, float y1, float x2, float y2);
  bool AppendGuide_Spline(bool top_guide, float x1, float y1, float x2, float y2, float crest_loc_pct,
                          float crest_height);
  bool AppendGuide_Wave(bool top_guide, float x1, float y1, float x2, float y2, int crest_height,
                        int wave_count);
  void ResetGuides(int fill_type);

  bool BrushZOrder(const QString& key, bool first_brush) { return art_path_.BrushZOrder(key, first_brush); }
  // The four corners of the guides' displayed bounds, or with `pt8_format` eight points: each
  // corner preceded by the midpoint of the edge that ends there. Answers the count, or 0.
  int GetBoundingPoints_PTR(bool use_clip_box, std::span<PathPoint> points, bool pt8_format);
  bool GetBoundingRect(float& left, float& top, float& width, float& height);
  // The guides' displayed bounds (laid out first when needed); a failure without both guides.
  Result<PathBox> BoundingRect();
  // The width and height that the laid-out caption needs, or an error code leaving both alone.
  int GetTextRECT(int& width, int& height);
  bool IsPathPoint(float x, float y) { return art_path_.IsMouseOverPath(x, y); }
  bool Move(float x, float y, bool move_on_center);
  bool Offset(float dx, float dy);

  // Draws the art (laying it out first when needed) with its brushes, or only its outline traced
  // reversibly in `outline_pen_color` (raster pictures only). Answers a result code; nothing is
  // drawn without a painter, a caption or both guides.
  int Render(QPainter* painter, float offset_x, float offset_y, bool outline_only, QRgb outline_pen_color);
  void RenderGuides(QPainter* painter, int pen_color, int thickness, int pen_opacity, bool outline_only);
  bool SaveAsBMP(QByteArray& out, int bkg_color) {
    return TakeValue(art_path_.ImageArray(kImageBmp, bkg_color, 70), out);
  }
  bool SaveAsJPG(QByteArray& out, int bkg_color, int quality) {
    return TakeValue(art_path_.ImageArray(kImageJpeg, bkg_color, quality), out);
  }
  bool SaveAsPNG(QByteArray& out, int bkg_color) {
    return TakeValue(art_path_.ImageArray(kImagePng, bkg_color, 70), out);
  }

  // A colour value (red low) with an opacity in per cent as packed ARGB; alpha = opacity × 255 / 100
  // taken toward zero. False, leaving the colour, for an opacity of 0 or less.
  static bool ColorOpacityToARGB(std::uint32_t& color, int opacity);
  static Result<std::uint32_t> ColourWithOpacity(std::uint32_t colour, int opacity);

  // For the tests and the gallery: the laid-out glyphs and the guides.
  WordArtPath& ArtPath() { return art_path_; }
  WordArtPath& GuidePath() { return guide_path_; }

 private:
  // What flags_ holds.
  static constexpr int kFlagCaption = 1;
  static constexpr int kFlagBottomGuide = 2;
  static constexpr int kFlagTopGuide = 4;
  static constexpr int kFlagCommitted = 8;
  static constexpr int kFlagLayoutPending = 32;

  WordArtPath* BeginEndGuide(bool top_guide, bool begin);
  bool CommitGuides();
  int LayoutCaption();
  void ApplyArtTransform();
  void SetFlag(int flag, bool on) { flags_ = on ? (flags_ | flag) : (flags_ & ~flag); }

  WordArtFont font_;
  QString caption_;
  int warp_style_ = 1;
  int alignment_ = 12;
  std::int64_t indent_right_ = 0;
  std::int64_t indent_left_ = 0;
  int flags_ = 0;
  int line_spacing_ = 0;
  double character_spacing_ = 0;
  WordArtPath art_path_;
  WordArtPath guide_path_;
  std::unique_ptr<WordArtPath> top_guide_path_;
  std::unique_ptr<WordArtPath> bottom_guide_path_;
  float art_left_ = 0;
  float art_top_ = 0;
};
