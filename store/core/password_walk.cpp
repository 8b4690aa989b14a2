#include "store/core/password_walk.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "store/core/entry_files.h"
#include "store/core/hex_text.h"
#include "store/core/key_file_store.h"
#include "store/core/password_scramble.h"
#include "store/core/secret_bytes.h"

namespace velmora::store {
namespace {

constexpr char kPrepare[] = "prepare";
constexpr char kCommit[] = "commit";
constexpr char kNewSuffix[] = ".new";

constexpr char kStrongTag[] = "strong:";

// The start of every failure that leaves the protection as it was.
const std::string kNotChanged = "The password was not changed. ";

// A side as the journal records it: enough to put its protection in place,
// never a key or a password in clear.
struct SideRecord {
  bool strong = false;
  std::string password;  // the old cipher's (scrambled in the journal)
  std::string keyFile;   // the strong scheme's
};

struct Journal {
  std::string phase;
  SideRecord from;
  SideRecord to;
};

SideRecord recordOf(const WalkSide& side) {
  return {side.scheme.protection() == Protection::Strong, side.scheme.password(), side.keyFile};
}

std::string journalPath(const std::string& programDir) { return fs::joinPath(programDir, kPasswordJournalName); }
std::string entryFolder(const std::string& programDir) { return fs::joinPath(programDir, kEntryFolderName); }

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Passwords are kept scrambled as in VM.INI, written as hex so any byte fits
// a line; a strong side is its tag and the key file as hex.
std::string sideLine(const SideRecord& side) {
  return side.strong ? kStrongTag + toHex(side.keyFile) : toHex(EncryptString(side.password));
}

std::optional<SideRecord> parseSideLine(std::string_view line) {
  const bool strong = line.starts_with(kStrongTag);
  const auto bytes = fromHex(strong ? line.substr(std::strlen(kStrongTag)) : line);
  if (!bytes) return std::nullopt;
  return strong ? SideRecord{true, {}, *bytes} : SideRecord{false, Decryptstring(*bytes), {}};
}

base::Status writeJournal(fs::FileSystem& fs, const std::string& programDir, const Journal& j) {
  return fs::replaceFile(fs, journalPath(programDir), j.phase + "\n" + sideLine(j.from) + "\n" + sideLine(j.to) + "\n");
}

base::Result<Journal> readJournal(fs::FileSystem& fs, const std::string& programDir) {
  auto text = fs.readFile(journalPath(programDir));
  if (!text) return text.status();
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl; (nl = text->find('\n', start)) != std::string::npos; start = nl + 1) {
    lines.push_back(text->substr(start, nl - start));
  }
  const auto from = lines.size() == 3 ? parseSideLine(lines[1]) : std::nullopt;
  const auto to = lines.size() == 3 ? parseSideLine(lines[2]) : std::nullopt;
  if (lines.size() != 3 || (lines[0] != kPrepare && lines[0] != kCommit) || !from || !to) {
    return base::Status::invalidInput(journalPath(programDir) + " is damaged");
  }
  return Journal{lines[0], *from, *to};
}

// Puts a side's protection in place: a diary is strong exactly when it has a
// key file, and then VM.INI holds no password.
base::Status install(fs::FileSystem& fs, const std::string& programDir, const SideRecord& side) {
  if (side.strong) {
    if (base::Status stored = storeKeyFile(fs, programDir, side.keyFile); !stored.isOk()) return stored;
    return writeStoredPassword(fs, programDir, "");
  }
  if (base::Status stored = writeStoredPassword(fs, programDir, side.password); !stored.isOk()) return stored;
  return removeKeyFile(fs, programDir);
}

// Names in the entry folder ending in suffix, sorted so every run visits them
// alike. A diary without an entry folder has none; any other listing error is
// an error, never an empty diary.
base::Result<std::vector<std::string>> namesEndingIn(fs::FileSystem& fs, const std::string& programDir,
                                                     std::string_view suffix) {
  std::vector<std::string> names;
  auto listing = fs.listFolder(entryFolder(programDir));
  if (!listing) {
    if (listing.status().code() == base::ErrorCode::NotFound) return names;
    return listing.status();
  }
  for (const auto& entry : *listing) {
    if (!entry.isFolder && endsWith(entry.name, suffix)) names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The entry under the new scheme; nullopt for one that does not read under
// the old scheme (another password, damage, no entry), which the walk leaves
// as it is.
std::optional<std::string> convert(const std::string& name, std::string_view bytes, const WalkSide& from,
                                   const WalkSide& to) {
  const std::string dateKey = name.substr(0, name.size() - std::strlen(kEntryExtension));
  auto plain = from.scheme.open(dateKey, bytes);
  if (!plain) return std::nullopt;
  return to.scheme.seal(dateKey, *plain);
}

// The entry's text under the new scheme, beside it; it takes the entry's
// permissions along, since it is renamed over the entry.
base::Status writeNewForm(fs::FileSystem& fs, const std::string& folder, const std::string& name, const WalkSide& from,
                          const WalkSide& to) {
  const std::string path = fs::joinPath(folder, name);
  auto bytes = fs.readFile(path);
  if (!bytes) return bytes.status();
  const auto converted = convert(name, *bytes, from, to);
  if (!converted) return base::Status::ok();
  auto permissions = fs.permissions(path);
  if (!permissions) return permissions.status();
  return fs::replaceFile(fs, path + kNewSuffix, *converted, *permissions);
}

// Removes every new form and the journal; the old protection is put back.
base::Status undo(fs::FileSystem& fs, const std::string& programDir, const SideRecord& from) {
  auto newForms = namesEndingIn(fs, programDir, std::string(kEntryExtension) + kNewSuffix);
  if (!newForms) return newForms.status();
  for (const auto& name : *newForms) {
    auto removed = fs.removeFile(fs::joinPath(entryFolder(programDir), name));
    if (!removed.isOk() && removed.code() != base::ErrorCode::NotFound) return removed;
  }
  if (auto restored = install(fs, programDir, from); !restored.isOk()) return restored;
  return fs.removeFile(journalPath(programDir));
}

// Undoes a walk that failed before its commit. An undo that fails in turn
// keeps the journal, and the next start undoes the rest; the user is told of
// the first failure, the one that stopped the walk.
void undoAfterFailure(fs::FileSystem& fs, const std::string& programDir, const SideRecord& from) {
  undo(fs, programDir, from).ignoreError();
}

// Renames every remaining new form over its entry, puts the new protection
// in place, then removes the journal.
base::Status finish(fs::FileSystem& fs, const std::string& programDir, const SideRecord& to) {
  const std::string folder = entryFolder(programDir);
  auto newForms = namesEndingIn(fs, programDir, std::string(kEntryExtension) + kNewSuffix);
  if (!newForms) return newForms.status();
  for (const auto& name : *newForms) {
    const std::string target = name.substr(0, name.size() - std::strlen(kNewSuffix));
    if (auto moved = fs.rename(fs::joinPath(folder, name), fs::joinPath(folder, target)); !moved.isOk()) return moved;
  }
  if (auto synced = fs.syncFolder(folder); !synced.isOk()) return synced;
  if (auto stored = install(fs, programDir, to); !stored.isOk()) return stored;
  return fs.removeFile(journalPath(programDir));
}

}  // namespace

base::Status beginPasswordWalk(fs::FileSystem& fs, const std::string& programDir, const WalkSide& from,
                               const WalkSide& to) {
  return writeJournal(fs, programDir, {kPrepare, recordOf(from), recordOf(to)});
}

base::Status beginPasswordWalk(fs::FileSystem& fs, const std::string& programDir, std::string_view oldPassword,
                               std::string_view newPassword) {
  return beginPasswordWalk(fs, programDir, WalkSide::oldCipher(std::string(oldPassword)),
                           WalkSide::oldCipher(std::string(newPassword)));
}

base::Status beginProtectionChange(fs::FileSystem& fs, const std::string& programDir, const WalkSide& from,
                                   const WalkSide& to) {
  base::Status begun = beginPasswordWalk(fs, programDir, from, to);
  if (begun.isOk() && to.scheme.protection() != Protection::Strong) {
    begun = writeStoredPassword(fs, programDir, to.scheme.password());
  }
  if (begun.isOk()) return begun;
  // A write whose last flush failed is in place all the same: the journal,
  // and maybe the new password in VM.INI. Undoing puts the old protection
  // back; should that fail too, the next start undoes what the journal records.
  if (fs.exists(journalPath(programDir))) undoAfterFailure(fs, programDir, recordOf(from));
  return base::Status(begun.code(), kNotChanged + begun.message());
}

base::Status storeNewPassword(fs::FileSystem& fs, const std::string& programDir, std::string_view oldPassword,
                              std::string_view newPassword) {
  if (oldPassword == newPassword) {
    base::Status stored = writeStoredPassword(fs, programDir, newPassword);
    return stored.isOk() ? stored : base::Status(stored.code(), kNotChanged + stored.message());
  }
  return beginProtectionChange(fs, programDir, WalkSide::oldCipher(std::string(oldPassword)),
                               WalkSide::oldCipher(std::string(newPassword)));
}

int countEntryFiles(fs::FileSystem& fs, const std::string& programDir) {
  auto names = namesEndingIn(fs, programDir, kEntryExtension);
  return names ? static_cast<int>(names->size()) : 0;
}

base::Status runPasswordWalk(fs::FileSystem& fs, const std::string& programDir, const WalkSide& from,
                             const WalkSide& to, const std::function<void(int done)>& progress) {
  const std::string folder = entryFolder(programDir);
  const SideRecord fromRecord = recordOf(from);
  auto entries = namesEndingIn(fs, programDir, kEntryExtension);
  if (!entries) {
    undoAfterFailure(fs, programDir, fromRecord);
    return base::Status(entries.status().code(), kNotChanged + entries.status().message());
  }
  int done = 0;
  for (const auto& name : *entries) {
    const base::Status written = writeNewForm(fs, folder, name, from, to);
    if (!written.isOk()) {
      undoAfterFailure(fs, programDir, fromRecord);
      return base::Status(written.code(), kNotChanged + written.message());
    }
    if (progress) progress(++done);
  }
  if (auto committed = writeJournal(fs, programDir, {kCommit, fromRecord, recordOf(to)}); !committed.isOk()) {
    undoAfterFailure(fs, programDir, fromRecord);
    return committed;
  }
  // From here on the change goes forward: what a failure leaves undone, the
  // next start completes.
  if (auto finished = finish(fs, programDir, recordOf(to)); !finished.isOk()) {
    return base::Status(finished.code(), "The password change is not complete: " + finished.message() +
                                             ". Velmora completes it when it starts next.");
  }
  return base::Status::ok();
}

base::Status runPasswordWalk(fs::FileSystem& fs, const std::string& programDir, std::string_view oldPassword,
                             std::string_view newPassword, const std::function<void(int done)>& progress) {
  return runPasswordWalk(fs, programDir, WalkSide::oldCipher(std::string(oldPassword)),
                         WalkSide::oldCipher(std::string(newPassword)), progress);
}

base::Status recoverPasswordWalk(fs::FileSystem& fs, const std::string& programDir) {
  if (!fs.exists(journalPath(programDir))) return base::Status::ok();
  auto journal = readJournal(fs, programDir);
  if (!journal) return journal.status();
  return journal->phase == kCommit ? finish(fs, programDir, journal->to) : undo(fs, programDir, journal->from);
}

}  // namespace velmora::store
