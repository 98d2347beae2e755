// The themes of the sheet products: cards, invitations, postcards, posters, puzzles, mugs, cushions,
// mouse pads, coasters, business cards and the rest. Each sheet is one template of the sheet's size,
// laid by a few layouts on a grid of twelve columns and twelve rows fitted to the sheet (or to a half
// of it, for the folded cards), from the shop's backgrounds, adornments, borders and masks.
#include "drawing.h"
#include "sheet_shop_products.h"
#include "theme_layers.h"
#include "themes.h"

#include <QLatin1String>

#include <cmath>
#include <span>

namespace {

// ---- looks ----

struct SheetLook {
  // Holds both the text styles and the photo framing; StyleOf fills it, and the Spread of each
  // sheet is made with it.
  ThemeStyle style;
  // The four names below are material ids handed to the Spread: the usual background, the
  // background for items with alt_paper set, the large ornament, and the rule drawn between a
  // title and its body.
  const char* paper;
  const char* paper_alt;
  const char* crest;
  const char* divider;
  // Points at one of the shop's palettes and doesn't own it. It has to be the palette StyleOf uses
  // for the same look, since that one colours the text and this one goes on to the theme.
  const DesignPalette* palette;
};

enum class LookName { Classic, Fresh, Rose, City, Kraft };

// Builds the text styles and the photo framing of one look. `scale` is the product's text_scale
// and touches only the point sizes; the frames take their measures from each photo's rectangle
// instead.
ThemeStyle StyleOf(LookName name, double scale) {
  const QString serif = QLatin1String(kTitleSerifFamily);
  const QString hand = QLatin1String(kTitleHandFamily);
  const QString sans = QLatin1String(kTitleSansFamily);
  ThemeStyle style;
  // Derives the four text styles from one title size, so a look can't get them out of proportion.
  // Classic on the folded card (scale 0.8) gives a cover title of 40 × 0.8 = 32 points, a title of
  // 32 × 0.62 = 19.84, a body of 9.6 and a caption of 8.4.
  const auto set = [&](const QString& family, const DesignPalette& p, double title, bool bold) {
    style.cover_title = TextStyle{family, title * scale, p.ink, Qt::AlignHCenter, bold};
    style.title = TextStyle{family, title * 0.62 * scale, p.ink, Qt::AlignHCenter, bold};
    // Body text takes the sans family only when the titles do; a look with hand-lettered titles
    // gets serif for its body. The caption keeps the title's family.
    style.body = TextStyle{family == sans ? sans : serif, 12 * scale, p.ink_soft, Qt::AlignHCenter, false};
    style.caption = TextStyle{family, 10.5 * scale, p.ink_soft, Qt::AlignHCenter, false};
  };
  switch (name) {
    case LookName::Classic:
      set(serif, kClassicPalette, 40, false);
      // The framing is a function of the rectangle because one look serves photos of many sizes on
      // a sheet. Here a photo 900 pixels wide passes 900 / 90 = 10, and one narrower than 540 is
      // held at 6.
      style.place = [](const QRect& rect) {
        return HairlineFrame(rect, std::max(6, rect.width() / 90), 2.0, Colour(kClassicPalette.accent, 210));
      };
      break;
    case LookName::Fresh:
      set(hand, kFreshPalette, 44, false);
      // The corner measure follows the shorter side, so wide and tall photos of like size match:
      // 800 × 480 gives 480 / 16 = 30. Kraft divides by 24 and gets 20 for the same photo.
      style.place = [](const QRect& rect) {
        return PhotoPlace{
            RoundedShape(rect.size(), std::min(rect.width(), rect.height()) / 16.0), {}, {}, {}, {}};
      };
      break;
    case LookName::Rose:
      set(hand, kRosePalette, 44, false);
      // The frame is a 24th of the photo's shorter side, 20 pixels at 480, and stays at 10 once
      // that side falls below 240, so it doesn't vanish on the small cards.
      style.place = [](const QRect& rect) {
        return PrintFrame(rect, std::max(10, std::min(rect.width(), rect.height()) / 24), kMatCard);
      };
      break;
    case LookName::City:
      set(sans, kCityPalette, 46, true);
      // An empty PhotoPlace: no shape or frame is given, whatever the size of the rectangle.
      style.place = [](const QRect&) { return PhotoPlace{}; };
      break;
    case LookName::Kraft:
      set(hand, kKraftPalette, 42, false);
      style.place = [](const QRect& rect) {
        return PhotoPlace{
            RoundedShape(rect.size(), std::min(rect.width(), rect.height()) / 24.0), {}, {}, {}, {}};
      };
      break;
  }
  return style;
}

// Joins StyleOf's result with the materials and palette of the same look. Kraft leaves the switch
// and is returned after it, which gives the function a value on every path; a new look needs a
// case both here and in StyleOf.
SheetLook LookOf(LookName name, double scale) {
  switch (name) {
    case LookName::Classic:
      return {StyleOf(name, scale), "bg-paper-01-ivory",  "bg-gradient-04-champagne",
              "ac-leaf-05-crest",   "ac-line-03-diamond", &kClassicPalette};
    case LookName::Fresh:
      return {StyleOf(name, scale), "bg-paper-05-mist",  "bg-gradient-02-seamist",
              "ac-dot-01-confetti", "ac-line-02-dotted", &kFreshPalette};
    case LookName::Rose:
      return {StyleOf(name, scale), "bg-paper-04-blush", "bg-gradient-01-dawn",
              "ac-leaf-03-laurel",  "ac-line-01-double", &kRosePalette};
    case LookName::City:
      return {StyleOf(name, scale), "bg-paper-03-warmgrey", "bg-pattern-02-grid",
              "ac-dot-03-ring",     "ac-line-04-wave",      &kCityPalette};
    case LookName::Kraft:
      break;
  }
  return {StyleOf(LookName::Kraft, scale),
          "bg-paper-06-sand",
          "bg-pattern-03-leafshade",
          "ac-leaf-04-fern",
          "ac-line-02-dotted",
          &kKraftPalette};
}

// ---- an area of a sheet and its grid ----

struct Area {
  // In sheet pixels. For half of a folded sheet the rectangle keeps its place on the whole sheet,
  // so cells can be drawn without any further offset.
  QRect rect;
  int margin;
  int gutter;

  QRect Inner() const { return rect.adjusted(margin, margin, -margin, -margin); }
  // The rectangle that covers `columns` × `rows` tracks from a zero-based column and row, with the
  // gutters between them but not those around them. Cell(0, 0, 12, 12) is exactly Inner(). Column
  // + columns and row + rows must stay within 12, or the cell runs into the margin.
  QRect Cell(int column, int row, int columns, int rows) const {
    const QRect inner = Inner();
    // Twelve tracks have eleven gutters between them. On the 1500 × 1000 postcard the margin is 71
    // and the gutter 16, so the inner width is 1358 and a track is (1358 - 176) / 12 = 98.5
    // pixels.
    const double track_w = (inner.width() - 11.0 * gutter) / 12.0;
    const double track_h = (inner.height() - 11.0 * gutter) / 12.0;
    // Both edges are rounded from the exact track position rather than adding up rounded widths,
    // so errors don't grow across the sheet. On the postcard, seven columns end at 71 + 786 = 857
    // and column 7 starts at 71 + 802 = 873, which leaves the gutter of 16.
    const int left = inner.x() + int(std::lround(column * (track_w + gutter)));
    const int top = inner.y() + int(std::lround(row * (track_h + gutter)));
    const int right = inner.x() + int(std::lround((column + columns) * (track_w + gutter) - gutter));
    const int bottom = inner.y() + int(std::lround((row + rows) * (track_h + gutter) - gutter));
    // QRect's two-point constructor takes the bottom right corner as inside the rectangle, hence
    // the - 1; the width is then right - left.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  }
  // A square area counts as not landscape, so it is halved top and bottom and laid in the upright
  // arrangement.
  bool Landscape() const { return rect.width() > rect.height(); }
  // The left or top half (0) or the right or bottom half (1), across the longer side.
  Area Half(int which) const {
    // Halving changes the shape that Lay sees: the 1500 × 2100 card gives two halves of 1500 ×
    // 1050, which are landscape, while the 2100 × 1500 card gives two upright ones of 1050 × 1500.
    QRect half = rect;
    if (Landscape())
      half = QRect(rect.x() + which * rect.width() / 2, rect.y(), rect.width() / 2, rect.height());
    else
      half = QRect(rect.x(), rect.y() + which * rect.height() / 2, rect.width(), rect.height() / 2);
    // The whole sheet's margin and gutter are kept, so each half has a full margin at the fold
    // too: 107 pixels on either side of it on the folded cards.
    return Area{half, margin, gutter};
  }
};

// Points over 72 are inches, and the resolution turns them into pixels; 1.55 is the line spacing.
// Rounding up keeps the reserved height from falling short by a fraction.
int LineHeight(const TextStyle& style) { return int(std::ceil(style.points * kPhotoBookDpi / 72.0 * 1.55)); }
// The 40 pixels are added once per block, not per line, and don't grow with the text scale.
int TextHeight(const TextStyle& style, int lines) { return lines * LineHeight(style) + 40; }

// Takes the style by value, so the look's own style keeps its colour.
TextStyle Coloured(TextStyle style, QRgb colour) {
  style.colour = colour;
  return style;
}

// What one sheet (or half sheet) shows besides its paper.
struct Words {
  // An empty string means nothing to show. Neither pointer may be null, because Lay reads the
  // first character of both to test for emptiness.
  const char* title = "";
  const char* body = "";
};

// A title, a line beneath it and a few lines of text, centred in `box`.
void TextBlock(Spread& spread, const SheetLook& look, const QRect& box, const Words& words,
               bool large = false) {
  const TextStyle title_style = large ? spread.Style().cover_title : spread.Style().title;
  const TextStyle& body_style = spread.Style().body;
  const QString title = QString::fromUtf8(words.title), body = QString::fromUtf8(words.body);
  const int title_height = title.isEmpty() ? 0 : TextHeight(title_style, 1);
  // Counts only the line breaks written in the text: a body with one \n reserves two lines. A body
  // must therefore carry its own breaks, as wrapped lines get no extra height.
  const int body_height = body.isEmpty() ? 0 : TextHeight(body_style, int(body.count(QLatin1Char('\n'))) + 1);
  const int rule = std::max(16, box.width() / 40), gap = rule / 2;
  const int height = title_height + gap + rule + gap + body_height;
  // Centres the block in the box. One taller than the box starts at the box's top and runs on
  // below it, never above.
  int y = box.y() + std::max(0, (box.height() - height) / 2);
  if (!title.isEmpty())
    spread.Text(title, title_style, QRect(box.x(), y, box.width(), title_height), Qt::AlignBottom);
  y += title_height + gap;
  // The divider is 10.5 times as long as it is high, but at most 45% of the box. A box 1000 wide
  // gives a height of 25 and a length of 262.5; a box 300 wide has height 16, whose 168 is cut to
  // 135.
  const double rule_width = std::min(box.width() * 0.45, 420.0 * rule / 40);
  // Drawn even if the title or the body is empty. With no title its height is 0, so the block
  // opens with the gap and the divider.
  spread.Adornment(look.divider, Around(QPointF(box.center().x(), y + rule / 2.0), rule_width, rule));
  y += rule + gap;
  if (!body.isEmpty())
    spread.Text(body, body_style, QRect(box.x(), y, box.width(), body_height), Qt::AlignTop);
}

// ---- the layouts ----

enum class Layout {
  // The layouts differ in which words they show. Feature, Message and Nameplate use title and
  // body, PostBack the body alone, and the others the title alone; words given in the unused field
  // don't appear.
  Feature,    // a large photo and the words beneath it (beside it on a wide sheet)
  Bleed,      // a photo to the edges, the title over its foot in white
  Collage,    // three or four photos and a line
  Message,    // the ornament and the words alone
  Crest,      // the ornament and one small line, for the back of a card
  Round,      // a round photo in the middle, the words beneath: discs, coasters, clocks
  Band,       // a mug's wrap: photos left and right of the words, clear where the handle sits
  Nameplate,  // a business card: a photo on the left, the name and lines on the right
  PostBack,   // a postcard's back: words on the left, address lines and a stamp on the right
  Signature,  // a photo in the middle of a wide field left clear for signatures
};

// Draws one layout into one area, either a whole sheet or half of a folded one. Positions come
// from the area's grid, and `wide` from the area's own shape, so the same layout may be arranged
// differently on a half than on its sheet.
void Lay(Spread& spread, const SheetLook& look, const Area& area, Layout layout, const Words& words) {
  const bool wide = area.Landscape();
  // The height of a single grid row, kept to at least 1 so that sizes derived from it stay
  // positive.
  const int row = std::max(1, area.Cell(0, 0, 1, 1).height());
  switch (layout) {
    case Layout::Feature:
      // Both must be empty. The instant cards have only a body, so they still get the photo with a
      // text block.
      if (!*words.title && !*words.body) {
        // No words: the photo takes the whole area.
        spread.Photo(area.Cell(0, 0, 12, 12));
      } else if (wide) {
        spread.Photo(area.Cell(0, 0, 7, 12));
        TextBlock(spread, look, area.Cell(7, 1, 5, 10), words);
      } else {
        spread.Photo(area.Cell(0, 0, 12, 8));
        TextBlock(spread, look, area.Cell(0, 8, 12, 4), words);
      }
      return;
    case Layout::Bleed: {
      // Uses the area's rectangle, not a cell, so the photo ignores the margin; the explicit empty
      // PhotoPlace stands in for the look's framing. On a folded sheet the photo ends at the fold.
      spread.Photo(area.rect, PhotoPlace{});
      const TextStyle style = Coloured(spread.Style().cover_title, 0xFFFFFF);
      const int height = TextHeight(style, 1);
      // The title does stay inside the margin: its one-line box is set at the bottom of the last
      // three rows.
      const QRect foot = area.Cell(0, 9, 12, 3);
      spread.Text(QString::fromUtf8(words.title), style,
                  QRect(foot.x(), foot.bottom() - height, foot.width(), height), Qt::AlignBottom);
      return;
    }
    case Layout::Collage:
      // Either arrangement has one large photo and two smaller ones, with the title in the space
      // that is left.
      if (wide) {
        spread.Photo(area.Cell(0, 0, 6, 12));
        spread.Photo(area.Cell(6, 0, 6, 6));
        spread.Photo(area.Cell(6, 6, 3, 6));
        spread.Text(QString::fromUtf8(words.title), spread.Style().title, area.Cell(9, 6, 3, 6));
      } else {
        spread.Photo(area.Cell(0, 0, 12, 6));
        spread.Photo(area.Cell(0, 6, 6, 4));
        spread.Photo(area.Cell(6, 6, 6, 4));
        spread.Text(QString::fromUtf8(words.title), spread.Style().title, area.Cell(0, 10, 12, 2));
      }
      return;
    case Layout::Message: {
      const QRect top = area.Cell(0, 1, 12, 3);
      // The ornament's box is twice as wide as it is high, sized from the three rows above the
      // text block, which starts at row 4.
      spread.Adornment(look.crest, Around(QPointF(top.center()), top.height() * 2.0, top.height()));
      TextBlock(spread, look, area.Cell(1, 4, 10, 7), words);
      return;
    }
    case Layout::Crest: {
      const QRect middle = area.Cell(3, 4, 6, 4);
      spread.Adornment(look.crest, Around(QPointF(middle.center()), middle.width(), middle.height()));
      spread.Text(QString::fromUtf8(words.title), spread.Style().title, area.Cell(0, 9, 12, 2));
      return;
    }
    case Layout::Round: {
      const QRect square = area.Cell(2, 1, 8, 8);
      // The shorter side makes a true circle even where the cell isn't square. It is centred
      // across but kept at the cell's top, clear of the title from row 9. On the 1200 × 1200 disc
      // the cell, and so the circle, is 680 across.
      const int side = std::min(square.width(), square.height());
      const QRect circle(square.center().x() - side / 2, square.y(), side, side);
      spread.Shaped(circle, "mk-geo-01-circle");
      spread.Text(QString::fromUtf8(words.title), spread.Style().title, area.Cell(0, 9, 12, 3));
      return;
    }
    case Layout::Band: {
      // The handle covers the join at the sheet's two ends, so the photos keep a column away from them.
      spread.Photo(area.Cell(1, 0, 4, 12));
      // Mirrors the left photo: columns 0 and 11 stay empty and the words get columns 5 and 6. On
      // the 2000-pixel wrap this leaves 218 pixels clear at each end, margin included.
      spread.Photo(area.Cell(7, 0, 4, 12));
      spread.Text(QString::fromUtf8(words.title), spread.Style().title, area.Cell(5, 2, 2, 8));
      return;
    }
    case Layout::Nameplate: {
      spread.Photo(area.Cell(0, 0, 5, 12));
      const TextStyle name = Coloured(spread.Style().title, look.palette->ink);
      TextStyle left = spread.Style().body;
      // The look's styles are centred, so the alignment is changed on copies; column 5 stays empty
      // between the photo and the text.
      left.alignment = Qt::AlignLeft;
      TextStyle name_left = name;
      name_left.alignment = Qt::AlignLeft;
      // Aligned to the bottom above the divider in row 5, while the body is aligned to the top
      // below it, so both sit close to the divider however many lines there are.
      spread.Text(QString::fromUtf8(words.title), name_left, area.Cell(6, 1, 6, 4), Qt::AlignBottom);
      spread.Adornment(look.divider, QRectF(area.Cell(6, 5, 4, 1)));
      spread.Text(QString::fromUtf8(words.body), left, area.Cell(6, 6, 6, 6), Qt::AlignTop);
      return;
    }
    case Layout::PostBack: {
      TextStyle left = spread.Style().body;
      left.alignment = Qt::AlignLeft;
      spread.Text(QString::fromUtf8(words.body), left, area.Cell(0, 1, 6, 8), Qt::AlignTop);
      // The stamp: a small photo of the sender's own.
      spread.Photo(area.Cell(10, 0, 2, 3));
      for (int line = 0; line < 4; ++line) {
        // Address lines fall in rows 5, 7, 9 and 11. Row 11 is the grid's last, so there is no
        // room for a fifth at this spacing. They start below the stamp, which ends at row 2.
        const QRect cell = area.Cell(7, 5 + 2 * line, 5, 1);
        spread.Adornment(look.divider, QRectF(cell.x(), cell.bottom() - row / 2.0, cell.width(), row / 1.5));
      }
      return;
    }
    case Layout::Signature: {
      // Photo, title and ornament share the middle columns; nothing is drawn in columns 0 to 2 and
      // 9 to 11.
      spread.Photo(area.Cell(4, 3, 4, 6));
      spread.Text(QString::fromUtf8(words.title), spread.Style().title, area.Cell(3, 9, 6, 2));
      spread.Adornment(look.crest, QRectF(area.Cell(4, 0, 4, 2)));
      return;
    }
  }
}

// ---- the table of themes ----

// One sheet of a theme: its template's name, its name in the sheet list, and how it is laid; a folded
// sheet is laid as two halves.
struct SheetItem {
  // Forms the template's id together with the row's prefix. Items of one theme that share a name
  // share one template, drawn from the first of them, so their layout, words and paper should be
  // the same.
  const char* name;
  const char* tpname;
  Layout layout;
  Words words;
  bool folded = false;
  // Read only if `folded` is set. Flat items that want alt_paper still write out this field and
  // the next, because the initialisers go by position.
  Layout second = Layout::Message;  // the right or lower half of a folded sheet
  Words second_words = {};
  bool alt_paper = false;
};

// Ties a product to a look and its sheets. The pointers and the span refer to constants of static
// lifetime; SheetTheme copies the product pointer into the theme, so a product must outlive it.
struct SheetThemeRow {
  const ShopProduct* product;
  const char* proid;
  const char* uwid;
  const char* caption;
  const char* prefix;
  LookName look;
  // Handed on to the theme unchanged; the rows use 0 to 7, the range of the sample scenes.
  int first_scene;
  std::span<const SheetItem> items;  // a sheet each, in sheet order
};

// The folded card of 15 × 21 cm: outside (the back above the fold, the front below), inside.
constexpr SheetItem kThanksCard[]{
    {"outside", "外頁", Layout::Crest, {"謝謝你"}, true, Layout::Feature, {"謝謝你", "一直都在"}},
    {"inside",
     "內頁",
     Layout::Feature,
     {"", ""},
     true,
     Layout::Message,
     {"親愛的你", "謝謝你陪我走過\n每一個平凡的日子。"},
     true},
};
// Each half is 1500 × 1050, so the inside collage takes the wide arrangement.
constexpr SheetItem kBirthdayCard[]{
    {"outside", "外頁", Layout::Crest, {"Happy Birthday"}, true, Layout::Bleed, {"生日快樂"}},
    {"inside",
     "內頁",
     Layout::Collage,
     {"又長大一歲"},
     true,
     Layout::Message,
     {"生日快樂", "願你的每一天\n都像今天一樣開心。"},
     true},
};
// The halves are upright here, so Feature puts the words beneath the photo, not beside it as on
// the card folded across.
constexpr SheetItem kSideFoldCard[]{
    {"outside",
     "外頁",
     Layout::Crest,
     {"新年快樂"},
     true,
     Layout::Feature,
     {"新年快樂", "平安喜樂　萬事如意"}},
    {"inside",
     "內頁",
     Layout::Feature,
     {"", ""},
     true,
     Layout::Message,
     {"新的一年", "願所有的美好\n都如期而至。"},
     true},
};
// Two entries under one name: the product takes two sheets, and both use the single template
// wennuan-front.
constexpr SheetItem kSquareCushion[]{
    {"front", "正面", Layout::Bleed, {"家"}},
    {"front", "正面", Layout::Bleed, {"家"}},
};
constexpr SheetItem kLongCushion[]{
    {"front", "正面", Layout::Collage, {"我們"}},
    {"back", "背面", Layout::Message, {"在一起", "每一天，都是好日子。"}, false, Layout::Message, {}, true},
};
// The halves are 1800 × 1800, which counts as upright. The bar in the sheet's name parts the names
// of its left and right halves, the back cover coming first.
constexpr SheetItem kFoldedInvitation[]{
    {"outside", "封底|封面", Layout::Crest, {"囍"}, true, Layout::Feature, {"囍", "誠摯邀請您"}},
    {"inside",
     "內頁 1 | 內頁 2",
     Layout::Feature,
     {"", ""},
     true,
     Layout::Message,
     {"敬備喜筵", "謹訂於　年　月　日\n恭請　闔第光臨"},
     true},
};
constexpr SheetItem kFlatInvitation[]{
    {"card", "喜帖", Layout::Feature, {"我們結婚了", "敬請光臨　分享喜悅"}},
};
constexpr SheetItem kDisc[]{
    {"disc", "光碟", Layout::Round, {"旅行的聲音"}},
};
// Three different names, so three templates, matching a product whose sheet count is fixed at
// three.
constexpr SheetItem kDiscSet[]{
    {"front", "正面", Layout::Feature, {"夏日時光", "我們的旅行紀錄"}},
    {"back", "背面", Layout::Collage, {"曲目與回憶"}, false, Layout::Message, {}, true},
    {"disc", "光碟", Layout::Round, {"夏日時光"}},
};
// Four entries sharing one face; the body is empty, so the words are the title over the divider.
constexpr SheetItem kDeck[]{
    {"face", "牌面", Layout::Feature, {"♥", ""}},
    {"face", "牌面", Layout::Feature, {"♥", ""}},
    {"face", "牌面", Layout::Feature, {"♥", ""}},
    {"face", "牌面", Layout::Feature, {"♥", ""}},
};
constexpr SheetItem kTwoSidedDeck[]{
    {"face", "正面", Layout::Bleed, {"A"}},
    {"back", "背面", Layout::Crest, {"我們的撲克牌"}, false, Layout::Message, {}, true},
};
constexpr SheetItem kPostcard[]{
    {"photo", "相片面", Layout::Bleed, {"來自遠方的問候"}},
};
// The back's title is left empty because PostBack draws only the body.
constexpr SheetItem kTwoSidedPostcard[]{
    {"photo", "正面", Layout::Feature, {"旅途中", "寄給想念的你"}},
    {"back", "背面", Layout::PostBack, {"", "今天的天氣很好，\n風景也很好，\n只是少了你。"}},
};
constexpr SheetItem kInstantCards[]{
    {"face", "正面", Layout::Feature, {"", "今天"}},
    {"face", "正面", Layout::Feature, {"", "今天"}},
    {"face", "正面", Layout::Feature, {"", "今天"}},
    {"face", "正面", Layout::Feature, {"", "今天"}},
};
constexpr SheetItem kTwoSidedInstantCard[]{
    {"face", "正面", Layout::Feature, {"", "那一天"}},
    {"back", "背面", Layout::Message, {"記得", "寫下這一刻"}, false, Layout::Message, {}, true},
};
constexpr SheetItem kCanvas[]{{"canvas", "畫面", Layout::Bleed, {"山與海之間"}}};
constexpr SheetItem kBirthCard[]{{"card", "彌月卡", Layout::Feature, {"彌月之喜", "謝謝您的祝福"}}};
constexpr SheetItem kPoster[]{{"poster", "海報", Layout::Bleed, {"出發吧"}}};
constexpr SheetItem kSticker[]{{"sheet", "貼紙", Layout::Collage, {"日常小貼紙"}}};
constexpr SheetItem kBusinessCard[]{
    {"card", "名片", Layout::Nameplate, {"林小晴", "攝影師\n0912-345-678\nhello@example.tw"}}};
constexpr SheetItem kMug[]{{"wrap", "杯身", Layout::Band, {"早安"}}};
constexpr SheetItem kJigsaw[]{{"puzzle", "拼圖", Layout::Bleed, {"一起拼回憶"}}};
constexpr SheetItem kWeddingNews[]{
    {"front", "頭版", Layout::Feature, {"號外！我們結婚了", "新郎與新娘的愛情故事"}},
    {"inner", "內頁", Layout::Collage, {"婚禮當天"}, false, Layout::Message, {}, true},
};
constexpr SheetItem kMousePad[]{{"pad", "滑鼠墊", Layout::Feature, {"好日子", "工作也要有好心情"}}};
constexpr SheetItem kCoasters[]{
    {"coaster", "杯墊", Layout::Round, {"午茶時光"}},
    {"coaster", "杯墊", Layout::Round, {"午茶時光"}},
    {"coaster", "杯墊", Layout::Round, {"午茶時光"}},
    {"coaster", "杯墊", Layout::Round, {"午茶時光"}},
};
constexpr SheetItem kSignatureCloth[]{{"cloth", "簽名綢", Layout::Signature, {"畢業快樂　後會有期"}}};
constexpr SheetItem kPhotoClock[]{{"face", "鐘面", Layout::Round, {"我們的時光"}}};
constexpr SheetItem kCombineFrame[]{{"frame", "相框", Layout::Collage, {"一家人"}}};

// Every sheet theme of the shop: product, product id, uwid, caption, look and sheets.
const SheetThemeRow kSheetThemeRows[] = {
    {&kFoldedCardProduct, "37", "130001", "感謝", "ganxie", LookName::Classic, 1, kThanksCard},
    {&kFoldedCardProduct, "37", "130002", "生日快樂", "shengri", LookName::Fresh, 4, kBirthdayCard},
    {&kSideFoldCardProduct, "38", "130003", "新年祝福", "xinnian", LookName::Rose, 2, kSideFoldCard},
    {&kSquareCushionProduct, "58", "150001", "溫暖的家", "wennuan", LookName::Kraft, 3, kSquareCushion},
    {&kLongCushionProduct, "60", "150002", "我們", "women", LookName::Fresh, 5, kLongCushion},
    {&kFoldedInvitationProduct, "1113", "120001", "囍宴", "xiyan", LookName::Rose, 6, kFoldedInvitation},
    {&kFlatInvitationProduct, "1115", "120002", "白紗", "baisha", LookName::Classic, 7, kFlatInvitation},
    {&kDiscProduct, "67", "390001", "旅行的聲音", "shengyin", LookName::City, 0, kDisc},
    {&kDiscSetProduct, "68", "390002", "夏日時光", "xiari", LookName::Fresh, 2, kDiscSet},
    {&kDeckProduct, "70", "90001", "紅心", "hongxin", LookName::Classic, 3, kDeck},
    {&kTwoSidedDeckProduct, "71", "90002", "我們的牌", "womenpai", LookName::City, 4, kTwoSidedDeck},
    {&kPostcardProduct, "80", "430001", "遠方", "yuanfang", LookName::City, 5, kPostcard},
    {&kTwoSidedPostcardProduct, "81", "430002", "旅途中", "lvtu", LookName::Kraft, 6, kTwoSidedPostcard},
    {&kInstantCardProduct, "1107", "460001", "今天", "jintian", LookName::Fresh, 7, kInstantCards},
    {&kTwoSidedInstantCardProduct, "1108", "460002", "那一天", "nayitian", LookName::Rose, 0,
     kTwoSidedInstantCard},
    {&kCanvasProduct, "40", "40001", "山海", "shanhai", LookName::Classic, 1, kCanvas},
    {&kBirthCardProduct, "50", "50001", "彌月之喜", "miyue", LookName::Rose, 2, kBirthCard},
    {&kPosterProduct, "100", "100001", "出發", "chufa", LookName::City, 3, kPoster},
    {&kStickerProduct, "110", "110001", "日常", "richang", LookName::Fresh, 4, kSticker},
    {&kBusinessCardProduct, "140", "140001", "晴", "qing", LookName::Classic, 5, kBusinessCard},
    {&kMugProduct, "250", "250001", "早安", "zaoan", LookName::Kraft, 6, kMug},
    {&kJigsawProduct, "310", "310001", "拼回憶", "pinhuiyi", LookName::Fresh, 7, kJigsaw},
    {&kWeddingNewsProduct, "380", "380001", "號外", "haowai", LookName::City, 0, kWeddingNews},
    {&kMousePadProduct, "410", "410001", "好日子", "haorizi", LookName::Kraft, 1, kMousePad},
    {&kCoasterProduct, "420", "420001", "午茶", "wucha", LookName::Rose, 2, kCoasters},
    {&kSignatureClothProduct, "440", "440001", "畢業", "biye", LookName::Classic, 3, kSignatureCloth},
    {&kPhotoClockProduct, "470", "470001", "時光", "shiguang", LookName::Fresh, 4, kPhotoClock},
    {&kCombineFrameProduct, "520", "520001", "一家人", "yijiaren", LookName::Kraft, 5, kCombineFrame},
};

// Draws one item as a page of the product's full size. The background is laid first, then one
// layout for a flat sheet or two for a folded one.
Result<PageDesign> SheetTemplate(MaterialShelf& shelf, const SheetThemeRow& row, const SheetLook& look,
                                 const SheetItem& item) {
  const ShopProduct& product = *row.product;
  // SheetTheme builds the same prefix-name id, such as ganxie-outside, to find templates already
  // drawn; the two must be changed together.
  Spread spread(shelf, look.style, QLatin1String(row.prefix) + QLatin1Char('-') + QLatin1String(item.name),
                product.page);
  spread.Background(item.alt_paper ? look.paper_alt : look.paper);
  const Area whole{QRect(QPoint(0, 0), product.page), product.grid_margin, product.grid_gutter};
  if (item.folded) {
    Lay(spread, look, whole.Half(0), item.layout, item.words);
    Lay(spread, look, whole.Half(1), item.second, item.second_words);
  } else {
    Lay(spread, look, whole, item.layout, item.words);
  }
  return spread.Done();
}

// Turns one table row into a theme: an entry for every item in sheet order, but a template only
// for each distinct name. The coasters give four entries and one template.
Result<ThemeDesign> SheetTheme(MaterialShelf& shelf, const SheetThemeRow& row) {
  const SheetLook look = LookOf(row.look, row.product->text_scale);
  ThemeDesign theme;
  theme.product = row.product;
  theme.uwid = QLatin1String(row.uwid);
  theme.caption = QString::fromUtf8(row.caption);
  theme.proid = QLatin1String(row.proid);
  theme.palette = look.palette;
  theme.first_scene = row.first_scene;
  for (const SheetItem& item : row.items) {
    const QString id = QLatin1String(row.prefix) + QLatin1Char('-') + QLatin1String(item.name);
    // Added before the check for a drawn template, so a repeated sheet still counts as an entry.
    theme.entries.append(id);
    theme.entry_names.append(QString::fromUtf8(item.tpname));
    bool drawn = false;
    for (const PageDesign& design : theme.templates) drawn = drawn || design.id == id;
    if (drawn) continue;
    Result<PageDesign> design = SheetTemplate(shelf, row, look, item);
    // The first sheet that fails ends the theme, and its error is passed on with the theme's
    // caption in front.
    if (!design) return Fail(QStringLiteral("theme %1: %2").arg(theme.caption, design.error()));
    theme.templates.push_back(std::move(*design));
  }
  // Compares entries, not templates, with the product's own number, so an item list and its
  // product have to change together.
  if (theme.entries.size() != row.product->Items())
    return Fail(QStringLiteral("theme %1 lists %2 sheets, its product takes %3")
                    .arg(theme.caption)
                    .arg(theme.entries.size())
                    .arg(row.product->Items()));
  return theme;
}

}  // namespace

// Builds the themes in table order. One failure fails the whole call, so a caller gets either
// every theme or an error, not a shorter list.
Result<std::vector<ThemeDesign>> SheetThemes(MaterialShelf& shelf) {
  std::vector<ThemeDesign> themes;
  for (const SheetThemeRow& row : kSheetThemeRows) {
    Result<ThemeDesign> theme = SheetTheme(shelf, row);
    if (!theme) return Fail(theme.error());
    themes.push_back(std::move(*theme));
  }
  return themes;
}
