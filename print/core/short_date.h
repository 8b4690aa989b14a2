#pragma once
// Dates typed in the user's short date format ("M/d/yyyy", "dd.MM.yyyy",
// "yyyy-MM-dd" ...): numbers separated by the format's date separator, in
// the format's order of day, month and year. With only two numbers the year
// is today's; a year below 100 is taken in today's century. A time of day
// ("14:30", "2:30:05 PM") may follow the date after a blank.

#include <array>
#include <optional>
#include <string_view>

#include "store/core/date_key.h"

namespace velmora::print {

enum class DateField { Day, Month, Year };

struct ShortDatePattern {
  std::array<DateField, 3> order{DateField::Month, DateField::Day, DateField::Year};
  char separator = '/';
};

// The order of the first run of each of d, m and y (either case) in the
// format, and its first character that is neither a letter nor a blank (the
// separator, '/' when there is none). Fields missing from the format follow
// in the order day, month, year.
ShortDatePattern patternOf(std::string_view format);

struct TypedDate {
  store::Date day;
  bool hasTime = false;  // a time of day followed the date
};

// The day a text names, or nullopt when it names none (no real day, stray
// characters, a time that is no time of day).
std::optional<TypedDate> parseShortDate(std::string_view text, const ShortDatePattern& pattern, store::Date today);

}  // namespace velmora::print
