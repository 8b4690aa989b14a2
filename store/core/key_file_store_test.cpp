/*
 * Tests the two-copy key store: no copy means no strong protection, either copy repairs a lost or
 * damaged other, two bad copies give an error that writes nothing, removal takes both, and a fault
 * injected at each file-system call of a store still leaves a key that loads. Key files come from
 * createKeyFile and rewrapKeyFile with kFastestKeyLimits. Repaired keys are also unlocked with
 * their password, so a repair must keep the exact bytes.
 */
#include "store/core/key_file_store.h"

#include <gtest/gtest.h>

#include "platform/base/status_testing.h"
#include "platform/fs/failing_file_system.h"
#include "platform/fs/memory_file_system.h"
#include "platform/ini/profile_file.h"
#include "store/core/diary_key.h"
#include "store/core/hex_text.h"

namespace velmora::store {
namespace {

const std::string kDir = "/diary/";
const std::string kIni = kDir + "VM.INI";

// Reads the hex copy from VM.INI; an empty string means none is stored.
std::string iniCopy(fs::FileSystem& fs) { return ini::ProfileFile(fs, kIni).readString("Security", "Key", ""); }

TEST(KeyFileStore, NoCopyMeansNoStrongProtection) {
  fs::MemoryFileSystem memory;
  auto loaded = loadKeyFile(memory, kDir);
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(*loaded);
  // Loading with nothing stored creates no files.
  EXPECT_TRUE(memory.files().empty());
}

// A lost or damaged copy, either of them, is rewritten from the other, and
// the key still opens with the password.
TEST(KeyFileStore, EitherCopyRepairsTheOther) {
  const std::string good = createKeyFile("pw", kFastestKeyLimits)->bytes;
  std::string flipped = good;
  // One bit is flipped at byte 40, and checkKeyFile must reject the result.
  flipped[40] ^= 4;
  struct Case {
    const char* name;
    std::optional<std::string> file;
    std::optional<std::string> copy;
  };
  // Each case damages or drops one copy and keeps the other good.
  const Case cases[] = {
      {"file lost", std::nullopt, toHex(good)},
      {"file damaged", flipped, toHex(good)},
      {"file cut short", good.substr(0, 100), toHex(good)},
      {"copy lost", good, std::nullopt},
      {"copy damaged", good, toHex(flipped)},
      {"copy not hex", good, std::string("zz")},
  };
  for (const Case& c : cases) {
    fs::MemoryFileSystem memory;
    ASSERT_OK(memory.createFolders(kDir + "Entries"));
    if (c.file) memory.putFile(keyFilePath(kDir), *c.file);
    if (c.copy) {
      ASSERT_OK(ini::ProfileFile(memory, kIni).writeString("Security", "Key", *c.copy));
    }
    auto loaded = loadKeyFile(memory, kDir);
    ASSERT_TRUE(loaded) << c.name << ": " << loaded.status().message();
    ASSERT_TRUE(*loaded) << c.name;
    EXPECT_EQ(**loaded, good) << c.name;
    // After loading, both copies hold the good bytes again.
    EXPECT_EQ(memory.files().at(keyFilePath(kDir)), good) << c.name;
    EXPECT_EQ(iniCopy(memory), toHex(good)) << c.name;
    EXPECT_TRUE(unlockKeyFile(**loaded, "pw")) << c.name;
  }
}

TEST(KeyFileStore, BothCopiesDamagedIsAnErrorThatChangesNothing) {
  std::string bad = createKeyFile("pw", kFastestKeyLimits)->bytes;
  // The file has its first byte changed and the VM.INI copy lacks the first three bytes, so
  // neither copy is good.
  bad[0] ^= 1;
  fs::MemoryFileSystem memory;
  memory.putFile(keyFilePath(kDir), bad);
  ASSERT_OK(ini::ProfileFile(memory, kIni).writeString("Security", "Key", toHex(bad.substr(3))));
  const auto before = memory.files();
  auto loaded = loadKeyFile(memory, kDir);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.status().message(), kDamagedKeyFileMessage);
  // The failed load left every file as it was.
  EXPECT_EQ(memory.files(), before);
}

// A failure at any step of storing a new key file leaves a key file that
// loads: the old one or the new one.
TEST(KeyFileStore, AFaultWhileStoringLeavesTheOldOrTheNewKey) {
  const std::string oldKey = createKeyFile("old", kFastestKeyLimits)->bytes;
  const std::string newKey = *rewrapKeyFile(oldKey, "old", "new", kFastestKeyLimits);
  // Each pass fails a later call, and the loop stops at the first pass with no fault injected.
  for (int failAt = 1;; ++failAt) {
    fs::MemoryFileSystem memory;
    // Every pass starts from fresh memory holding the old key in both copies.
    ASSERT_OK(storeKeyFile(memory, kDir, oldKey));
    fs::FailingFileSystem failing(memory, failAt);
    const bool stored = storeKeyFile(failing, kDir, newKey).isOk();
    // Loading goes to the memory directly, so this load sees no fault.
    auto loaded = loadKeyFile(memory, kDir);
    ASSERT_TRUE(loaded && *loaded) << failAt;
    EXPECT_TRUE(**loaded == oldKey || **loaded == newKey) << failAt;
    // A store that reported success must have left the new key.
    if (stored) {
      EXPECT_EQ(**loaded, newKey) << failAt;
    }
    if (!failing.faultInjected()) break;
  }
}

TEST(KeyFileStore, RemovingTakesBothCopies) {
  fs::MemoryFileSystem memory;
  ASSERT_OK(storeKeyFile(memory, kDir, createKeyFile("pw", kFastestKeyLimits)->bytes));
  ASSERT_OK(removeKeyFile(memory, kDir));
  EXPECT_FALSE(memory.exists(keyFilePath(kDir)));
  EXPECT_EQ(iniCopy(memory), "");
  // After removal a load reports no strong protection rather than an error.
  EXPECT_FALSE(*loadKeyFile(memory, kDir));
}

}  // namespace
}  // namespace velmora::store
