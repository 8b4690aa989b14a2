/*
 * Converts days to and from eight-digit date keys, and supplies the clocks and calendar helpers
 * around them. parseDateKey cuts the key at fixed offsets into 4, 2 and 2 characters, reads each
 * part with digitsValue and leaves impossible days to year_month_day::ok. STOD falls back to the
 * given today on any failure.
 */
#include "store/core/date_key.h"

#include <time.h>

#include <cstdio>

namespace velmora::store {
namespace {

// The integer of a run of decimal digits; nullopt for anything else.
std::optional<int> digitsValue(std::string_view text) {
  // Any non-digit, including a sign or a space, gives nullopt: "2003-1-5" and "2003 105" fail
  // here.
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

Date systemToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r gives the local calendar day; tm_year counts from 1900 and tm_mon from 0, hence
  // the +1900 and +1.
  localtime_r(&now, &local);
  return Date{std::chrono::year(local.tm_year + 1900), std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
              std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

TodayClock fixedToday(Date day) {
  return [day] { return day; };
}

std::string DateKey(Date day) {
  char key[16];
  std::snprintf(key, sizeof key, "%04d%02u%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return key;
}

std::optional<Date> parseDateKey(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  const auto year = digitsValue(text.substr(0, 4));
  const auto month = digitsValue(text.substr(4, 2));
  const auto day = digitsValue(text.substr(6, 2));
  // A four-digit year caps the range at 9999, and year 0 is refused, so "00000101" fails.
  if (!year || !month || !day || *year < 1) return std::nullopt;
  const Date date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                  std::chrono::day(static_cast<unsigned>(*day))};
  // ok() rejects month 13, day 32, 30 February and 29 February 1900.
  if (!date.ok()) return std::nullopt;
  return date;
}

Date STOD(std::string_view text, Date today) { return parseDateKey(text).value_or(today); }

// Gregorian rule: 2004 and 2000 are leap years, 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && isLeapYear(year)) return 29;
  return kDays[month - 1];
}

// Going through sys_days lets the day roll over month and year ends: 31 December 2003 gives 1
// January 2004.
Date nextDay(Date day) { return Date{std::chrono::sys_days(day) + std::chrono::days(1)}; }

}  // namespace velmora::store
