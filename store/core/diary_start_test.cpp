/*
 * Checks that prepareDiary removes only the program's own temporary files from programDir and its
 * entry folder. It must also accept a diary with no entry folder, and remove nothing when the
 * password journal cannot be recovered.
 */
#include "store/core/diary_start.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/status_testing.h"
#include "platform/fs/memory_file_system.h"
#include "store/core/password_walk.h"

namespace velmora::store {
namespace {

// Only the program's own temporary files go; everything else in the folders stays.
TEST(PrepareDiary, RemovesOnlyTheProgramsOwnTemporaryFiles) {
  const std::vector<std::string> leftovers = {
      "/diary/Entries/.20030303.VME.tmp",      // the fixed name of older versions
      "/diary/Entries/.20030303.VME.new.tmp",  // a new form of a password change
      "/diary/Entries/.20030304.VME.Ab3dEf9hIj0L.tmp",
      "/diary/.VM.INI.Ab3dEf9hIj0L.tmp",
      "/diary/.Password.journal.tmp",
      "/diary/.velmorau.dct.Ab3dEf9hIj0L.tmp",
  };
  // Kept: a real entry, temporary names whose targets the program does not own, a name not in the
  // temporary form, the lock file, and a temporary VM.INI name in a subfolder that is not scanned.
  const std::vector<std::string> kept = {
      "/diary/Entries/20030303.VME", "/diary/Entries/.notes.tmp", "/diary/.notes.txt.tmp",
      "/diary/.VM.INI.swp",          "/diary/Velmora.lock",       "/diary/other/.VM.INI.tmp",
  };
  fs::MemoryFileSystem memory;
  // Each leftover's contents stand for a plain-text entry that an interrupted save left behind.
  for (const auto& path : leftovers) memory.putFile(path, "plain text of an entry");
  for (const auto& path : kept) memory.putFile(path, "kept");
  ASSERT_OK(prepareDiary(memory, "/diary/"));
  std::vector<std::string> remaining;
  for (const auto& [path, _] : memory.files()) remaining.push_back(path);
  std::sort(remaining.begin(), remaining.end());
  auto expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(remaining, expected);
}

TEST(PrepareDiary, AnEmptyFolderOrAMissingEntryFolderIsFine) {
  fs::MemoryFileSystem memory;
  ASSERT_OK(memory.createFolders("/diary"));
  EXPECT_OK(prepareDiary(memory, "/diary/"));
}

TEST(PrepareDiary, ADamagedJournalStopsBeforeAnythingIsRemoved) {
  fs::MemoryFileSystem memory;
  // A journal with unreadable contents makes recovery fail, so the temporary entry file must
  // survive.
  memory.putFile(std::string("/diary/") + kPasswordJournalName, "garbage");
  memory.putFile("/diary/Entries/.20030303.VME.tmp", "x");
  EXPECT_FALSE(prepareDiary(memory, "/diary/").isOk());
  EXPECT_TRUE(memory.exists("/diary/Entries/.20030303.VME.tmp"));
}

}  // namespace
}  // namespace velmora::store
