// The sheet products that the demo shop's sheet themes are drawn for: each sheet a template of its
// own, of the sheet's whole size, in the designs' pixels (100 to the centimetre). The page counts are
// sheets: what a new work of the product's themes takes, and the least and most the work may have.
#pragma once

#include "shop_products.h"

// A sheet product of `width` × `height` design pixels and its sheet counts.
constexpr ShopProduct SheetProduct(const char* type, QSize sheet, int default_sheets, int min_sheets,
                                   int max_sheets, double text_scale) {
  return ShopProduct{
      .type = type,
      .page = sheet,
      .shape = sheet.width() > sheet.height()   ? 1
               : sheet.width() < sheet.height() ? 0
                                                : 2,
      .template_sign = "TPLT",
      .span = TemplateSpan::Sheet,
      .entry_rule = EntryRule::Pages,
      .default_pages = default_sheets,
      .min_pages = min_sheets,
      .max_pages = max_sheets,
      .page_count = default_sheets,
      .cover_edge = 0,
      .cover_fold = 0,
      .grid_margin = std::max(40, std::min(sheet.width(), sheet.height()) / 14),
      .grid_gutter = std::max(12, std::min(sheet.width(), sheet.height()) / 60),
      .text_scale = text_scale,
  };
}

// 卡片 (1300000): the folded card of 15 × 21 cm, folded across to 15 × 10.5 (its outside and its
// inside), and the card of 21 × 15 cm folded down the middle.
inline constexpr ShopProduct kFoldedCardProduct = SheetProduct("1300000", {1500, 2100}, 2, 1, 4, 0.8);
inline constexpr ShopProduct kSideFoldCardProduct = SheetProduct("1300000", {2100, 1500}, 2, 1, 4, 0.8);
// 抱枕 (1500000): the square cushion of 40 × 40 cm, and the long one of 50 × 30 cm, each a front and a back.
inline constexpr ShopProduct kSquareCushionProduct = SheetProduct("1500000", {4000, 4000}, 2, 1, 2, 2.2);
inline constexpr ShopProduct kLongCushionProduct = SheetProduct("1500000", {5000, 3000}, 2, 1, 2, 2.0);
// 喜帖 (1200000): the folded invitation of 36 × 18 cm (outside, inside), and the flat one of 12 × 18 cm.
inline constexpr ShopProduct kFoldedInvitationProduct = SheetProduct("1200000", {3600, 1800}, 2, 1, 4, 1.0);
inline constexpr ShopProduct kFlatInvitationProduct = SheetProduct("1200000", {1200, 1800}, 1, 1, 30, 0.8);
// 光碟 (3900000): the disc face of 12 × 12 cm, and the set of booklet front, back and disc.
inline constexpr ShopProduct kDiscProduct = SheetProduct("3900000", {1200, 1200}, 1, 1, 30, 0.7);
inline constexpr ShopProduct kDiscSetProduct = SheetProduct("3900000", {1200, 1200}, 3, 3, 3, 0.7);
// 撲克牌 (900000): cards of 6.3 × 8.8 cm, one face for the whole deck, or a face and a back.
inline constexpr ShopProduct kDeckProduct = SheetProduct("900000", {630, 880}, 4, 1, 30, 0.45);
inline constexpr ShopProduct kTwoSidedDeckProduct = SheetProduct("900000", {630, 880}, 2, 2, 54, 0.45);
// 明信片 (4300000): postcards of 15 × 10 cm, the photo side alone, or the photo side and the back.
inline constexpr ShopProduct kPostcardProduct = SheetProduct("4300000", {1500, 1000}, 1, 1, 30, 0.7);
inline constexpr ShopProduct kTwoSidedPostcardProduct = SheetProduct("4300000", {1500, 1000}, 2, 2, 20, 0.7);
// 拍立得卡 (4600000): instant-photo cards of 5.4 × 8.6 cm, a set of four faces, or a face and a back.
inline constexpr ShopProduct kInstantCardProduct = SheetProduct("4600000", {540, 860}, 4, 1, 30, 0.4);
inline constexpr ShopProduct kTwoSidedInstantCardProduct = SheetProduct("4600000", {540, 860}, 2, 2, 20, 0.4);
// The other sheet tiles, one product each.
inline constexpr ShopProduct kCanvasProduct = SheetProduct("400000", {3000, 2000}, 1, 1, 30, 1.6);
inline constexpr ShopProduct kBirthCardProduct = SheetProduct("500000", {1500, 1000}, 1, 1, 20, 0.7);
inline constexpr ShopProduct kPosterProduct = SheetProduct("1000000", {2970, 4200}, 1, 1, 30, 2.0);
inline constexpr ShopProduct kStickerProduct = SheetProduct("1100000", {1480, 2100}, 1, 1, 30, 0.8);
inline constexpr ShopProduct kBusinessCardProduct = SheetProduct("1400000", {900, 540}, 1, 1, 30, 0.45);
inline constexpr ShopProduct kMugProduct = SheetProduct("2500000", {2000, 850}, 1, 1, 1, 0.6);
inline constexpr ShopProduct kJigsawProduct = SheetProduct("3100000", {2970, 2100}, 1, 1, 30, 1.4);
inline constexpr ShopProduct kWeddingNewsProduct = SheetProduct("3800000", {2970, 4200}, 2, 1, 4, 1.6);
inline constexpr ShopProduct kMousePadProduct = SheetProduct("4100000", {2300, 1900}, 1, 1, 30, 1.0);
inline constexpr ShopProduct kCoasterProduct = SheetProduct("4200000", {900, 900}, 4, 1, 30, 0.5);
inline constexpr ShopProduct kSignatureClothProduct = SheetProduct("4400000", {4500, 3000}, 1, 1, 30, 2.0);
inline constexpr ShopProduct kPhotoClockProduct = SheetProduct("4700000", {2500, 2500}, 1, 1, 30, 1.3);
inline constexpr ShopProduct kCombineFrameProduct = SheetProduct("5200000", {3000, 3000}, 1, 1, 30, 1.4);
