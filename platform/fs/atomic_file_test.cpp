#include "platform/fs/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "platform/base/status_testing.h"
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
  EXPECT_OK(replaceFile(counting, kTarget, "new"));
  return counting.callCount();
}

// A batched replacement skips the two flushes (the file's and its folder's)
// and puts the same bytes in place.
TEST(ReplaceFile, ABatchedReplacementLeavesTheFlushToTheCaller) {
  MemoryFileSystem memory;
  ASSERT_OK(memory.createFolders("/d"));
  FailingFileSystem immediate(memory, 0);
  ASSERT_OK(replaceFile(immediate, "/d/a", "one"));
  FailingFileSystem batched(memory, 0);
  ASSERT_OK(replaceFile(batched, "/d/b", "two", kPrivateFilePermissions, Durability::Batched));
  EXPECT_EQ(batched.callCount(), immediate.callCount() - 2);
  EXPECT_EQ(*memory.readFile("/d/b"), "two");
  EXPECT_EQ(memory.files().size(), 2u);
}

TEST(ReplaceFile, CreatesOrReplacesAndLeavesNoTemporaryFile) {
  MemoryFileSystem memory;
  ASSERT_OK(memory.createFolders("/diary/Entries"));
  ASSERT_OK(replaceFile(memory, kTarget, "first"));
  ASSERT_OK(replaceFile(memory, kTarget, "second"));
  EXPECT_EQ(memory.files(), (std::map<std::string, std::string>{{kTarget, "second"}}));
}

TEST(ReplaceFile, WorksOnTheRealDisk) {
  TestFolder folder;
  RealFileSystem real;
  ASSERT_OK(replaceFile(real, folder.file("VM.INI"), "[Security]\n"));
  ASSERT_OK(replaceFile(real, folder.file("VM.INI"), "[Icons]\n"));
  EXPECT_EQ(*real.readFile(folder.file("VM.INI")), "[Icons]\n");
  EXPECT_EQ(real.listFolder(folder.path())->size(), 1u);
  EXPECT_FALSE(replaceFile(real, folder.file("missing/VM.INI"), "x").isOk());
}

// Whatever call fails and however, the target holds either its old bytes or
// (only when the final folder flush failed) the new ones, and no temporary
// file remains.
TEST(ReplaceFile, AFaultAtAnyCallKeepsTheOldFileWhole) {
  const int calls = callsOfOneReplace();
  ASSERT_GE(calls, 6);  // permissions, create, append, sync, close, rename, folder sync
  for (Fault fault : {Fault::NoSpace, Fault::IoError, Fault::AccessDenied, Fault::ShortWrite}) {
    for (int failAt = 1; failAt <= calls; ++failAt) {
      SCOPED_TRACE("fault " + std::to_string(static_cast<int>(fault)) + " at call " + std::to_string(failAt));
      MemoryFileSystem memory;
      memory.putFile(kTarget, "old entry");
      FailingFileSystem failing(memory, failAt, fault);
      const Status status = replaceFile(failing, kTarget, "new entry, longer than the old one");
      EXPECT_FALSE(status.isOk());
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
    ASSERT_OK(writer.open());
    ASSERT_OK(writer.append("half of a new"));
  }
  EXPECT_EQ(memory.files(), (std::map<std::string, std::string>{{kTarget, "old"}}));
}

TEST(AtomicFileWriter, StreamsSeveralPiecesIntoOneFile) {
  MemoryFileSystem memory;
  ASSERT_OK(memory.createFolders("/diary/Entries"));
  AtomicFileWriter writer(memory, kTarget);
  ASSERT_OK(writer.open());
  ASSERT_OK(writer.append("one "));
  ASSERT_OK(writer.append("two"));
  ASSERT_OK(writer.commit());
  EXPECT_EQ(*memory.readFile(kTarget), "one two");
}

std::uint32_t modeOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// A link planted at the fixed temporary name older versions used (and at any
// hidden name) is never followed: the file it points to keeps its bytes and
// the entry becomes a regular file, not a link.
TEST(ReplaceFile, APlantedLinkIsNeverWrittenThrough) {
  TestFolder folder;
  RealFileSystem real;
  const std::string entry = folder.file("20030303.VME"), outside = folder.file("outside");
  ASSERT_OK(replaceFile(real, outside, "not the diary's"));
  ASSERT_EQ(::symlink(outside.c_str(), folder.file(".20030303.VME.tmp").c_str()), 0);
  ASSERT_OK(replaceFile(real, entry, "{\\rtf1 entry}"));
  EXPECT_EQ(*real.readFile(outside), "not the diary's");
  struct stat info {};
  ASSERT_EQ(::lstat(entry.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(*real.readFile(entry), "{\\rtf1 entry}");
}

TEST(ReplaceFile, TemporaryNamesAreFreshAndKnownAsOurs) {
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) names.insert(fileNameOf(temporaryPathFor("/diary/Entries/20030303.VME")));
  EXPECT_EQ(names.size(), 20u);
  for (const auto& name : names) EXPECT_EQ(targetOfTemporaryName(name), "20030303.VME") << name;
  const struct {
    const char* name;
    std::optional<std::string> target;
  } cases[] = {
      {".20030303.VME.tmp", "20030303.VME"},          // the fixed name of older versions
      {".20030303.VME.new.tmp", "20030303.VME.new"},  // a new form of a password change
      {".VM.INI.AbCdEf012345.tmp", "VM.INI"},
      {"20030303.VME", std::nullopt},
      {".tmp", std::nullopt},
      {"..tmp", std::nullopt},
      {"VM.INI.tmp", std::nullopt},  // not hidden
  };
  for (const auto& c : cases) EXPECT_EQ(targetOfTemporaryName(c.name), c.target) << c.name;
}

// New files are private whatever the umask; a replaced file keeps the
// permissions its owner gave it; a read-only file is refused, not replaced.
TEST(ReplaceFile, PermissionsArePrivateOrKeptAndReadOnlyIsRefused) {
  TestFolder folder;
  RealFileSystem real;
  const mode_t saved = ::umask(022);
  const std::string created = folder.file("VM.INI"), shared = folder.file("shared.VME"),
                    locked = folder.file("locked.VME");
  ASSERT_OK(replaceFile(real, created, "new"));
  EXPECT_EQ(modeOf(created), 0600u);
  for (const auto& path : {shared, locked}) ASSERT_OK(replaceFile(real, path, "old"));
  ASSERT_EQ(::chmod(shared.c_str(), 0664), 0);
  ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
  ASSERT_OK(replaceFile(real, shared, "new"));
  EXPECT_EQ(modeOf(shared), 0664u);
  const Status refused = replaceFile(real, locked, "new");
  ::umask(saved);
  EXPECT_EQ(refused.message(), "Unable to write to " + locked);
  EXPECT_EQ(*real.readFile(locked), "old");
  EXPECT_EQ(modeOf(locked), 0444u);
  EXPECT_EQ(real.listFolder(folder.path())->size(), 3u);  // no temporary file left
}

}  // namespace
}  // namespace velmora::fs
