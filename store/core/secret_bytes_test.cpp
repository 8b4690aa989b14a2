#include "store/core/secret_bytes.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace velmora::store {
namespace {

// Kilobytes of this process's memory that are locked, as the kernel counts them.
long lockedKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmLck:")) return std::stol(line.substr(6));
  }
  return -1;
}

// Growing moves the text through several buffers, each of whole pages that
// are locked while they hold it and unlocked (and wiped) when left.
TEST(SecretText, KeepsItsBytesInLockedPagesAsItGrows) {
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_MEMLOCK, &limit), 0);
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < (256u << 10)) GTEST_SKIP() << "too little lockable memory";
  const long before = lockedKilobytes();
  ASSERT_GE(before, 0);
  std::string expected;
  {
    SecretText text;
    for (int i = 0; i < 40000; ++i) {
      text.push_back(static_cast<char>('a' + i % 26));
      expected += static_cast<char>('a' + i % 26);
    }
    EXPECT_TRUE(text == expected);
    EXPECT_GE(lockedKilobytes() - before, 40);
  }
  EXPECT_EQ(lockedKilobytes(), before);
}

}  // namespace
}  // namespace velmora::store
