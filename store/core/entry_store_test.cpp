#include "store/core/entry_store.h"

#include <gtest/gtest.h>

#include "platform/fs/failing_file_system.h"
#include "platform/fs/memory_file_system.h"
#include "store/core/entry_cipher.h"

namespace velmora::store {
namespace {

using namespace std::chrono;
using Files = std::map<std::string, std::string>;

constexpr Date kDay{year(2003), month(3), day(3)};
const std::string kEntry = "/diary/Entries/20030303.VME";
const std::string kRtf = "{\\rtf1\\ansi Dear diary\\par }";

class EntryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { m_memory.createFolders("/diary/Entries"); }
  fs::MemoryFileSystem m_memory;
  EntryStore m_store{m_memory, "/diary/"};
};

TEST_F(EntryStoreTest, WithoutPasswordEntriesArePlainBytes) {
  ASSERT_TRUE(m_store.writeEntry(kDay, kRtf));
  EXPECT_EQ(m_memory.files(), (Files{{kEntry, kRtf}}));
  EXPECT_EQ(*m_store.readEntry(kDay), kRtf);
}

TEST_F(EntryStoreTest, WithPasswordEntriesAreEncipheredAndNoPlainFileAppears) {
  m_store.setPassword("abc");
  ASSERT_TRUE(m_store.writeEntry(kDay, kRtf));
  EXPECT_EQ(m_memory.files(), (Files{{kEntry, encipherBytes(kRtf, "abc")}}));
  EXPECT_EQ(*m_store.readEntry(kDay), kRtf);
  m_store.setPassword("other");
  EXPECT_NE(*m_store.readEntry(kDay), kRtf);  // a wrong password reads garbage, never an error
}

TEST_F(EntryStoreTest, EmptyEntriesHaveNoFile) {
  ASSERT_TRUE(m_store.writeEntry(kDay, kRtf));
  ASSERT_TRUE(m_store.writeEntry(kDay, ""));
  EXPECT_TRUE(m_memory.files().empty());
  EXPECT_TRUE(m_store.deleteEntry(kDay));
  EXPECT_EQ(m_store.readEntry(kDay).status().code(), base::ErrorCode::NotFound);
}

TEST_F(EntryStoreTest, TheEntryFolderIsCreatedWhenMissing) {
  fs::MemoryFileSystem memory;
  EntryStore store(memory, "/fresh");
  ASSERT_TRUE(store.writeEntry(kDay, kRtf));
  EXPECT_EQ(*memory.readFile("/fresh/Entries/20030303.VME"), kRtf);
}

// A save that fails at any call keeps the previous entry byte for byte and
// leaves no temporary file, with and without a password.
TEST_F(EntryStoreTest, AFailedWriteKeepsThePreviousEntry) {
  for (const std::string password : {"", "abc"}) {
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
      ASSERT_EQ(memory.files().size(), 1u);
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
  auto none = m_store.DecryptCurrentDatefile(kDay);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->has_value());
  ASSERT_TRUE(m_store.EncryptCurrentDatefile(kDay, kRtf));
  auto plain = m_store.DecryptCurrentDatefile(kDay);
  ASSERT_TRUE(plain && plain->has_value());
  EXPECT_EQ(**plain, kRtf);
  EXPECT_EQ(m_memory.files(), (Files{{kEntry, encipherBytes(kRtf, "abc")}}));
}

}  // namespace
}  // namespace velmora::store
