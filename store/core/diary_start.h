#pragma once
// What the diary window and velmora-cli both do to a diary before they read
// or write anything in it, so that the two never see it differently.

#include <string>

#include "platform/base/status.h"
#include "platform/fs/file_system.h"

namespace velmora::store {

// Finishes or undoes a password change that a crash interrupted
// (recoverPasswordWalk), then removes the temporary files that an interrupted
// save left in programDir and its entry folder: such a file may hold an entry
// in plain text. Only the program's own temporary names are touched (see
// fs::targetOfTemporaryName): in the entry folder those of entries, their
// new forms and the key file, in programDir those of VM.INI, the journal and the dictionaries.
// Run it while holding the single-instance lock (fs::AlreadyRunning), since
// another instance's temporary files look just the same.
base::Status prepareDiary(fs::FileSystem& fs, const std::string& programDir);

}  // namespace velmora::store
