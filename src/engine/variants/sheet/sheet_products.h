// The sheet products, offered through the product factory: the multi-page products (twenty product
// type codes), the single page (which no code selects, but work files may name), the desk calendar
// ("700000") and the wall calendar ("800000").
#pragma once

class ProductFactory;

// Registers ClassMultiPage, ClassSinglePage, ClassDeskCalendar and ClassWallCalendar.
void RegisterSheetProducts(ProductFactory& factory);
