/*
 * Tests EntryFiles on an in-memory folder under "/diary", with the clock fixed at 2003-03-01 so
 * that "today" in every expected date is known. Files hold dummy bytes because only their names
 * and kinds matter: which names count as entry dates, how first and last include today, how month
 * marks follow leap years, and how walks and listings treat names that are not date keys.
 */
#include "store/core/entry_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/status_testing.h"
#include "platform/fs/memory_file_system.h"

namespace velmora::store {
namespace {

using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Date kToday{year(2003), month(3), day(1)};

class EntryFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_OK(m_memory.createFolders("/diary/Entries")); }
  void addFile(const std::string& name) { m_memory.putFile("/diary/Entries/" + name, "{\\rtf1 }"); }

  fs::MemoryFileSystem m_memory;
  // The fixture's folder has no trailing slash, so the '/' the constructor adds is exercised here,
  // while the cases below pass "/diary/".
  EntryFiles m_entries{m_memory, "/diary", fixedToday(kToday)};
};

TEST_F(EntryFilesTest, EntryFileNamesAndExistence) {
  const Date march3{year(2003), month(3), day(3)};
  EXPECT_EQ(m_entries.entryFilePath(march3), "/diary/Entries/20030303.VME");
  EXPECT_FALSE(m_entries.EntryExists(march3));
  addFile("20030303.VME");
  EXPECT_TRUE(m_entries.EntryExists(march3));
}

TEST_F(EntryFilesTest, FirstAndLastIncludeToday) {
  struct Case {
    std::vector<std::string> files;
    const char* first;
    const char* last;
  } cases[] = {
      {{}, "20030301", "20030301"},
      {{"20030105.VME", "20030210.VME"}, "20030105", "20030301"},  // all in the past
      {{"20040101.VME", "20031224.VME"}, "20030301", "20040101"},  // all in the future
      {{"20021231.VME", "20031332.VME", "notes.VME", "19990101.txt"}, "20021231", "20030301"},
      {{"20031332.VME", "x.VME"}, "20030301", "20030301"},  // impossible or no date: today
  };
  // In the fourth case "19990101.txt" would make 1999 the first day if the extension were not
  // checked, and "20031332.VME" and "notes.VME" count as today, so the earliest is 2002-12-31.
  for (const auto& c : cases) {
    fs::MemoryFileSystem memory;
    ASSERT_OK(memory.createFolders("/diary/Entries"));
    for (const auto& f : c.files) memory.putFile("/diary/Entries/" + f, "x");
    EntryFiles entries(memory, "/diary/", fixedToday(kToday));
    EXPECT_EQ(DateKey(entries.FirstDiaryRecord()), c.first) << ::testing::PrintToString(c.files);
    EXPECT_EQ(DateKey(entries.LastDiaryRecord()), c.last) << ::testing::PrintToString(c.files);
  }
}

TEST_F(EntryFilesTest, MissingEntryFolderGivesToday) {
  fs::MemoryFileSystem empty;
  EntryFiles entries(empty, "/nowhere/", fixedToday(kToday));
  EXPECT_EQ(DateKey(entries.FirstDiaryRecord()), "20030301");
  EXPECT_EQ(DateKey(entries.LastDiaryRecord()), "20030301");
}

TEST_F(EntryFilesTest, MonthMarksFollowLeapYears) {
  // 1900 is not a leap year though divisible by four, 2000 is, 2003 is not and 2004 is; every year
  // gets both a 28th and a 29th of February file, so only the month's length decides whether 29 is
  // marked.
  for (const char* y : {"1900", "2000", "2003", "2004"}) {
    addFile(std::string(y) + "0229.VME");
    addFile(std::string(y) + "0228.VME");
  }
  // The stale value shows that the list is cleared before it is filled.
  std::vector<std::string> days{"stale"};
  m_entries.MarkDaysWithEntries(days, 1900, 2);
  EXPECT_THAT(days, ElementsAre("28"));
  m_entries.MarkDaysWithEntries(days, 2000, 2);
  EXPECT_THAT(days, ElementsAre("28", "29"));
  m_entries.MarkDaysWithEntries(days, 2003, 2);
  EXPECT_THAT(days, ElementsAre("28"));
  m_entries.MarkDaysWithEntries(days, 2004, 2);
  EXPECT_THAT(days, ElementsAre("28", "29"));
}

TEST_F(EntryFilesTest, MonthMarksListDaysInOrderWithoutLeadingZero) {
  addFile("20030315.VME");
  addFile("20030301.VME");
  addFile("20030401.VME");
  std::vector<std::string> days;
  m_entries.MarkDaysWithEntries(days, 2003, 3);
  EXPECT_THAT(days, ElementsAre("1", "15"));
  m_entries.MarkDaysWithEntries(days, 2003, 5);
  EXPECT_THAT(days, IsEmpty());
  // Month 13 has no days, so nothing is marked.
  m_entries.MarkDaysWithEntries(days, 2003, 13);
  EXPECT_THAT(days, IsEmpty());
}

TEST_F(EntryFilesTest, WalkVisitsDaysWithEntriesInDateOrder) {
  // "2004022.VME" has only seven digits, and the walk never sees it because it probes each day's
  // built path rather than the listing; the range crosses a year end and a leap day.
  for (const char* f : {"20031231.VME", "20040101.VME", "20040229.VME", "20040301.VME", "2004022.VME"}) addFile(f);
  std::vector<std::string> visited;
  const auto record = [&](Date d) {
    visited.push_back(DateKey(d));
    return true;
  };
  EXPECT_TRUE(m_entries.walkDays(Date{year(2003), month(12), day(31)}, Date{year(2004), month(2), day(29)}, record));
  EXPECT_THAT(visited, ElementsAre("20031231", "20040101", "20040229"));

  visited.clear();
  EXPECT_TRUE(m_entries.walkDays(Date{year(2004), month(3), day(1)}, Date{year(2004), month(1), day(1)}, record));
  EXPECT_THAT(visited, IsEmpty());

  // Records the day and then returns false, so the walk must stop at its first entry, 2003-12-31,
  // though the range runs on to 2005.
  const auto stopAtFirst = [&](Date d) { return record(d) && false; };
  EXPECT_FALSE(m_entries.walkDays(Date{year(2003), month(1), day(1)}, Date{year(2005), month(1), day(1)}, stopAtFirst));
  EXPECT_THAT(visited, ElementsAre("20031231"));
}

TEST_F(EntryFilesTest, EntryDatesAreSortedAndSkipOtherNames) {
  for (const char* f : {"20040101.VME", "20031231.VME", "20031332.VME", "notes.VME", "20030101.vme", "20030102.rtf"}) {
    addFile(f);
  }
  // A folder named like an entry must be skipped as well.
  ASSERT_OK(m_memory.createFolders("/diary/Entries/20030103.VME"));
  auto dates = m_entries.entryDates();
  ASSERT_TRUE(dates);
  std::vector<std::string> keys;
  for (const Date& d : *dates) keys.push_back(DateKey(d));
  EXPECT_THAT(keys, ElementsAre("20031231", "20040101"));
}

TEST(DayRange, AllEntriesSpansFirstToLast) {
  fs::MemoryFileSystem memory;
  memory.putFile("/d/Entries/20020202.VME", "x");
  EntryFiles entries(memory, "/d", fixedToday(kToday));
  const DayRange all = allEntries(entries);
  EXPECT_EQ(DateKey(all.first), "20020202");
  // The last day is today, since the only entry lies in the past.
  EXPECT_EQ(DateKey(all.last), "20030301");
  const DayRange one = currentEntryOnly(kToday);
  EXPECT_EQ(one.first, one.last);
}

}  // namespace
}  // namespace velmora::store
