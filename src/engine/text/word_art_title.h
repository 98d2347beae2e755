// The word art of a title text: a caption in one font laid between the guides of one of ten styles,
// filled with a colour or a texture, optionally outlined and given a soft shadow, drawn into a
// picture with an alpha channel just large enough for it.
#pragma once

#include "engine/core/app_state.h"
#include "engine/text/word_art.h"
#include "platform/result.h"

#include <QImage>
#include <QString>

// Guide styles: 0 straight, 1 arch, 2 wave, 3 bowl, 4 waving top, 5 peak, 6 ellipse, 7 ring,
// 8 inflated, 9 vertical.
inline constexpr int kTitleStyleCount = 10;
inline constexpr int kTitleStyleRing = 7;
inline constexpr int kTitleStyleVertical = 9;

// What the text editor asks a title to be drawn with. Sizes are pixels; colours are stored colour
// values (red in the low byte).
struct WordArtImageArguments {
  double ratio = 1.0;  // scales the font size, outline width, shadow radius and offsets
  int width = 0;       // the box the caption is measured in; 0 for the default
  int height = 0;
  QString font_name;          // empty keeps Tahoma
  int font_size = 24;         // em size before scaling
  int now_span_size = 0;      // extra advance between characters
  int now_line_size = 0;      // line to line; 0 for automatic
  int font_style = 0;         // guide style 0..9
  int font_b = 0;             // bold when not 0
  int font_i = 0;             // italic when not 0
  int font_alignment = 0;     // the model's alignment code; negative keeps its default
  int font_color = 0;         // fill colour; negative fills with the texture
  QImage font_brush_picture;  // the texture
  int font_stroke_color = 0;
  int font_shadow_color = 0;
  int font_stroke_width = 0;  // below 1: no outline
  int font_shadow_width = 0;  // shadow radius; 0 or less: no shadow
  int font_shadow_dx = 0;
  int font_shadow_dy = 0;
  int font_shadow_opacity = 80;
  int font_size_fix = 0;  // 1: looser automatic line distance and, in style 0, a higher bottom guide
  int view_base_width = kStartViewBaseSize;  // the page view's base size, which the default box adds
  int view_base_height = kStartViewBaseSize;
};

// Sets the model's indents and builds the guides of `style` in a width × height box, centred in it
// (the ring at the box's left end). A style outside 0..9 builds none.
void BuildWordArtGuides(WordArt& art, int style, float width, float height, int font_size_fix,
                        bool several_lines);

// Draws the caption (lines separated by CR LF; blanks trimmed and trailing line breaks dropped
// first). Fails for a caption of blanks only, a caption that cannot be laid out, or a picture
// beyond the size that can be held, with the state's language text that tells the user so (the log
// keeps the technical reason). Fill and outline colours above 250 in a channel are drawn at 250;
// the shadow colour is used as it stands.
Result<QImage> RenderWordArtTitle(const AppState& state, const QString& caption,
                                  const WordArtImageArguments& arguments);
