/*
 * Tests EntryStore over an in-memory file system: plain and enciphered round trips, refusal of
 * entries that are unreadable or too large, empty entries leaving no file, creation of a missing
 * folder, a fault injected at each file-system call in turn, and the window cipher steps. Most
 * tests use the fixture, whose SetUp makes "/diary/Entries" before each test. Expected contents
 * are checked through the whole file map, so any extra or temporary file fails a test.
 */
#include "store/core/entry_store.h"

#include <gtest/gtest.h>

#include "platform/base/status_testing.h"
#include "platform/fs/failing_file_system.h"
#include "platform/fs/memory_file_system.h"
#include "store/core/entry_cipher.h"

namespace velmora::store {
namespace {

using namespace std::chrono;
using Files = std::map<std::string, std::string>;

constexpr Date kDay{year(2003), month(3), day(3)};
// The path the store is expected to give kDay: the date as yyyymmdd plus ".VME" in the Entries
// folder.
const std::string kEntry = "/diary/Entries/20030303.VME";
const std::string kRtf = "{\\rtf1\\ansi Dear diary\\par }";

class EntryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_OK(m_memory.createFolders("/diary/Entries")); }
  fs::MemoryFileSystem m_memory;
  // Members are built in declaration order, so m_memory exists before m_store is built over it.
  EntryStore m_store{m_memory, "/diary/"};
};

TEST_F(EntryStoreTest, WithoutPasswordEntriesArePlainBytes) {
  ASSERT_OK(m_store.writeEntry(kDay, kRtf));
  EXPECT_EQ(m_memory.files(), (Files{{kEntry, kRtf}}));
  EXPECT_EQ(*m_store.readEntry(kDay), kRtf);
}

TEST_F(EntryStoreTest, WithPasswordEntriesAreEncipheredAndNoPlainFileAppears) {
  m_store.setPassword("abc");
  ASSERT_OK(m_store.writeEntry(kDay, kRtf));
  // The map holds exactly one file, so no plain temporary copy is left beside the enciphered
  // entry.
  EXPECT_EQ(m_memory.files(), (Files{{kEntry, encipherBytes(kRtf, "abc")}}));
  EXPECT_EQ(*m_store.readEntry(kDay), kRtf);
}

// Bytes that do not read as text under the current password (another
// password, none, or no entry at all) are an error, never noise passed on as
// text, and nothing but deleting the entry replaces the file.
TEST_F(EntryStoreTest, AnEntryThatCannotBeReadIsRefusedAndKept) {
  struct Case {
    const char* stored;
    std::string bytes;
    const char* current;
  };
  // Each case leaves a file that must fail to read as text under the current password; the last
  // one is a fixed byte string whose length is given so its embedded zero byte is kept.
  const Case cases[] = {
      {"abc under another password", encipherBytes(kRtf, "abc"), "other"},
      {"enciphered, no password now", encipherBytes(kRtf, "abc"), ""},
      {"plain, a password now", kRtf, "abc"},
      {"random bytes", std::string("\x8f\x03\xd1rtf\x00\x92\x1bq\xee\x07", 12), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The previous case deleted the file, so this puts the case's bytes back.
    m_memory.putFile(kEntry, c.bytes);
    m_store.setPassword(c.current);
    const auto read = m_store.readEntry(kDay);
    EXPECT_EQ(read.status().code(), base::ErrorCode::InvalidInput);
    EXPECT_EQ(read.status().message(), kUnreadableEntryMessage);
    // Saving over an entry that could not be read is refused, and the message names the file.
    const base::Status written = m_store.writeEntry(kDay, "{\\rtf1 typed over it}");
    EXPECT_FALSE(written.isOk());
    EXPECT_NE(written.message().find(kEntry), std::string::npos) << written.message();
    EXPECT_EQ(*m_memory.readFile(kEntry), c.bytes);
    // Deleting is the one step that gets rid of an unreadable entry.
    ASSERT_OK(m_store.deleteEntry(kDay));
    EXPECT_FALSE(m_memory.exists(kEntry));
  }
}

TEST_F(EntryStoreTest, AnEntryOverTheSizeLimitIsRefusedUnread) {
  // One byte over kMaxEntryBytes is the smallest size that is refused.
  m_memory.putFile(kEntry, std::string(kMaxEntryBytes + 1, 'x'));
  const auto read = m_store.readEntry(kDay);
  EXPECT_EQ(read.status().code(), base::ErrorCode::Refused);
  EXPECT_EQ(read.status().message(), "This entry is too large to open (over 64 MB).");
  EXPECT_FALSE(m_store.writeEntry(kDay, kRtf).isOk());
  // The size is unchanged, so the refused write did not touch the file.
  EXPECT_EQ(m_memory.fileSize(kEntry).value(), kMaxEntryBytes + 1);
}

TEST_F(EntryStoreTest, EmptyEntriesHaveNoFile) {
  ASSERT_OK(m_store.writeEntry(kDay, kRtf));
  // Writing an empty memo removes the day's file rather than storing zero bytes.
  ASSERT_OK(m_store.writeEntry(kDay, ""));
  EXPECT_TRUE(m_memory.files().empty());
  // Deleting a day that has no file still succeeds.
  EXPECT_OK(m_store.deleteEntry(kDay));
  EXPECT_EQ(m_store.readEntry(kDay).status().code(), base::ErrorCode::NotFound);
}

TEST_F(EntryStoreTest, TheEntryFolderIsCreatedWhenMissing) {
  fs::MemoryFileSystem memory;
  // The program folder has no trailing slash here, yet the entry path below gets its separator.
  EntryStore store(memory, "/fresh");
  ASSERT_OK(store.writeEntry(kDay, kRtf));
  EXPECT_EQ(*memory.readFile("/fresh/Entries/20030303.VME"), kRtf);
}

// A save that fails at any call keeps the previous entry byte for byte and
// leaves no temporary file, with and without a password.
TEST_F(EntryStoreTest, AFailedWriteKeepsThePreviousEntry) {
  for (const std::string password : {"", "abc"}) {
    // failAt picks which file-system call fails; the loop runs until a write finishes without
    // reaching a fault, so every call of the write is tried once.
    for (int failAt = 1;; ++failAt) {
      fs::MemoryFileSystem memory;
      const std::string previous = password.empty() ? kRtf : encipherBytes(kRtf, password);
      memory.putFile(kEntry, previous);
      fs::FailingFileSystem failing(memory, failAt, fs::Fault::NoSpace);
      EntryStore store(failing, "/diary");
      store.setPassword(password);
      const base::Status status = store.writeEntry(kDay, "{\\rtf1 a new and longer entry}");
      if (!failing.faultInjected()) break;
      SCOPED_TRACE("password '" + password + "' call " + std::to_string(failAt));
      // One file means the failed save left no temporary file behind.
      ASSERT_EQ(memory.files().size(), 1u);
      // Either the old bytes remain and the status is NoSpace, or the new entry is already in
      // place and reads back in full.
      if (*memory.readFile(kEntry) == previous) {
        EXPECT_EQ(status.code(), base::ErrorCode::NoSpace);
      } else {  // only the folder flush after the rename may fail with the new entry in place
        EXPECT_EQ(*store.readEntry(kDay), "{\\rtf1 a new and longer entry}");
      }
    }
  }
}

TEST_F(EntryStoreTest, WindowCipherStepsWorkInMemory) {
  m_store.setPassword("abc");
  m_memory.putFile("/diary/Eraseme.rtf", "plain text left by a crash");
  // With no entry yet, the call succeeds but holds no text.
  auto none = m_store.DecryptCurrentDatefile(kDay);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->has_value());
  ASSERT_OK(m_store.EncryptCurrentDatefile(kDay, kRtf));
  auto plain = m_store.DecryptCurrentDatefile(kDay);
  ASSERT_TRUE(plain && plain->has_value());
  EXPECT_EQ(**plain, kRtf);
  // Only the enciphered entry is left; the plain "Eraseme.rtf" put there at the start is gone.
  EXPECT_EQ(m_memory.files(), (Files{{kEntry, encipherBytes(kRtf, "abc")}}));
}

}  // namespace
}  // namespace velmora::store
