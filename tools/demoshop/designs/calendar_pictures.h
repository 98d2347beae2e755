// The preview pictures of the two calendar categories (Data/flash/data/images/deskCalendar and
// .../Calendar, as their category files name them): each category's theme, a month or its cover with
// sample photos in its places, shown in the calendar's mock-up as the program shows a work's sheet.
#pragma once

#include "calendar_mockups.h"

#include "platform/result.h"

#include <QImage>
#include <QString>

#include <vector>

// A sheet laid into a mock-up as the program lays it: stretched to the "PICTURE" rectangle grown by
// `bleed` on every side, under everything above it.
[[nodiscard]] Result<QImage> SheetInMockup(const CalendarMockup& mockup, const QImage& sheet, int bleed);

struct CalendarPicture {
  QString path;  // relative to Data/flash
  QImage picture;
};
[[nodiscard]] Result<std::vector<CalendarPicture>> CalendarCategoryPictures();
