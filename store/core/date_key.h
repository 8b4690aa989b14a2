#pragma once
// Days and their date keys. A date key is the eight characters "yyyymmdd" of
// a day; it names the day's entry file, and sorting keys as text sorts days.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::store {

using Date = std::chrono::year_month_day;

// "Today" as the diary sees it. Injected everywhere so tests can fix the day.
using TodayClock = std::function<Date()>;

// The local calendar day of the system clock.
Date systemToday();

// A clock that always answers the given day.
TodayClock fixedToday(Date day);

// "yyyymmdd", zero-padded (3 March 2003 is "20030303").
std::string DateKey(Date day);

// The day of an eight-character date key, or nullopt when the text is not
// exactly eight decimal digits naming a real day (month 1-12, day within the
// month, year 1-9999).
std::optional<Date> parseDateKey(std::string_view text);

// The day of a date key; any failure (wrong length, a non-digit, an
// impossible date) gives today.
Date STOD(std::string_view text, Date today);

bool isLeapYear(int year);

// Days of the month (February 29 in a leap year); 0 for a month outside 1-12.
int DaysInMonth(int year, int month);

// The day after.
Date nextDay(Date day);

}  // namespace velmora::store
