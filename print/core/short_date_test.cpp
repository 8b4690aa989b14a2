/*
 * Tests how short date formats become patterns and how typed texts are parsed with them. Today is
 * fixed at December 12, 2026, so this year and this century are known. Each case gives the day
 * expected, or none, and whether a time followed.
 */
#include "print/core/short_date.h"

#include <gtest/gtest.h>

namespace velmora::print {
namespace {

using namespace std::chrono;

// With this today, a missing year becomes 2026 and a two-digit year is placed in the 2000s.
constexpr store::Date kToday{year(2026), month(12), day(12)};

store::Date ymd(int y, unsigned m, unsigned d) { return store::Date{year(y), month(m), day(d)}; }

TEST(ShortDatePattern, OrderAndSeparatorComeFromTheFormat) {
  struct Case {
    const char* format;
    std::array<DateField, 3> order;
    char separator;
  } cases[] = {
      {"M/d/yyyy", {DateField::Month, DateField::Day, DateField::Year}, '/'},
      {"dd.MM.yyyy", {DateField::Day, DateField::Month, DateField::Year}, '.'},
      {"yyyy-MM-dd", {DateField::Year, DateField::Month, DateField::Day}, '-'},
      {"DD/MM/YYYY", {DateField::Day, DateField::Month, DateField::Year}, '/'},
      {"MMdd", {DateField::Month, DateField::Day, DateField::Year}, '/'},
  };
  for (const auto& c : cases) {
    const ShortDatePattern pattern = patternOf(c.format);
    EXPECT_EQ(pattern.order, c.order) << c.format;
    EXPECT_EQ(pattern.separator, c.separator) << c.format;
  }
}

TEST(ShortDate, TypedTexts) {
  const ShortDatePattern us = patternOf("M/d/yyyy");
  const ShortDatePattern german = patternOf("dd.MM.yyyy");
  const ShortDatePattern iso = patternOf("yyyy-MM-dd");
  struct Case {
    const ShortDatePattern& pattern;
    const char* text;
    std::optional<store::Date> day;
    bool hasTime;
  } cases[] = {
      {us, "10/15/1998", ymd(1998, 10, 15), false},
      {us, " 5/6 ", ymd(2026, 5, 6), false},   // two numbers: this year
      {us, "5/6/03", ymd(2003, 5, 6), false},  // a two-digit year: this century
      {us, "2/29/2004", ymd(2004, 2, 29), false},
      {us, "10/15/1998 14:30", ymd(1998, 10, 15), true},
      {us, "10/15/1998 2:30:05 pm", ymd(1998, 10, 15), true},
      {german, "15.10.1998", ymd(1998, 10, 15), false},
      {iso, "1998-10-15", ymd(1998, 10, 15), false},
      {us, "2/29/2003", std::nullopt, false},
      {us, "13/1/2003", std::nullopt, false},
      {us, "15.10.1998", std::nullopt, false},
      {us, "10/15/1998x", std::nullopt, false},
      {us, "10/15/1998 25:00", std::nullopt, false},
      {us, "10/15/1998 14", std::nullopt, false},
      {us, "10", std::nullopt, false},
      {us, "", std::nullopt, false},
      {us, "abc", std::nullopt, false},
      {us, "10/15/1998/3", std::nullopt, false},
  };
  for (const auto& c : cases) {
    const auto parsed = parseShortDate(c.text, c.pattern, kToday);
    // ASSERT rather than EXPECT, so a case whose presence is wrong never reaches the dereference
    // below.
    ASSERT_EQ(parsed.has_value(), c.day.has_value()) << c.text;
    if (!parsed) continue;
    EXPECT_EQ(parsed->day, *c.day) << c.text;
    EXPECT_EQ(parsed->hasTime, c.hasTime) << c.text;
  }
}

}  // namespace
}  // namespace velmora::print
