/*
 * Date arithmetic for the month view. Adding months or years clamps the day to the target month's
 * length. cellOfDay places a day in a seven-column grid that starts on Sunday, and markRect
 * positions an 8 by 8 square inside a cell.
 */
#include "calendar/core/month_grid.h"

namespace velmora::calendar {
namespace {

Date clampDay(std::chrono::year_month ym, std::chrono::day day) {
  const std::chrono::day last = std::chrono::year_month_day_last(ym.year(), std::chrono::month_day_last(ym.month())).day();
  return Date(ym.year(), ym.month(), day > last ? last : day);
}

}  // namespace

Date addMonths(Date day, int months) {
  // For example, 31 January plus one month is clamped to the last day of February.
  const std::chrono::year_month ym = std::chrono::year_month(day.year(), day.month()) + std::chrono::months(months);
  return clampDay(ym, day.day());
}

Date addYears(Date day, int years) {
  // 29 February counts from the 28th, so 2024-02-29 plus four years gives 2028-02-28.
  const bool leapDay = day.month() == std::chrono::February && day.day() == std::chrono::day(29);
  const std::chrono::day start = leapDay ? std::chrono::day(28) : day.day();
  return clampDay(std::chrono::year_month(day.year() + std::chrono::years(years), day.month()), start);
}

GridCell cellOfDay(Date day) {
  const std::chrono::sys_days first = std::chrono::sys_days(Date(day.year(), day.month(), std::chrono::day(1)));
  const int firstColumn = static_cast<int>(std::chrono::weekday(first).c_encoding());  // 0 = Sunday
  // With the 1st on a Wednesday (3), day 10 gives index 12, which is column 5, row 1.
  const int index = firstColumn + static_cast<int>(static_cast<unsigned>(day.day())) - 1;
  return {index % 7, index / 7};
}

CellRect markRect(const CellRect& cell) {
  // Integer division truncates toward zero, also for cells too small to hold the square.
  const int x = cell.left + (cell.right - cell.left - 6) / 2;
  // For a cell from 0 to 20 this gives an x of 7 and a right edge of 15. y sits 2 above the
  // centred value.
  const int y = cell.top + (cell.bottom - cell.top - 8) / 2 - 2;
  return {x, y, x + 8, y + 8};
}

}  // namespace velmora::calendar
