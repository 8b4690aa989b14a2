#include "store/core/key_stream.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VELMORA_HAVE_AVX2_KERNEL 1
#endif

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

// The form for processors without AVX2: sixteen independent scalar lanes,
// so sixteen multiplies are in flight instead of one waiting on the next.
constexpr std::size_t kPortableRoundBytes = 16;

template <CipherDirection kDirection>
void transformRoundsPortable(std::uint32_t& state, unsigned char* bytes, std::size_t rounds) {
  std::uint32_t lanes[kPortableRoundBytes];  // lanes[j]: the state for byte j of the round
  std::uint32_t x = state;
  for (auto& lane : lanes) lane = (x = x * kKeyMultiplier + kKeyIncrement);
  const AffineStep round = stepsOf(kPortableRoundBytes);
  for (std::size_t r = 0; r < rounds; ++r, bytes += kPortableRoundBytes) {
    for (std::size_t j = 0; j < kPortableRoundBytes; ++j) {
      const auto key = static_cast<std::uint8_t>((static_cast<std::uint64_t>(lanes[j]) * 255u) >> 32);
      bytes[j] = static_cast<unsigned char>(kDirection == CipherDirection::Encipher ? bytes[j] + key : bytes[j] - key);
      lanes[j] = round.apply(lanes[j]);
    }
  }
  state = advanceKeyState(state, rounds * kPortableRoundBytes);
}

#ifdef VELMORA_HAVE_AVX2_KERNEL
// The AVX2 form: 64 bytes per round in eight registers of eight lanes. Key
// bytes leave the 32-bit lanes through three saturating packs, which
// interleave them; instead of shuffling them back, each lane is given the
// state of the byte its pack puts it at (byte g*32 + (j < 4 ? 0 : 16) + v*4 +
// j % 4 for lane j of register v of group g).
constexpr std::size_t kAvx2RoundBytes = 64;

inline std::size_t packedPosition(int group, int vector, int lane) {
  return group * 32 + (lane < 4 ? 0 : 16) + vector * 4 + lane % 4;
}

// The lanes hold y = x - 1 rather than the state x, because then the key
// byte floor(x * 255 / 2^32) is (y - (y >> 8)) >> 24: three cheap operations
// (checked for all 2^32 states). The one exception is x = 0, which gives 255
// where the key is 0; since no key is ever 255, it is mended after packing.
// y advances as affinely as x does: y' = a*y + (a + c - 1).
__attribute__((target("avx2"))) inline __m256i keyOfLane(__m256i y) {
  return _mm256_srli_epi32(_mm256_sub_epi32(y, _mm256_srli_epi32(y, 8)), 24);
}

template <CipherDirection kDirection>
__attribute__((target("avx2"))) void transformRoundsAvx2(std::uint32_t& state, unsigned char* bytes,
                                                         std::size_t rounds) {
  std::uint32_t draws[kAvx2RoundBytes];  // draws[p]: the state for byte p of the first round
  std::uint32_t x = state;
  for (auto& d : draws) d = (x = x * kKeyMultiplier + kKeyIncrement);
  __m256i lanes[2][4];
  for (int g = 0; g < 2; ++g) {
    for (int v = 0; v < 4; ++v) {
      alignas(32) std::uint32_t init[8];
      for (int j = 0; j < 8; ++j) init[j] = draws[packedPosition(g, v, j)] - 1u;
      lanes[g][v] = _mm256_load_si256(reinterpret_cast<const __m256i*>(init));
    }
  }
  const AffineStep round = stepsOf(kAvx2RoundBytes);
  const __m256i a = _mm256_set1_epi32(static_cast<int>(round.a));
  const __m256i c = _mm256_set1_epi32(static_cast<int>(round.a + round.c - 1u));
  const __m256i all255 = _mm256_set1_epi8(static_cast<char>(0xFF));
  for (std::size_t r = 0; r < rounds; ++r, bytes += kAvx2RoundBytes) {
    for (int g = 0; g < 2; ++g) {
      __m256i k[4];
      for (int v = 0; v < 4; ++v) {
        k[v] = keyOfLane(lanes[g][v]);
        lanes[g][v] = _mm256_add_epi32(_mm256_mullo_epi32(lanes[g][v], a), c);
      }
      __m256i keys = _mm256_packus_epi16(_mm256_packus_epi32(k[0], k[1]), _mm256_packus_epi32(k[2], k[3]));
      keys = _mm256_sub_epi8(keys, _mm256_cmpeq_epi8(keys, all255));  // 255 (state 0) wraps to 0
      auto* where = reinterpret_cast<__m256i*>(bytes + g * 32);
      const __m256i data = _mm256_loadu_si256(where);
      const __m256i out =
          kDirection == CipherDirection::Encipher ? _mm256_add_epi8(data, keys) : _mm256_sub_epi8(data, keys);
      _mm256_storeu_si256(where, out);
    }
  }
  state = advanceKeyState(state, rounds * kAvx2RoundBytes);
}

#endif

bool haveAvx2() {
#ifdef VELMORA_HAVE_AVX2_KERNEL
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
#else
  return false;
#endif
}

// Applies whole rounds of a kernel and returns the bytes it took.
using RoundsFunction = void (*)(std::uint32_t&, unsigned char*, std::size_t);
std::size_t applyRounds(RoundsFunction kernel, std::size_t roundBytes, std::uint32_t& state, unsigned char* bytes,
                        std::size_t size) {
  const std::size_t rounds = size / roundBytes;
  if (rounds < 2) return 0;  // short inputs are not worth setting the lanes up for
  kernel(state, bytes, rounds);
  return rounds * roundBytes;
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
#ifdef VELMORA_HAVE_AVX2_KERNEL
  if (!haveAvx2()) return detail::transformBytesPortable(state, bytes, size, direction);
  const bool encipher = direction == CipherDirection::Encipher;
  const std::size_t done = applyRounds(
      encipher ? transformRoundsAvx2<CipherDirection::Encipher> : transformRoundsAvx2<CipherDirection::Decipher>,
      kAvx2RoundBytes, state, bytes, size);
  transformBytesSimple(state, bytes + done, size - done, direction);
#else
  detail::transformBytesPortable(state, bytes, size, direction);
#endif
}

namespace detail {

bool usesAvx2() { return haveAvx2(); }

void transformBytesPortable(std::uint32_t& state, unsigned char* bytes, std::size_t size, CipherDirection direction) {
  const bool encipher = direction == CipherDirection::Encipher;
  const std::size_t done = applyRounds(encipher ? transformRoundsPortable<CipherDirection::Encipher>
                                                : transformRoundsPortable<CipherDirection::Decipher>,
                                       kPortableRoundBytes, state, bytes, size);
  transformBytesSimple(state, bytes + done, size - done, direction);
}

}  // namespace detail

}  // namespace velmora::store
