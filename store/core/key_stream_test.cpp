#include "store/core/key_stream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace velmora::store {
namespace {

TEST(PasswordSeed, IgnoresCaseAndOrderAndIsZeroForNoPassword) {
  const std::uint32_t abc = ('A' + 'B' + 'C') * 3;
  struct Case {
    const char* password;
    std::uint32_t seed;
  } cases[] = {
      {"", 0},        {"abc", abc}, {"ABC", abc}, {"cBa", abc}, {"a", 'A'}, {"Z9 z", ('Z' + '9' + ' ' + 'Z') * 4},
      {"\xE9", 0xE9},  // bytes above ASCII count unsigned and keep their case
  };
  for (const auto& c : cases) EXPECT_EQ(passwordSeed(c.password), c.seed) << c.password;
}

TEST(KeyStream, FirstDrawsFromStateZero) {
  std::uint32_t state = 0;
  std::vector<int> draws;
  for (int i = 0; i < 5; ++i) draws.push_back(nextKeyByte(state));
  EXPECT_EQ(draws, (std::vector<int>{0, 8, 219, 51, 69}));
}

TEST(KeyStream, NeverDraws255) {
  // The largest state gives floor((2^32 - 1) * 255 / 2^32) = 254.
  std::uint32_t state = (0xFFFFFFFFu - kKeyIncrement) * 0xD94FA8CDu;  // 0xD94FA8CD * multiplier == 1 (mod 2^32)
  ASSERT_EQ(state * kKeyMultiplier + kKeyIncrement, 0xFFFFFFFFu);
  EXPECT_EQ(nextKeyByte(state), 254);
}

TEST(KeyStream, JumpAheadMatchesSteppingOneByOne) {
  for (std::uint64_t steps : {0ull, 1ull, 2ull, 31ull, 4096ull, 100003ull}) {
    std::uint32_t stepped = 0xDEADBEEF;
    for (std::uint64_t i = 0; i < steps; ++i) nextKeyByte(stepped);
    EXPECT_EQ(advanceKeyState(0xDEADBEEF, steps), stepped) << steps;
  }
}

// The fast forms (AVX2 where the processor has it, and the portable one)
// must give the very bytes of the straightforward loop, for every length
// around their round sizes and from any starting state, and leave the same
// state for the next block.
TEST(KeyStream, FastFormIsByteIdenticalToTheSimpleLoop) {
  std::mt19937 random(7);
  for (std::size_t size : {0, 1, 15, 16, 31, 32, 33, 63, 64, 65, 127, 128, 129, 191, 4095, 4096, 4097, 100000}) {
    for (auto direction : {CipherDirection::Encipher, CipherDirection::Decipher}) {
      std::string data(size, '\0');
      for (auto& ch : data) ch = static_cast<char>(random());
      std::string simple = data;
      std::string fast = data;
      std::string portable = data;
      const std::uint32_t start = random();
      std::uint32_t simpleState = start;
      std::uint32_t fastState = start;
      std::uint32_t portableState = start;
      transformBytesSimple(simpleState, reinterpret_cast<unsigned char*>(simple.data()), size, direction);
      transformBytes(fastState, reinterpret_cast<unsigned char*>(fast.data()), size, direction);
      detail::transformBytesPortable(portableState, reinterpret_cast<unsigned char*>(portable.data()), size, direction);
      ASSERT_EQ(fast, simple) << "size " << size;
      ASSERT_EQ(fastState, simpleState) << "size " << size;
      ASSERT_EQ(portable, simple) << "size " << size;
      ASSERT_EQ(portableState, simpleState) << "size " << size;
    }
  }
}

// State 0 is the one state whose key the vector kernel must mend; put it at
// every byte position of a round and in the tail.
TEST(KeyStream, FastFormHandlesTheZeroStateAtEveryPosition) {
  for (std::uint64_t position = 1; position <= 200; ++position) {
    const std::uint32_t start = advanceKeyState(0, (1ull << 32) - position);  // the period is 2^32
    std::string simple(200, 'x');
    std::string fast = simple;
    std::string portable = simple;
    std::uint32_t s1 = start, s2 = start, s3 = start;
    transformBytesSimple(s1, reinterpret_cast<unsigned char*>(simple.data()), simple.size(), CipherDirection::Encipher);
    transformBytes(s2, reinterpret_cast<unsigned char*>(fast.data()), fast.size(), CipherDirection::Encipher);
    detail::transformBytesPortable(s3, reinterpret_cast<unsigned char*>(portable.data()), portable.size(),
                                   CipherDirection::Encipher);
    ASSERT_EQ(fast, simple) << "state 0 at draw " << position;
    ASSERT_EQ(portable, simple) << "state 0 at draw " << position;
  }
}

TEST(KeyStream, DecipheringUndoesEnciphering) {
  std::string data(5000, '\0');
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  std::string copy = data;
  std::uint32_t state = passwordSeed("secret");
  transformBytes(state, reinterpret_cast<unsigned char*>(copy.data()), copy.size(), CipherDirection::Encipher);
  EXPECT_NE(copy, data);
  state = passwordSeed("SECRET");
  transformBytes(state, reinterpret_cast<unsigned char*>(copy.data()), copy.size(), CipherDirection::Decipher);
  EXPECT_EQ(copy, data);
}

}  // namespace
}  // namespace velmora::store
