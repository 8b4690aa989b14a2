#pragma once
#include <string>

namespace velmora::platformqt {

// True when another Velmora already runs on the diary in programDir.
// The first caller takes an exclusive lock on a file in that folder and holds it
// for the life of the process; the operating system releases it when the process
// ends, however it ends, so a crashed instance never blocks the next start.
// One instance per program folder. A folder where the lock file cannot be
// created does not stop the program (false).
bool AlreadyRunning(const std::string& programDir);

}  // namespace velmora::platformqt
