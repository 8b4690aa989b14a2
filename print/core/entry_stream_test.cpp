/*
 * Tests the reader of piped entry records over days of March 2003. It walks a stream, getting each
 * day's entry and skipping records that no one asked for, and it stops with a reason on a damaged
 * or misordered stream. Records are built with entryRecordHeader, so the tests follow whatever
 * header line it writes.
 */
#include "print/core/entry_stream.h"
#include "platform/base/status_testing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace velmora::print {
namespace {

using namespace std::chrono;
using ::testing::HasSubstr;

store::Date march(int d) { return store::Date{year(2003), month(3), day(d)}; }

// One whole record: the header for day d of March, sized by bytes.size(), then the bytes
// themselves.
std::string record(int d, const std::string& bytes) { return entryRecordHeader(march(d), bytes.size()) + bytes; }

TEST(EntryStreamTest, AWalkGetsEachDaysEntryAndNothingForDaysWithout) {
  // Bytes that look like record lines, line ends and NULs pass untouched.
  const std::string tricky("20030304 5\n\r\n\0x", 15);
  // The tricky entry is built with an explicit length of 15 so that its NUL and the x after it
  // stay in the string.
  std::istringstream in(record(2, "{\\rtf1 two}") + record(3, tricky) + record(5, ""));
  EntryStreamReader reader(in);
  // The first record is for day 2, so day 1 gets nothing and that record stays next for the
  // following call.
  EXPECT_EQ(reader.entryFor(march(1)), std::nullopt);
  EXPECT_EQ(reader.entryFor(march(2)), "{\\rtf1 two}");
  EXPECT_EQ(reader.entryFor(march(3)), tricky);
  EXPECT_EQ(reader.entryFor(march(4)), std::nullopt);
  // A zero-size record still counts as an entry: the result is an empty string, not nullopt.
  EXPECT_EQ(reader.entryFor(march(5)), "");
  // Running past the last record is not damage, so the status below stays Ok.
  EXPECT_EQ(reader.entryFor(march(6)), std::nullopt);
  EXPECT_OK(reader.status());
}

TEST(EntryStreamTest, RecordsOfDaysNotAskedForAreSkipped) {
  std::istringstream in(record(1, "one") + record(2, "two") + record(4, "four"));
  EntryStreamReader reader(in);
  // Asking for day 3 passes over the records of days 1 and 2 and stops at day 4's record, which
  // still answers the next call.
  EXPECT_EQ(reader.entryFor(march(3)), std::nullopt);
  EXPECT_EQ(reader.entryFor(march(4)), "four");
  EXPECT_OK(reader.status());
}

TEST(EntryStreamTest, ADamagedStreamStopsWithTheReason) {
  const struct {
    std::string stream;
    std::string reason;
  } cases[] = {
      {"2003031 3\nabc", "record line"},
      {"20030301 x\nabc", "no size"},
      {"20030301 -1\nabc", "no size"},
      {"20030301 3 \nabc", "no size"},
      {"20030301 99999999999\nabc", "too large"},
      {"20030301 10\nabc", "cut short"},
      {record(2, "two") + record(1, "one"), "out of date order"},
      {record(1, "one") + record(1, "one"), "out of date order"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.stream);
    EntryStreamReader reader(in);
    // Asking for days 1 to 3 makes the reader meet the damage. A repeated day counts as out of
    // order, like a day that goes backwards.
    for (int d = 1; d <= 3; ++d) reader.entryFor(march(d));
    EXPECT_THAT(reader.status().message(), HasSubstr(c.reason)) << c.stream;
    // Once the stream is damaged, every later request gets nothing.
    EXPECT_EQ(reader.entryFor(march(9)), std::nullopt);
  }
}

}  // namespace
}  // namespace velmora::print
