#pragma once
// Changing the diary's protection converts every entry file from the old
// scheme to the new one: between no password, the old cipher under a
// password and the strong protection (entry_scheme.h). The conversion is
// journaled so that a crash at any moment leaves every entry readable under
// the protection the diary holds after recoverPasswordWalk() has run at the
// next start:
//
//   1. beginPasswordWalk writes the journal ("prepare", both sides; a strong
//      side with its key file, which holds no secret) before the new password
//      reaches VM.INI.
//   2. runPasswordWalk writes each entry's new form beside it ("<key>.VME.new"),
//      never touching an entry file, then marks the journal "commit" and renames
//      the new forms over the entries, then removes the journal.
//   3. recoverPasswordWalk, at start: a "prepare" journal is undone (new forms
//      removed, the old protection put back: its password into VM.INI, or its
//      key file); a "commit" journal is finished (remaining new forms renamed
//      over, the new protection put in place). A diary is strong exactly when
//      it has a key file, so the key file goes in or out in that last step.
//
// No entry file is ever overwritten with anything but its own text under the
// old or the new key. An entry that does not read under the old scheme
// (EntryScheme::open) is left as it is.

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/fs/file_system.h"
#include "store/core/entry_scheme.h"

namespace velmora::store {

// programDir + this: the journal of a password change under way.
inline constexpr char kPasswordJournalName[] = "Password.journal";

// One side of a walk: the protection the entries leave or take.
struct WalkSide {
  EntryScheme scheme;   // strong: the unlocked key (not needed by recovery)
  std::string keyFile;  // strong: the key file that holds it

  static WalkSide oldCipher(std::string password) { return {EntryScheme::oldCipher(std::move(password)), {}}; }
  static WalkSide strong(DiaryKey key, std::string keyFile) {
    return {EntryScheme::strong(std::move(key)), std::move(keyFile)};
  }
};

// Starts a move from one protection to the other in the order a crash needs:
// the journal first, so that from then on a crash either finishes or undoes
// the move whatever VM.INI holds; then, when the entries take the old cipher,
// its password into VM.INI before the walk, as older versions expect. When
// VM.INI cannot be written the journal is dropped and nothing has changed.
// Follow with runPasswordWalk.
base::Status beginProtectionChange(fs::FileSystem& fs, const std::string& programDir, const WalkSide& from,
                                   const WalkSide& to);

// The old cipher's password, stored before the walk from oldPassword to it
// (empty: none) as beginProtectionChange does. The same password again is
// only written to VM.INI: no journal, as no entry changes.
base::Status storeNewPassword(fs::FileSystem& fs, const std::string& programDir, std::string_view oldPassword,
                              std::string_view newPassword);

// Records that entries are about to move from one protection to the other.
// Call before the new password is stored in VM.INI.
base::Status beginPasswordWalk(fs::FileSystem& fs, const std::string& programDir, const WalkSide& from,
                               const WalkSide& to);
base::Status beginPasswordWalk(fs::FileSystem& fs, const std::string& programDir, std::string_view oldPassword,
                               std::string_view newPassword);

// Converts every "*.VME" entry file, calling progress(done) after each one.
// A failure while the new forms are written undoes the walk (old forms kept,
// the old password put back into VM.INI); a failure after they were all
// written leaves the journal for recoverPasswordWalk to complete. Either way
// the error names the file. Requires beginPasswordWalk with the same passwords.
// At its end the new protection is in place: its password in VM.INI (empty
// for the strong one) and the key file stored, or removed when not strong.
base::Status runPasswordWalk(fs::FileSystem& fs, const std::string& programDir, const WalkSide& from,
                             const WalkSide& to, const std::function<void(int done)>& progress);
base::Status runPasswordWalk(fs::FileSystem& fs, const std::string& programDir, std::string_view oldPassword,
                             std::string_view newPassword, const std::function<void(int done)>& progress);

// Finishes or undoes a walk that a crash interrupted; Ok and nothing done when
// there is no journal. Run it before the stored password is read at start.
base::Status recoverPasswordWalk(fs::FileSystem& fs, const std::string& programDir);

// The number of "*.VME" files in the entry folder.
int countEntryFiles(fs::FileSystem& fs, const std::string& programDir);

}  // namespace velmora::store
