#pragma once
// One program at a time on a diary: the diary window and velmora-cli take the
// same lock, so neither writes while the other is in the middle of a change.

#include <string>

namespace velmora::fs {

// programDir + this: the file whose lock marks the diary as in use.
inline constexpr char kInstanceLockName[] = "Velmora.lock";

// True when another process (a window or velmora-cli) already holds the diary
// in programDir. The first caller takes an exclusive lock on a file in that
// folder and holds it for the life of the process; the operating system
// releases it when the process ends, however it ends, so a crashed instance
// never blocks the next start. One instance per program folder. A folder
// where the lock file cannot be created does not stop the program (false).
bool AlreadyRunning(const std::string& programDir);

}  // namespace velmora::fs
