/*
 * Draws a caption as word art in two passes over one model. The font, spacings and brushes are set
 * first; then the text is laid between straight guides in a provisional box just to measure it.
 * The measured extent fixes the size of the picture, and the guides are built again in the
 * requested style for that size before the model is rendered onto transparent pixels. A soft
 * shadow, if asked for, is added to the finished picture. Failures on the way come back as a text
 * for the user.
 */
#include "engine/text/word_art_title.h"

#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/core/paths.h"
#include "engine/text/rich_text_renderer.h"
#include "engine/text/soft_shadow.h"
#include "platform/rounding.h"

#include <QPainter>

namespace {

constexpr int kNearWhiteLimit = 250;
constexpr int kFullOpacity = 100;
constexpr int kSolidLine = 0;
constexpr int kFlatCap = 0;
constexpr int kTextureTile = 0;
constexpr float kBoxWidthPerEm = 3.5F;  // room the box keeps beside the text, in ems
constexpr float kBoxHeightPerEm = 2.0F;
constexpr double kAutoLineDistance = 1.7;
constexpr double kAutoLineDistanceFixed = 1.9;
constexpr const char* kEmbossKey = "Emboss";
constexpr const char* kFillKey = "Fill";

// A title that cannot be drawn: the user reads the text of its number, the log keeps the reason.
// Without a language file the reason is all there is to say.
Failure TitleFailure(const AppState& state, int text, const QString& reason) {
  qWarning("the title cannot be drawn: %s", qUtf8Printable(reason));
  const QString said = LanguageText(state, text);
  return Fail(said.isEmpty() ? reason : said);
}

// Caps each channel on its own and drops the bits above the third byte: 0xFFFFFF becomes 0xFAFAFA,
// while 0x0000FF (pure red) becomes 0x0000FA.
int LimitNearWhite(int color) {
  const int red = std::min(color & 0xFF, kNearWhiteLimit);
  const int green = std::min((color >> 8) & 0xFF, kNearWhiteLimit);
  const int blue = std::min((color >> 16) & 0xFF, kNearWhiteLimit);
  return red | (green << 8) | (blue << 16);
}

int Rounded(double value) { return static_cast<int>(RoundHalfEven(value)); }

}  // namespace

// Reads the em size from the model, so the font must be set before this is called. In each pair of
// calls, true marks the first guide and false the second; in the straight style these are the top
// and the bottom one.
void BuildWordArtGuides(WordArt& art, int style, float width, float height, int font_size_fix,
                        bool several_lines) {
  const float s = art.Font().size;
  const float w = width;
  const float h = height;
  // The renderer calls this twice on the same model, so the measuring guides have to go before
  // those of the real style are appended.
  art.ResetGuides(0);
  const auto indents = [&](float indent) {
    art.SetIndentLeft(indent);
    art.SetIndentRight(indent);
  };
  switch (style) {
    case 0: {
      indents(0);
      float bottom = h - s;
      // With an em of 20 in a box 100 high the bottom guide lies at 80; the size fix lifts it to
      // 76 for one line and to 60 for several.
      if (font_size_fix == 1) bottom = several_lines ? h - 2 * s : h - 1.2F * s;
      art.AppendGuide_Line(true, s, s, w, s);
      art.AppendGuide_Line(false, s, bottom, w, bottom);
      break;
    }
    case 1:
      indents(s);
      art.AppendGuide_Arc(true, 0, 0, w - s, h / 2, 180, 180);
      art.AppendGuide_Arc(false, 0, h - 2 * s, w - s, h / 2, 180, 180);
      break;
    case 2: {
      indents(0);
      const int crest = Rounded(-s / 2);
      art.AppendGuide_Wave(true, s, s, w - s, s, crest, 1);
      art.AppendGuide_Wave(false, s, h - s, w - s, h - s, crest, 1);
      break;
    }
    case 3:
      indents(s);
      // The boxes are those of the arch; negating both angles is what turns it into a bowl.
      art.AppendGuide_Arc(true, 0, 0, w - s, h / 2, -180, -180);
      art.AppendGuide_Arc(false, 0, h - 2 * s, w - s, h / 2, -180, -180);
      break;
    case 4:
      indents(0);
      art.AppendGuide_Wave(true, s, s, w - s, s, Rounded(-s / 2), 2);
      art.AppendGuide_Line(false, s, h - s, w - s, h - s);
      break;
    case 5:
      indents(s);
      art.AppendGuide_Spline(true, s, h / 2, w - s, h / 2, 0.5F, -h / 2);
      art.AppendGuide_Line(false, s / 2, h - s, w - s / 2, h - s);
      break;
    case 6:
      indents(s);
      art.AppendGuide_EllipseSplit(s, s, w - 4 * s, h - s, true);
      break;
    case kTitleStyleRing: {
      indents(0);
      // The ring takes the largest square that fits. In a box of 400 x 200 the outer circle is 200
      // across and the inner one 100, set in by 50, which leaves a band 50 wide. Its centre is
      // (100, 100), not the middle of the box, hence the return before the shared move below.
      const float d = std::min(w, h);
      art.AppendGuide_Circle(true, 0, 0, d, true);
      art.AppendGuide_Circle(false, d / 4, d / 4, d / 2, true);
      art.Move(d / 2, d / 2, true);
      return;
    }
    case 8:
      indents(0);
      art.AppendGuide_Bezier(true, s, 0, w / 2, h / 4, w / 2, h / 4, w - s, 0);
      art.AppendGuide_Bezier(false, s, h, w / 2, 3 * h / 4, w / 2, 3 * h / 4, w - s, h);
      break;
    case kTitleStyleVertical:
      indents(0);
      art.AppendGuide_Line(true, w, s, w, h);
      // The guides run down the right edge, a little less than an em apart: 20 pixels for an em of
      // 22.
      art.AppendGuide_Line(false, w - s / 1.1F, s, w - s / 1.1F, h);
      break;
    default:
      return;
  }
  art.Move(w / 2, h / 2, true);
}

Result<QImage> RenderWordArtTitle(const AppState& state, const QString& caption,
                                  const WordArtImageArguments& arguments) {
  QString text = TrimBlanks(caption);
  if (text.isEmpty())
    return TitleFailure(state, Texts::kTitleOnlyBlanks, QStringLiteral("the title has no text"));
  while (text.endsWith(QLatin1String("\r\n"))) text.chop(2);

  WordArt art;
  art.SetCaption(text);
  WordArtFont font = art.Font();
  if (!arguments.font_name.isEmpty()) font.name = arguments.font_name;
  // The em is rounded to whole pixels here, and the line distance, default box and picture size
  // below all start from this rounded size.
  font.size = static_cast<float>(RoundHalfEven(arguments.font_size * arguments.ratio));
  font.bold = arguments.font_b != 0;
  font.italic = arguments.font_i != 0;
  art.SetFont(font);
  const double size = font.size;
  // A given line size and the character spacing are passed on without the ratio; the automatic
  // distance follows the scaled em. An em of 24 gives 41 pixels, or 46 with the size fix.
  if (arguments.now_line_size != 0) {
    art.SetLineSpacing(arguments.now_line_size);
  } else {
    art.SetLineSpacing(
        Rounded(size * (arguments.font_size_fix == 1 ? kAutoLineDistanceFixed : kAutoLineDistance)));
  }
  art.SetCharacterSpacing(arguments.now_span_size);
  art.SetAlignment(arguments.font_alignment);
  // Asked after the trailing breaks are gone, so a caption that merely ends in a line break still
  // counts as one line.
  const bool several_lines = art.Caption().contains(QLatin1String("\r\n"));

  int box_width = arguments.width;
  int box_height = arguments.height;
  // One missing side replaces both: a width of 300 with a height of 0 is ignored. With an em of
  // 24, base sizes of 500 and a ratio of 1 the default box is 584 x 548.
  if (box_width == 0 || box_height == 0) {
    box_width = Rounded(size * kBoxWidthPerEm + arguments.view_base_width * arguments.ratio);
    box_height = Rounded(kBoxHeightPerEm * size + arguments.view_base_height * arguments.ratio);
  }

  // The outline first, so that the fill covers the stroke's inner half.
  const auto emboss = art.Brush(QString::fromLatin1(kEmbossKey));
  if (arguments.font_stroke_width < 1) {
    emboss->RemoveOutline();
  } else {
    emboss->SetOutlineAttributes(LimitNearWhite(arguments.font_stroke_color), kFullOpacity,
                                 Rounded(arguments.font_stroke_width * arguments.ratio), kSolidLine,
                                 kFlatCap);
    emboss->SetOffsets(0, 0);
  }
  const auto fill = art.Brush(QString::fromLatin1(kFillKey));
  if (arguments.font_color < 0) {
    fill->SetTextureBrush(arguments.font_brush_picture, kTextureTile);
  } else {
    fill->SetSolidFillAttributes(LimitNearWhite(arguments.font_color), kFullOpacity);
  }

  // Measured in the straight style whatever style was asked for. From here on only the measured
  // extent counts, not the box.
  BuildWordArtGuides(art, 0, static_cast<float>(box_width), static_cast<float>(box_height),
                     arguments.font_size_fix, several_lines);
  int text_width = 0;
  int text_height = 0;
  if (const int code = art.GetTextRECT(text_width, text_height); code != kWordArtOk) {
    return TitleFailure(state, Texts::kTitleCannotBeLaidOut,
                        QStringLiteral("the title cannot be laid out (code %1)").arg(code));
  }
  // Wide arithmetic: a 200-point title at 600 dpi is some 1667 pixels to the em.
  std::int64_t width = RoundHalfEven(size * kBoxWidthPerEm + text_width);
  // An em of 24 and a measured text of 300 x 40 give a picture of 384 x 88; the vertical style
  // swaps this to 88 x 384.
  std::int64_t height = RoundHalfEven(text_height + kBoxHeightPerEm * size);
  if (arguments.font_style == kTitleStyleVertical) std::swap(width, height);
  // The room a shadow may need: the radius on both sides plus both offsets, added to width and
  // height alike. A radius of 5 with offsets 3 and -2 makes 15. The offsets count even when the
  // radius is 0, and the sum is checked before any pixels are allocated.
  const std::int64_t margin =
      2 * std::max<std::int64_t>(0, RoundHalfEven(arguments.font_shadow_width * arguments.ratio)) +
      std::abs(RoundHalfEven(arguments.font_shadow_dx * arguments.ratio)) +
      std::abs(RoundHalfEven(arguments.font_shadow_dy * arguments.ratio));
  if (width < 1 || height < 1 || (width + margin) * (height + margin) > kMaxTextPicturePixels) {
    return TitleFailure(
        state, Texts::kTitleTooLarge,
        QStringLiteral("a title of %1 x %2 pixels is beyond the size that is drawn").arg(width).arg(height));
  }
  BuildWordArtGuides(art, arguments.font_style, static_cast<float>(width), static_cast<float>(height),
                     arguments.font_size_fix, several_lines);

  // One pass onto transparent pixels gives colour and alpha together; the alpha is the shapes'
  // coverage alone, so no painted pixel is keyed out, whatever colour a texture has.
  QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
  // QImage reports a failed allocation by being null, not by throwing.
  if (picture.isNull())
    return TitleFailure(state, Texts::kTitleTooLarge,
                        QStringLiteral("no memory for a title of %1 x %2 pixels").arg(width).arg(height));
  picture.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has ended before the picture is read for the
    // shadow or returned.
    QPainter painter(&picture);
    art.Render(&painter, 0, 0, false, 0);
  }

  const int dx = Rounded(arguments.font_shadow_dx * arguments.ratio);
  const int dy = Rounded(arguments.font_shadow_dy * arguments.ratio);
  const int radius = Rounded(arguments.font_shadow_width * arguments.ratio);
  // The scaled radius decides: a width of 1 at a ratio of 0.25 rounds to 0, and then the offsets
  // alone draw no shadow.
  if (radius > 0) {
    const int c = arguments.font_shadow_color;
    picture = AddSoftShadow(picture, radius, dx, dy, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF),
                            arguments.font_shadow_opacity);
  }
  return picture;
}
