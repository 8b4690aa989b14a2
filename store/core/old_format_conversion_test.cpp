// Converting old-format diaries written by a real xBase writer (see
// platform/xbase/testdata/make_fixtures.py) through a fake entry sink and the real entry store.
#include "store/core/old_format_conversion.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "platform/base/status_testing.h"
#include "platform/fs/real_file_system.h"
#include "platform/fs/test_folder.h"
#include "platform/xbase/table_builder.h"
#include "store/core/entry_cipher.h"
#include "store/core/entry_store_sink.h"
#include "store/core/password_scramble.h"

namespace velmora::store {
namespace {

namespace stdfs = std::filesystem;
using namespace std::chrono_literals;

// Root of the fixture tables; each test names a subfolder whose VELMORA.DBF and VELMORA.FPT the
// Diary copies into its temporary folder.
const stdfs::path kTables = VELMORA_XBASE_TESTDATA;

// The memo expected for 20030301 in the three-day fixtures; the cp1252 byte \xe9 checks that memos
// pass through unchanged, not re-encoded.
const std::string kRtfEntry =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Dear diary,\\par Caf\xe9 at noon.\\par}";
// CRLF and the cp1252 bytes \xef and \x80 must also arrive byte for byte.
const std::string kPlainEntry = "Plain text day.\r\nSecond line, na\xefve \x80 sign.";

// Records every write in order and keeps the last bytes per key, so a repeated date shows both as
// two writes and as the later text winning.
class FakeEntrySink : public EntrySink {
 public:
  bool enciphers() const override { return m_enciphers; }
  base::Status writeEntry(const std::string& dateKey, std::string_view bytes) override {
    // The failing key is recorded nowhere; PerformConversion wraps the message as "The entry for
    // <key> could not be written: disk full.".
    if (dateKey == m_failOn) return base::Status::noSpace("disk full");
    m_writes.push_back(dateKey);
    m_entries[dateKey] = std::string(bytes);
    return base::Status::ok();
  }

  // Only changes the progress lines: when true, PerformConversion adds an "Encrypting entry for"
  // line per entry. The fake itself never enciphers.
  bool m_enciphers = false;
  std::optional<std::string> m_failOn;
  std::vector<std::string> m_writes;
  std::map<std::string, std::string> m_entries;
};

std::string fileBytes(const stdfs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "record number, date text" of each skipped record named in the result.
std::vector<std::string> skippedRecords(const ConversionResult& result) {
  // Formats each named record as "<number> <date text>", e.g. "8 ../../ab".
  std::vector<std::string> records;
  for (const SkippedRecord& skipped : result.firstSkipped) {
    records.push_back(std::to_string(skipped.recordNumber) + " " + skipped.dateText);
  }
  return records;
}

// A temporary program folder holding a copy of one fixture table.
class Diary {
 public:
  // Copies only the files that exist, so "no_such_table" leaves neither old file and the default
  // empty name gives an empty program folder.
  explicit Diary(const std::string& table = "") : m_dir(m_folder.path()) {
    for (const char* name : {"VELMORA.DBF", "VELMORA.FPT"}) {
      if (!table.empty() && stdfs::exists(kTables / table / name))
        stdfs::copy_file(kTables / table / name, m_dir / name);
    }
  }

  // Writes a table built in the test as the two old files.
  explicit Diary(const xbase::BuiltTable& table) : m_dir(m_folder.path()) {
    std::ofstream(m_dir / "VELMORA.DBF", std::ios::binary) << table.dbf;
    std::ofstream(m_dir / "VELMORA.FPT", std::ios::binary) << table.fpt;
  }

  bool needsConversion() { return store::needsConversion(m_files, m_folder.path()); }

  ConversionResult convert(bool answerYes = true) { return convertInto(m_sink, answerYes); }

  // The callbacks log the question, each progress call as "what | status" and each close.
  // formatDate gives m/d/yyyy without padding, so 2003-03-01 becomes "3/1/2003". Today is fixed so
  // an invalid date shows "12/12/2026".
  ConversionResult convertInto(EntrySink& sink, bool answerYes = true) {
    ConversionCallbacks callbacks;
    callbacks.confirm = [&](std::string_view question) {
      m_question = question;
      return answerYes;
    };
    callbacks.showProgress = [&](std::string_view what, std::string_view status) {
      m_progress.push_back(std::string(what) + " | " + std::string(status));
    };
    callbacks.closeProgress = [&] { ++m_closed; };
    callbacks.formatDate = [](Date d) {
      char text[16];
      std::snprintf(text, sizeof text, "%u/%u/%d", unsigned(d.month()), unsigned(d.day()), int(d.year()));
      return std::string(text);
    };
    callbacks.today = fixedToday(2026y / 12 / 12);
    return PerformConversion(m_files, m_folder.path(), sink, callbacks);
  }

  // Members initialise in declaration order, so m_folder exists before m_dir is set from its path.
  fs::TestFolder m_folder;
  fs::RealFileSystem m_files;
  stdfs::path m_dir;
  FakeEntrySink m_sink;
  std::string m_question;
  std::vector<std::string> m_progress;
  int m_closed = 0;
};

// Each fixture with and without a password. A planted Eraseme.rtf must be gone afterwards, and the
// old files must be byte-identical to before the run.
TEST(OldFormatConversionTest, WritesEachLiveRecordsMemoUnchanged) {
  for (const char* table : {"foxpro_three_days", "vfp_three_days", "vfp_more_fields"}) {
    for (bool password : {false, true}) {
      SCOPED_TRACE(std::string(table) + (password ? " with password" : " without password"));
      Diary diary(table);
      diary.m_sink.m_enciphers = password;
      const std::string dbfBefore = fileBytes(diary.m_dir / "VELMORA.DBF");
      const std::string fptBefore = fileBytes(diary.m_dir / "VELMORA.FPT");
      std::ofstream(diary.m_dir / "Eraseme.rtf") << "left by a crash";
      ASSERT_TRUE(diary.needsConversion());

      const ConversionResult result = diary.convert();

      ASSERT_OK(result.status);
      EXPECT_TRUE(result.entriesReady);
      EXPECT_EQ(diary.m_sink.m_entries,
                (std::map<std::string, std::string>{{"20030301", kRtfEntry}, {"20030303", kPlainEntry}}));
      // One "Working..." line, then per day a Processing line and, with a password, an Encrypting
      // line.
      std::vector<std::string> expected = {"Converting to new Velmora! file format.... | Working..."};
      for (const char* day : {"3/1/2003", "3/3/2003"}) {
        expected.push_back(std::string("Converting to new Velmora! file format.... | Processing entry for ") + day);
        if (password) {
          expected.push_back(std::string("Converting to new Velmora! file format.... | Encrypting entry for ") + day);
        }
      }
      EXPECT_EQ(diary.m_progress, expected);
      // ProgressCleanup's destructor closes the window once, however the run ends.
      EXPECT_EQ(diary.m_closed, 1);
      EXPECT_TRUE(stdfs::is_directory(diary.m_dir / "Entries"));
      EXPECT_FALSE(stdfs::exists(diary.m_dir / "Eraseme.rtf"));
      EXPECT_EQ(fileBytes(diary.m_dir / "VELMORA.DBF"), dbfBefore);
      EXPECT_EQ(fileBytes(diary.m_dir / "VELMORA.FPT"), fptBefore);
      // Entries now exists, so needsConversion turns false.
      EXPECT_FALSE(diary.needsConversion()) << "the next start opens normally";
    }
  }
}

// foxpro_mixed: the write order follows physical order. 20040101 is written twice, the later memo
// winning. 20041332 is kept under its text, and the empty memo of 20040103 is still written.
TEST(OldFormatConversionTest, DuplicatesEmptyAndInvalidDatesAndUnsafeKeys) {
  Diary diary("foxpro_mixed");
  const ConversionResult result = diary.convert();

  ASSERT_OK(result.status);
  EXPECT_EQ(diary.m_sink.m_writes,
            (std::vector<std::string>{"20040101", "20041332", "20040102", "20040101", "20040103", "20040104"}));
  EXPECT_EQ(result.writtenCount, 6u);
  EXPECT_EQ(diary.m_sink.m_entries.at("20040101"), "second version wins");
  EXPECT_EQ(diary.m_sink.m_entries.at("20041332"), "impossible date");
  EXPECT_EQ(diary.m_sink.m_entries.at("20040103"), "");
  EXPECT_EQ(diary.m_sink.m_entries.at("20040104"), std::string(300, 'x'));
  // Without a password, index 0 is "Working...", index 1 is 20040101 and index 2 is 20041332. That
  // text is no valid day, so today is shown.
  EXPECT_EQ(diary.m_progress.at(2), "Converting to new Velmora! file format.... | Processing entry for 12/12/2026")
      << "an invalid date shows today";
  EXPECT_EQ(result.skippedCount, 1u);
  // Record 8's date holds separators, so it is skipped and never reaches the sink.
  EXPECT_EQ(skippedRecords(result), std::vector<std::string>{"8 ../../ab"});
  EXPECT_EQ(diary.m_sink.m_entries.count("../../ab"), 0u);
}

// Declining returns before showProgress and before ProgressCleanup is built, so closeProgress is
// never called.
TEST(OldFormatConversionTest, DecliningTouchesNothing) {
  Diary diary("foxpro_three_days");
  const ConversionResult result = diary.convert(/*answerYes=*/false);

  EXPECT_EQ(diary.m_question,
            "Old file format detected. Would you like to\nconvert to the new file format now? (Press No\n"
            "if you wish to make backups of your datafiles\nfirst)");
  EXPECT_TRUE(result.declined);
  EXPECT_FALSE(result.entriesReady);
  EXPECT_TRUE(diary.m_progress.empty());
  EXPECT_EQ(diary.m_closed, 0);
  EXPECT_TRUE(diary.m_sink.m_writes.empty());
  EXPECT_FALSE(stdfs::exists(diary.m_dir / "Entries"));
  EXPECT_TRUE(diary.needsConversion());
}

// Every subfolder of malformed plus one missing table. Each fails while opening or checking,
// before createFolders, so no Entries folder appears. The progress window still closes once.
TEST(OldFormatConversionTest, MalformedOrMissingTableFailsBeforeAnyWrite) {
  std::vector<std::string> tables = {"no_such_table"};
  for (const auto& dir : stdfs::directory_iterator(kTables / "malformed")) {
    tables.push_back("malformed/" + dir.path().filename().string());
  }
  for (const std::string& table : tables) {
    SCOPED_TRACE(table);
    Diary diary(table);
    const ConversionResult result = diary.convert();
    EXPECT_FALSE(result.status.isOk());
    EXPECT_NE(result.status.message().find("The old diary VELMORA.DBF cannot be converted. "), std::string::npos);
    EXPECT_FALSE(result.entriesReady);
    EXPECT_TRUE(diary.m_sink.m_writes.empty());
    EXPECT_FALSE(stdfs::exists(diary.m_dir / "Entries"));
    EXPECT_EQ(diary.m_closed, 1);
  }
}

// The second write fails. Entries did not exist before, so it is renamed to Entries.incomplete.
// With Entries gone, needsConversion is true again.
TEST(OldFormatConversionTest, FailedWriteUndoesTheNewEntriesFolder) {
  Diary diary("foxpro_three_days");
  diary.m_sink.m_failOn = "20030303";
  const ConversionResult result = diary.convert();

  EXPECT_EQ(result.status.code(), base::ErrorCode::NoSpace);
  EXPECT_EQ(result.status.message(),
            "The entry for 20030303 could not be written: disk full. "
            "The entries converted so far are in Entries.incomplete.");
  EXPECT_FALSE(result.entriesReady);
  EXPECT_TRUE(stdfs::is_directory(diary.m_dir / "Entries.incomplete"));
  EXPECT_TRUE(diary.needsConversion()) << "the next start offers the conversion again";
  EXPECT_EQ(diary.m_closed, 1);
}

// Entries existed before the run, so a failure leaves it in place with its earlier files.
TEST(OldFormatConversionTest, FailedWriteKeepsAnEntriesFolderThatWasThere) {
  Diary diary("foxpro_three_days");
  stdfs::create_directories(diary.m_dir / "Entries");
  std::ofstream(diary.m_dir / "Entries" / "20020202.VME") << "kept";
  diary.m_sink.m_failOn = "20030301";
  EXPECT_FALSE(diary.convert().status.isOk());
  EXPECT_EQ(fileBytes(diary.m_dir / "Entries" / "20020202.VME"), "kept");
}

// needsConversion checks existence only, so files holding "x" count. Only both old files without
// Entries makes it ask.
TEST(OldFormatConversionTest, AskedOnlyWithoutEntriesAndWithBothOldFiles) {
  struct Case {
    bool dbf, fpt, entries, asked;
  };
  for (const Case& c : {Case{true, true, false, true},
                        {true, false, false, false},
                        {false, true, false, false},
                        {true, true, true, false},
                        {false, false, false, false}}) {
    Diary diary;
    if (c.dbf) std::ofstream(diary.m_dir / "VELMORA.DBF") << "x";
    if (c.fpt) std::ofstream(diary.m_dir / "VELMORA.FPT") << "x";
    if (c.entries) stdfs::create_directories(diary.m_dir / "Entries");
    EXPECT_EQ(diary.needsConversion(), c.asked) << c.dbf << c.fpt << c.entries;
  }
}

// Through the real entry store: the files on disk, plain or enciphered under
// the password kept in VM.INI.
TEST(OldFormatConversionTest, WritesEntryFilesThroughTheEntryStore) {
  // The stored password makes EntryStoreSink encipher. The files must match encipherBytes under
  // that password, and no file may appear for 20030302.
  for (const std::string password : {"", "Secret 1"}) {
    SCOPED_TRACE("password \"" + password + "\"");
    Diary diary("foxpro_three_days");
    ASSERT_TRUE(writeStoredPassword(diary.m_files, diary.m_folder.path(), password).isOk());
    EntryStoreSink sink(diary.m_files, diary.m_folder.path());
    EXPECT_EQ(sink.enciphers(), !password.empty());

    const ConversionResult result = diary.convertInto(sink);

    ASSERT_OK(result.status);
    const auto entryFile = [&](const char* key) { return diary.m_dir / "Entries" / (std::string(key) + ".VME"); };
    EXPECT_EQ(fileBytes(entryFile("20030301")), password.empty() ? kRtfEntry : encipherBytes(kRtfEntry, password));
    EXPECT_EQ(fileBytes(entryFile("20030303")), password.empty() ? kPlainEntry : encipherBytes(kPlainEntry, password));
    EXPECT_FALSE(stdfs::exists(entryFile("20030302")));
    EXPECT_FALSE(stdfs::exists(diary.m_dir / "Eraseme.rtf"));

    // A fresh store with the same password reads back the plain RTF memo.
    EntryStore reopened(diary.m_files, diary.m_folder.path());
    reopened.setPassword(password);
    const auto read = reopened.readEntry(2003y / 3 / 1);
    ASSERT_OK(read);
    EXPECT_EQ(*read, kRtfEntry) << "the diary opens the entry with its password";
  }
}

// Unlike the fake, the real store writes no file for an empty memo. The skipped "../../ab"
// resolved from Entries would land at the program folder's parent as ab.VME.
TEST(OldFormatConversionTest, EntryStoreKeepsInvalidDatesUnderTheirTextAndEmptyMemosAsNoFile) {
  Diary diary("foxpro_mixed");
  ASSERT_TRUE(writeStoredPassword(diary.m_files, diary.m_folder.path(), "abc").isOk());
  EntryStoreSink sink(diary.m_files, diary.m_folder.path());

  ASSERT_OK(diary.convertInto(sink).status);

  const stdfs::path entries = diary.m_dir / "Entries";
  EXPECT_EQ(fileBytes(entries / "20041332.VME"), encipherBytes("impossible date", "abc"));
  EXPECT_EQ(fileBytes(entries / "20040101.VME"), encipherBytes("second version wins", "abc"));
  EXPECT_FALSE(stdfs::exists(entries / "20040103.VME"));
  EXPECT_FALSE(stdfs::exists(diary.m_dir.parent_path() / "ab.VME"));
}

// Tables whose date texts cannot name a file inside Entries: each such record
// is skipped and reported while the records around it are converted.
TEST(OldFormatConversionTest, HostileDatesAreSkippedAndReported) {
  struct Case {
    std::string date;
    std::size_t fieldLength;
    bool converted;
  };
  // Each field length fits its whole date; 8 + 1 holds the 9-byte "2004/0101". NUL, newline and
  // DEL count as control characters. Exactly kMaxDateTextBytes (128) converts, while 129 does not.
  const Case cases[] = {
      {"2004/0101", 8 + 1, false},
      {"2004\\0101", 8 + 1, false},
      {"../../../tmp/x", 14, false},
      {std::string("2004\0"
                   "0101",
                   9),
       9, false},
      {"2004\n101", 8, false},
      {"2004\x7F"
       "101",
       8, false},
      {std::string(kMaxDateTextBytes, '9'), kMaxDateTextBytes, true},
      {std::string(kMaxDateTextBytes + 1, '9'), kMaxDateTextBytes + 1, false},
      {std::string(300, '9'), 300, false},
      {std::string(4000, '9'), 4000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("date of " + std::to_string(c.date.size()) + " bytes: " + c.date.substr(0, 20));
    // The hostile record is always record 2, between two normal days.
    xbase::FoxProTableBuilder table(c.fieldLength);
    table.addRecord("20040101", table.addMemo("first day"));
    table.addRecord(c.date, table.addMemo("hostile"));
    table.addRecord("20040102", table.addMemo("last day"));
    Diary diary(table.build());
    EntryStoreSink sink(diary.m_files, diary.m_folder.path());

    const ConversionResult result = diary.convertInto(sink);

    ASSERT_OK(result.status);
    EXPECT_TRUE(result.entriesReady);
    EXPECT_FALSE(diary.needsConversion()) << "the next start opens normally";
    EXPECT_EQ(fileBytes(diary.m_dir / "Entries" / "20040101.VME"), "first day");
    EXPECT_EQ(fileBytes(diary.m_dir / "Entries" / "20040102.VME"), "last day");
    // Counting files in Entries shows the hostile memo landed nowhere inside it.
    const auto entryFiles = std::distance(stdfs::directory_iterator(diary.m_dir / "Entries"), {});
    EXPECT_EQ(entryFiles, c.converted ? 3 : 2);
    EXPECT_EQ(result.writtenCount, c.converted ? 3u : 2u);
    EXPECT_EQ(result.skippedCount, c.converted ? 0u : 1u);
    EXPECT_EQ(skippedRecords(result), c.converted ? std::vector<std::string>{} : std::vector{"2 " + c.date});
  }
}

TEST(OldFormatConversionTest, EndMessageCountsSkippedRecordsAndNamesTheFirstFew) {
  ConversionResult none;
  EXPECT_EQ(skippedRecordsMessage(none), "");

  // Field length 60 holds the 55-byte date of record 5.
  xbase::FoxProTableBuilder table(60);
  const std::uint32_t memo = table.addMemo("text");
  table.addRecord("20040101", memo);
  table.addRecord("a/b", memo);
  table.addRecord("tab\there", memo);
  // A deleted record is neither converted nor counted, but still takes number 4.
  table.addRecord("20040102", memo, /*deleted=*/true);
  table.addRecord(std::string("caf\xe9\\") + std::string(50, 'x'), memo);
  for (const char* date : {"c/1", "c/2", "c/3", "c/4"}) table.addRecord(date, memo);
  Diary diary(table.build());
  const ConversionResult result = diary.convert();

  ASSERT_OK(result.status);
  // Seven skipped: records 2, 3, 5, 6, 7, 8 and 9. The message names the first five and counts "2
  // more".
  EXPECT_EQ(result.skippedCount, 7u);
  // The tab shows as "?". Record 5's text is cut at 40 bytes (caf, \xe9, a backslash and 35 x) and
  // then "..." is added. \xe9 appears as UTF-8 é.
  EXPECT_EQ(skippedRecordsMessage(result),
            "7 records of VELMORA.DBF were not converted because their dates cannot name an entry file: "
            "record 2 \"a/b\", record 3 \"tab?here\", record 5 \"caf\u00e9\\xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\", "
            "record 6 \"c/1\", record 7 \"c/2\" and 2 more. VELMORA.DBF still holds them unchanged.");

  // A hand-built result checks the singular wording.
  ConversionResult one;
  one.skippedCount = 1;
  one.firstSkipped = {{4, "a\\b"}};
  EXPECT_EQ(skippedRecordsMessage(one),
            "1 record of VELMORA.DBF was not converted because its date cannot name an entry file: "
            "record 4 \"a\\b\". VELMORA.DBF still holds it unchanged.");
}

// Heap in use, sampled by the sink at every write: a conversion holds one
// entry at a time, not the memo of every record.
class HeapSamplingSink : public EntrySink {
 public:
  // The baseline is taken at construction, and the growth over it is sampled at every write.
  HeapSamplingSink() : m_start(heapInUse()) {}
  bool enciphers() const override { return false; }
  base::Status writeEntry(const std::string&, std::string_view bytes) override {
    m_peakGrowth = std::max(m_peakGrowth, heapInUse() - m_start);
    ++m_writes;
    return base::Status::ok();
  }
  // glibc's mallinfo2: uordblks counts arena bytes in use and hblkhd bytes in mmapped blocks;
  // their sum is the heap in use.
  static long long heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
  }

  long long m_start;
  long long m_peakGrowth = 0;
  int m_writes = 0;
};

// All 200 records share one 256 KiB memo. Holding each copy would take 200 × 256 KiB = 50 MiB,
// while the bound of 8 × 256 KiB = 2 MiB leaves room for the files read whole. The keys run
// 20041000 to 20041199, all distinct.
TEST(OldFormatConversionTest, RecordsSharingOneMemoAreConvertedOneAtATime) {
  constexpr std::size_t kMemoBytes = 256 * 1024;
  constexpr int kRecords = 200;  // 50 MB if every record's memo were held
  xbase::FoxProTableBuilder table;
  const std::uint32_t memo = table.addMemo(std::string(kMemoBytes, 'm'));
  for (int i = 0; i < kRecords; ++i) table.addRecord("2004" + std::to_string(1000 + i), memo);
  Diary diary(table.build());
  HeapSamplingSink sink;

  ASSERT_OK(diary.convertInto(sink).status);

  EXPECT_EQ(sink.m_writes, kRecords);
  // The memo file and the table are read whole; a few memos' worth on top.
  EXPECT_LT(sink.m_peakGrowth, static_cast<long long>(8 * kMemoBytes));
}

}  // namespace
}  // namespace velmora::store
