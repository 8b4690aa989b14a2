#include "store/core/key_stream.h"

#include <cstring>

// The lane helpers take and return 32-byte vectors; they are always inlined,
// so the ABI note GCC gives for such functions on pre-AVX targets is moot.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace velmora::store {
namespace {

// x -> a*x + c (mod 2^32), composable: the generator's k-step map is one.
struct AffineStep {
  std::uint32_t a;
  std::uint32_t c;
  // this after first
  AffineStep after(const AffineStep& first) const { return {a * first.a, a * first.c + c}; }
  std::uint32_t apply(std::uint32_t x) const { return a * x + c; }
};

AffineStep stepsOf(std::uint64_t steps) {
  AffineStep result{1, 0};
  AffineStep power{kKeyMultiplier, kKeyIncrement};
  for (; steps != 0; steps >>= 1) {
    if (steps & 1) result = power.after(result);
    power = power.after(power);
  }
  return result;
}

// Eight 32-bit lanes; GCC turns these into AVX2 or pairs of SSE2 registers.
typedef std::uint32_t Lanes __attribute__((vector_size(32)));
typedef std::uint8_t LaneBytes __attribute__((vector_size(8)));
constexpr int kLaneCount = 8;
constexpr int kVectors = 4;  // 32 bytes per round: enough independent work to hide the multiply latency
constexpr std::size_t kRoundBytes = kLaneCount * kVectors;

// floor(x * 255 / 2^32) without a 64-bit product: x*255 = x*256 - x, whose
// high word is x >> 24 less one when the low word borrows ((x << 8) < x).
inline __attribute__((always_inline)) Lanes keyBytesOf(Lanes x) { return (x >> 24) + reinterpret_cast<Lanes>((x << 8) < x); }

template <CipherDirection kDirection>
inline __attribute__((always_inline)) void transformRounds(std::uint32_t& state, unsigned char* bytes,
                                                          std::size_t rounds) {
  // lanes[v][j] is the state of the draw for byte v*8 + j of the round.
  Lanes lanes[kVectors];
  std::uint32_t x = state;
  for (int v = 0; v < kVectors; ++v) {
    for (int j = 0; j < kLaneCount; ++j) lanes[v][j] = (x = x * kKeyMultiplier + kKeyIncrement);
  }
  const AffineStep round = stepsOf(kRoundBytes);
  const Lanes a = Lanes{} + round.a;
  const Lanes c = Lanes{} + round.c;
  for (std::size_t r = 0; r < rounds; ++r, bytes += kRoundBytes) {
    for (int v = 0; v < kVectors; ++v) {
      const LaneBytes key = __builtin_convertvector(keyBytesOf(lanes[v]), LaneBytes);
      LaneBytes data;
      std::memcpy(&data, bytes + v * kLaneCount, sizeof data);
      data = kDirection == CipherDirection::Encipher ? data + key : data - key;
      std::memcpy(bytes + v * kLaneCount, &data, sizeof data);
      lanes[v] = lanes[v] * a + c;
    }
  }
  state = advanceKeyState(state, rounds * kRoundBytes);
}

template <CipherDirection kDirection>
__attribute__((target("avx2"))) void transformRoundsAvx2(std::uint32_t& state, unsigned char* bytes,
                                                        std::size_t rounds) {
  transformRounds<kDirection>(state, bytes, rounds);
}

template <CipherDirection kDirection>
void transformRoundsPortable(std::uint32_t& state, unsigned char* bytes, std::size_t rounds) {
  transformRounds<kDirection>(state, bytes, rounds);
}

using RoundsFunction = void (*)(std::uint32_t&, unsigned char*, std::size_t);

RoundsFunction roundsFunction(CipherDirection direction) {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (direction == CipherDirection::Encipher) {
    return avx2 ? transformRoundsAvx2<CipherDirection::Encipher> : transformRoundsPortable<CipherDirection::Encipher>;
  }
  return avx2 ? transformRoundsAvx2<CipherDirection::Decipher> : transformRoundsPortable<CipherDirection::Decipher>;
}

}  // namespace

std::uint32_t passwordSeed(std::string_view password) {
  std::uint32_t sum = 0;
  for (const char ch : password) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte >= 'a' && byte <= 'z') byte -= 0x20;
    sum += byte;
  }
  return sum * static_cast<std::uint32_t>(password.size());
}

std::uint32_t advanceKeyState(std::uint32_t state, std::uint64_t steps) { return stepsOf(steps).apply(state); }

void transformBytesSimple(std::uint32_t& state, unsigned char* bytes, std::size_t size, CipherDirection direction) {
  const bool encipher = direction == CipherDirection::Encipher;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t key = nextKeyByte(state);
    bytes[i] = static_cast<unsigned char>(encipher ? bytes[i] + key : bytes[i] - key);
  }
}

void transformBytes(std::uint32_t& state, unsigned char* bytes, std::size_t size, CipherDirection direction) {
  const std::size_t rounds = size / kRoundBytes;
  // Short inputs are not worth setting the lanes up for.
  if (rounds >= 2) {
    roundsFunction(direction)(state, bytes, rounds);
    bytes += rounds * kRoundBytes;
    size -= rounds * kRoundBytes;
  }
  transformBytesSimple(state, bytes, size, direction);
}

}  // namespace velmora::store
