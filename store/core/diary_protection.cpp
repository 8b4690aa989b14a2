/*
 * Reads a diary's protection from its files, opens the diary with a typed password, and moves it
 * between protections. A key file makes a diary strong before VM.INI's stored password is even
 * looked at. unlockDiary then yields the EntryScheme that reads the entries. changeProtection
 * either re-wraps the current data key in place, or builds a source and a target WalkSide and
 * hands them to beginProtectionChange and then to runPasswordWalk.
 */
#include "store/core/diary_protection.h"

#include "store/core/key_file_store.h"
#include "store/core/password_scramble.h"
#include "store/core/password_walk.h"

namespace velmora::store {

base::Result<StoredProtection> loadStoredProtection(fs::FileSystem& fs, const std::string& programDir) {
  auto keyFile = loadKeyFile(fs, programDir);
  if (!keyFile) return keyFile.status();
  // A key file wins even when VM.INI still holds a password; *keyFile tests whether the file is
  // present and **keyFile is its bytes.
  if (*keyFile) return StoredProtection{Protection::Strong, {}, std::move(**keyFile)};
  auto password = loadStoredPassword(fs, programDir);
  if (!password) return password.status();
  // An empty stored password means no protection; StoredProtection{} carries Protection::None.
  if (password->empty()) return StoredProtection{};
  return StoredProtection{Protection::OldCipher, std::move(*password), {}};
}

base::Result<EntryScheme> unlockDiary(const StoredProtection& stored, std::string_view typed) {
  switch (stored.protection) {
    case Protection::None: return EntryScheme();
    case Protection::OldCipher:
      // The old cipher's password is compared byte for byte, so letter case and every character
      // count; the refusal message is the same one the strong scheme gives.
      if (typed != stored.oldPassword) return base::Status::refused(kWrongPasswordMessage);
      return EntryScheme::oldCipher(stored.oldPassword);
    // Strong leaves the switch, so the key file is unwrapped below.
    case Protection::Strong: break;
  }
  auto key = unlockKeyFile(stored.keyFile, typed);
  if (!key) return key.status();
  return EntryScheme::strong(std::move(*key));
}

base::Status changeStrongPassword(fs::FileSystem& fs, const std::string& programDir, std::string_view oldPassword,
                                  std::string_view newPassword, KeyLimits limits) {
  auto keyFile = loadKeyFile(fs, programDir);
  if (!keyFile) return keyFile.status();
  // A diary without a key file has nothing to re-wrap, so this is NotFound rather than a
  // wrong-password refusal.
  if (!*keyFile) return base::Status::notFound("The diary has no key file.");
  auto rewrapped = rewrapKeyFile(**keyFile, oldPassword, newPassword, limits);
  if (!rewrapped) return rewrapped.status();
  return storeKeyFile(fs, programDir, *rewrapped);
}

namespace {

base::Result<WalkSide> walkSideOf(fs::FileSystem& fs, const std::string& programDir, const EntryScheme& scheme) {
  // None and the old cipher both walk from the scheme's password.
  if (scheme.protection() != Protection::Strong) return WalkSide::oldCipher(scheme.password());
  auto keyFile = loadKeyFile(fs, programDir);
  if (!keyFile) return keyFile.status();
  if (!*keyFile) return base::Status::notFound("The diary's key file is missing.");
  return WalkSide::strong(*scheme.key(), std::move(**keyFile));
}

}  // namespace

base::Result<EntryScheme> changeProtection(fs::FileSystem& fs, const std::string& programDir,
                                           const EntryScheme& current, std::string_view newPassword, bool strong,
                                           KeyLimits limits, const std::function<void(int done)>& progress) {
  // An empty newPassword turns strong off, so an empty password with strong set ends on the
  // old-cipher side with an empty password.
  strong = strong && !newPassword.empty();
  if (strong && current.protection() == Protection::Strong) {
    // Wraps the key that current already holds, so the old password is not asked for again. The
    // key id and the entries stay as they are, and the same scheme is returned.
    auto rewrapped = wrapDataKey(*current.key(), newPassword, limits);
    if (!rewrapped) return rewrapped.status();
    if (base::Status stored = storeKeyFile(fs, programDir, *rewrapped); !stored.isOk()) return stored;
    return current;
  }
  auto from = walkSideOf(fs, programDir, current);
  if (!from) return from.status();
  WalkSide to = WalkSide::oldCipher(std::string(newPassword));
  if (strong) {
    auto created = createKeyFile(newPassword, limits);
    if (!created) return created.status();
    to = WalkSide::strong(std::move(created->key), std::move(created->bytes));
  }
  // The walk runs only after beginProtectionChange succeeds; if either step fails, its status is
  // returned and no new scheme comes back.
  if (base::Status begun = beginProtectionChange(fs, programDir, *from, to); !begun.isOk()) return begun;
  if (base::Status walked = runPasswordWalk(fs, programDir, *from, to, progress); !walked.isOk()) return walked;
  return to.scheme;
}

}  // namespace velmora::store
