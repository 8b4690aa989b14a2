#pragma once
// A core dump of the diary would hold the entries on screen and the password
// in plain text, outside the diary and readable by whoever collects dumps.

namespace velmora::base {

// Makes the process write no core dump, whatever the system's settings: the
// process is marked not dumpable and its core size limit set to 0. Call first
// thing in main(). True when both took effect.
bool disableCoreDumps();

}  // namespace velmora::base
