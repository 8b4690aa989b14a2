#pragma once
// Which protection a diary has, as its files say, and opening it with the
// password the user types. The diary window and velmora-cli both come here.

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/fs/file_system.h"
#include "store/core/diary_key.h"
#include "store/core/entry_scheme.h"

namespace velmora::store {

struct StoredProtection {
  Protection protection = Protection::None;
  std::string oldPassword;  // the old cipher's stored password
  std::string keyFile;      // the strong scheme's key file
};

// The diary's protection: strong when it has a key file (either copy is
// repaired from the other, key_file_store.h), else the old cipher when VM.INI
// holds a password (loadStoredPassword), else none. Errors as those two.
base::Result<StoredProtection> loadStoredProtection(fs::FileSystem& fs, const std::string& programDir);

// True when the diary asks for a password at all.
inline bool needsPassword(const StoredProtection& stored) { return stored.protection != Protection::None; }

// The scheme that reads the entries. Refused with kWrongPasswordMessage when
// typed is not the password (compared exactly, letter case included);
// InvalidInput for a damaged key file.
base::Result<EntryScheme> unlockDiary(const StoredProtection& stored, std::string_view typed);

// Changes the password of a strong diary: the data key is wrapped anew and
// both copies of the key file replaced, each atomically; no entry is
// touched. Errors as unlockKeyFile for oldPassword; a failure to write leaves
// a key file that opens with the old password or with the new one.
base::Status changeStrongPassword(fs::FileSystem& fs, const std::string& programDir, std::string_view oldPassword,
                                  std::string_view newPassword, KeyLimits limits);

// Moves the diary from the protection current reads it with to the strong
// protection under newPassword (strong true), or to the old cipher under
// newPassword (none when it is empty); progress(done) after each entry. A
// strong diary that stays strong only re-wraps the key current holds (the
// caller has checked the old password); every other move is the crash-safe walk (password_walk.h). Returns the
// scheme that reads the entries afterwards.
base::Result<EntryScheme> changeProtection(fs::FileSystem& fs, const std::string& programDir,
                                           const EntryScheme& current, std::string_view newPassword, bool strong,
                                           KeyLimits limits, const std::function<void(int done)>& progress);

}  // namespace velmora::store
