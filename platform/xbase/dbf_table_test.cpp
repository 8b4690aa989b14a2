// The reader against tables written by a real xBase writer (python3-dbf, see
// testdata/make_fixtures.py), and the rules that do not need a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/fs/real_file_system.h"
#include "platform/xbase/legacy_driver.h"
#include "platform/xbase/xbase_table.h"

namespace velmora::xbase {
namespace {

// Fixture paths sit under the folder named by the VELMORA_TESTDATA environment variable.
std::string testdata(const std::string& file) { return std::string(std::getenv("VELMORA_TESTDATA")) + "/" + file; }

fs::RealFileSystem files;

// One record as the tests compare it: its deletion mark, its DATE text and the bytes of its ENTRY
// memo.
struct Row {
  bool deleted;
  std::string date;
  std::string entry;
};

std::vector<Row> readRows(const XbaseTable& table) {
  const FieldDescriptor* date = table.table().findField("DATE");
  // The lower-case "entry" exercises findField's comparison that ignores ASCII case.
  const FieldDescriptor* entry = table.table().findField("entry");
  EXPECT_TRUE(date && entry);
  std::vector<Row> rows;
  for (std::size_t i = 0; i < table.table().recordCount(); ++i) {
    const DbfRecord record = table.table().record(i);
    base::Result<std::string_view> memo = table.memoText(record, *entry);
    // A failed memo is reported as a test failure and stored as empty text, so the remaining
    // records are still compared.
    EXPECT_TRUE(memo.isOk()) << memo.status().message();
    rows.push_back({record.isDeleted(), record.characterText(*date), memo ? std::string(*memo) : ""});
  }
  return rows;
}

// These expected memos hold bytes above 0x7F and CR LF; memoText must return them exactly as
// stored, with no conversion.
const std::string kRtfEntry =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Dear diary,\\par Caf\xe9 at noon.\\par}";
const std::string kPlainEntry = "Plain text day.\r\nSecond line, na\xefve \x80 sign.";

// The same three records are expected from a table with ten-digit memo pointers (0xF5) and from
// two with binary pointers (0x30).
TEST(DbfTableTest, ReadsFoxProAndVisualFoxProTablesWithTheirMemos) {
  struct Case {
    const char* folder;
    std::uint8_t version;
    MemoPointerFormat format;
  };
  for (const Case& c : {Case{"foxpro_three_days", 0xF5, MemoPointerFormat::AsciiDigits},
                        Case{"vfp_three_days", 0x30, MemoPointerFormat::BinaryInt32},
                        Case{"vfp_more_fields", 0x30, MemoPointerFormat::BinaryInt32}}) {
    SCOPED_TRACE(c.folder);
    base::Result<XbaseTable> table = loadXbaseTable(files, testdata(std::string(c.folder) + "/VELMORA.DBF"));
    ASSERT_TRUE(table.isOk()) << table.status().message();
    EXPECT_EQ(table->table().version(), c.version);
    EXPECT_EQ(table->table().memoPointerFormat(), c.format);
    const std::vector<Row> rows = readRows(*table);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].deleted);
    EXPECT_EQ(rows[0].date, "20030301");
    EXPECT_EQ(rows[0].entry, kRtfEntry);
    // A deleted record is still returned in physical order; only its mark tells it apart.
    EXPECT_TRUE(rows[1].deleted);
    EXPECT_EQ(rows[1].date, "20030302");
    EXPECT_EQ(rows[2].date, "20030303");
    EXPECT_EQ(rows[2].entry, kPlainEntry);
  }
}

// Byte 0 of a record is the deletion mark, so the first field starts at 1 and each field starts
// where the previous one ends: MOOD 1+3 puts DATE at 4, and DATE 4+8 puts DONE at 12.
TEST(DbfTableTest, PlacesFieldsOneAfterAnotherFromTheDeletionMark) {
  base::Result<XbaseTable> table = loadXbaseTable(files, testdata("vfp_more_fields/VELMORA.DBF"));
  ASSERT_TRUE(table.isOk()) << table.status().message();
  std::string layout;
  for (const FieldDescriptor& f : table->table().fields()) {
    layout += f.name + ":" + f.type + "@" + std::to_string(f.offset) + "+" + std::to_string(f.length) + " ";
  }
  EXPECT_EQ(layout, "MOOD:N@1+3 DATE:C@4+8 DONE:L@12+1 NOTE:M@13+4 ENTRY:M@17+4 PLACE:C@21+20 ");
  // Index 2 is the third record in physical order.
  const DbfRecord record = table->table().record(2);
  EXPECT_EQ(record.characterText(*table->table().findField("PLACE")), "Lisbon");
  EXPECT_EQ(*table->memoText(record, *table->table().findField("NOTE")), "note of 20030303");
}

TEST(DbfTableTest, ReadsBlankDatesEmptyMemosAndMemosSpanningBlocks) {
  base::Result<XbaseTable> table = loadXbaseTable(files, testdata("foxpro_mixed/VELMORA.DBF"));
  ASSERT_TRUE(table.isOk()) << table.status().message();
  const std::vector<Row> rows = readRows(*table);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[1].date, "");
  // The DATE field is returned as raw text, so an impossible date such as month 13, day 32 comes
  // back unchanged.
  EXPECT_EQ(rows[2].date, "20041332");
  EXPECT_EQ(rows[4].entry, "second version wins");
  EXPECT_EQ(rows[5].entry, "");
  // The length in the memo's block header, not the block size, bounds the read, so a 300-byte memo
  // comes back whole.
  EXPECT_EQ(rows[6].entry, std::string(300, 'x'));
}

TEST(DbfTableTest, DeletionMarkIsAnythingButBlankOrE) {
  base::Result<std::string> bytes = files.readFile(testdata("foxpro_three_days/VELMORA.DBF"));
  ASSERT_TRUE(bytes.isOk());
  // The header length is the little-endian 16-bit value at bytes 8–9, and the first record's
  // deletion mark is the byte right after the header.
  const std::size_t headerLength = std::uint8_t((*bytes)[8]) | std::uint8_t((*bytes)[9]) << 8;
  // Only a blank and an upper-case "E" mean live; the test is case-sensitive, so "e" and NUL both
  // mean deleted.
  for (auto [mark, deleted] : {std::pair{' ', false}, {'E', false}, {'*', true}, {'e', true}, {'\0', true}}) {
    std::string copy = *bytes;
    copy[headerLength] = mark;
    base::Result<DbfTable> table = DbfTable::parse(copy);
    ASSERT_TRUE(table.isOk());
    EXPECT_EQ(table->record(0).isDeleted(), deleted) << int(mark);
  }
}

TEST(DbfTableTest, RecordIndexBeyondTheTableThrows) {
  base::Result<XbaseTable> table = loadXbaseTable(files, testdata("foxpro_three_days/VELMORA.DBF"));
  ASSERT_TRUE(table.isOk());
  // The fixture holds three records, so index 3 is the first out of range.
  EXPECT_THROW(table->table().record(3), std::out_of_range);
}

TEST(DbfTableTest, LegacyDriverFollowsVersionByteAndIndexFiles) {
  struct Case {
    std::uint8_t version;
    bool cdx, nsx;
    int driver;
  };
  // 0x03 with both index files gives 2 because the CDX check comes first; 0x30 falls to the
  // default of 2 whatever index files exist.
  for (const Case& c : {Case{0x83, false, false, 1},
                        {0x86, true, true, 1},
                        {0xF5, false, true, 2},
                        {0xF6, false, false, 2},
                        {0xE5, false, false, 3},
                        {0xE6, true, false, 3},
                        {0x03, true, true, 2},
                        {0x06, false, true, 3},
                        {0x03, false, false, 2},
                        {0x30, false, true, 2}}) {
    // The cast makes a failure print the version byte as a number rather than as a character.
    EXPECT_EQ(legacyDriverNumber(c.version, c.cdx, c.nsx), c.driver) << int(c.version);
  }
}

}  // namespace
}  // namespace velmora::xbase
