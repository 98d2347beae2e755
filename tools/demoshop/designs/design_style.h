// The demo shop's look in one place: the palettes of its two photo-book themes, the product size
// that its designs are drawn for, the type of its titles, and the picture settings of the files it
// writes. Every material and every theme takes its colours and sizes from here.
#pragma once

#include <QColor>
#include <QRgb>
#include <QSize>

// The colours of one theme, as 0xRRGGBB.
struct DesignPalette {
  QRgb paper;       // the page
  QRgb paper_deep;  // a second paper tone: gradients, mats, the far side of a vignette
  QRgb ink;         // titles and fine lines
  QRgb ink_soft;    // captions and secondary lines
  QRgb accent;      // the theme's one decorative colour
  QRgb accent_soft;
  QRgb bloom;  // flowers, berries, dots
  QRgb bloom_soft;
  QRgb leaf;
  QRgb leaf_deep;
  QRgb leaf_soft;
};

// 「靜好」, the quiet wedding and classic theme: ivory and champagne paper, muted gold, dusty rose
// and sage, with a warm umber ink.
inline constexpr DesignPalette kClassicPalette{
    .paper = 0xF7F2E8,
    .paper_deep = 0xECE2D0,
    .ink = 0x4A4038,
    .ink_soft = 0x8C7F72,
    .accent = 0xB0925A,
    .accent_soft = 0xD8C59C,
    .bloom = 0xC49A94,
    .bloom_soft = 0xEAD7D1,
    .leaf = 0x8E9A7B,
    .leaf_deep = 0x6D7A5E,
    .leaf_soft = 0xC5CCB6,
};

// 「出走」, the fresh travel and family theme: clean white and sand, sea blue, coral and young
// green, with a slate ink.
inline constexpr DesignPalette kFreshPalette{
    .paper = 0xF6F7F3,
    .paper_deep = 0xE4EDEF,
    .ink = 0x33424D,
    .ink_soft = 0x71808A,
    .accent = 0x4E8C9C,
    .accent_soft = 0xB7D3DA,
    .bloom = 0xE0937A,
    .bloom_soft = 0xF4D3C6,
    .leaf = 0x7AA267,
    .leaf_deep = 0x56804A,
    .leaf_soft = 0xC8DCB8,
};

// The book variants' further palettes, on the same papers and materials.
// 「花語」, the album's floral wedding theme: blush paper, rose and deep sage, a plum ink.
inline constexpr DesignPalette kRosePalette{
    .paper = 0xF7EEEA,
    .paper_deep = 0xEEDDD6,
    .ink = 0x5A3E44,
    .ink_soft = 0x94787C,
    .accent = 0xB97C82,
    .accent_soft = 0xE6C9C8,
    .bloom = 0xC98B8B,
    .bloom_soft = 0xF1DCDA,
    .leaf = 0x7F9277,
    .leaf_deep = 0x5F7459,
    .leaf_soft = 0xC7D1BE,
};

// 「城市週末」, the magazine's city theme: warm grey paper, charcoal ink and a terracotta accent.
inline constexpr DesignPalette kCityPalette{
    .paper = 0xF4F2EE,
    .paper_deep = 0xE4E0D9,
    .ink = 0x2B2B2E,
    .ink_soft = 0x6E6B68,
    .accent = 0xC0623F,
    .accent_soft = 0xE8C2B0,
    .bloom = 0xD9825F,
    .bloom_soft = 0xF2D5C6,
    .leaf = 0x6F8A7A,
    .leaf_deep = 0x4F6A5B,
    .leaf_soft = 0xC3D0C6,
};

// 「旅人手帳」, the note book's travel theme: sand and kraft, a deep navy ink.
inline constexpr DesignPalette kKraftPalette{
    .paper = 0xF4EDE0,
    .paper_deep = 0xE6D8BF,
    .ink = 0x2F3E56,
    .ink_soft = 0x6A7383,
    .accent = 0xA9784A,
    .accent_soft = 0xDCC3A2,
    .bloom = 0xC9694F,
    .bloom_soft = 0xEFCFC2,
    .leaf = 0x7A8F5E,
    .leaf_deep = 0x5A6F42,
    .leaf_soft = 0xCDD5B8,
};

// The further tones of the themes' papers, gradients, cards and mats, kin to the palettes above.
struct GradientStops {
  QRgb from, middle, to;
};
// Classic:
inline constexpr QRgb kLinenPaper = 0xEFE8DB;
inline constexpr QRgb kWarmGreyPaper = 0xEAE6E0;
inline constexpr QRgb kBlushPaper = 0xF4E9E4;
inline constexpr GradientStops kDawnGradient{0xF8F4EC, 0xF5ECE2, 0xF0DDD6};
inline constexpr GradientStops kChampagneVignette{0xF8F4EB, 0xF8F4EB, 0xECE1CC};
inline constexpr QRgb kMatCard = 0xFCFAF5;
inline constexpr QRgb kMatBevel = 0xEEE7DB;
// Fresh:
inline constexpr QRgb kMistPaper = 0xE7EFF1;
inline constexpr QRgb kSandPaper = 0xF3EBDD;
inline constexpr GradientStops kSeaMistGradient{0xD6E6EB, 0xEEF2EF, 0xF2EADC};
inline constexpr GradientStops kMeadowGradient{0xF5F5EF, 0xF1F2E9, 0xDCE3D0};
inline constexpr QRgb kInstantCard = 0xFDFCF8;
inline constexpr QRgb kKraft = 0xD3BC97;
inline constexpr QRgb kKraftEdge = 0xB99E74;
inline constexpr QRgb kSand = 0xEAD9BC;
// Both: the warm dark of the shadows that cards and paper corners cast.
inline constexpr QRgb kShadowInk = 0x3A3128;

inline QColor Colour(QRgb rgb, int alpha = 255) {
  QColor colour(rgb);
  colour.setAlpha(alpha);
  return colour;
}

// The photo book (product type "2400000") as the demo shop offers it: square pages of 20 cm. Its
// pictures are drawn at the product's template resolution, 254 dots per inch, which is 100 pixels
// to the centimetre. The book's page is a spread of two pages, and a background covers it whole.
inline constexpr char kPhotoBookType[] = "2400000";
inline constexpr int kPhotoBookDpi = 254;
inline constexpr int kPixelsPerCm = 100;
inline constexpr QSize kPhotoBookPage{20 * kPixelsPerCm, 20 * kPixelsPerCm};
inline constexpr QSize kPhotoBookSpread{2 * kPhotoBookPage.width(), kPhotoBookPage.height()};

// An adornment is sized on the page from its pixel size as if its pixels were at 300 dots per inch,
// so adornments are drawn at that resolution.
inline constexpr int kAdornmentDpi = 300;
inline constexpr double kAdornmentPixelsPerCm = kAdornmentDpi / 2.54;

// Titles of the themes: a serif for the classic one, a brush hand for the fresh one.
inline constexpr char kTitleSerifFamily[] = "Noto Serif CJK TC";
inline constexpr char kTitleHandFamily[] = "LXGW WenKai";
// The magazine's mastheads and headlines.
inline constexpr char kTitleSansFamily[] = "Noto Sans CJK TC";

// The pictures inside the files: colour at JPEG quality 95 with full chroma, grey planes (opacity
// and masks) the same, previews at 90 within a box of the resource lists' size.
inline constexpr int kPictureJpegQuality = 95;
inline constexpr int kPreviewJpegQuality = 90;
inline constexpr QSize kPreviewBox{256, 256};
inline constexpr QSize kBackgroundPreviewBox{320, 160};
