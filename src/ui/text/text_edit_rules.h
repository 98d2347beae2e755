// The rules of the text editor that need no window: the word-art style table, the alignment buttons
// and their codes, the colour limits, the special fonts, the choice of a list entry by number, and the
// arguments that a title or plain text is rendered with, at print resolution or for the live preview.
#pragma once

#include "engine/core/language_texts.h"
#include "engine/layers/layer_info.h"
#include "engine/text/word_art_title.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// One item of the word-art style list: its caption's text number and the identifier that a title
// layer keeps in its record (V37). The renderer is given the item's position instead.
struct WordArtStyleItem {
  int caption_text;
  int id;
};
inline constexpr std::array<WordArtStyleItem, 7> kWordArtStyles{{{Texts::kWordArtStraight, 0},
                                                                 {Texts::kWordArtUpperArc, 4},
                                                                 {Texts::kWordArtWave, 2},
                                                                 {Texts::kWordArtLowerArc, 5},
                                                                 {Texts::kWordArtDoubleWave, 3},
                                                                 {Texts::kWordArtArch, 6},
                                                                 {Texts::kWordArtEllipse, 7}}};
// The list position (0-based) of the item that carries the identifier; -1 when none does.
int StylePositionOfId(int id);

// The format buttons of both panels, by their index in the button arrays.
enum TextEditButton : int {
  kButtonCut = 0,
  kButtonCopy = 1,
  kButtonPaste = 2,
  kButtonBold = 11,
  kButtonItalic = 12,
  kButtonUnderline = 13,
  kButtonAlignLeft = 14,
  kButtonAlignCentre = 15,
  kButtonAlignRight = 16,
  kButtonAlignBoth = 17,  // the title panel only
  kButtonVertical = 18,
};

// Stored alignment codes (V35) and the buttons that stand for them.
int AlignmentButtonOfCode(int code);       // 0 → 14, 1 → 16, 2 → 15, 3 → 17, any other → 14
int AlignmentCodeOfButton(int button);     // 14 → 0, 15 → 2, 16 → 1, 17 → 3; -1 for none down
int WordArtAlignmentOfButton(int button);  // 14 → 0, 15 → 2, 16 → 1, 17 → 4; none down → 0
Qt::Alignment ParagraphAlignmentOfButton(int button);  // 17 centres, as 15 does

// Text, fill and outline colours are held to 250 in each channel, so that no text pixel is pure white
// (which would be taken for the page).
QColor LimitTextColour(const QColor& colour);
// Stored colour values: red in the low byte.
std::int32_t StoredColour(const QColor& colour);
QColor ColourOfStored(std::int32_t value);
// The input boxes turn grey when every channel of the text colour is above 210.
bool WantsGreyInputBackground(const QColor& colour);

// The fonts whose titles are drawn distorted unless the fix is on: their names hold one of two
// phrases, in this exact letter case.
bool IsDistortingFont(const QString& font_name);

// SetComboFontSize: the entry whose number equals `value`, the last such winning; with none, the
// current choice stays, and with no choice at all the first entry is taken. -1 for an empty list.
int ChooseEntryByNumber(const QStringList& entries, int current, int value);

// The entries of the editor's lists.
QStringList FontSizeEntries();                             // "2" .. "200"
QStringList CharacterSpacingEntries();                     // "0" .. "500" in steps of 10
QStringList LineSpacingEntries(const QString& automatic);  // the automatic entry, then "1" .. "200"
inline constexpr int kDefaultFontSize = 12;
inline constexpr int kTitleDisplayFontSize = 14;  // the title box shows its text at this size

// The resolution that points become pixels at: the work's template resolution, or the product's
// default when that is below 1.
int TextDpi(int template_resolution, const QString& pro_type);

// The page's size in print pixels: each side times the preview scale (single precision), rounded.
QSize PrintPictureSize(double preview_scale, int album_width, int album_height);

// Plain text: the rich text's point sizes are multiplied by this (single precision); the preview
// multiplies it by the view scale as well.
float PlainTextRatio(int dpi, float view_scale = 1.0f);

// What the title panel holds, as the renderer reads it.
struct TitleSettings {
  QString font_name;
  int font_size = kDefaultFontSize;  // points
  int character_spacing = 0;         // thousandths of the font size
  int line_spacing = 0;              // points; 0 automatic
  int style_position = 0;            // 0..6
  bool bold = false, italic = false;
  int alignment_button = 0;      // 14..17, or 0 for none down
  std::int32_t fill_colour = 0;  // negative: the fill picture
  QImage fill_picture;
  std::int32_t outline_colour = 0, shadow_colour = 0;
  int outline_width = 0, shadow_width = 0, shadow_dx = 0, shadow_dy = 0, shadow_opacity = 80;
  bool size_fix = false;
};

// What the plain panel holds, as OK stores it.
struct PlainSettings {
  QString rtf;  // the box's text without hard line breaks
  QString font_name;
  int font_size = kDefaultFontSize;
  bool bold = false, italic = false, underline = false;
  int alignment_button = 0;  // 14..16, or 0 for none down
  bool vertical = false, wrap = false;
  std::int32_t colour = 0;
};

// The slots of a layer's record that OK writes for each kind, every other slot left as it was. The
// picture's source, its "has a picture" flag and its rectangle are the caller's.
void WritePlainTextSlots(LayerInfo& info, const PlainSettings& plain);
void WriteTitleTextSlots(LayerInfo& info, const TitleSettings& title, const QString& rtf, int style_id,
                         bool vertical, bool wrap);

// The word-art arguments of the final rendering at print resolution: sizes by dpi / 72, the sliders
// by the preview scale (the outline also by 0.7), all rounded.
WordArtImageArguments FinalTitleArguments(const TitleSettings& title, int dpi, double preview_scale,
                                          QSize picture_size);
// The live preview's: sizes by dpi / 72 and the view scale; the sliders' values as they stand, in
// page-surface pixels.
WordArtImageArguments PreviewTitleArguments(const TitleSettings& title, int dpi, float view_scale,
                                            QSize album_size);

// A new picture of `size` put in place of a layer's picture at `layer`, keeping its centre.
QRect CentredPictureRect(const QRect& layer, QSize size);
