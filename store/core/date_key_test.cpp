/*
 * Tests the date key helpers with a fixed today of 1 March 2003, so every STOD failure shows up as
 * the key "20030301". Each case runs through STOD and then DateKey, so a good key must come back
 * as exactly the same text.
 */
#include "store/core/date_key.h"

#include <gtest/gtest.h>

namespace velmora::store {
namespace {

using namespace std::chrono;

constexpr Date kToday{year(2003), month(3), day(1)};

TEST(DateKey, IsZeroPaddedYearMonthDay) {
  EXPECT_EQ(DateKey(Date{year(2003), month(3), day(3)}), "20030303");
  // Year 998 is padded to four digits with a leading zero.
  EXPECT_EQ(DateKey(Date{year(998), month(12), day(31)}), "09981231");
}

TEST(STOD, ReadsDateKeysAndGivesTodayOnAnyFailure) {
  struct Case {
    const char* text;
    const char* expectedKey;
  } cases[] = {
      {"20030105", "20030105"},  {"20000229", "20000229"},
      {"19991231", "19991231"},  {"20031332", "20030301"},  // impossible month and day
      {"20030230", "20030301"},                             // no 30 February
      {"19000229", "20030301"},                             // 1900 is no leap year
      {"2003O105", "20030301"},                             // letter O for a zero
      {"2003-1-5", "20030301"},  {"2003 105", "20030301"},
      {"00000101", "20030301"},  {"2003010", "20030301"},  // too short
      {"200301055", "20030301"},                           // too long
      {"", "20030301"},          {"ABCDEFGH", "20030301"},
  };
  // The streamed text names the failing case.
  for (const auto& c : cases) EXPECT_EQ(DateKey(STOD(c.text, kToday)), c.expectedKey) << c.text;
}

TEST(DaysInMonth, FollowsTheGregorianLeapRule) {
  // Index 0 is a placeholder so that m indexes the table directly.
  const int common[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(DaysInMonth(2003, m), common[m]) << m;
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2004, 2), 29);
  EXPECT_EQ(DaysInMonth(2003, 0), 0);
  EXPECT_EQ(DaysInMonth(2003, 13), 0);
}

TEST(NextDay, CrossesMonthAndYearEnds) {
  // The leap day is reached from 28 February 2004.
  EXPECT_EQ(DateKey(nextDay(Date{year(2004), month(2), day(28)})), "20040229");
  EXPECT_EQ(DateKey(nextDay(Date{year(2003), month(12), day(31)})), "20040101");
}

}  // namespace
}  // namespace velmora::store
