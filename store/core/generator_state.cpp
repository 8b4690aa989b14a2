/*
 * Holds the one generator state in a function-local static and refills it from the system clock's
 * milliseconds within the current UTC day.
 */
#include "store/core/generator_state.h"

#include <chrono>

namespace velmora::store {

std::uint32_t& randSeed() {
  // Initialised once, on the first call, from the clock.
  static std::uint32_t state = clockSeed();
  return state;
}

std::uint32_t clockSeed() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto sinceMidnight = now - floor<days>(now);
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(sinceMidnight).count());
}

void reseedFromClock() { randSeed() = clockSeed(); }

}  // namespace velmora::store
