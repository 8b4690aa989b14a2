/*
 * Tests protection end to end on in-memory file systems. loadStoredProtection must tell the three
 * schemes apart, and unlockDiary must accept only the exact password. Entries written through
 * EntryStore must read back only under the scheme that wrote them. Further tests check that a
 * damaged or moved sealed entry is refused and left untouched, that a strong password change
 * alters no entry file, and that a fault at each file-system call of a change still leaves one
 * password that opens the diary.
 */
#include "store/core/diary_protection.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/base/status_testing.h"
#include "platform/fs/failing_file_system.h"
#include "platform/fs/memory_file_system.h"
#include "store/core/entry_store.h"
#include "store/core/key_file_store.h"
#include "store/core/password_scramble.h"
#include "store/core/sealed_entry.h"

namespace velmora::store {
namespace {

using namespace std::chrono;

const std::string kDir = "/diary/";
constexpr Date kDay{year(2003), month(3), day(3)};
constexpr Date kNextDay{year(2003), month(3), day(4)};
const std::string kRtf = "{\\rtf1\\ansi Dear diary\\par }";

// A strong diary under password with one entry.
void makeStrongDiary(fs::MemoryFileSystem& memory, const std::string& password) {
  // kFastestKeyLimits keeps the Argon2id derivation cheap in tests.
  auto created = createKeyFile(password, kFastestKeyLimits);
  ASSERT_OK(storeKeyFile(memory, kDir, created->bytes));
  EntryStore store(memory, kDir);
  store.setScheme(EntryScheme::strong(created->key));
  ASSERT_OK(store.writeEntry(kDay, kRtf));
}

// Opens a diary the way the program does, from its files and a typed password. A failed unlock is
// reported, yet a store without a scheme set is still returned.
EntryStore openedWith(fs::FileSystem& fs, const std::string& typed) {
  EntryStore store(fs, kDir);
  auto stored = loadStoredProtection(fs, kDir);
  EXPECT_TRUE(stored);
  auto scheme = unlockDiary(*stored, typed);
  EXPECT_TRUE(scheme) << scheme.status().message();
  if (scheme) store.setScheme(*scheme);
  return store;
}

TEST(DiaryProtection, EachSchemeIsToldByTheFilesAndOpensWithItsPasswordOnly) {
  fs::MemoryFileSystem plain, old, strong;
  ASSERT_OK(old.createFolders(kDir));
  ASSERT_OK(writeStoredPassword(old, kDir, "Secret"));
  makeStrongDiary(strong, "Secret");
  struct Case {
    fs::FileSystem& fs;
    Protection protection;
  };
  for (const Case& c :
       {Case{plain, Protection::None}, Case{old, Protection::OldCipher}, Case{strong, Protection::Strong}}) {
    auto stored = loadStoredProtection(c.fs, kDir);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->protection, c.protection);
    // An unprotected diary asks for no password, so no wrong one is tried on it.
    if (c.protection == Protection::None) continue;
    // A change of letter case, a dropped last letter and the empty string must each be refused,
    // with the same message, by both schemes.
    for (const char* wrong : {"secret", "SECRET", "Secre", ""}) {
      auto refused = unlockDiary(*stored, wrong);
      EXPECT_EQ(refused.status().code(), base::ErrorCode::Refused) << wrong;
      EXPECT_EQ(refused.status().message(), kWrongPasswordMessage) << wrong;
    }
    auto opened = unlockDiary(*stored, "Secret");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->protection(), c.protection);
  }
}

TEST(DiaryProtection, AStrongDiaryRoundTripsAndKeepsNoPlainText) {
  fs::MemoryFileSystem memory;
  makeStrongDiary(memory, "pässword");
  const std::string file = memory.files().at(kDir + "Entries/20030303.VME");
  EXPECT_TRUE(isSealedEntry(file));
  // No file at all, the key file included, may hold the entry's words in plain text.
  for (const auto& [path, bytes] : memory.files()) EXPECT_EQ(bytes.find("Dear diary"), std::string::npos) << path;
  EntryStore store = openedWith(memory, "pässword");
  EXPECT_EQ(*store.readEntry(kDay), kRtf);
  ASSERT_OK(store.writeEntry(kDay, "{\\rtf1 changed}"));
  EXPECT_EQ(*openedWith(memory, "pässword").readEntry(kDay), "{\\rtf1 changed}");
}

// A sealed entry that fails its check (changed, or copied from another day)
// is refused by day and kept, while the other days read and save as before.
TEST(DiaryProtection, ADamagedOrMovedEntryIsReportedAndNeverOverwritten) {
  fs::MemoryFileSystem memory;
  makeStrongDiary(memory, "pw");
  EntryStore store = openedWith(memory, "pw");
  const std::string path = kDir + "Entries/20030303.VME", nextPath = kDir + "Entries/20030304.VME";
  const std::string good = memory.files().at(path);
  std::string changed = good;
  // Flips the lowest bit of byte 60 of the sealed entry.
  changed[60] ^= 1;
  struct Case {
    const char* name;
    std::string file;
    Date day;
    // A reference, so each Case names path or nextPath without copying it.
    const std::string& at;
  };
  for (const Case& c : {Case{"changed", changed, kDay, path}, Case{"moved to the next day", good, kNextDay, nextPath},
                        Case{"an old-cipher file", std::string("\x8f\x03\xd1", 3), kDay, path}}) {
    memory.putFile(c.at, c.file);
    const auto read = store.readEntry(c.day);
    EXPECT_EQ(read.status().code(), base::ErrorCode::InvalidInput) << c.name;
    // A refused day must not be saved over: the write fails and the file stays byte for byte as it
    // was.
    EXPECT_FALSE(store.writeEntry(c.day, "{\\rtf1 typed over it}").isOk()) << c.name;
    EXPECT_EQ(memory.files().at(c.at), c.file) << c.name;
    // Puts the good file back so that each case starts from it; the moved copy stays at nextPath
    // until it is deleted below.
    memory.putFile(path, good);
  }
  EXPECT_EQ(*store.readEntry(kDay), kRtf);
  // Deleting the moved copy frees the next day, which then saves and reads as usual.
  ASSERT_OK(store.deleteEntry(kNextDay));
  ASSERT_OK(store.writeEntry(kNextDay, kRtf));
  EXPECT_EQ(*store.readEntry(kNextDay), kRtf);
}

// A password change of a strong diary re-wraps the key file and its copy;
// not one entry file changes.
TEST(DiaryProtection, AStrongPasswordChangeTouchesNoEntry) {
  fs::MemoryFileSystem memory;
  makeStrongDiary(memory, "old");
  const std::string entry = memory.files().at(kDir + "Entries/20030303.VME");
  // A wrong old password is refused before either copy of the key file is written.
  EXPECT_EQ(changeStrongPassword(memory, kDir, "wrong", "new", kFastestKeyLimits).message(), kWrongPasswordMessage);
  ASSERT_OK(changeStrongPassword(memory, kDir, "old", "new", kFastestKeyLimits));
  // The entry file must match, byte for byte, its form from before the change.
  EXPECT_EQ(memory.files().at(kDir + "Entries/20030303.VME"), entry);
  auto stored = loadStoredProtection(memory, kDir);
  EXPECT_FALSE(unlockDiary(*stored, "old"));
  EXPECT_EQ(*openedWith(memory, "new").readEntry(kDay), kRtf);
}

// A strong diary's password change with a fault at each call in turn: the
// diary then opens with the old password or with the new one, and its entry
// reads the same.
TEST(DiaryProtection, AFaultAtAnyCallOfAStrongPasswordChangeKeepsOnePasswordThatOpens) {
  // The scheme the diary window holds, unlocked before the change.
  const auto change = [](fs::MemoryFileSystem& memory, fs::FileSystem& fs) {
    // Unlocks through memory itself, so only the calls that changeProtection makes pass through
    // the failing file system and are counted.
    const EntryScheme scheme = *unlockDiary(*loadStoredProtection(memory, kDir), "old");
    return changeProtection(fs, kDir, scheme, "new", true, kFastestKeyLimits, {}).status();
  };
  fs::MemoryFileSystem counting;
  makeStrongDiary(counting, "old");
  // A fault position of 0 lets every call through while counting them, which gives the number of
  // calls a change makes.
  fs::FailingFileSystem counter(counting, 0);
  ASSERT_OK(change(counting, counter));
  std::set<std::string> outcomes;
  for (int at = 1; at <= counter.callCount(); ++at) {
    fs::MemoryFileSystem memory;
    makeStrongDiary(memory, "old");
    // Each run uses a fresh diary, with a NoSpace fault at call number at.
    fs::FailingFileSystem failing(memory, at, fs::Fault::NoSpace);
    const bool changed = change(memory, failing).isOk();
    auto stored = loadStoredProtection(memory, kDir);
    ASSERT_TRUE(stored) << "fault at call " << at;
    // A diary that does not open with "new" is taken to open with "old"; openedWith then confirms
    // this by reading the entry.
    const std::string opens = unlockDiary(*stored, "new") ? "new" : "old";
    if (changed) {
      EXPECT_EQ(opens, "new") << "fault at call " << at;
    }
    EXPECT_EQ(*openedWith(memory, opens).readEntry(kDay), kRtf) << "fault at call " << at;
    outcomes.insert(opens);
  }
  // Both outcomes must occur: some fault positions keep the old password and others leave the new
  // one.
  EXPECT_EQ(outcomes, (std::set<std::string>{"old", "new"}));
}

// The moves the Security dialog makes, one after the other on one diary:
// each leaves the entry readable under the scheme returned and only there.
TEST(DiaryProtection, UpgradeChangeAndClearKeepTheEntry) {
  fs::MemoryFileSystem memory;
  ASSERT_OK(memory.createFolders(kDir));
  EntryStore store(memory, kDir);
  store.setPassword("Old");
  ASSERT_OK(writeStoredPassword(memory, kDir, "Old"));
  ASSERT_OK(store.writeEntry(kDay, kRtf));
  struct Step {
    const char* oldPw;
    const char* newPw;
    bool strong;
    Protection after;
  };
  // The steps go from the old cipher to strong under the same password, then strong to strong
  // (only a re-wrap), strong to the old cipher, back to strong, and finally to an empty password,
  // which ends with no protection.
  for (const Step& step : {Step{"Old", "Old", true, Protection::Strong}, Step{"Old", "Neu ß", true, Protection::Strong},
                           Step{"Neu ß", "Weak", false, Protection::OldCipher},
                           Step{"Weak", "x", true, Protection::Strong}, Step{"x", "", true, Protection::None}}) {
    auto scheme = changeProtection(memory, kDir, store.scheme(), step.newPw, step.strong, kFastestKeyLimits, {});
    ASSERT_TRUE(scheme) << step.newPw << ": " << scheme.status().message();
    EXPECT_EQ(scheme->protection(), step.after) << step.newPw;
    store.setScheme(*scheme);
    EXPECT_EQ(*store.readEntry(kDay), kRtf) << step.newPw;
    // Opens the diary afresh from its files with the new password, so what the files say must
    // agree with the scheme returned.
    EXPECT_EQ(*openedWith(memory, step.newPw).readEntry(kDay), kRtf) << step.newPw;
  }
  // Clearing the password leaves no key file, and the entry is stored as its plain RTF.
  EXPECT_FALSE(memory.exists(keyFilePath(kDir)));
  EXPECT_EQ(memory.files().at(kDir + "Entries/20030303.VME"), kRtf);
}

}  // namespace
}  // namespace velmora::store
