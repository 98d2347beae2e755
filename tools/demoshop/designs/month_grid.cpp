/*
 * Works out how a month falls into weeks and paints it as a transparent picture. DrawMonthGrid
 * takes the number of week rows from LayoutOfMonth and derives its measures from it, so months of
 * four, five or six rows fill the same size. It paints the weekend bands first, so that names,
 * numbers and rules lie on top of them.
 */
#include "month_grid.h"

#include "design_style.h"

#include <QDate>
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

constexpr int kDaysInWeek = 7;
constexpr int kSaturday = 6;

bool IsWeekend(int column) { return column == 0 || column == kSaturday; }

QString WeekdayName(int column, bool long_names) {
  static const std::array<const char*, kDaysInWeek> kShort{"日", "一", "二", "三", "四", "五", "六"};
  const QString name = QString::fromUtf8(kShort[std::size_t(column)]);
  return long_names ? QString::fromUtf8("週") + name : name;
}

QFont GridFont(const QString& family, double pixels, QFont::Weight weight) {
  QFont font(family);
  // Qt refuses a pixel size of zero, which a very small grid would otherwise give after the cut to
  // whole pixels.
  font.setPixelSize(std::max(1, int(pixels)));
  font.setWeight(weight);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace

MonthLayout LayoutOfMonth(int year, int month) {
  const QDate first(year, month, 1);
  MonthLayout layout;
  // An impossible month keeps the zeros of the default layout, and a caller recognises it by its
  // zero rows.
  if (!first.isValid()) return layout;
  layout.first_column = first.dayOfWeek() % kDaysInWeek;  // Qt counts Monday 1 ... Sunday 7
  layout.days = first.daysInMonth();
  // Rounds up to whole weeks. A month of 31 days that begins on Friday gives (5 + 31 + 6) / 7 = 6
  // rows; 28 days from a Sunday give 34 / 7 = 4.
  layout.rows = (layout.first_column + layout.days + kDaysInWeek - 1) / kDaysInWeek;
  return layout;
}

QString MonthName(int month) {
  static const std::array<const char*, 12> kNames{"一月", "二月", "三月", "四月", "五月",   "六月",
                                                  "七月", "八月", "九月", "十月", "十一月", "十二月"};
  if (month < 1 || month > 12) return {};
  return QString::fromUtf8(kNames[std::size_t(month - 1)]);
}

QImage DrawMonthGrid(const MonthGridStyle& style, QSize size, int year, int month) {
  QImage grid(size, QImage::Format_ARGB32_Premultiplied);
  grid.fill(Qt::transparent);
  const MonthLayout layout = LayoutOfMonth(year, month);
  // Leaves the picture clear for an impossible month and keeps the divisions by the row count
  // below valid.
  if (layout.rows == 0) return grid;
  QPainter painter(&grid);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const double cell_w = double(size.width()) / kDaysInWeek;
  // The header takes the height of four fifths of a week row, so that the weeks fill the rest.
  constexpr double kHeaderShare = 0.8;
  // With five weeks and a height of 580, the header gets 580 / 5.8 × 0.8 = 80 and each week 100.
  const double header = double(size.height()) / (layout.rows + kHeaderShare) * kHeaderShare;
  const double cell_h = (size.height() - header) / layout.rows;

  // The weekends' bands run from the header to the last week.
  if (style.weekend_tint != 0) {
    for (const int column : {0, kSaturday})
      painter.fillRect(
          QRectF(column * cell_w + cell_w * 0.06, header * 0.1, cell_w * 0.88, size.height() - header * 0.1),
          Colour(style.weekend_tint, 110));
  }
  // The smaller limit wins, so names fit both the header and the column; long names have two
  // characters and get a smaller share of the width.
  const QFont names = GridFont(
      style.family, std::min(header * 0.55, cell_w * (style.long_names ? 0.28 : 0.34)), QFont::Normal);
  painter.setFont(names);
  for (int column = 0; column < kDaysInWeek; ++column) {
    painter.setPen(Colour(IsWeekend(column) ? style.weekend : style.ink_soft));
    painter.drawText(QRectF(column * cell_w, 0, cell_w, header * 0.9), Qt::AlignCenter,
                     WeekdayName(column, style.long_names));
  }
  painter.setPen(QPen(Colour(style.ink_soft, 150), std::max(1.5, size.height() / 500.0)));
  painter.drawLine(QPointF(cell_w * 0.1, header * 0.95), QPointF(size.width() - cell_w * 0.1, header * 0.95));

  const double number_px = std::min(cell_h * (style.numbers_in_corner ? 0.4 : 0.5), cell_w * 0.44);
  // The numbers a little heavy, so that they hold when the sheet is shown small.
  painter.setFont(GridFont(style.family, number_px, QFont::Medium));
  for (int day = 1; day <= layout.days; ++day) {
    // Counts cells from the grid's top left. If the 1st is in column 5, the 3rd is cell 7, which
    // is column 0 of the second row.
    const int at = layout.first_column + day - 1;
    const int column = at % kDaysInWeek, row = at / kDaysInWeek;
    const QRectF cell(column * cell_w, header + row * cell_h, cell_w, cell_h);
    painter.setPen(Colour(IsWeekend(column) ? style.weekend : style.ink));
    if (style.numbers_in_corner)
      painter.drawText(cell.adjusted(cell_w * 0.12, cell_h * 0.08, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                       QString::number(day));
    else
      painter.drawText(cell, Qt::AlignCenter, QString::number(day));
  }
  if (style.rules) {
    painter.setPen(QPen(Colour(style.ink_soft, 90), std::max(1.0, size.height() / 900.0)));
    // Starts at 1 and stops before the last row's end, so five weeks get four lines.
    for (int row = 1; row < layout.rows; ++row) {
      const double y = header + row * cell_h;
      painter.drawLine(QPointF(cell_w * 0.1, y), QPointF(size.width() - cell_w * 0.1, y));
    }
  }
  return grid;
}
