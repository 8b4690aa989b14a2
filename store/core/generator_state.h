#pragma once
// The program's single pseudo-random generator state. A cipher run on files
// loads it with the password's seed, draws the key stream from it, and
// re-seeds it from the clock when done, so the key never lingers in it.

#include <cstdint>

namespace velmora::store {

// The process-wide state. Everything runs on one thread; nothing else draws
// from it during a cipher run.
std::uint32_t& randSeed();

// Milliseconds since midnight UTC of the system clock:
// ((hour * 60 + minute) * 60 + second) * 1000 + milliseconds.
std::uint32_t clockSeed();

// randSeed() := clockSeed().
void reseedFromClock();

}  // namespace velmora::store
