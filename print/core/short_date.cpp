/*
 * Reads dates typed in a short date format. patternOf reduces a format string to the order of day,
 * month and year and the separator between them. parseShortDate reads up to three numbers joined
 * by that separator and maps them to fields in that order. A missing year is taken from today, and
 * a two-digit year is placed in today's century. Calendar validity is then checked, and only
 * blanks, or a blank followed by a time of day, may come after the date.
 */
#include "print/core/short_date.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace velmora::print {

ShortDatePattern patternOf(std::string_view format) {
  ShortDatePattern pattern;
  std::vector<DateField> order;
  bool separatorFound = false;
  for (char c : format) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The field is worked out for every character but is used only when the character is d, m or
    // y.
    const DateField field = lower == 'd' ? DateField::Day : lower == 'm' ? DateField::Month : DateField::Year;
    if (lower == 'd' || lower == 'm' || lower == 'y') {
      // Only the first run of each letter counts, so "yyyy-MM-dd" gives Year, Month, Day.
      if (std::find(order.begin(), order.end(), field) == order.end()) order.push_back(field);
    } else if (!separatorFound && !std::isalpha(static_cast<unsigned char>(c)) && c != ' ') {
      pattern.separator = c;
      separatorFound = true;
    }
  }
  // Fields the format lacks are added at the end, so "MMdd" gives Month, Day, Year.
  for (DateField field : {DateField::Day, DateField::Month, DateField::Year}) {
    if (std::find(order.begin(), order.end(), field) == order.end()) order.push_back(field);
  }
  // After the fill, order holds each field exactly once, so it always has exactly three elements
  // to copy.
  std::copy_n(order.begin(), 3, pattern.order.begin());
  return pattern;
}

namespace {

// Reads a run of at most maxDigits digits at pos; -1 when there is none.
int readNumber(std::string_view text, size_t& pos, size_t maxDigits = 4) {
  const size_t start = pos;
  int value = 0;
  // The digit limit cuts a longer run: "12345" with the default limit reads 1234 and leaves pos at
  // the 5.
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && pos - start < maxDigits) {
    value = value * 10 + (text[pos++] - '0');
  }
  return pos == start ? -1 : value;
}

void skipBlanks(std::string_view text, size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
}

// "h:mm", "h:mm:ss", each optionally followed by AM or PM (either case).
bool isTimeOfDay(std::string_view text) {
  size_t pos = 0;
  const int hour = readNumber(text, pos, 2);
  int parts = 0;
  // At most two colon parts are read, so minutes and seconds but nothing more.
  while (pos < text.size() && text[pos] == ':' && parts < 2) {
    ++pos;
    const int value = readNumber(text, pos, 2);
    // Each part must have at least one digit and be 0 to 59.
    if (value < 0 || value > 59) return false;
    ++parts;
  }
  skipBlanks(text, pos);
  std::string rest(text.substr(pos));
  for (char& c : rest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // AM or PM are accepted in either case, because the rest was uppercased first; anything else
  // after the blanks fails.
  const bool twelveHour = rest == "AM" || rest == "PM";
  if (!twelveHour && !rest.empty()) return false;
  // A bare hour such as "14" fails, since it has no colon part. For example, "2:30:05 pm" gives
  // hour 2, two parts and PM, which is within the 12-hour limit.
  return parts > 0 && hour >= 0 && hour <= (twelveHour ? 12 : 23);
}

}  // namespace

std::optional<TypedDate> parseShortDate(std::string_view text, const ShortDatePattern& pattern, store::Date today) {
  size_t pos = 0;
  skipBlanks(text, pos);
  std::vector<int> numbers;
  // The loop reads up to three numbers and stops at the first character that is not the separator;
  // a separator after the third number is consumed.
  while (numbers.size() < 3) {
    const int value = readNumber(text, pos);
    if (value < 0) return std::nullopt;
    numbers.push_back(value);
    if (pos >= text.size() || text[pos] != pattern.separator) break;
    ++pos;
  }
  // A single number, such as "10", is not a date.
  if (numbers.size() < 2) return std::nullopt;
  int day = 0, month = 0, year = static_cast<int>(today.year());
  size_t next = 0;
  for (DateField field : pattern.order) {
    // With two numbers the year keeps today's value and the two numbers fill day and month in
    // pattern order: " 5/6 " in M/d/yyyy is May 6.
    if (field == DateField::Year && numbers.size() == 2) continue;
    (field == DateField::Day ? day : field == DateField::Month ? month : year) = numbers[next++];
  }
  // Only a typed year is adjusted: "5/6/03" with today in 2026 adds 2026 / 100 * 100 = 2000,
  // giving 2003.
  if (numbers.size() == 3 && year < 100) year += static_cast<int>(today.year()) / 100 * 100;
  const store::Date date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                         std::chrono::day(static_cast<unsigned>(day))};
  // ok() rejects days such as February 29, 2003 and month 13, as well as a zero day or month.
  if (!date.ok() || year < 1) return std::nullopt;
  skipBlanks(text, pos);
  if (pos == text.size()) return TypedDate{date, false};
  // Anything after the date must follow a blank: in "10/15/1998x" the character before x is '8',
  // and in "10/15/1998/3" it is '/'.
  if (pos == 0 || text[pos - 1] != ' ' || !isTimeOfDay(text.substr(pos))) return std::nullopt;
  return TypedDate{date, true};
}

}  // namespace velmora::print
