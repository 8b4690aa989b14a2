#pragma once
// The key stream of the entry cipher: a 32-bit linear congruential generator
// X := X * 134775813 + 1 (mod 2^32), each step yielding the key byte
// floor(X * 255 / 2^32), so 0..254. A byte is enciphered by adding its key
// byte and deciphered by subtracting it (mod 256), one step per byte, the
// stream running on across the whole file.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora::store {

inline constexpr std::uint32_t kKeyMultiplier = 134775813u;  // 0x08088405
inline constexpr std::uint32_t kKeyIncrement = 1u;

enum class CipherDirection { Encipher, Decipher };

// The seed of a password: its bytes upper-cased in the ASCII sense, summed as
// unsigned values, times the number of bytes, modulo 2^32. Letter case and
// character order do not change it; the empty password gives 0.
std::uint32_t passwordSeed(std::string_view password);

// One generator step: advances state and returns its key byte.
inline std::uint8_t nextKeyByte(std::uint32_t& state) {
  state = state * kKeyMultiplier + kKeyIncrement;
  return static_cast<std::uint8_t>((static_cast<std::uint64_t>(state) * 255u) >> 32);
}

// The state after steps further steps, in O(log steps).
std::uint32_t advanceKeyState(std::uint32_t state, std::uint64_t steps);

// Transforms size bytes in place, one step per byte from state, and leaves
// state advanced by size steps. The straightforward loop: each byte waits for
// the step before it.
void transformBytesSimple(std::uint32_t& state, unsigned char* bytes, std::size_t size, CipherDirection direction);

// Same result byte for byte and the same final state, computed many steps at
// once: the state k steps ahead is an affine function of the state, so
// independent lanes advance side by side (in vector registers where the
// processor has them).
void transformBytes(std::uint32_t& state, unsigned char* bytes, std::size_t size, CipherDirection direction);

namespace detail {
// For tests: whether transformBytes takes the AVX2 path here, and the form it
// takes on processors without AVX2.
bool usesAvx2();
void transformBytesPortable(std::uint32_t& state, unsigned char* bytes, std::size_t size, CipherDirection direction);
}  // namespace detail

}  // namespace velmora::store
