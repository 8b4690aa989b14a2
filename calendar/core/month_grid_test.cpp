/*
 * Checks the month grid's arithmetic and the month marks cache on fixed dates: month and year
 * steps, grid cells, where the mark square's pixels fall, and how often the marks callback runs.
 * Dates are compared as text, so a failure prints a readable date.
 */
#include <gtest/gtest.h>

#include "calendar/core/month_grid.h"
#include "calendar/core/month_marks.h"

namespace velmora::calendar {
namespace {

using namespace std::chrono;

Date d(int y, unsigned m, unsigned day) { return Date(year(y), month(m), std::chrono::day(day)); }

std::string text(Date day) {
  return std::to_string(static_cast<int>(day.year())) + "-" + std::to_string(static_cast<unsigned>(day.month())) + "-" +
         std::to_string(static_cast<unsigned>(day.day()));
}

TEST(MonthSteps, KeepTheDayOrTakeTheLastDayOfAShorterMonth) {
  struct Case {
    Date from;
    int months;
    Date to;
  };
  // Each case either clamps to a shorter month or crosses a year boundary; 31 March 2004 minus one
  // month lands on 29 February because 2004 is a leap year.
  const Case cases[] = {
      {d(2003, 1, 31), 1, d(2003, 2, 28)}, {d(2004, 1, 31), 1, d(2004, 2, 29)},  {d(2004, 3, 31), -1, d(2004, 2, 29)},
      {d(2004, 5, 31), 1, d(2004, 6, 30)}, {d(2003, 12, 15), 1, d(2004, 1, 15)}, {d(2004, 1, 15), -1, d(2003, 12, 15)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(addMonths(c.from, c.months)), text(c.to)) << text(c.from) << " " << c.months;
}

TEST(YearSteps, LeapDayBecomesThe28thFirst) {
  EXPECT_EQ(text(addYears(d(2004, 2, 29), 1)), text(d(2005, 2, 28)));
  EXPECT_EQ(text(addYears(d(2004, 2, 29), -1)), text(d(2003, 2, 28)));
  EXPECT_EQ(text(addYears(d(2004, 2, 29), 4)), text(d(2008, 2, 28)));  // the 28th even where the 29th exists
  EXPECT_EQ(text(addYears(d(2003, 2, 28), 1)), text(d(2004, 2, 28)));
  EXPECT_EQ(text(addYears(d(2003, 7, 4), -1)), text(d(2002, 7, 4)));
}

TEST(GridCells, WeeksStartOnSundayAndTheFirstRowHoldsTheFirst) {
  // March 2003 begins on a Saturday, June 2003 on a Sunday.
  EXPECT_EQ(cellOfDay(d(2003, 3, 1)).column, 6);
  EXPECT_EQ(cellOfDay(d(2003, 3, 1)).row, 0);
  // With the 1st in column 6, the 2nd wraps to column 0 of row 1, and the 31st falls in row (6 +
  // 30) / 7 = 5.
  EXPECT_EQ(cellOfDay(d(2003, 3, 2)).column, 0);
  EXPECT_EQ(cellOfDay(d(2003, 3, 2)).row, 1);
  EXPECT_EQ(cellOfDay(d(2003, 3, 31)).row, 5);  // a month can need all six rows
  EXPECT_EQ(cellOfDay(d(2003, 6, 1)).column, 0);
  EXPECT_EQ(cellOfDay(d(2003, 6, 30)).row, 4);
}

TEST(MarkSquare, SitsAtTheCentreAndTwoPixelsUp) {
  // For this 36 by 20 cell the square starts 15 pixels in and 6 - 2 = 4 pixels down, and it is 8
  // pixels each way.
  const CellRect mark = markRect({10, 20, 46, 40});  // 36 x 20
  EXPECT_EQ(mark.left, 10 + 15);
  EXPECT_EQ(mark.top, 20 + 6 - 2);
  EXPECT_EQ(mark.right - mark.left, 8);
  EXPECT_EQ(mark.bottom - mark.top, 8);
  EXPECT_EQ(markRect({0, 0, 5, 5}).left, 0);  // (5 - 6) / 2 truncates toward zero
  // In a cell shorter than the square, the top lies above the cell: -1 after truncation, then 2
  // more up.
  EXPECT_EQ(markRect({0, 0, 5, 5}).top, -1 - 2);
}

TEST(Marks, AskedOnceForEachNewMonthOnly) {
  int asked = 0;
  // The callback counts its calls and clears the list first, so any month it does not list comes
  // back empty.
  MonthMarks marks([&](std::vector<std::string>& days, int year, int month) {
    ++asked;
    days.clear();
    if (year == 2003 && month == 1) days = {"5", "17"};
  });
  EXPECT_TRUE(marks.showMonth(2003, 1));
  EXPECT_FALSE(marks.showMonth(2003, 1));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(marks.isMarked("5"));
  EXPECT_TRUE(marks.isMarked("17"));
  EXPECT_FALSE(marks.isMarked("1"));
  // Matching is by exact text, so "05" does not match the stored "5".
  EXPECT_FALSE(marks.isMarked("05"));
  EXPECT_TRUE(marks.showMonth(2004, 1));  // same month, another year
  EXPECT_TRUE(marks.days().empty());
  EXPECT_TRUE(marks.showMonth(2004, 2));
  EXPECT_EQ(asked, 3);
}

}  // namespace
}  // namespace velmora::calendar
