// The gallery: every guide style and every kind of brush drawn to PNG in build/screens/text, to be
// looked at. Each picture must also hold something.
#include "engine/text/word_art.h"
#include "engine/text/word_art_title.h"

#include "test_support.h"

#include <QDir>
#include <QPainter>

namespace {

// Darker than white, so the white strokes of the style sheets stand out against it.
const QColor kDesk(0xD9, 0xD9, 0xD4);

QString ScreenPath(const QString& name) {
  QDir().mkpath(QStringLiteral(VELLORAN_SCREENS_DIR));
  return QStringLiteral(VELLORAN_SCREENS_DIR "/") + name;
}

// True as soon as one pixel is not fully transparent. It tells an empty rendering from a drawn one
// and says nothing about how it looks; an image without pixels gives false.
bool HasInk(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) return true;
    }
  }
  return false;
}

// Pictures stacked on the desk colour, each with a thin frame that shows its size.
void SaveSheet(const std::vector<QImage>& pictures, const QString& name) {
  // Leaves 8 pixels around and between the pictures. For 100 by 50 and 80 by 30 the sheet is 100 +
  // 16 = 116 wide and 8 + 58 + 38 = 104 high.
  int width = 0, height = 8;
  for (const QImage& p : pictures) {
    width = std::max(width, p.width() + 16);
    height += p.height() + 8;
  }
  QImage sheet(width, height, QImage::Format_RGB32);
  sheet.fill(kDesk);
  QPainter painter(&sheet);
  int y = 8;
  for (const QImage& p : pictures) {
    painter.setPen(QColor(0xB0, 0xB0, 0xAA));
    // The one pixel line runs just outside the picture, so the frame covers none of it.
    painter.drawRect(7, y - 1, p.width() + 1, p.height() + 1);
    painter.drawImage(8, y, p);
    y += p.height() + 8;
  }
  painter.end();
  // ASSERT_TRUE needs a function that returns void. A failed save is reported, but the calling
  // test carries on.
  ASSERT_TRUE(sheet.save(ScreenPath(name)));
}

TEST(WordArtGallery, EveryGuideStyle) {
  const QString captions[] = {QStringLiteral("Our Wedding Day"),
                              QStringLiteral("我們的婚禮\r\n2024 年 6 月")};
  // One sheet for each caption: a single Latin line, then two lines of Chinese with a font that
  // has those characters.
  for (int caption = 0; caption < 2; ++caption) {
    std::vector<QImage> sheet;
    for (int style = 0; style < kTitleStyleCount; ++style) {
      WordArtImageArguments arguments;
      arguments.font_name =
          caption == 0 ? QStringLiteral("Liberation Serif") : QStringLiteral("Noto Serif CJK TC");
      arguments.font_size = 40;
      arguments.font_style = style;
      arguments.font_alignment = kWordArtAlignCentre;
      arguments.font_b = caption == 0 ? -1 : 0;
      // Red sits in the low byte: 0x4A2A9C is red 0x9C, green 0x2A and blue 0x4A.
      arguments.font_color = 0x4A2A9C;  // rose
      arguments.font_stroke_color = 0xFFFFFF;
      arguments.font_stroke_width = 3;
      arguments.font_shadow_color = 0x303030;
      arguments.font_shadow_width = 4;
      arguments.font_shadow_dx = 3;
      arguments.font_shadow_dy = 3;
      arguments.font_shadow_opacity = 60;
      Result<QImage> picture = RenderWordArtTitle(AppState(), captions[caption], arguments);
      // A rendering error ends the test before this caption's sheet is saved, while an empty
      // picture is only noted and the remaining styles are still drawn.
      ASSERT_TRUE(picture.has_value()) << style << " " << picture.error();
      EXPECT_TRUE(HasInk(*picture)) << style;
      sheet.push_back(*picture);
    }
    SaveSheet(sheet, QStringLiteral("gallery-styles-%1.png").arg(caption));
  }
}

// One word art, drawn with the brushes that `dress` puts on it.
QImage Dressed(const std::function<void(WordArt&)>& dress) {
  WordArt art;
  art.SetFont(WordArtFont{QStringLiteral("Liberation Sans"), 56, true, false});
  art.SetCaption(QStringLiteral("Brush"));
  art.SetAlignment(kWordArtAlignCentre);
  // The box as titles make it: the text's room and 3.5 ems across, 2 ems more in height.
  BuildWordArtGuides(art, 0, 400, 200, 0, false);
  // The guides above use a provisional box of 400 by 200, just so that the text can be measured.
  // They are built again below with the size derived from that measurement.
  int text_width = 0, text_height = 0;
  EXPECT_EQ(art.GetTextRECT(text_width, text_height), kWordArtOk);
  // At a font size of 56, 3.5 ems are 56 * 7 / 2 = 196 pixels. The multiplication must come first,
  // since 7 / 2 alone would be cut to 3.
  const int width = text_width + 56 * 7 / 2;
  const int height = text_height + 2 * 56;
  BuildWordArtGuides(art, 0, width, height, 0, false);
  // Runs after the final guides, so the brushes are put on the art in the size it is drawn at.
  dress(art);
  QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels; without this fill HasInk could find ink that was never
  // drawn.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  EXPECT_EQ(art.Render(&painter, 0, 0, false, 0), kWordArtOk);
  painter.end();
  EXPECT_TRUE(HasInk(picture));
  return picture;
}

TEST(WordArtGallery, EveryBrush) {
  // An orange square at the top left, a white strip at the top right and green elsewhere. No
  // mirrored tile equals the original, so a wrap that flips it can be seen.
  QImage tile(16, 16, QImage::Format_ARGB32_Premultiplied);
  tile.fill(QColor(0x2E, 0x7D, 0x32));
  {
    // The block ends the painter before the tile is handed to a brush.
    QPainter painter(&tile);
    painter.fillRect(0, 0, 8, 8, QColor(0xF9, 0xA8, 0x25));
    painter.fillRect(8, 0, 8, 4, Qt::white);
  }
  // Sheets show their pictures from top to bottom in the order they are added: here two solid
  // fills, two gradients, six hatches and five texture wraps.
  std::vector<QImage> sheet;
  sheet.push_back(Dressed([](WordArt& a) { a.Brush("Fill")->SetSolidFillAttributes(0x8C7A1F, 100); }));
  sheet.push_back(Dressed([](WordArt& a) { a.Brush("Fill")->SetSolidFillAttributes(0x8C7A1F, 40); }));
  for (const int style : {0, 4}) {
    sheet.push_back(Dressed([style](WordArt& a) {
      const auto fill = a.Brush("Fill");
      fill->SetSolidFillAttributes(0x3C14DC, 100);
      fill->SetGradientStyle(style);
      fill->SetGradientAttributes(0x3C14DC, 0xF0B000, 100, 100);
    }));
  }
  for (const int hatch : {0, 2, 4, 5, 9, 30}) {
    sheet.push_back(Dressed([hatch](WordArt& a) {
      a.Brush("Fill")->SetHatchBrushAttributes(0x202020, 0xE0F0FF, hatch, 100, 100);
      // A thin outline in the hatch's dark colour keeps the letter edges readable between the
      // strokes.
      a.Brush("Line")->SetOutlineAttributes(0x202020, 100, 1, 0, 0);
    }));
  }
  for (const int wrap : {0, 1, 2, 3, 4}) {
    // Capturing the tile by reference is enough, because Dressed calls the function before it
    // returns.
    sheet.push_back(Dressed([&tile, wrap](WordArt& a) { a.Brush("Fill")->SetTextureBrush(tile, wrap); }));
  }
  SaveSheet(sheet, QStringLiteral("gallery-fills.png"));
  sheet.clear();
  for (const int dash : {0, 1, 2, 3, 4}) {
    sheet.push_back(Dressed([dash](WordArt& a) {
      a.Brush("Line")->SetOutlineAttributes(0x6B3F1F, 100, 3, dash, dash == 2 ? 2 : 0);
    }));
  }
  // An emboss: a dark layer shifted down-right under the fill, and an outline over both.
  sheet.push_back(Dressed([](WordArt& a) {
    const auto shade = a.Brush("Shade");
    shade->SetSolidFillAttributes(0x404040, 70);
    // Only this layer is moved; the fill and the outline stay in place.
    shade->SetOffsets(3, 3);
    a.Brush("Fill")->SetSolidFillAttributes(0x40C0F0, 100);
    a.Brush("Emboss")->SetOutlineAttributes(0x1F3F6B, 100, 2, 0, 0);
  }));
  SaveSheet(sheet, QStringLiteral("gallery-outlines.png"));
}

}  // namespace
