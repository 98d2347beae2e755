/*
 * Checks word art on three levels: the rules of its properties, the layout of glyphs between a top
 * and a bottom guide, and the title renderer that turns a caption and a set of arguments into a
 * picture. A drawing needs a caption and both guides, and Move places the result before Render
 * paints it. The title renderer returns either a picture or an error text, which the rich-text
 * renderer passes on. Positions are mostly judged by the box around the visible pixels, with
 * tolerances for antialiasing, while captions that should look alike are compared pixel for pixel.
 */
#include "engine/text/word_art.h"
#include "engine/core/app_state.h"
#include "engine/core/language.h"
#include "engine/core/language_texts.h"
#include "engine/text/rtf_image.h"
#include "engine/text/word_art_title.h"

#include "test_support.h"

#include <QDir>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kRed = 0x0000FF;

// A state without a language file, for the drawings.
const AppState kNoTexts;

// The rows and columns that hold any visible pixel.
QRect InkBox(const QImage& image, int threshold = 0) {
  // The limits start inside out, so the first visible pixel sets all four, and right stays at -1
  // when there is none.
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    // Reading rows as QRgb needs a picture with 32 bits per pixel.
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) <= threshold) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // An empty picture gives an invalid rectangle. Otherwise the corners are inclusive, which is why
  // callers add 1 to bottom() to get the lower edge.
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// --- model -------------------------------------------------------------------------------------

TEST(WordArt, PropertiesKeepTheirRules) {
  WordArt art;
  EXPECT_EQ(art.Font().name, QStringLiteral("Tahoma"));
  EXPECT_EQ(art.Font().size, 24);
  EXPECT_EQ(art.Alignment(), 12);
  EXPECT_EQ(art.LineSpacing(), -21);
  // Empty lines in front of the text are dropped when the caption is set.
  art.SetCaption(QStringLiteral("\r\n\r\nAB"));
  EXPECT_EQ(art.Caption(), QStringLiteral("AB"));
  WordArtFont font;
  font.size = 40;
  art.SetFont(font);
  // The spacing is given as the distance from line to line and read back as the gap that remains
  // after the font size: 68 - 40 = 28. The font is therefore set first.
  art.SetLineSpacing(68);
  EXPECT_EQ(art.LineSpacing(), 28);
  art.SetWarpStyle(5);
  EXPECT_EQ(art.WarpStyle(), 1);
  // An alignment that is not accepted leaves the old value in place, whereas the warp style above
  // reads 1 after an unknown 5.
  art.SetAlignment(-1);
  EXPECT_EQ(art.Alignment(), 12);
  // Indents are rounded to whole numbers with ties going to the even one, so 2.5 becomes 2 and 3.5
  // becomes 4.
  art.SetIndentLeft(2.5F);
  EXPECT_EQ(art.IndentLeft(), 2);
  art.SetIndentLeft(3.5F);
  EXPECT_EQ(art.IndentLeft(), 4);
  EXPECT_EQ(art.Brush(QStringLiteral("fill")), art.Brush(QStringLiteral("Fill")));
  EXPECT_EQ(art.Brush(QString()), nullptr);
  std::uint32_t color = 0x0000FF;
  // The value is converted in place, from red in the low byte to red below the alpha. Note that
  // 127.5 is cut to 127 here, while WordArtBrush::ColorToARGB rounds it to 128.
  EXPECT_TRUE(WordArt::ColorOpacityToARGB(color, 50));
  EXPECT_EQ(color, 0x7FFF0000u);  // 50 × 255 / 100 toward zero
}

TEST(WordArt, RenderNeedsACaptionAndBothGuides) {
  QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  WordArt top_only;
  top_only.SetCaption(QStringLiteral("A"));
  top_only.AppendGuide_Line(true, 0, 0, 40, 0);
  EXPECT_EQ(top_only.Render(&painter, 0, 0, false, 0), kWordArtNoBottomGuide);
  WordArt bottom_only;
  bottom_only.SetCaption(QStringLiteral("A"));
  bottom_only.AppendGuide_Line(false, 0, 40, 40, 40);
  EXPECT_EQ(bottom_only.Render(&painter, 0, 0, false, 0), kWordArtNoTopGuide);
  // A null painter is answered with success before the guides are looked at; the top guide is
  // still missing at this point.
  EXPECT_EQ(bottom_only.Render(nullptr, 0, 0, false, 0), kWordArtOk);
  bottom_only.AppendGuide_Line(true, 0, 0, 40, 0);
  bottom_only.SetCaption(QString());
  EXPECT_EQ(bottom_only.Render(&painter, 0, 0, false, 0), kWordArtNoCaption);
  WordArt wave;
  // Zero waves add no guide, so the path still counts as having no top guide. That is reported
  // ahead of the missing caption, and the outputs keep their -1.
  EXPECT_FALSE(wave.AppendGuide_Wave(true, 0, 0, 40, 0, 5, 0));
  int w = -1, h = -1;
  EXPECT_EQ(wave.GetTextRECT(w, h), kWordArtNoTopGuide);
  EXPECT_EQ(w, -1);
  std::array<PathPoint, 8> points{};
  EXPECT_EQ(wave.GetBoundingPoints_PTR(true, points, true), 0);
  bottom_only.Move(0, 0, false);
  // The corner points depend on the guides alone: the caption is empty by now and eight points
  // still come back. Corners and side midpoints alternate, starting with the middle of the left
  // side.
  ASSERT_EQ(bottom_only.GetBoundingPoints_PTR(true, points, true), 8);
  EXPECT_FLOAT_EQ(points[1].x, 0);
  EXPECT_FLOAT_EQ(points[0].y, (points[1].y + points[7].y) / 2);  // the midpoint of the last and first corner
}

// A word art between two horizontal guides, drawn in red into a picture.
struct Between {
  WordArt art;
  QImage image;
};

void Draw(WordArt& art, QImage& image) {
  // A new image holds undefined pixels, and InkBox would take them for ink. The painter ends with
  // this function, so callers can read the picture straight away.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  ASSERT_EQ(art.Render(&painter, 0, 0, false, 0), kWordArtOk);
}

TEST(WordArtLayout, GlyphsSpanTheBandBetweenTheGuides) {
  WordArt art;
  art.SetFont(WordArtFont{QStringLiteral("Liberation Sans"), 40, false, false});
  art.SetCaption(QStringLiteral("HHH"));
  art.SetAlignment(0);
  art.AppendGuide_Line(true, 0, 20, 300, 20);
  art.AppendGuide_Line(false, 0, 120, 300, 120);
  art.Brush(QStringLiteral("Fill"))->SetSolidFillAttributes(kRed, 100);
  // The shape is placed where its guides lie, so the guide coordinates can be used directly as
  // pixel positions below.
  art.Move(0, 20, false);
  QImage image(320, 160, QImage::Format_ARGB32_Premultiplied);
  Draw(art, image);
  // A threshold of 127 counts a pixel from about half coverage, which keeps faint antialiased
  // edges from widening the box.
  const QRect ink = InkBox(image, 127);
  EXPECT_NEAR(ink.top(), 20, 1);  // cap tops on the top guide, the baseline on the bottom guide
  EXPECT_NEAR(ink.bottom() + 1, 120, 1);
  EXPECT_LT(ink.width(), 110);  // along the guides the glyphs keep their natural places
}

TEST(WordArtLayout, TheLongerGuideSpreadsInProportion) {
  // Top guide 100 long, bottom 200: positions kept on the top guide, doubled on the bottom one.
  WordArt art;
  art.SetFont(WordArtFont{QStringLiteral("Liberation Sans"), 20, false, false});
  art.SetCaption(QStringLiteral("IIII"));
  art.SetAlignment(0);
  art.AppendGuide_Line(true, 0, 0, 100, 0);
  art.AppendGuide_Line(false, 0, 100, 200, 100);
  art.Brush(QStringLiteral("Fill"))->SetSolidFillAttributes(kRed, 100);
  art.Move(0, 0, false);
  QImage image(240, 120, QImage::Format_ARGB32_Premultiplied);
  Draw(art, image);
  // Gives the first and last column of a row that is at least about half covered, or -1 for both
  // when the row is empty; the two assertions below rule that out before the widths are compared.
  const auto row_extent = [&](int y) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 127) {
        if (first < 0) first = x;
        last = x;
      }
    }
    return std::pair{first, last};
  };
  // The rows lie just inside the band, clear of its antialiased edges. The factor there is not
  // quite 1 and 2 but nearer 1.03 and 1.96: a natural extent of 20 gives 20.6 and 39.2, where 41.2
  // is expected. The tolerance of 4 has to cover this.
  const auto [top_first, top_last] = row_extent(3);
  const auto [bottom_first, bottom_last] = row_extent(96);
  ASSERT_GE(top_first, 0);
  ASSERT_GE(bottom_first, 0);
  EXPECT_NEAR(bottom_last - bottom_first, 2 * (top_last - top_first), 4);
}

TEST(WordArtLayout, MeasuresLinesAndEmptyLinesKeepTheirCells) {
  WordArt art;
  art.SetFont(WordArtFont{QStringLiteral("Liberation Sans"), 30, false, false});
  art.SetLineSpacing(40);  // a gap of 10 between cells
  art.AppendGuide_Line(true, 0, 0, 500, 0);
  art.AppendGuide_Line(false, 0, 100, 500, 100);
  int one_w = 0, one_h = 0, three_w = 0, three_h = 0, blank_w = 0, blank_h = 0;
  art.SetCaption(QStringLiteral("Wide line"));
  ASSERT_EQ(art.GetTextRECT(one_w, one_h), kWordArtOk);
  // The widest line sets the width, so neither the short line nor the empty one changes it.
  art.SetCaption(QStringLiteral("Wide line\r\n\r\nx"));
  ASSERT_EQ(art.GetTextRECT(three_w, three_h), kWordArtOk);
  EXPECT_EQ(three_w, one_w);
  EXPECT_NEAR(three_h, 3 * one_h + 2 * 10, 2);  // X = 3c + 2 × gap, c not whole
  art.SetCaption(QStringLiteral("Wide line\r\n   "));
  ASSERT_EQ(art.GetTextRECT(blank_w, blank_h), kWordArtOk);
  EXPECT_NEAR(blank_h, 2 * one_h + 10, 1);  // a blank last line counts
  // A caption made only of line breaks is emptied when set, so it is reported as missing and not
  // measured as blank lines.
  art.SetCaption(QStringLiteral("\r\n\r\n"));
  EXPECT_EQ(art.GetTextRECT(blank_w, blank_h), kWordArtNoCaption);
  // Character spacing 2.5 puts glyphs 0, 2, 5, 8, 10 further: the line grows by 5 × 2.5.
  art.SetCaption(QStringLiteral("IIIII"));
  int plain_w = 0, spaced_w = 0, h = 0;
  ASSERT_EQ(art.GetTextRECT(plain_w, h), kWordArtOk);
  art.SetCharacterSpacing(2.5);
  ASSERT_EQ(art.GetTextRECT(spaced_w, h), kWordArtOk);
  // Glyph positions are rounded to whole units, 2.5 to 2 and 7.5 to 8, so the width may be off by
  // a fraction; the tolerance of 1 allows for it.
  EXPECT_NEAR(spaced_w - plain_w, 12.5, 1);
  // A line spacing that leaves glyphs no height is refused, not divided by.
  art.SetCaption(QStringLiteral("A\r\nB"));
  art.SetLineSpacing(-200);
  QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  EXPECT_EQ(art.Render(&painter, 0, 0, false, 0), kWordArtNoHeight);
}

// --- title renderer ----------------------------------------------------------------------------

WordArtImageArguments Title(int style, int size = 40) {
  // Arguments not set here keep their defaults, so a test changes just the ones it is about.
  WordArtImageArguments arguments;
  arguments.font_name = QStringLiteral("Liberation Sans");
  arguments.font_size = size;
  arguments.font_style = style;
  arguments.font_alignment = kWordArtAlignCentre;
  arguments.font_color = 0x3C1EC8;  // a deep red
  return arguments;
}

QImage RenderTitle(const QString& caption, const WordArtImageArguments& arguments) {
  Result<QImage> picture = RenderWordArtTitle(kNoTexts, caption, arguments);
  // A failure is recorded and a null picture returned, so the caller goes on without reading a
  // value that is not there. The fatal ASSERT macros cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(picture.has_value()) << picture.error();
  return picture.has_value() ? *picture : QImage();
}

TEST(WordArtTitle, BoxAndCaptionRules) {
  const QImage plain = RenderTitle(QStringLiteral("Our Day"), Title(0));
  // Line breaks at the end and blanks around the text are removed before measuring; had they been
  // measured, the picture would be larger and the comparison would fail.
  EXPECT_EQ(RenderTitle(QStringLiteral("Our Day\r\n\r\n"), Title(0)), plain);
  EXPECT_EQ(RenderTitle(QStringLiteral("  Our Day  "), Title(0)), plain);
  // A caption with nothing left after trimming is an error, unlike the unknown style below, which
  // succeeds with an empty picture.
  EXPECT_FALSE(RenderWordArtTitle(kNoTexts, QStringLiteral("   "), Title(0)).has_value());
  EXPECT_TRUE(InkBox(plain).isValid());

  const QImage vertical = RenderTitle(QStringLiteral("Our Day"), Title(kTitleStyleVertical));
  EXPECT_GT(vertical.height(), vertical.width());
  const QImage ring = RenderTitle(QStringLiteral("Our Day"), Title(kTitleStyleRing));
  EXPECT_GT(ring.width(), ring.height());
  EXPECT_LE(InkBox(ring).right(), ring.height() + 2);  // the ring sits at the left end
  const QImage unknown = RenderTitle(QStringLiteral("Our Day"), Title(12));
  EXPECT_FALSE(InkBox(unknown).isValid());  // no guides: a transparent picture

  // Automatic line distance: 1.7 ems, or 1.9 with the fix, so two lines grow by 0.2 em.
  WordArtImageArguments fixed = Title(0);
  // At size 40 the distances are 1.7 × 40 = 68 and 1.9 × 40 = 76, and with two lines the
  // difference of 8 enters the height once.
  fixed.font_size_fix = 1;
  EXPECT_EQ(RenderTitle(QStringLiteral("A\r\nB"), fixed).height() -
                RenderTitle(QStringLiteral("A\r\nB"), Title(0)).height(),
            8);
}

TEST(WordArtTitle, ColoursOutlineAndShadow) {
  WordArtImageArguments white = Title(0, 60);
  white.font_color = 0xFFFFFF;
  const QImage picture = RenderTitle(QStringLiteral("HI"), white).convertToFormat(QImage::Format_ARGB32);
  // A threshold of 254 leaves only fully opaque pixels, so the box is not widened by edges in
  // which the colour is blended.
  const QRect ink = InkBox(picture, 254);
  ASSERT_TRUE(ink.isValid());
  // Plain colours are held to 250 per channel, so white comes out slightly darker than full white.
  EXPECT_EQ(picture.pixelColor(ink.center()), QColor(250, 250, 250));

  WordArtImageArguments outlined = Title(0, 60);
  outlined.font_stroke_width = 6;
  // The top byte has no effect; green is lowered from 255 to 250, as the fill colour is.
  outlined.font_stroke_color = 0xFF00FF00;  // green, above 250 in one channel
  const QImage with_outline =
      RenderTitle(QStringLiteral("HI"), outlined).convertToFormat(QImage::Format_ARGB32);
  const QRect outer = InkBox(with_outline, 127);
  const QRect inner = InkBox(RenderTitle(QStringLiteral("HI"), Title(0, 60)), 127);
  EXPECT_NEAR(outer.left(), inner.left() - 3, 1);  // half the pen shows outside the glyphs
  EXPECT_EQ(with_outline.pixelColor(outer.left() + 1, outer.center().y()), QColor(0, 250, 0));

  WordArtImageArguments offsets_only = Title(0, 60);
  offsets_only.font_shadow_dx = 5;
  offsets_only.font_shadow_dy = 5;
  // Without a shadow width the offsets change nothing, not even the size of the picture.
  EXPECT_EQ(RenderTitle(QStringLiteral("HI"), offsets_only), RenderTitle(QStringLiteral("HI"), Title(0, 60)));
  WordArtImageArguments shadow = offsets_only;
  shadow.font_shadow_width = 4;
  shadow.font_shadow_color = 0x202020;
  const QImage shadowed = RenderTitle(QStringLiteral("HI"), shadow);
  const QImage bare = RenderTitle(QStringLiteral("HI"), Title(0, 60));
  EXPECT_EQ(shadowed.size(),
            bare.size() + QSize(9, 9));  // 4 − 5 clipped to 0 on the near sides, 4 + 5 on the far
}

TEST(WordArtTitle, TexturesKeepTheirWhitePixels) {
  // Seven of every eight pixels are white, with a blue diagonal between them.
  QImage texture(8, 8, QImage::Format_RGB32);
  texture.fill(Qt::white);
  for (int i = 0; i < 8; ++i) texture.setPixel(i, i, qRgb(0, 0, 255));
  WordArtImageArguments textured = Title(0, 80);
  textured.font_color = -1;
  textured.font_brush_picture = texture;
  const QImage picture = RenderTitle(QStringLiteral("II"), textured).convertToFormat(QImage::Format_ARGB32);
  const QRect ink = InkBox(picture, 254);
  ASSERT_TRUE(ink.isValid());
  int opaque_white = 0;
  for (int y = ink.top(); y <= ink.bottom(); ++y) {
    for (int x = ink.left(); x <= ink.right(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      // Blue is 255 in both texture colours, so red and green tell them apart. A white lowered to
      // 250, as happens to plain colours, would not be counted.
      if (c.alpha() == 255 && c.red() == 255 && c.green() == 255) ++opaque_white;
    }
  }
  EXPECT_GT(opaque_white, 100);
}

TEST(WordArtTitle, APrintSizedTitleNeitherOverflowsNorIsCut) {
  // 200 points at 600 dpi (the largest product's resolution): 1667 pixels to the em; twenty
  // characters make a box well past 32 767 pixels.
  WordArtImageArguments big = Title(0, static_cast<int>(std::lround(200.0 * 600 / 72)));
  big.font_name = QStringLiteral("Noto Sans CJK TC");
  const QString caption = QStringLiteral("我們的婚禮紀念冊二〇二四年六月十五日台北");
  const QImage picture = RenderTitle(caption, big);
  ASSERT_FALSE(picture.isNull());
  EXPECT_GT(picture.width(), 32767);
  // Nothing touches the edges, and ink reaches both ends of the text.
  const auto column_has_ink = [&](int x) {
    // Every second row is enough to find ink, as the strokes of glyphs this large are many pixels
    // thick.
    for (int y = 0; y < picture.height(); y += 2) {
      if (qAlpha(picture.pixel(x, y)) > 0) return true;
    }
    return false;
  };
  const auto row_has_ink = [&](int y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if (qAlpha(row[x]) > 0) return true;
    }
    return false;
  };
  EXPECT_FALSE(column_has_ink(0));
  EXPECT_FALSE(column_has_ink(picture.width() - 1));
  EXPECT_FALSE(row_has_ink(0));
  EXPECT_FALSE(row_has_ink(picture.height() - 1));
  const int em = big.font_size;
  // With a margin of 1.75 em, half an em further in is the middle of the first character: 2917 +
  // 833 = 3750 pixels from the left. The same distance from the right edge meets the last one, so
  // text cut off at either end would be noticed.
  EXPECT_TRUE(column_has_ink(static_cast<int>(1.75 * em + em / 2)));
  EXPECT_TRUE(column_has_ink(picture.width() - static_cast<int>(1.75 * em + em / 2)));

  WordArtImageArguments huge = big;
  // Twenty characters of 20 000 pixels would need a picture 400 000 pixels wide. The renderer has
  // to report an error instead of returning a null or shortened picture.
  huge.font_size = 20000;
  EXPECT_FALSE(RenderWordArtTitle(kNoTexts, caption, huge).has_value());
}

TEST(WordArtTitle, ItsFailuresTellTheUserInTheLanguageFilesWords) {
  AppState state;
  // The texts are looked up in this state when a title fails, so the file is loaded before the
  // first rendering.
  LoadLanguageFile(state, QStringLiteral(VELLORAN_LANGUAGE_FILE));
  WordArtImageArguments huge = Title(0);
  huge.font_size = 20000;
  const struct {
    QString caption;
    WordArtImageArguments arguments;
    int text;
  } cases[] = {
      {QStringLiteral("   "), Title(0), Texts::kTitleOnlyBlanks},
      {QStringLiteral("Our Day"), huge, Texts::kTitleTooLarge},
  };
  for (const auto& c : cases) {
    const Result<QImage> picture = RenderWordArtTitle(state, c.caption, c.arguments);
    ASSERT_FALSE(picture.has_value()) << c.text;
    // An unknown text would be empty on both sides and the comparison below would then prove
    // nothing.
    EXPECT_FALSE(LanguageText(state, c.text).isEmpty()) << c.text;
    EXPECT_EQ(picture.error(), LanguageText(state, c.text));
  }
  // The editor's renderer hands them on.
  RTFImage renderer(state);
  // The first blank ends the control word \rtf1; the remaining three are text, so the caption
  // consists of blanks only.
  renderer.SetTextRTF(R"({\rtf1    })");
  const Result<void> blank = renderer.Rtf2WordArtImage(Title(0));
  ASSERT_FALSE(blank.has_value());
  EXPECT_EQ(blank.error(), LanguageText(state, Texts::kTitleOnlyBlanks));
}

TEST(WordArtTitle, TheRendererTakesThePlainTextOfTheRichText) {
  AppState state;
  RTFImage renderer(state);
  renderer.SetTextRTF(R"({\rtf1{\fonttbl{\f0 Arial;}}\f0\fs28 Our\par Day\par})");
  ASSERT_OK(renderer.Rtf2WordArtImage(Title(0)));
  // Each \par becomes a line break and the last one is trimmed. The font table, the font and the
  // size of the rich text do not reach the title, which takes its look from the arguments.
  EXPECT_EQ(renderer.GetImage(), RenderTitle(QStringLiteral("Our\r\nDay"), Title(0)));
  renderer.SetTextRTF(R"({\rtf1    })");
  EXPECT_FALSE(renderer.Rtf2WordArtImage(Title(0)).has_value());
  // A failed rendering also clears the picture left by the successful one before it, so GetImage
  // cannot return an outdated title.
  EXPECT_TRUE(renderer.GetImage().isNull());
}

}  // namespace
