/*
 * Translates between three forms of the same text settings: what the editor's controls hold, what
 * a LayerInfo record stores, and what the word-art renderer takes. Each form has its own numbering
 * for alignment and style, so values pass through the lookups here instead of being copied across.
 * Title arguments start from one shared part, to which the final and the preview variants add
 * their own pixel sizes. The functions keep no state between calls.
 */
#include "ui/text/text_edit_rules.h"

#include "engine/core/product_tables.h"
#include "platform/rounding.h"

#include <algorithm>

namespace {

// A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int Nearest(double value) { return static_cast<int>(RoundHalfEven(value)); }

}  // namespace

// Identifiers don't follow the list order: 4 sits at position 1, and 1 belongs to no item, so it
// gives -1.
int StylePositionOfId(int id) {
  for (std::size_t i = 0; i < kWordArtStyles.size(); ++i) {
    if (kWordArtStyles[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

int AlignmentButtonOfCode(int code) {
  switch (code) {
    case 1:
      return kButtonAlignRight;
    case 2:
      return kButtonAlignCentre;
    case 3:
      return kButtonAlignBoth;
    default:
      return kButtonAlignLeft;
  }
}

// The -1 lets the slot writers tell "no button down" from left alignment, which is 0.
int AlignmentCodeOfButton(int button) {
  switch (button) {
    case kButtonAlignLeft:
      return 0;
    case kButtonAlignCentre:
      return 2;
    case kButtonAlignRight:
      return 1;
    case kButtonAlignBoth:
      return 3;
    default:
      return -1;
  }
}

// Differs from the stored codes for kButtonAlignBoth, 4 here against 3 there, so the two
// numberings can't be interchanged.
int WordArtAlignmentOfButton(int button) {
  switch (button) {
    case kButtonAlignCentre:
      return 2;
    case kButtonAlignRight:
      return 1;
    case kButtonAlignBoth:
      return 4;
    default:
      return 0;
  }
}

Qt::Alignment ParagraphAlignmentOfButton(int button) {
  switch (button) {
    case kButtonAlignCentre:
    case kButtonAlignBoth:
      return Qt::AlignHCenter;
    case kButtonAlignRight:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

// Only the three channels are carried over, so the result is opaque whatever alpha came in; 255,
// 128, 0 becomes 250, 128, 0.
QColor LimitTextColour(const QColor& colour) {
  return QColor(std::min(colour.red(), 250), std::min(colour.green(), 250), std::min(colour.blue(), 250));
}

// 250, 128, 0 packs to 250 + 128 * 256 = 33018. Blue ends at bit 23, so the result is never
// negative and can't be mistaken for the fill picture's mark.
std::int32_t StoredColour(const QColor& colour) {
  return std::int32_t(colour.red()) | (std::int32_t(colour.green()) << 8) |
         (std::int32_t(colour.blue()) << 16);
}

QColor ColourOfStored(std::int32_t value) {
  // A negative value stands for the fill picture and has no channels to unpack.
  if (value < 0) return QColor(Qt::black);
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

bool WantsGreyInputBackground(const QColor& colour) {
  return colour.red() > 210 && colour.green() > 210 && colour.blue() > 210;
}

bool IsDistortingFont(const QString& font_name) {
  return font_name.contains(QStringLiteral("Microsoft JhengHei"), Qt::CaseSensitive) ||
         font_name.contains(QStringLiteral("微軟正黑體"), Qt::CaseSensitive);
}

// Entries that aren't numbers are skipped. With the entries "10", "12", "14" and current 0, value
// 12 gives 1, while value 13 leaves 0.
int ChooseEntryByNumber(const QStringList& entries, int current, int value) {
  if (entries.isEmpty()) return -1;
  int chosen = current;
  for (int i = 0; i < entries.size(); ++i) {
    bool ok = false;
    const double number = entries[i].toDouble(&ok);
    if (ok && number == value) chosen = i;
  }
  return chosen < 0 || chosen >= entries.size() ? 0 : chosen;
}

QStringList FontSizeEntries() {
  QStringList entries;
  for (int size = 2; size <= 200; ++size) entries << QString::number(size);
  return entries;
}

QStringList CharacterSpacingEntries() {
  QStringList entries;
  for (int spacing = 0; spacing <= 500; spacing += 10) entries << QString::number(spacing);
  return entries;
}

// With the automatic entry first, an entry's index equals its line spacing in points, and index 0
// matches the 0 that means automatic.
QStringList LineSpacingEntries(const QString& automatic) {
  QStringList entries{automatic};
  for (int size = 1; size <= 200; ++size) entries << QString::number(size);
  return entries;
}

int TextDpi(int template_resolution, const QString& pro_type) {
  return template_resolution >= 1 ? template_resolution : GetProductDpi(pro_type);
}

QSize PrintPictureSize(double preview_scale, int album_width, int album_height) {
  const float scale = static_cast<float>(preview_scale);
  return QSize(Nearest(static_cast<double>(scale * static_cast<float>(album_width))),
               Nearest(static_cast<double>(scale * static_cast<float>(album_height))));
}

// At 96 dpi the ratio is 1 and at 300 dpi 3.125, before the view scale.
float PlainTextRatio(int dpi, float view_scale) {
  const float ratio = static_cast<float>(dpi) / 72.0f * 0.75f;
  return ratio * view_scale;
}

namespace {

WordArtImageArguments CommonTitleArguments(const TitleSettings& title) {
  WordArtImageArguments a;
  // Stays at 1 because both callers work out their sizes in pixels themselves.
  a.ratio = 1.0;
  a.font_name = title.font_name;
  a.font_style = title.style_position;
  a.font_b = title.bold ? -1 : 0;
  a.font_i = title.italic ? -1 : 0;
  a.font_alignment = WordArtAlignmentOfButton(title.alignment_button);
  a.font_color = title.fill_colour;
  a.font_brush_picture = title.fill_picture;
  a.font_stroke_color = title.outline_colour;
  a.font_shadow_color = title.shadow_colour;
  a.font_shadow_opacity = title.shadow_opacity;
  a.font_size_fix = title.size_fix ? 1 : 0;
  return a;
}

}  // namespace

// At 300 dpi a 12 point font becomes 50 pixels, and a character spacing of 100 adds 100 * 12 * 300
// / 72 / 1000 = 5. With a preview scale of 3, an outline of 10 becomes 21.
WordArtImageArguments FinalTitleArguments(const TitleSettings& title, int dpi, double preview_scale,
                                          QSize picture_size) {
  WordArtImageArguments a = CommonTitleArguments(title);
  const double scale = static_cast<double>(static_cast<float>(preview_scale));
  a.width = picture_size.width();
  a.height = picture_size.height();
  a.font_size = Nearest(double(title.font_size) * dpi / 72.0);
  a.now_span_size = Nearest(double(title.character_spacing) * title.font_size * dpi / 72.0 / 1000.0);
  // Zero means automatic and isn't a size to scale.
  a.now_line_size = title.line_spacing == 0 ? 0 : Nearest(double(title.line_spacing) * dpi / 72.0);
  a.font_stroke_width = Nearest(scale * 0.7 * title.outline_width);
  a.font_shadow_width = Nearest(scale * title.shadow_width);
  a.font_shadow_dx = Nearest(scale * title.shadow_dx);
  a.font_shadow_dy = Nearest(scale * title.shadow_dy);
  return a;
}

// With a view scale of 0.2, 12 points at 300 dpi become 10 pixels, yet an outline of 10 stays 10.
WordArtImageArguments PreviewTitleArguments(const TitleSettings& title, int dpi, float view_scale,
                                            QSize album_size) {
  WordArtImageArguments a = CommonTitleArguments(title);
  const double s = static_cast<double>(view_scale);
  a.width = album_size.width();
  a.height = album_size.height();
  a.font_size = Nearest(double(title.font_size) * dpi / 72.0 * s);
  a.now_span_size = Nearest(double(title.character_spacing) * title.font_size * dpi / 72.0 / 1000.0 * s);
  a.now_line_size = title.line_spacing == 0 ? 0 : Nearest(double(title.line_spacing) * dpi / 72.0 * s);
  a.font_stroke_width = title.outline_width;
  a.font_shadow_width = title.shadow_width;
  a.font_shadow_dx = title.shadow_dx;
  a.font_shadow_dy = title.shadow_dy;
  return a;
}

void WritePlainTextSlots(LayerInfo& info, const PlainSettings& plain) {
  info.kind = kLayerText;
  info.text = plain.rtf;
  info.font_name = plain.font_name;
  info.font_size = plain.font_size;
  info.text_style_1 = plain.bold ? -1 : 0;
  info.text_style_2 = plain.italic ? -1 : 0;
  info.text_style_3 = plain.underline ? -1 : 0;
  // With no alignment button down the record keeps its earlier code.
  if (const int code = AlignmentCodeOfButton(plain.alignment_button); code >= 0) info.text_alignment = code;
  info.layout_toggle = plain.vertical ? kYes : kNo;
  info.text_colour = plain.colour;
  info.auto_line_wrap = plain.wrap ? kYes : kNo;
}

// Leaves text_style_3 alone, since a title has no underline setting.
void WriteTitleTextSlots(LayerInfo& info, const TitleSettings& title, const QString& rtf, int style_id,
                         bool vertical, bool wrap) {
  info.kind = kLayerTitleText;
  info.text = rtf;
  info.font_name = title.font_name;
  info.font_size = title.font_size;
  info.text_style_1 = title.bold ? -1 : 0;
  info.text_style_2 = title.italic ? -1 : 0;
  if (const int code = AlignmentCodeOfButton(title.alignment_button); code >= 0) info.text_alignment = code;
  info.layout_toggle = vertical ? kYes : kNo;
  info.text_colour = title.fill_colour;
  // The identifier is stored, not the list position that the renderer gets; StylePositionOfId
  // leads back from it.
  info.picture_style = style_id;
  info.character_spacing = title.character_spacing;
  info.line_spacing = title.line_spacing;
  info.second_text_colour = title.outline_colour;
  info.outline_width = title.outline_width;
  info.shadow = title.shadow_width;
  info.third_text_colour = title.shadow_colour;
  info.text_opacity = title.shadow_opacity;
  info.shadow_dx = title.shadow_dx;
  info.shadow_dy = title.shadow_dy;
  info.auto_line_wrap = wrap ? kYes : kNo;
}

// A picture larger than the layer moves its corner outwards: a layer at left 100, 200 wide, with a
// picture 300 wide gives left 50. Dividing by 2.0 keeps the half of an odd difference until
// rounding.
QRect CentredPictureRect(const QRect& layer, QSize size) {
  const int left = Nearest((double(layer.width()) - size.width()) / 2.0 + layer.left());
  const int top = Nearest((double(layer.height()) - size.height()) / 2.0 + layer.top());
  return QRect(left, top, size.width(), size.height());
}
