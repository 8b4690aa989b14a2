#include "store/core/password_walk.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "store/core/entry_cipher.h"
#include "store/core/entry_files.h"
#include "store/core/entry_text.h"
#include "store/core/hex_text.h"
#include "store/core/password_scramble.h"

namespace velmora::store {
namespace {

constexpr char kPrepare[] = "prepare";
constexpr char kCommit[] = "commit";
constexpr char kNewSuffix[] = ".new";

struct Journal {
  std::string phase;
  std::string oldPassword;
  std::string newPassword;
};

std::string journalPath(const std::string& programDir) { return fs::joinPath(programDir, kPasswordJournalName); }
std::string entryFolder(const std::string& programDir) { return fs::joinPath(programDir, kEntryFolderName); }

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Passwords are kept scrambled as in VM.INI, written as hex so any byte fits a line.
base::Status writeJournal(fs::FileSystem& fs, const std::string& programDir, const Journal& j) {
  const std::string text = j.phase + "\n" + toHex(EncryptString(j.oldPassword)) + "\n" +
                           toHex(EncryptString(j.newPassword)) + "\n";
  return fs::replaceFile(fs, journalPath(programDir), text);
}

base::Result<Journal> readJournal(fs::FileSystem& fs, const std::string& programDir) {
  auto text = fs.readFile(journalPath(programDir));
  if (!text) return text.status();
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl; (nl = text->find('\n', start)) != std::string::npos; start = nl + 1) {
    lines.push_back(text->substr(start, nl - start));
  }
  Journal j;
  const auto oldScrambled = lines.size() == 3 ? fromHex(lines[1]) : std::nullopt;
  const auto newScrambled = lines.size() == 3 ? fromHex(lines[2]) : std::nullopt;
  if (lines.size() != 3 || (lines[0] != kPrepare && lines[0] != kCommit) || !oldScrambled || !newScrambled) {
    return base::Status(base::ErrorCode::InvalidInput, journalPath(programDir) + " is damaged");
  }
  j.phase = lines[0];
  j.oldPassword = Decryptstring(*oldScrambled);
  j.newPassword = Decryptstring(*newScrambled);
  return j;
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

// The entry under the new password; nullopt for one that does not read as
// text under the old password (enciphered under yet another one, or no
// entry), which the walk leaves as it is.
std::optional<std::string> convert(std::string_view bytes, std::string_view oldPassword,
                                   std::string_view newPassword) {
  const std::string plain = oldPassword.empty() ? std::string(bytes) : decipherBytes(bytes, oldPassword);
  if (!readsAsEntryText(plain)) return std::nullopt;
  return newPassword.empty() ? plain : encipherBytes(plain, newPassword);
}

// The entry's text under the new password, beside it; it takes the entry's
// permissions along, since it is renamed over the entry.
base::Status writeNewForm(fs::FileSystem& fs, const std::string& path, std::string_view oldPassword,
                          std::string_view newPassword) {
  auto bytes = fs.readFile(path);
  if (!bytes) return bytes.status();
  const auto converted = convert(*bytes, oldPassword, newPassword);
  if (!converted) return base::Status::ok();
  auto permissions = fs.permissions(path);
  if (!permissions) return permissions.status();
  return fs::replaceFile(fs, path + kNewSuffix, *converted, *permissions);
}

// Removes every new form and the journal; VM.INI gets the old password back.
base::Status undo(fs::FileSystem& fs, const std::string& programDir, const std::string& oldPassword) {
  auto newForms = namesEndingIn(fs, programDir, std::string(kEntryExtension) + kNewSuffix);
  if (!newForms) return newForms.status();
  for (const auto& name : *newForms) {
    auto removed = fs.removeFile(fs::joinPath(entryFolder(programDir), name));
    if (!removed && removed.code() != base::ErrorCode::NotFound) return removed;
  }
  if (auto restored = writeStoredPassword(fs, programDir, oldPassword); !restored) return restored;
  return fs.removeFile(journalPath(programDir));
}

// Renames every remaining new form over its entry, then removes the journal.
base::Status finish(fs::FileSystem& fs, const std::string& programDir, const std::string& newPassword) {
  const std::string folder = entryFolder(programDir);
  auto newForms = namesEndingIn(fs, programDir, std::string(kEntryExtension) + kNewSuffix);
  if (!newForms) return newForms.status();
  for (const auto& name : *newForms) {
    const std::string target = name.substr(0, name.size() - std::strlen(kNewSuffix));
    if (auto moved = fs.rename(fs::joinPath(folder, name), fs::joinPath(folder, target)); !moved) return moved;
  }
  if (auto synced = fs.syncFolder(folder); !synced) return synced;
  if (auto stored = writeStoredPassword(fs, programDir, newPassword); !stored) return stored;
  return fs.removeFile(journalPath(programDir));
}

}  // namespace

base::Status beginPasswordWalk(fs::FileSystem& fs, const std::string& programDir, std::string_view oldPassword,
                               std::string_view newPassword) {
  return writeJournal(fs, programDir, {kPrepare, std::string(oldPassword), std::string(newPassword)});
}

base::Status abandonPasswordWalk(fs::FileSystem& fs, const std::string& programDir) {
  auto removed = fs.removeFile(journalPath(programDir));
  return removed.code() == base::ErrorCode::NotFound ? base::Status::ok() : removed;
}

int countEntryFiles(fs::FileSystem& fs, const std::string& programDir) {
  auto names = namesEndingIn(fs, programDir, kEntryExtension);
  return names ? static_cast<int>(names->size()) : 0;
}

base::Status runPasswordWalk(fs::FileSystem& fs, const std::string& programDir, std::string_view oldPassword,
                             std::string_view newPassword, const std::function<void(int done)>& progress) {
  const std::string folder = entryFolder(programDir);
  const std::string oldText(oldPassword);
  auto entries = namesEndingIn(fs, programDir, kEntryExtension);
  if (!entries) {
    undo(fs, programDir, oldText);
    return base::Status(entries.status().code(), "The password was not changed. " + entries.status().message());
  }
  int done = 0;
  for (const auto& name : *entries) {
    const base::Status written = writeNewForm(fs, fs::joinPath(folder, name), oldPassword, newPassword);
    if (!written) {
      undo(fs, programDir, oldText);
      return base::Status(written.code(), "The password was not changed. " + written.message());
    }
    if (progress) progress(++done);
  }
  if (auto committed = writeJournal(fs, programDir, {kCommit, oldText, std::string(newPassword)}); !committed) {
    undo(fs, programDir, oldText);
    return committed;
  }
  // From here on the change goes forward: what a failure leaves undone, the
  // next start completes.
  if (auto finished = finish(fs, programDir, std::string(newPassword)); !finished) {
    return base::Status(finished.code(), "The password change is not complete: " + finished.message() +
                                             ". Velmora completes it when it starts next.");
  }
  return base::Status::ok();
}

base::Status recoverPasswordWalk(fs::FileSystem& fs, const std::string& programDir) {
  if (!fs.exists(journalPath(programDir))) return base::Status::ok();
  auto journal = readJournal(fs, programDir);
  if (!journal) return journal.status();
  return journal->phase == kCommit ? finish(fs, programDir, journal->newPassword)
                                   : undo(fs, programDir, journal->oldPassword);
}

}  // namespace velmora::store
