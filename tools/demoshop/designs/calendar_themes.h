// The demo shop's calendar themes, one for each size of the desk and the wall calendar
// (calendar_products.h): a cover and the twelve months of kCalendarYear, each sheet a template with
// its photo places, the month's name and its grid (month_grid.h), laid on the shop's papers and in
// the palettes of the photo book's themes.
#pragma once

#include "themes.h"

#include "platform/result.h"

#include <vector>

// The themes in the order of their products: desk wide, desk tall, wall wide, wall tall.
Result<std::vector<ThemeDesign>> CalendarThemes(MaterialShelf& shelf);
