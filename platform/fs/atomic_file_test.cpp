#include "platform/fs/atomic_file.h"

#include <gtest/gtest.h>

#include "platform/fs/failing_file_system.h"
#include "platform/fs/memory_file_system.h"
#include "platform/fs/real_file_system.h"
#include "platform/fs/test_folder.h"

namespace velmora::fs {
namespace {

const std::string kTarget = "/diary/Entries/20030303.VME";

// Calls replaceFile needs when nothing fails.
int callsOfOneReplace() {
  MemoryFileSystem memory;
  memory.putFile(kTarget, "old");
  FailingFileSystem counting(memory, 0);
  EXPECT_TRUE(replaceFile(counting, kTarget, "new"));
  return counting.callCount();
}

TEST(ReplaceFile, CreatesOrReplacesAndLeavesNoTemporaryFile) {
  MemoryFileSystem memory;
  memory.createFolders("/diary/Entries");
  ASSERT_TRUE(replaceFile(memory, kTarget, "first"));
  ASSERT_TRUE(replaceFile(memory, kTarget, "second"));
  EXPECT_EQ(memory.files(), (std::map<std::string, std::string>{{kTarget, "second"}}));
}

TEST(ReplaceFile, WorksOnTheRealDisk) {
  TestFolder folder;
  RealFileSystem real;
  ASSERT_TRUE(replaceFile(real, folder.file("VM.INI"), "[Security]\n"));
  ASSERT_TRUE(replaceFile(real, folder.file("VM.INI"), "[Icons]\n"));
  EXPECT_EQ(*real.readFile(folder.file("VM.INI")), "[Icons]\n");
  EXPECT_EQ(real.listFolder(folder.path())->size(), 1u);
  EXPECT_FALSE(replaceFile(real, folder.file("missing/VM.INI"), "x"));
}

// Whatever call fails and however, the target holds either its old bytes or
// (only when the final folder flush failed) the new ones, and no temporary
// file remains.
TEST(ReplaceFile, AFaultAtAnyCallKeepsTheOldFileWhole) {
  const int calls = callsOfOneReplace();
  ASSERT_GE(calls, 5);  // create, append, sync, close, rename, folder sync
  for (Fault fault : {Fault::NoSpace, Fault::IoError, Fault::AccessDenied, Fault::ShortWrite}) {
    for (int failAt = 1; failAt <= calls; ++failAt) {
      SCOPED_TRACE("fault " + std::to_string(static_cast<int>(fault)) + " at call " + std::to_string(failAt));
      MemoryFileSystem memory;
      memory.putFile(kTarget, "old entry");
      FailingFileSystem failing(memory, failAt, fault);
      const Status status = replaceFile(failing, kTarget, "new entry, longer than the old one");
      EXPECT_FALSE(status);
      EXPECT_TRUE(failing.faultInjected());
      const bool renamed = failAt == calls;  // only the folder flush comes after the rename
      EXPECT_EQ(memory.files().size(), 1u);
      EXPECT_EQ(*memory.readFile(kTarget), renamed ? "new entry, longer than the old one" : "old entry");
    }
  }
}

TEST(AtomicFileWriter, WithoutCommitTheTargetIsUntouched) {
  MemoryFileSystem memory;
  memory.putFile(kTarget, "old");
  {
    AtomicFileWriter writer(memory, kTarget);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(writer.append("half of a new"));
  }
  EXPECT_EQ(memory.files(), (std::map<std::string, std::string>{{kTarget, "old"}}));
}

TEST(AtomicFileWriter, StreamsSeveralPiecesIntoOneFile) {
  MemoryFileSystem memory;
  memory.createFolders("/diary/Entries");
  AtomicFileWriter writer(memory, kTarget);
  ASSERT_TRUE(writer.open());
  ASSERT_TRUE(writer.append("one "));
  ASSERT_TRUE(writer.append("two"));
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(*memory.readFile(kTarget), "one two");
}

}  // namespace
}  // namespace velmora::fs
