// The month grids of the demo shop's calendars: where the days of a month fall in a week-by-week grid
// that begins on Sunday, and the grid drawn as a picture that a calendar template lays as one of its
// layers, with the weekday names above it in Traditional Chinese and the weekends marked.
#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>

// The year that the shop's calendar themes are drawn for, and that their names carry.
inline constexpr int kCalendarYear = 2027;

// Where a month's days lie: the column of the 1st (0 Sunday ... 6 Saturday), the number of days and
// the number of week rows they take.
struct MonthLayout {
  int first_column = 0;
  int days = 0;
  int rows = 0;
};
MonthLayout LayoutOfMonth(int year, int month);

// The month's name, 一月 ... 十二月.
QString MonthName(int month);

// How a theme draws its grids.
struct MonthGridStyle {
  QString family;                  // the type of the numbers and the weekday names
  QRgb ink = 0;                    // the weekdays' numbers
  QRgb ink_soft = 0;               // the weekday names and the rules
  QRgb weekend = 0;                // Saturdays and Sundays, their names and numbers
  QRgb weekend_tint = 0;           // the band behind the weekend columns, 0 for none
  bool long_names = false;         // 週日 ... 週六 rather than 日 一 ... 六
  bool numbers_in_corner = false;  // the number at the top left of its cell, leaving room to write
  bool rules = false;              // a fine line under each week
};

// The grid of `month` of `year` drawn at `size` on a clear ground, premultiplied ARGB: a header row
// of weekday names and a row per week.
QImage DrawMonthGrid(const MonthGridStyle& style, QSize size, int year, int month);
