// The books that the demo shop's themes are drawn for: each one's product type, page size and
// shape, the signature of its templates, how its templates cover its page entries, and the page
// counts that a new work of its themes takes. The themes (themes.h) and their files
// (theme_files.h) take every size from here.
#pragma once

#include "design_style.h"

#include "platform/rounding.h"

#include <algorithm>

#include <QSize>

// How the items of a theme's template list cover the page entries of a new work.
enum class TemplateSpan {
  Entry,  // one template per entry, as wide as the album: the photo book's spreads, the mini album's openings
  Half,   // one template per half of a spread, a page wide: the album, the magazine, the note book
  Sheet,  // one template per sheet, the sheet's size: the cards, posters, mugs and the other sheet products
};

// How writing the default page count n sizes the page list of the product's class, m being n or 1.
enum class EntryRule {
  Pages,             // m entries
  SpreadsWithCover,  // nearest((m + 1) / 2)
  Spreads,           // nearest(m / 2)
};

struct ShopProduct {
  const char* type;  // the product type code, the themes' folder
  QSize page;        // one page in the designs' pixels, 100 to the centimetre
  int shape;         // "sort" and the templates' AlbumSize: the cover mock-up's shape group
  const char* template_sign;
  TemplateSpan span;
  EntryRule entry_rule;
  int default_pages;  // "defaultpage": what the theme browser writes to PagesCount
  int min_pages;      // "minpage", below the default
  int max_pages;      // "maxpage", above it
  int page_count;     // the theme's "pagecount" and the templates' ProductPageCount
  // The cover's faces keep this far from the outer edges and from the fold.
  int cover_edge;
  int cover_fold;
  // The inner pages' grid: margins and gutters, in the designs' pixels.
  int grid_margin;
  int grid_gutter;
  double text_scale;  // the themes' type sizes against the photo book's 20 cm page

  // The editing surface of one entry: two pages side by side, or the one sheet.
  QSize Album() const { return span == TemplateSpan::Sheet ? page : QSize(2 * page.width(), page.height()); }
  // The size of one template.
  QSize TemplateSize() const { return span == TemplateSpan::Half ? page : Album(); }
  // The entries that a new work of `default_pages` gets.
  int Entries() const {
    const int m = std::max(default_pages, 1);
    switch (entry_rule) {
      case EntryRule::SpreadsWithCover:
        return int(RoundHalfEven((m + 1) / 2.0));
      case EntryRule::Spreads:
        return int(RoundHalfEven(m / 2.0));
      case EntryRule::Pages:
        break;
    }
    return m;
  }
  // The items of a theme's template list: one per entry, or one per half.
  int Items() const { return span == TemplateSpan::Half ? 2 * Entries() : Entries(); }
};

// The photo book: square pages of 20 cm, a spread per entry, eleven entries.
inline constexpr ShopProduct kPhotoBookProduct{
    .type = kPhotoBookType,
    .page = kPhotoBookPage,
    .shape = 1,
    .template_sign = "TPLT",
    .span = TemplateSpan::Entry,
    .entry_rule = EntryRule::Pages,
    .default_pages = 11,
    .min_pages = 6,
    .max_pages = 30,
    .page_count = 20,
    .cover_edge = 250,
    .cover_fold = 210,
    .grid_margin = 220,
    .grid_gutter = 60,
    .text_scale = 1.0,
};

// The album ("200000", 婚紗相本): landscape pages of 24 × 18 cm, hard covers on mock-up 0.abt; a new
// work of 15 pages has the cover, the title spread and six inner spreads.
inline constexpr ShopProduct kAlbumProduct{
    .type = "200000",
    .page = {2400, 1800},
    .shape = 0,
    .template_sign = "TPLT",
    .span = TemplateSpan::Half,
    .entry_rule = EntryRule::SpreadsWithCover,
    .default_pages = 15,
    .min_pages = 14,
    .max_pages = 40,
    .page_count = 15,
    .cover_edge = 160,
    .cover_fold = 160,
    .grid_margin = 190,
    .grid_gutter = 50,
    .text_scale = 1.0,
};

// The magazine ("3700000"): portrait pages of 21 × 28 cm, soft covers on mock-up 2.abt.
inline constexpr ShopProduct kMagazineProduct{
    .type = "3700000",
    .page = {2100, 2800},
    .shape = 2,
    .template_sign = "TPLT",
    .span = TemplateSpan::Half,
    .entry_rule = EntryRule::SpreadsWithCover,
    .default_pages = 15,
    .min_pages = 7,
    .max_pages = 40,
    .page_count = 15,
    .cover_edge = 140,
    .cover_fold = 140,
    .grid_margin = 180,
    .grid_gutter = 50,
    .text_scale = 1.15,
};

// The mini album ("3200000", 掌中寶): square pages of 12 cm, an opening per entry edited as one
// surface, covers on mock-up 1.abt.
inline constexpr ShopProduct kMiniAlbumProduct{
    .type = "3200000",
    .page = {1200, 1200},
    .shape = 1,
    .template_sign = "TPLT",
    .span = TemplateSpan::Entry,
    .entry_rule = EntryRule::Pages,
    .default_pages = 8,
    .min_pages = 7,
    .max_pages = 24,
    .page_count = 15,
    .cover_edge = 100,
    .cover_fold = 110,
    .grid_margin = 110,
    .grid_gutter = 30,
    .text_scale = 0.85,
};

// The note book ("300000", 幸福日記): portrait pages of 15 × 21 cm with the wire binding on the fold;
// its templates are signed "NOTE".
inline constexpr ShopProduct kNoteBookProduct{
    .type = "300000",
    .page = {1500, 2100},
    .shape = 2,
    .template_sign = "NOTE",
    .span = TemplateSpan::Half,
    .entry_rule = EntryRule::Spreads,
    .default_pages = 16,
    .min_pages = 10,
    .max_pages = 40,
    .page_count = 15,
    .cover_edge = 130,
    .cover_fold = 190,
    .grid_margin = 170,
    .grid_gutter = 40,
    .text_scale = 0.95,
};
