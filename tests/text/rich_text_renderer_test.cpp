/*
 * Draws RTF texts into pictures and measures the pixels, with no stored reference images. Most
 * tests use Draw, which gives a fresh RTFImage the text, renders it and returns the picture, and
 * InkBox, which finds the visible part. Tests that need another view size, or several renders in a
 * row, drive an RTFImage themselves: the text is set first, then Rtf2Image runs, then GetImage is
 * read. RenderRichText is also called directly on a document. One sample picture is saved for
 * people to look at, and nothing is asserted about it.
 */
#include "engine/text/rich_text_renderer.h"
#include "engine/core/app_state.h"
#include "engine/text/rtf_image.h"
#include "engine/text/rtf_reader.h"

#include "test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QPainter>
#include <QTextDocument>

namespace {

// The ratio that the editor uses at 300 dpi: a size of p points becomes p × 300 / 72 pixels.
constexpr float kRatio300 = 300.0F / 72.0F * 0.75F;

// A failed render is reported with its RTF but does not end the test, because an ASSERT cannot be
// used in a function that returns a value.
QImage Draw(const QByteArray& rtf, float ratio, int width, int height) {
  AppState state;
  RTFImage renderer(state);
  renderer.SetTextRTF(rtf);
  const Result<void> drawn = renderer.Rtf2Image(ratio, width, height);
  EXPECT_TRUE(drawn.has_value()) << drawn.error() << " " << rtf.constData();
  return renderer.GetImage();
}

// The rows and columns that hold any visible pixel.
QRect InkBox(const QImage& image) {
  // Starts as a null rectangle, which a union ignores, so a picture without ink gives an empty
  // box.
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

void SaveForLooking(const QImage& image, const QString& name) {
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  QImage shown(image.size(), QImage::Format_RGB32);
  // An opaque grey ground makes both white text and transparent areas visible.
  shown.fill(QColor(0xD9, 0xD9, 0xD4));
  QPainter painter(&shown);
  painter.drawImage(0, 0, image);
  painter.end();
  shown.save(QStringLiteral(VELLORAN_SCREENS_DIR "/") + name);
}

TEST(RichTextRenderer, PointsBecomePixelsAtTheWorkResolution) {
  // 12 points at 300 dpi are 50 pixels to the em: the capital H of Liberation Sans stands 0.729 em.
  const QImage image = Draw(R"({\rtf1{\fonttbl{\f0 Liberation Sans;}}\f0\fs24 H})", kRatio300, 400, 200);
  ASSERT_EQ(image.size(), QSize(400, 200));
  // \fs24 means 24 half-points, so 12 points, or 16 pixels at 96 dpi. Times the ratio of 3.125
  // that is 50, and 50 * 0.729 = 36.45.
  EXPECT_NEAR(InkBox(image).height(), 36, 1);
  // A document that its editor laid out on a denser device draws the same.
  QTextDocument document;
  ASSERT_OK(ReadRtf(R"({\rtf1{\fonttbl{\f0 Liberation Sans;}}\f0\fs24 H})", document));
  QImage dense(10, 10, QImage::Format_ARGB32_Premultiplied);
  dense.setDotsPerMeterX(5669);  // 144 dpi
  dense.setDotsPerMeterY(5669);
  // The layout is made for this device before rendering. A renderer that took it over unchanged
  // would draw the text 144 / 96 = 1.5 times too large.
  document.documentLayout()->setPaintDevice(&dense);
  (void)document.size();
  Result<QImage> from_dense = RenderRichText(document, kRatio300, 400, 200);
  ASSERT_OK(from_dense);
  EXPECT_EQ(*from_dense, image);
  SaveForLooking(
      Draw(
          QByteArray(
              R"({\rtf1\ansi\ansicpg950{\fonttbl{\f0\fcharset136 \'b7\'73\'b2\'d3\'a9\'fa\'c5\'e9;}{\f1 Arial;}})"
              R"({\colortbl ;\red200\green30\blue60;\red255\green255\blue255;}\pard\qc\f0\fs36\cf1 )"
              R"(\'a7\'da\'aa\'ba\'b1B\'c2\'a7\par\pard\f1\fs20\cf0 Our wedding, \b June\b0  \i 2024\i0\par)"
              R"(\pard\qr\cf2\fs28 white text\par})"),
          kRatio300, 900, 400),
      QStringLiteral("rich-text.png"));
}

TEST(RichTextRenderer, ScalesEverySizeByTheRatio) {
  // A one-digit size (4 points) scales like any other.
  const QImage scaled = Draw(R"({\rtf1{\fonttbl{\f0 Liberation Serif;}}\f0\fs8 Ag\fs24 Ag})", 2.0F, 300, 100);
  const QImage direct =
      Draw(R"({\rtf1{\fonttbl{\f0 Liberation Serif;}}\f0\fs16 Ag\fs48 Ag})", 1.0F, 300, 100);
  EXPECT_EQ(scaled, direct);
  // Two blank pictures would be equal as well, so there must be ink.
  EXPECT_FALSE(InkBox(scaled).isEmpty());
}

// If either side is 0, both are replaced: the 120 and the 200 are ignored, and the base of 450
// times 1.5 gives 675.
TEST(RichTextRenderer, ASizeOfNothingIsTheBaseViewTimesTheRatio) {
  EXPECT_EQ(Draw(R"({\rtf1 x})", 1.5F, 0, 120).size(), QSize(675, 675));
  EXPECT_EQ(Draw(R"({\rtf1 x})", 1.0F, 200, 0).size(), QSize(450, 450));
  AppState state;
  state.ViewBaseWidth = 900;  // a view of another base size
  state.ViewBaseHeight = 300;
  RTFImage renderer(state);
  renderer.SetTextRTF(R"({\rtf1 x})");
  ASSERT_OK(renderer.Rtf2Image(0.5F, 0, 0));
  // Each side has its own base: 900 * 0.5 = 450 and 300 * 0.5 = 150.
  EXPECT_EQ(renderer.GetImage().size(), QSize(450, 150));
}

TEST(RichTextRenderer, GlyphsKeepTheirColourToTheEdgeAndNearWhiteStaysVisible) {
  const QImage image =
      Draw(
          R"({\rtf1{\fonttbl{\f0 Liberation Sans;}}{\colortbl ;\red255\green255\blue255;\red255\green255\blue0;})"
          R"(\f0\fs48\cf1 WWW\par\par\cf2 WWW})",
          kRatio300, 600, 400)
          .convertToFormat(QImage::Format_ARGB32);  // colours as they show
  int opaque_white = 0;
  int opaque_yellow = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor color = QColor::fromRgba(image.pixel(x, y));
      if (color.alpha() == 0) continue;
      // Text in pure white is drawn as 250, 250, 250, while yellow stays exactly as given.
      if (color.alpha() == 255 && color.rgb() == QColor(250, 250, 250).rgb()) ++opaque_white;
      if (color.alpha() == 255 && color.rgb() == QColor(255, 255, 0).rgb()) ++opaque_yellow;
      if (color.alpha() < 64) continue;  // faint pixels lose precision in premultiplied form
      // Allows 4 either side of 250, and the upper limit on red keeps pure white out. An edge
      // pixel mixed with a background colour would fit neither test.
      const bool whiteish =
          color.red() >= 246 && color.green() >= 246 && color.blue() >= 246 && color.red() <= 254;
      const bool yellowish = color.red() >= 250 && color.green() >= 250 && color.blue() <= 4;
      EXPECT_TRUE(whiteish || yellowish) << x << "," << y << " " << color.name(QColor::HexArgb).toStdString();
    }
  }
  EXPECT_GT(opaque_white, 100);
  EXPECT_GT(opaque_yellow, 100);
  // The empty line between them is transparent.
  const QRect ink = InkBox(image);
  // Counts rows without ink between the top and bottom of the ink. At 24 points the em is 100
  // pixels, so the empty paragraph leaves well over 50.
  int empty_rows = 0;
  for (int y = ink.top(); y <= ink.bottom(); ++y) {
    bool empty = true;
    for (int x = 0; x < image.width() && empty; ++x) empty = qAlpha(image.pixel(x, y)) == 0;
    empty_rows += empty ? 1 : 0;
  }
  EXPECT_GT(empty_rows, 50);
}

// Blank input is an error and gives no picture, whereas valid RTF with only an empty paragraph
// succeeds with a transparent picture of the size asked for.
TEST(RichTextRenderer, EmptyAndBlankTexts) {
  AppState state;
  RTFImage renderer(state);
  renderer.SetTextRTF("   ");
  EXPECT_FALSE(renderer.Rtf2Image(1.0F, 100, 100).has_value());
  EXPECT_TRUE(renderer.GetImage().isNull());
  renderer.SetTextRTF(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard\par})");
  ASSERT_OK(renderer.Rtf2Image(1.0F, 120, 80));
  EXPECT_EQ(renderer.GetImage().size(), QSize(120, 80));
  EXPECT_TRUE(InkBox(renderer.GetImage()).isEmpty());
  renderer.Clear();
  EXPECT_TRUE(renderer.GetImage().isNull());
  // Too long a text fails and leaves no picture.
  renderer.SetTextRTF("{\\rtf1 " + QByteArray(kMaxRichTextCharacters + 1, 'x') + "}");
  EXPECT_FALSE(renderer.Rtf2Image(1.0F, 100, 100).has_value());
  EXPECT_TRUE(renderer.GetImage().isNull());
  // At four bytes a pixel this picture would need about 19.6 GB, so the size must be refused.
  EXPECT_FALSE(RenderRichText(QTextDocument(), 1.0F, 70000, 70000).has_value());
}

TEST(RichTextRenderer, DrawingLeavesTheTextAsItWas) {
  AppState state;
  RTFImage renderer(state);
  const QByteArray rtf = R"({\rtf1{\fonttbl{\f0 Liberation Sans;}}\f0\fs24 same})";
  renderer.SetTextRTF(rtf);
  ASSERT_OK(renderer.Rtf2Image(2.0F, 200, 80));
  const QImage first = renderer.GetImage();
  // If the first render had scaled the stored text itself, this one would scale it again and the
  // pictures would differ.
  ASSERT_OK(renderer.Rtf2Image(2.0F, 200, 80));
  EXPECT_EQ(renderer.TextRTF(), rtf);
  EXPECT_EQ(renderer.GetImage(), first);
}

}  // namespace
