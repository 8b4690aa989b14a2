#pragma once
// Changing the diary password converts every entry file from the old password
// to the new one (either may be empty: plain RTF). The conversion is journaled
// so that a crash at any moment leaves every entry readable under the password
// that VM.INI holds after recoverPasswordWalk() has run at the next start:
//
//   1. beginPasswordWalk writes the journal ("prepare", both passwords) before
//      the new password reaches VM.INI.
//   2. runPasswordWalk writes each entry's new form beside it ("<key>.VME.new"),
//      never touching an entry file, then marks the journal "commit" and renames
//      the new forms over the entries, then removes the journal.
//   3. recoverPasswordWalk, at start: a "prepare" journal is undone (new forms
//      removed, the old password put back into VM.INI); a "commit" journal is
//      finished (remaining new forms renamed over, the new password in VM.INI).
//
// No entry file is ever overwritten with anything but its own text under the
// old or the new key. An entry that does not read as text under the old
// password (entry_text.h) is left as it is.

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/fs/file_system.h"

namespace velmora::store {

// programDir + this: the journal of a password change under way.
inline constexpr char kPasswordJournalName[] = "Password.journal";

// Records that entries are about to move from oldPassword to newPassword.
// Call before the new password is stored in VM.INI.
base::Status beginPasswordWalk(fs::FileSystem& fs, const std::string& programDir, std::string_view oldPassword,
                               std::string_view newPassword);

// Drops a journal whose walk never started (storing the new password failed).
base::Status abandonPasswordWalk(fs::FileSystem& fs, const std::string& programDir);

// Converts every "*.VME" entry file, calling progress(done) after each one.
// A failure while the new forms are written undoes the walk (old forms kept,
// the old password put back into VM.INI); a failure after they were all
// written leaves the journal for recoverPasswordWalk to complete. Either way
// the error names the file. Requires beginPasswordWalk with the same passwords.
base::Status runPasswordWalk(fs::FileSystem& fs, const std::string& programDir, std::string_view oldPassword,
                             std::string_view newPassword, const std::function<void(int done)>& progress);

// Finishes or undoes a walk that a crash interrupted; Ok and nothing done when
// there is no journal. Run it before the stored password is read at start.
base::Status recoverPasswordWalk(fs::FileSystem& fs, const std::string& programDir);

// The number of "*.VME" files in the entry folder.
int countEntryFiles(fs::FileSystem& fs, const std::string& programDir);

}  // namespace velmora::store
