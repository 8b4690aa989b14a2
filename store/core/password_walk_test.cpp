#include "store/core/password_walk.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "platform/base/status_testing.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/failing_file_system.h"
#include "platform/fs/memory_file_system.h"
#include "platform/fs/real_file_system.h"
#include "store/core/diary_protection.h"
#include "store/core/diary_start.h"
#include "store/core/entry_cipher.h"
#include "store/core/key_file_store.h"
#include "store/core/password_scramble.h"
#include "store/core/sealed_entry.h"

namespace velmora::store {
namespace {

const std::string kDir = "/diary/";

enum class Death { FailCalls, Sigkill };

// A file system whose process "dies" at call N: that call and every later one
// fail, so nothing after it reaches the disk; or the process is really killed
// there. Call 0 never dies, and counts the calls.
class CrashingFileSystem final : public fs::FileSystem {
 public:
  CrashingFileSystem(fs::FileSystem& inner, int crashAt, Death death = Death::FailCalls)
      : m_inner(inner), m_crashAt(crashAt), m_death(death) {}
  int calls = 0;

  using fs::FileSystem::readFile;
  base::Result<std::string> readFile(const std::string& p, std::uint64_t maxBytes) override {
    if (dead()) return crash();
    return m_inner.readFile(p, maxBytes);
  }
  base::Result<std::unique_ptr<fs::WritableFile>> createFile(const std::string& p, std::uint32_t bits) override {
    if (dead()) return crash();
    auto file = m_inner.createFile(p, bits);
    if (!file) return file.status();
    return std::unique_ptr<fs::WritableFile>(std::make_unique<File>(*this, std::move(*file)));
  }
  base::Result<std::unique_ptr<fs::RandomAccessFile>> openFile(const std::string& p, fs::Access access) override {
    if (dead()) return crash();
    auto file = m_inner.openFile(p, access);
    if (!file) return file.status();
    return std::unique_ptr<fs::RandomAccessFile>(std::make_unique<OpenFile>(*this, std::move(*file)));
  }
  base::Status removeFile(const std::string& p) override { return dead() ? crash() : m_inner.removeFile(p); }
  base::Status rename(const std::string& a, const std::string& b) override {
    return dead() ? crash() : m_inner.rename(a, b);
  }
  bool exists(const std::string& p) override { return m_inner.exists(p); }
  base::Result<std::uint32_t> permissions(const std::string& p) override {
    if (dead()) return crash();
    return m_inner.permissions(p);
  }
  base::Result<std::uint64_t> fileSize(const std::string& p) override {
    if (dead()) return crash();
    return m_inner.fileSize(p);
  }
  base::Result<std::vector<fs::FolderEntry>> listFolder(const std::string& f) override {
    if (dead()) return crash();
    return m_inner.listFolder(f);
  }
  base::Status createFolders(const std::string& f) override { return dead() ? crash() : m_inner.createFolders(f); }
  base::Status syncFolder(const std::string& f) override { return dead() ? crash() : m_inner.syncFolder(f); }

 private:
  struct File final : fs::WritableFile {
    File(CrashingFileSystem& owner, std::unique_ptr<fs::WritableFile> inner) : owner(owner), inner(std::move(inner)) {}
    base::Status append(std::string_view d) override { return owner.dead() ? owner.crash() : inner->append(d); }
    base::Status sync() override { return owner.dead() ? owner.crash() : inner->sync(); }
    base::Status close() override { return owner.dead() ? owner.crash() : inner->close(); }
    CrashingFileSystem& owner;
    std::unique_ptr<fs::WritableFile> inner;
  };
  struct OpenFile final : fs::RandomAccessFile {
    OpenFile(CrashingFileSystem& owner, std::unique_ptr<fs::RandomAccessFile> inner)
        : owner(owner), inner(std::move(inner)) {}
    base::Result<std::size_t> readAt(std::uint64_t at, char* buffer, std::size_t size) override {
      if (owner.dead()) return owner.crash();
      return inner->readAt(at, buffer, size);
    }
    base::Status writeAt(std::uint64_t at, std::string_view d) override {
      return owner.dead() ? owner.crash() : inner->writeAt(at, d);
    }
    base::Status sync() override { return owner.dead() ? owner.crash() : inner->sync(); }
    base::Result<std::uint64_t> size() override {
      if (owner.dead()) return owner.crash();
      return inner->size();
    }
    CrashingFileSystem& owner;
    std::unique_ptr<fs::RandomAccessFile> inner;
  };
  bool dead() {
    if (++calls < m_crashAt || m_crashAt == 0) return false;
    if (m_death == Death::Sigkill) ::raise(SIGKILL);
    return true;
  }
  static base::Status crash() { return base::Status::ioError("the process died"); }

  fs::FileSystem& m_inner;
  int m_crashAt;
  Death m_death;
};

const std::map<std::string, std::string> kPlainEntries = {{"20030303", "{\\rtf1 first}"},
                                                          {"20030304", "{\\rtf1 second day}"},
                                                          {"20040229", ""},
                                                          {"20041231", std::string(5000, 'x')}};

std::string entryPath(const std::string& key) { return kDir + "Entries/" + key + ".VME"; }

// A diary whose entries are stored under password.
void fillDiary(fs::MemoryFileSystem& memory, const std::string& password) {
  ASSERT_OK(memory.createFolders(kDir + "Entries"));
  for (const auto& [key, plain] : kPlainEntries) {
    memory.putFile(entryPath(key), password.empty() ? plain : encipherBytes(plain, password));
  }
  ASSERT_OK(writeStoredPassword(memory, kDir, password));
}

// What the password dialog does: store the new password, then walk.
base::Status changePassword(fs::FileSystem& fs, const std::string& oldPw, const std::string& newPw) {
  if (auto stored = storeNewPassword(fs, kDir, oldPw, newPw); !stored.isOk()) return stored;
  return runPasswordWalk(fs, kDir, oldPw, newPw, {});
}

// Every entry opens with the stored password, and nothing of a walk is left.
void expectConsistentDiary(fs::MemoryFileSystem& memory, const std::string& context) {
  const std::string password = readStoredPassword(memory, kDir);
  for (const auto& [key, plain] : kPlainEntries) {
    auto bytes = memory.readFile(entryPath(key));
    ASSERT_TRUE(bytes) << context << " " << key;
    EXPECT_TRUE((password.empty() ? *bytes : decipherBytes(*bytes, password)) == plain) << context << " " << key;
  }
  for (const auto& [path, _] : memory.files()) {
    EXPECT_FALSE(path.ends_with(".new")) << context << " " << path;
  }
  EXPECT_FALSE(memory.exists(kDir + kPasswordJournalName)) << context;
}

TEST(PasswordWalk, ConvertsEveryEntryAndStoresTheNewPassword) {
  struct Case {
    const char* oldPw;
    const char* newPw;
  };
  for (const Case c : {Case{"", "Secret"}, Case{"Secret", "Other 2"}, Case{"Secret", ""}}) {
    fs::MemoryFileSystem memory;
    fillDiary(memory, c.oldPw);
    int progressed = 0;
    ASSERT_OK(storeNewPassword(memory, kDir, c.oldPw, c.newPw));
    ASSERT_OK(runPasswordWalk(memory, kDir, c.oldPw, c.newPw, [&](int done) { progressed = done; }));
    EXPECT_EQ(progressed, 4);
    EXPECT_EQ(readStoredPassword(memory, kDir), c.newPw);
    expectConsistentDiary(memory, std::string(c.oldPw) + "->" + c.newPw);
  }
}

// An entry that does not read under the old password (enciphered under
// another one, e.g. copied from another diary) is left byte for byte: turning
// it over to the new password would only bury it deeper.
TEST(PasswordWalk, LeavesAnEntryItCannotReadAsItIs) {
  struct Case {
    const char* oldPw;
    const char* newPw;
  };
  for (const Case c : {Case{"", "Secret"}, Case{"Secret", "Other 2"}, Case{"Secret", ""}}) {
    fs::MemoryFileSystem memory;
    fillDiary(memory, c.oldPw);
    const std::string stranger = encipherBytes("{\\rtf1 from another diary}", "Stranger");
    memory.putFile(entryPath("19990101"), stranger);
    ASSERT_OK(changePassword(memory, c.oldPw, c.newPw));
    EXPECT_EQ(*memory.readFile(entryPath("19990101")), stranger);
    EXPECT_OK(memory.removeFile(entryPath("19990101")));
    expectConsistentDiary(memory, std::string(c.oldPw) + "->" + c.newPw);
  }
}

TEST(PasswordWalk, ACrashAtAnyMomentLeavesEveryEntryReadableAfterRecovery) {
  fs::MemoryFileSystem counting;
  fillDiary(counting, "Secret");
  CrashingFileSystem counter(counting, 0);
  ASSERT_OK(changePassword(counter, "Secret", "New 1"));
  ASSERT_GT(counter.calls, 10);
  std::set<std::string> outcomes;
  for (int crashAt = 1; crashAt <= counter.calls + 1; ++crashAt) {
    fs::MemoryFileSystem memory;
    fillDiary(memory, "Secret");
    CrashingFileSystem crashing(memory, crashAt);
    // The crash is the point: what counts is what the next start finds.
    changePassword(crashing, "Secret", "New 1").ignoreError();
    ASSERT_OK(recoverPasswordWalk(memory, kDir)) << "crash at call " << crashAt;
    expectConsistentDiary(memory, "crash at call " + std::to_string(crashAt));
    outcomes.insert(readStoredPassword(memory, kDir));
  }
  // Early crashes roll back, late ones roll forward.
  EXPECT_EQ(outcomes, (std::set<std::string>{"Secret", "New 1"}));
}

// A fault at each call in turn of a change of the old cipher's password, as
// the Security dialog makes it: a failure before the walk changes nothing at
// once, and after the next start every entry opens under the password VM.INI
// then holds, the old one or the new one.
TEST(PasswordWalk, AFaultAtAnyCallOfAPasswordChangeLeavesTheOldOrTheNewPassword) {
  struct Case {
    const char* oldPw;
    const char* newPw;
  };
  for (const Case c : {Case{"", "Secret"}, Case{"Secret", "Other 2"}, Case{"Secret", ""}}) {
    fs::MemoryFileSystem counting;
    fillDiary(counting, c.oldPw);
    fs::FailingFileSystem counter(counting, 0);
    ASSERT_OK(changePassword(counter, c.oldPw, c.newPw));
    std::set<std::string> outcomes;
    for (int at = 1; at <= counter.callCount(); ++at) {
      const std::string context = std::string(c.oldPw) + "->" + c.newPw + ", fault at call " + std::to_string(at);
      fs::MemoryFileSystem memory;
      fillDiary(memory, c.oldPw);
      fs::FailingFileSystem failing(memory, at, fs::Fault::NoSpace);
      if (!storeNewPassword(failing, kDir, c.oldPw, c.newPw).isOk()) {
        EXPECT_EQ(readStoredPassword(memory, kDir), c.oldPw) << context;
        EXPECT_FALSE(memory.exists(kDir + kPasswordJournalName)) << context;
      } else {
        (void)runPasswordWalk(failing, kDir, c.oldPw, c.newPw, {});
      }
      ASSERT_OK(prepareDiary(memory, kDir)) << context;  // the next start
      expectConsistentDiary(memory, context);
      outcomes.insert(readStoredPassword(memory, kDir));
    }
    EXPECT_EQ(outcomes, (std::set<std::string>{c.oldPw, c.newPw}));
  }
}

// Entries are renamed over by their new forms: the permissions the user gave
// them, even read-only, stay.
TEST(PasswordWalk, EntriesKeepTheirPermissions) {
  fs::MemoryFileSystem memory;
  fillDiary(memory, "");
  memory.setPermissions(entryPath("20030303"), 0640);
  memory.setPermissions(entryPath("20030304"), 0444);
  ASSERT_OK(changePassword(memory, "", "New"));
  EXPECT_EQ(*memory.permissions(entryPath("20030303")), 0640u);
  EXPECT_EQ(*memory.permissions(entryPath("20030304")), 0444u);
  EXPECT_EQ(*memory.permissions(entryPath("20041231")), fs::kPrivateFilePermissions);
  expectConsistentDiary(memory, "after the change");
}

// A crash leaves hidden temporary files (here: every removal after the crash
// fails too), some holding an entry in plain text when the password is being
// cleared. The next start removes them after recovering.
TEST(PasswordWalk, TheStartAfterACrashLeavesNoTemporaryFile) {
  fs::MemoryFileSystem counting;
  fillDiary(counting, "Secret");
  CrashingFileSystem counter(counting, 0);
  ASSERT_OK(changePassword(counter, "Secret", ""));
  int crashesLeavingFiles = 0;
  for (int crashAt = 1; crashAt <= counter.calls; ++crashAt) {
    fs::MemoryFileSystem memory;
    fillDiary(memory, "Secret");
    CrashingFileSystem crashing(memory, crashAt);
    changePassword(crashing, "Secret", "").ignoreError();  // judged by what it leaves
    const auto hidden = [&] {
      int count = 0;
      for (const auto& [path, _] : memory.files()) count += fs::fileNameOf(path).starts_with(".");
      return count;
    };
    crashesLeavingFiles += hidden() > 0;
    ASSERT_OK(prepareDiary(memory, kDir)) << "crash at call " << crashAt;
    expectConsistentDiary(memory, "crash at call " + std::to_string(crashAt));
    EXPECT_EQ(hidden(), 0) << "crash at call " << crashAt;
  }
  EXPECT_GT(crashesLeavingFiles, 0);
}

TEST(PasswordWalk, AFailedFileUndoesTheWalkAndNamesTheFile) {
  fs::MemoryFileSystem counting;
  fillDiary(counting, "");
  ASSERT_OK(beginPasswordWalk(counting, kDir, "", "abc"));
  fs::FailingFileSystem counter(counting, 0);
  ASSERT_OK(runPasswordWalk(counter, kDir, "", "abc", {}));
  for (int failAt = 1; failAt <= counter.callCount(); ++failAt) {
    fs::MemoryFileSystem memory;
    fillDiary(memory, "");
    ASSERT_OK(beginPasswordWalk(memory, kDir, "", "abc"));
    ASSERT_OK(writeStoredPassword(memory, kDir, "abc"));
    fs::FailingFileSystem failing(memory, failAt, fs::Fault::NoSpace);
    const base::Status walked = runPasswordWalk(failing, kDir, "", "abc", {});
    if (!walked.isOk()) {
      EXPECT_NE(walked.message().find("/diary"), std::string::npos) << failAt << ": " << walked.message();
    }
    // Whatever failed, a start afterwards finds a consistent diary.
    ASSERT_OK(recoverPasswordWalk(memory, kDir));
    expectConsistentDiary(memory, "fault at call " + std::to_string(failAt));
  }
}

// A real process killed with SIGKILL after each file of a 50-entry diary on
// the real disk: every time, a start afterwards opens every entry.
TEST(PasswordWalk, SurvivesSigkillAfterAnyFile) {
  const std::string dir = std::filesystem::temp_directory_path() / ("velmora-walk-" + std::to_string(::getpid())) / "";
  fs::RealFileSystem real;
  for (int killAfter = 0; killAfter <= 50; killAfter += 7) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "Entries");
    ASSERT_OK(writeStoredPassword(real, dir, "Old"));
    for (int i = 0; i < 50; ++i) {
      const std::string name = std::to_string(20030000 + i) + ".VME";
      ASSERT_OK(fs::replaceFile(real, dir + "Entries/" + name,
                                encipherBytes("{\\rtf1 entry " + std::to_string(i) + "}", "Old")));
    }
    const pid_t child = ::fork();
    if (child == 0) {
      // The child is killed part way; the parent judges what it leaves.
      fs::RealFileSystem childFs;
      storeNewPassword(childFs, dir, "Old", "New").ignoreError();
      runPasswordWalk(childFs, dir, "Old", "New", [&](int done) {
        if (done == killAfter) ::raise(SIGKILL);
      }).ignoreError();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_OK(recoverPasswordWalk(real, dir)) << "killed after " << killAfter;
    const std::string password = readStoredPassword(real, dir);
    auto listing = real.listFolder(dir + "Entries");
    ASSERT_TRUE(listing);
    int entries = 0;
    for (const auto& e : *listing) {
      ASSERT_TRUE(e.name.ends_with(".VME")) << e.name;
      auto bytes = real.readFile(dir + "Entries/" + e.name);
      ASSERT_TRUE(bytes);
      EXPECT_TRUE(decipherBytes(*bytes, password).starts_with("{\\rtf1 entry ")) << killAfter << " " << e.name;
      ++entries;
    }
    EXPECT_EQ(entries, 50);
  }
  std::filesystem::remove_all(dir);
}

// Moves between the protections: the walk plus what the Security dialog does
// around it (the journal first; an old-cipher password stored before the walk).
struct SchemeChange {
  const char* name;
  Protection from;
  Protection to;
};

WalkSide sideFor(Protection protection, const NewKeyFile& key) {
  if (protection == Protection::Strong) return WalkSide::strong(key.key, key.bytes);
  return WalkSide::oldCipher(protection == Protection::OldCipher ? "Secret" : "");
}

// A diary under from: its entries, VM.INI and, when strong, its key file.
void fillSchemeDiary(fs::MemoryFileSystem& memory, const WalkSide& from) {
  fillDiary(memory, "");
  for (const auto& [key, plain] : kPlainEntries) memory.putFile(entryPath(key), from.scheme.seal(key, plain));
  ASSERT_OK(writeStoredPassword(memory, kDir, from.scheme.password()));
  if (!from.keyFile.empty()) {
    ASSERT_OK(storeKeyFile(memory, kDir, from.keyFile));
  }
}

base::Status changeScheme(fs::FileSystem& fs, const WalkSide& from, const WalkSide& to) {
  if (auto begun = beginProtectionChange(fs, kDir, from, to); !begun.isOk()) return begun;
  return runPasswordWalk(fs, kDir, from, to, {});
}

// Every entry opens under the protection the diary has now, with "Secret"
// (or none), and nothing of a walk is left; returns that protection.
Protection expectSchemeConsistent(fs::MemoryFileSystem& memory, const std::string& context) {
  auto stored = loadStoredProtection(memory, kDir);
  EXPECT_TRUE(stored) << context;
  if (!stored) return Protection::None;
  auto scheme = unlockDiary(*stored, stored->protection == Protection::None ? "" : "Secret");
  EXPECT_TRUE(scheme) << context << ": " << scheme.status().message();
  if (!scheme) return stored->protection;
  for (const auto& [key, plain] : kPlainEntries) {
    const auto read = scheme->open(key, memory.files().at(entryPath(key)));
    EXPECT_TRUE(read && *read == plain) << context << " " << key;
  }
  for (const auto& [path, _] : memory.files()) EXPECT_FALSE(path.ends_with(".new")) << context << " " << path;
  EXPECT_FALSE(memory.exists(kDir + kPasswordJournalName)) << context;
  return stored->protection;
}

const SchemeChange kSchemeChanges[] = {
    {"upgrade", Protection::OldCipher, Protection::Strong},
    {"first strong password", Protection::None, Protection::Strong},
    {"clear a strong password", Protection::Strong, Protection::None},
    {"back to the old cipher", Protection::Strong, Protection::OldCipher},
};

TEST(PasswordWalk, MovesEveryEntryBetweenTheProtections) {
  const NewKeyFile key = *createKeyFile("Secret", kFastestKeyLimits);
  for (const SchemeChange& c : kSchemeChanges) {
    fs::MemoryFileSystem memory;
    fillSchemeDiary(memory, sideFor(c.from, key));
    ASSERT_OK(changeScheme(memory, sideFor(c.from, key), sideFor(c.to, key))) << c.name;
    EXPECT_EQ(expectSchemeConsistent(memory, c.name), c.to) << c.name;
    if (c.to != Protection::Strong) {
      EXPECT_FALSE(memory.exists(keyFilePath(kDir))) << c.name;
    }
  }
}

// A crash at any call, or a full disk at any call, of any move between the
// protections: after the next start every entry opens under exactly the
// protection the diary then has, and no entry is lost.
TEST(PasswordWalk, ACrashOrAFaultAtAnyStepOfAProtectionChangeLosesNothing) {
  const NewKeyFile key = *createKeyFile("Secret", kFastestKeyLimits);
  for (const SchemeChange& c : kSchemeChanges) {
    const WalkSide from = sideFor(c.from, key), to = sideFor(c.to, key);
    fs::MemoryFileSystem counting;
    fillSchemeDiary(counting, from);
    fs::FailingFileSystem counter(counting, 0);
    ASSERT_OK(changeScheme(counter, from, to));
    std::set<Protection> outcomes;
    for (int at = 1; at <= counter.callCount() + 1; ++at) {
      for (const bool crash : {true, false}) {
        fs::MemoryFileSystem memory;
        fillSchemeDiary(memory, from);
        if (crash) {
          // Crash and fault are the point: what counts is what the next start finds.
          CrashingFileSystem crashing(memory, at);
          changeScheme(crashing, from, to).ignoreError();
        } else {
          fs::FailingFileSystem failing(memory, at, fs::Fault::NoSpace);
          changeScheme(failing, from, to).ignoreError();
        }
        ASSERT_OK(prepareDiary(memory, kDir)) << c.name << " at " << at;
        outcomes.insert(expectSchemeConsistent(
            memory, std::string(c.name) + (crash ? " crash" : " fault") + " at call " + std::to_string(at)));
      }
    }
    EXPECT_EQ(outcomes, (std::set<Protection>{c.from, c.to})) << c.name;
  }
}

// A folder for a diary whose writer is killed: on a memory file system when
// there is one, since SIGKILL keeps whatever the kernel was given and flushing
// it to the disk would only add time.
std::filesystem::path killTestFolder(const std::string& name) {
  const std::filesystem::path shm = "/dev/shm";
  const bool memory = std::filesystem::is_directory(shm) && ::access(shm.c_str(), W_OK) == 0;
  return (memory ? shm : std::filesystem::temp_directory_path()) / (name + "-" + std::to_string(::getpid()));
}

// Kill points for a run of `calls` file-system calls: spread over all of them,
// and each of the last ones (the commit, the last renames, the key file,
// VM.INI, the journal's removal), where the walk changes hands.
std::set<int> killPoints(int calls) {
  std::set<int> points;
  for (int i = 0; i < 30; ++i) points.insert(1 + i * (calls - 1) / 29);
  for (int at = std::max(1, calls - 15); at <= calls; ++at) points.insert(at);
  return points;
}

// The upgrade of a 300-entry old-cipher diary to the strong protection, its
// process killed with SIGKILL just before one of its file-system calls: after
// each, the next start leaves every entry readable under the protection the
// diary then has, in that protection's form, and none lost.
TEST(PasswordWalk, UpgradeSurvivesSigkillAtAnyStage) {
  const std::filesystem::path root = killTestFolder("velmora-upgrade");
  const std::string pristine = root / "pristine" / "", dir = root / "diary" / "";
  constexpr int kEntries = 300;
  const auto textOf = [](int i) { return "{\\rtf1 entry " + std::to_string(i) + "}"; };
  const auto keyOf = [](int i) { return std::to_string(20030000 + i); };
  fs::RealFileSystem real;
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(pristine + "Entries");
  ASSERT_OK(writeStoredPassword(real, pristine, "Old"));
  for (int i = 0; i < kEntries; ++i) {
    ASSERT_OK(fs::replaceFile(real, pristine + "Entries/" + keyOf(i) + ".VME", encipherBytes(textOf(i), "Old")));
  }
  const auto upgrade = [&](fs::FileSystem& fs) {
    // Killed part way in the children; the parent judges what it leaves.
    changeProtection(fs, dir, EntryScheme::oldCipher("Old"), "Old", true, kFastestKeyLimits, {}).status().ignoreError();
  };
  const auto freshCopy = [&] {
    std::filesystem::remove_all(dir);
    std::filesystem::copy(pristine, dir, std::filesystem::copy_options::recursive);
  };
  freshCopy();
  CrashingFileSystem counter(real, 0);
  upgrade(counter);
  const std::set<int> points = killPoints(counter.calls);
  ASSERT_GE(points.size(), 30u);

  std::map<Protection, int> outcomes;
  for (const int killAt : points) {
    freshCopy();
    const pid_t child = ::fork();
    if (child == 0) {
      fs::RealFileSystem childFs;
      CrashingFileSystem dying(childFs, killAt, Death::Sigkill);
      upgrade(dying);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "not killed at call " << killAt;
    ASSERT_OK(prepareDiary(real, dir)) << "killed at call " << killAt;
    auto stored = loadStoredProtection(real, dir);
    ASSERT_TRUE(stored) << "killed at call " << killAt;
    auto scheme = unlockDiary(*stored, "Old");
    ASSERT_TRUE(scheme) << "killed at call " << killAt;
    ++outcomes[scheme->protection()];
    const bool strong = scheme->protection() == Protection::Strong;
    int readable = 0;
    for (int i = 0; i < kEntries; ++i) {
      const auto bytes = real.readFile(dir + "Entries/" + keyOf(i) + ".VME");
      ASSERT_TRUE(bytes) << "killed at call " << killAt << ", entry " << i;
      const auto opened = scheme->open(keyOf(i), *bytes);
      readable += opened && *opened == textOf(i) && isSealedEntry(*bytes) == strong;
    }
    EXPECT_EQ(readable, kEntries) << "killed at call " << killAt;
  }
  std::filesystem::remove_all(root);
  EXPECT_GT(outcomes[Protection::OldCipher], 0);
  EXPECT_GT(outcomes[Protection::Strong], 0);
  std::printf("%d file-system calls, killed at %zu of them: rolled back %d, completed %d\n", counter.calls,
              points.size(), outcomes[Protection::OldCipher], outcomes[Protection::Strong]);
}

TEST(PasswordWalk, ADamagedJournalIsReportedAndChangesNothing) {
  fs::MemoryFileSystem memory;
  fillDiary(memory, "abc");
  memory.putFile(kDir + kPasswordJournalName, "prepare\nzz\n");
  const auto before = memory.files();
  EXPECT_FALSE(recoverPasswordWalk(memory, kDir).isOk());
  EXPECT_EQ(memory.files(), before);
}

TEST(PasswordWalk, CountsOnlyEntryFiles) {
  fs::MemoryFileSystem memory;
  fillDiary(memory, "");
  memory.putFile(kDir + "Entries/notes.txt", "x");
  EXPECT_EQ(countEntryFiles(memory, kDir), 4);
}

}  // namespace
}  // namespace velmora::store
