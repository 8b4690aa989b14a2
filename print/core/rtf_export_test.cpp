/*
 * Tests the RTF export against an in-memory file system that holds a diary at /diary/ and a target
 * folder /out. The cases are plain entries, enciphered entries, replaced exports, a missing
 * folder, a read-only target and a failing final flush. Two entries, on March 3 and March 5, are
 * written before each test, and "today" is fixed at March 9. The progress callback records the
 * days it is called with, so each test can check which days the export actually visited.
 */
#include "print/core/rtf_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/status_testing.h"
#include "platform/fs/failing_file_system.h"
#include "platform/fs/memory_file_system.h"
#include "store/core/entry_cipher.h"

namespace velmora::print {
namespace {

using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Files = std::map<std::string, std::string>;

constexpr store::Date kMarch1{year(2003), month(3), day(1)};
constexpr store::Date kMarch3{year(2003), month(3), day(3)};
constexpr store::Date kMarch5{year(2003), month(3), day(5)};
constexpr store::Date kMarch9{year(2003), month(3), day(9)};
// The first entry mixes an RTF escape with a raw high byte and a CR LF pair, all of which must
// come through unchanged.
const std::string kFirst = "{\\rtf1\\ansi Caf\\'e9 \xE9\r\n\\par }";
// The second entry holds NUL and 0xFF bytes; it is built with an explicit length so that the NUL
// is not lost.
const std::string kSecond = std::string("{\\rtf1 second\\par }\x00\xFF", 22);

class RtfExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The target folder has to exist, since exportDays does not create it.
    ASSERT_OK(m_memory.createFolders("/out"));
    ASSERT_OK(m_store.writeEntry(kMarch3, kFirst));
    ASSERT_OK(m_store.writeEntry(kMarch5, kSecond));
  }
  ExportResult exportRange(store::DayRange range, const std::string& folder = "/out") {
    // Every export in the fixture goes through here, so m_visited gathers the days across all
    // calls in one test.
    return exportDays(m_memory, m_store, range, folder, [this](store::Date day) { m_visited.push_back(day); });
  }
  Files exportedFiles() const {
    Files out;
    for (const auto& [path, bytes] : m_memory.files()) {
      // Only files under /out/ are kept, so the diary's own files never show up as exports.
      if (path.starts_with("/out/")) out[path] = bytes;
    }
    return out;
  }

  fs::MemoryFileSystem m_memory;
  store::EntryStore m_store{m_memory, "/diary/", store::fixedToday(kMarch9)};
  std::vector<store::Date> m_visited;
};

TEST_F(RtfExportTest, APlainDiaryGivesByteCopiesNamedByDateKey) {
  const ExportResult result = exportRange({kMarch1, kMarch9});
  EXPECT_EQ(result.saved, 2);
  EXPECT_EQ(result.failed, 0);
  // Each export is a byte-for-byte copy of its entry, named by the date key of its day.
  EXPECT_EQ(exportedFiles(), (Files{{"/out/20030303.RTF", kFirst}, {"/out/20030305.RTF", kSecond}}));
  // Days without an entry never reach the progress callback.
  EXPECT_THAT(m_visited, ElementsAre(kMarch3, kMarch5));
  // The summary adds the trailing '/' to the folder it was given.
  EXPECT_EQ(exportSummary(result, "/out"), "Saved 2 file(s) as Rich Text Format (RTF)\nto directory: /out/");
}

TEST_F(RtfExportTest, AnEncipheredDiaryGivesTheDecipheredBytesAndNoPlainFileElsewhere) {
  // Enciphered files are put in place for the same two days, and the password is set, so reading
  // an entry means deciphering it.
  m_memory.putFile("/diary/Entries/20030303.VME", store::encipherBytes(kFirst, "Secret 1"));
  m_memory.putFile("/diary/Entries/20030305.VME", store::encipherBytes(kSecond, "Secret 1"));
  m_store.setPassword("Secret 1");
  const ExportResult result = exportRange({kMarch1, kMarch9});
  EXPECT_EQ(result.saved, 2);
  EXPECT_EQ(exportedFiles(), (Files{{"/out/20030303.RTF", kFirst}, {"/out/20030305.RTF", kSecond}}));
  EXPECT_EQ(m_memory.files().size(), 4u);  // the two entries and the two exports, nothing else
}

TEST_F(RtfExportTest, AnExistingExportIsReplaced) {
  m_memory.putFile("/out/20030303.RTF", "older export");
  // The range holds March 3 only: one save, and the older export is overwritten.
  EXPECT_EQ(exportRange(store::currentEntryOnly(kMarch3)).saved, 1);
  EXPECT_EQ(exportedFiles(), (Files{{"/out/20030303.RTF", kFirst}}));
}

TEST_F(RtfExportTest, AMissingTargetFolderFailsEveryDayAndSaysSo) {
  // The folder does not exist, so writing either day's file fails; both days are counted as failed
  // and none as saved.
  const ExportResult result = exportRange({kMarch1, kMarch9}, "/gone/");
  EXPECT_EQ(result.saved, 0);
  EXPECT_EQ(result.failed, 2);
  // The first failure's message names the folder that could not be written.
  EXPECT_THAT(result.firstFailure, HasSubstr("/gone/"));
  EXPECT_THAT(
      exportSummary(result, "/gone/"),
      HasSubstr("Saved 0 file(s) as Rich Text Format (RTF)\nto directory: /gone/\n\n2 file(s) could not be saved"));
  EXPECT_THAT(exportSummary(result, "/gone/"), HasSubstr(result.firstFailure));
}

// One day that cannot be written is counted as failed; the walk goes on and
// the file that was there keeps its bytes.
TEST_F(RtfExportTest, AnUnwritableTargetFileIsCountedAsFailedAndTheRestIsExported) {
  m_memory.putFile("/out/20030303.RTF", "read-only");
  // The existing target is made read-only, so replacing it fails while March 5 is still exported.
  m_memory.setPermissions("/out/20030303.RTF", 0400);
  const ExportResult result = exportRange({kMarch1, kMarch9});
  EXPECT_EQ(result.saved, 1);
  EXPECT_EQ(result.failed, 1);
  EXPECT_THAT(result.firstFailure, HasSubstr("/out/20030303.RTF"));
  EXPECT_EQ(exportedFiles(), (Files{{"/out/20030303.RTF", "read-only"}, {"/out/20030305.RTF", kSecond}}));
}

// The files are flushed to the disk once, after the last one; a failure of
// that flush is reported, since the files may not survive a power loss.
TEST_F(RtfExportTest, TheFinalFlushIsTheLastCallAndItsFailureIsReported) {
  // The first run goes through a FailingFileSystem built with 0 and counts every call a full
  // export makes. The second run is built with that count, and the test expects the fault to fall
  // on the final flush.
  fs::FailingFileSystem counting(m_memory, 0);
  store::EntryStore entries(counting, "/diary/", store::fixedToday(kMarch9));
  ASSERT_EQ(exportDays(counting, entries, {kMarch1, kMarch9}, "/out").saved, 2);
  fs::FailingFileSystem failing(m_memory, counting.callCount());
  store::EntryStore failingEntries(failing, "/diary/", store::fixedToday(kMarch9));
  const ExportResult result = exportDays(failing, failingEntries, {kMarch1, kMarch9}, "/out");
  ASSERT_TRUE(failing.faultInjected());
  // The two files were still saved: a failed flush is reported on its own, not counted against the
  // days.
  EXPECT_EQ(result.saved, 2);
  EXPECT_THAT(exportSummary(result, "/out"), HasSubstr("\n\nThe files may not have reached the disk: "));
}

TEST_F(RtfExportTest, ARangeWithoutEntriesExportsNothingAndSaysZero) {
  const std::string zero = "Saved 0 file(s) as Rich Text Format (RTF)\nto directory: /out/";
  // The three ranges are a single day without an entry, a reversed range, and a range built by
  // currentEntryOnly for March 9, which has no entry.
  for (const store::DayRange range :
       {store::DayRange{kMarch1, kMarch1}, store::DayRange{kMarch9, kMarch1}, store::currentEntryOnly(kMarch9)}) {
    const ExportResult result = exportRange(range);
    EXPECT_EQ(exportSummary(result, "/out"), zero);
    EXPECT_EQ(result.failed, 0);
  }
  EXPECT_TRUE(exportedFiles().empty());
  // The callback was never called in any of the three exports.
  EXPECT_TRUE(m_visited.empty());
}

TEST(ExportNames, FileNamesAndTheTrailingSeparator) {
  EXPECT_EQ(exportFileName(kMarch3), "20030303.RTF");
  EXPECT_EQ(exportFileName(store::Date{year(1998), month(10), day(15)}), "19981015.RTF");
  for (const auto& [folder, expected] : std::vector<std::pair<std::string, std::string>>{
           {"/home/ann/out", "/home/ann/out/"}, {"/home/ann/out/", "/home/ann/out/"}, {"/", "/"}, {"", "/"}}) {
    EXPECT_EQ(withTrailingSeparator(folder), expected) << folder;
  }
}

}  // namespace
}  // namespace velmora::print
