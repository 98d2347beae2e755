// The demo shop's calendars: the desk calendar ("700000") on an easel with its wire binding along the
// top, and the wall calendar ("800000") hung by its binding, each in a landscape size of `Shape` 0
// and an upright one of `Shape` 2. A calendar is thirteen sheets, its cover and the twelve months,
// a template each; its templates are signed "CDTP". The categories' product ids are their category
// files' "proid".
#pragma once

#include "shop_products.h"

inline constexpr char kCalendarTemplateSign[] = "CDTP";
inline constexpr int kCalendarSheets = 13;

// A calendar sheet keeps this far from its top edge clear, for the holes of the wire binding.
inline constexpr int kDeskBindingClear = 150;
inline constexpr int kWallBindingClear = 200;

constexpr ShopProduct CalendarProduct(const char* type, QSize page, int shape) {
  return ShopProduct{
      .type = type,
      .page = page,
      .shape = shape,
      .template_sign = kCalendarTemplateSign,
      .span = TemplateSpan::Sheet,
      .entry_rule = EntryRule::Pages,
      .default_pages = kCalendarSheets,
      .min_pages = kCalendarSheets,
      .max_pages = kCalendarSheets,
      .page_count = kCalendarSheets,
      .cover_edge = 0,
      .cover_fold = 0,
      .grid_margin = 100,
      .grid_gutter = 40,
      .text_scale = 1.0,
  };
}

// 桌曆 橫式 21 × 15 cm and 直式 15 × 21 cm.
inline constexpr ShopProduct kDeskCalendarWide = CalendarProduct("700000", {2100, 1500}, 0);
inline constexpr ShopProduct kDeskCalendarTall = CalendarProduct("700000", {1500, 2100}, 2);
// 掛曆 橫式 36 × 26 cm and 直式 30 × 42 cm.
inline constexpr ShopProduct kWallCalendarWide = CalendarProduct("800000", {3600, 2600}, 0);
inline constexpr ShopProduct kWallCalendarTall = CalendarProduct("800000", {3000, 4200}, 2);

inline constexpr char kDeskCalendarWideId[] = "701";
inline constexpr char kDeskCalendarTallId[] = "702";
inline constexpr char kWallCalendarWideId[] = "801";
inline constexpr char kWallCalendarTallId[] = "802";
