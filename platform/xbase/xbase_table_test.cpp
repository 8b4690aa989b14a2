// Malformed and truncated tables and memo files: each is an error value with a
// message that says what is wrong, never a crash or a read outside the bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/fs/real_file_system.h"
#include "platform/fs/test_folder.h"
#include "platform/xbase/xbase_table.h"

namespace velmora::xbase {
namespace {

std::string testdata(const std::string& file) { return std::string(std::getenv("VELMORA_TESTDATA")) + "/" + file; }

fs::RealFileSystem files;

// Opens the table and reads every record's DATE and ENTRY, as a conversion does.
base::Status readWholeTable(const std::string& dbf) {
  base::Result<XbaseTable> table = loadXbaseTable(files, dbf);
  if (!table) return table.status();
  const FieldDescriptor* entry = table->table().findField("ENTRY");
  for (std::size_t i = 0; i < table->table().recordCount(); ++i) {
    base::Result<std::string_view> memo = table->memoText(table->table().record(i), *entry);
    if (!memo) return memo.status();
  }
  return base::Status::ok();
}

TEST(XbaseTableTest, MalformedInputsAreClearErrors) {
  struct Case {
    const char* folder;
    base::ErrorCode code;
    const char* message;
  };
  using base::ErrorCode;
  const Case cases[] = {
      {"header_shorter_than_32", ErrorCode::InvalidInput, "shorter than its 32-byte header"},
      {"header_length_beyond_file", ErrorCode::InvalidInput, "header length 65535 does not fit"},
      {"record_count_beyond_file", ErrorCode::InvalidInput, "declares 2147483647 records of 19 bytes"},
      {"record_count_and_length_overflow", ErrorCode::InvalidInput, "declares 4294967295 records of 65535"},
      {"truncated_records", ErrorCode::InvalidInput, "declares 3 records of 19 bytes, more than the"},
      {"missing_terminator", ErrorCode::InvalidInput, "no 0x0D terminator"},
      {"field_beyond_record", ErrorCode::InvalidInput, "beyond the record length 5"},
      {"enciphered_table", ErrorCode::Refused, "enciphered tables cannot be read"},
      {"memo_pointer_not_digits", ErrorCode::InvalidInput, "not a block number"},
      {"memo_block_beyond_fpt", ErrorCode::InvalidInput, "Memo block 99999 starts at byte"},
      {"memo_block_in_header", ErrorCode::InvalidInput, "Memo block 1 lies inside the memo file header"},
      {"memo_header_short", ErrorCode::InvalidInput, "shorter than its 512-byte header"},
      {"memo_block_size_zero", ErrorCode::InvalidInput, "block size is 0"},
      {"memo_truncated", ErrorCode::InvalidInput, "Memo block 4 declares 82 bytes but the memo file ends 10"},
      {"memo_length_huge", ErrorCode::InvalidInput, "Memo block 4 declares 2147483647 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const base::Status status = readWholeTable(testdata("malformed/" + std::string(c.folder) + "/VELMORA.DBF"));
    EXPECT_EQ(status.code(), c.code);
    EXPECT_NE(status.message().find(c.message), std::string::npos) << status.message();
  }
}

TEST(XbaseTableTest, EveryMalformedFixtureFails) {
  for (const auto& dir : std::filesystem::directory_iterator(testdata("malformed"))) {
    EXPECT_FALSE(readWholeTable((dir.path() / "VELMORA.DBF").string()).isOk()) << dir.path();
  }
}

TEST(XbaseTableTest, MissingFilesAndMemosWithoutMemoFile) {
  EXPECT_EQ(loadXbaseTable(files, testdata("nowhere/VELMORA.DBF")).status().code(), base::ErrorCode::NotFound);

  base::Result<std::string> dbf = files.readFile(testdata("foxpro_three_days/VELMORA.DBF"));
  ASSERT_TRUE(dbf.isOk());
  base::Result<XbaseTable> table = XbaseTable::open(*dbf, std::nullopt);
  ASSERT_TRUE(table.isOk()) << "the memo file is needed only to read a memo";
  const base::Result<std::string_view> memo =
      table->memoText(table->table().record(0), *table->table().findField("ENTRY"));
  EXPECT_EQ(memo.status().message(), "The table has memos but no memo file.");
}

// A table or memo file that is a device or a pipe is refused at once: reading
// /dev/zero would never end and a pipe would keep the conversion waiting.
TEST(XbaseTableTest, DevicesAndPipesAreRefusedUnread) {
  fs::TestFolder zero, pipe;
  ASSERT_EQ(::symlink("/dev/zero", zero.file("VELMORA.DBF").c_str()), 0);
  std::filesystem::copy_file(testdata("foxpro_three_days/VELMORA.DBF"), pipe.file("VELMORA.DBF"));
  ASSERT_EQ(::mkfifo(pipe.file("VELMORA.FPT").c_str(), 0600), 0);
  ::alarm(20);  // a read that blocks ends the test run instead of hanging it
  for (const auto& [dbf, refused] : {std::pair{zero.file("VELMORA.DBF"), zero.file("VELMORA.DBF")},
                                     std::pair{pipe.file("VELMORA.DBF"), pipe.file("VELMORA.FPT")}}) {
    const base::Status status = loadXbaseTable(files, dbf).status();
    EXPECT_EQ(status.message(), refused + ": not a regular file (a device, a pipe or a socket)");
  }
  ::alarm(0);
}

}  // namespace
}  // namespace velmora::xbase
