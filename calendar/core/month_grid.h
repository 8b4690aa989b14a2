#pragma once
// The arithmetic of the date selector's month grid: stepping by months and
// years, where a day sits in the grid, and where a marked day's square goes.
// Weeks start on Sunday; the first row holds the 1st of the month.

#include <chrono>

namespace velmora::calendar {

using Date = std::chrono::year_month_day;

// The same day `months` months later (earlier when negative); a day the new
// month lacks becomes its last day (31 January + 1 month = 28 or 29 February).
Date addMonths(Date day, int months);

// The same day `years` years later (earlier when negative); 29 February
// becomes 28 February first.
Date addYears(Date day, int years);

// Column (0 = Sunday .. 6 = Saturday) and row (0 .. 5) of a day in its month's grid.
struct GridCell {
  int column;
  int row;
};
GridCell cellOfDay(Date day);

// A rectangle as the painter's cell rectangle gives it: right and bottom are
// one past the last pixel.
struct CellRect {
  int left, top, right, bottom;
};

// The red square of a day with an entry: 8 by 8 pixels, centred across the
// cell's width and set 2 pixels above the cell's middle.
CellRect markRect(const CellRect& cell);

}  // namespace velmora::calendar
