/*
 * Checks that every byte survives a round trip through UTF-8, that the high range converts both
 * ways, and that unconvertible or malformed UTF-8 becomes '?'.
 */
#include "platform/base/cp1252.h"

#include <gtest/gtest.h>

namespace velmora::base {
namespace {

TEST(Cp1252, RoundTripsEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // The five undefined bytes come back only because they map to C1 controls that the reverse
  // search finds in the table.
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Cp1252, ConvertsTheHighTable) {
  EXPECT_EQ(cp1252ToUtf8("\x80"), "\u20AC");
  EXPECT_EQ(cp1252ToUtf8("caf\xE9"), "caf\u00E9");
  EXPECT_EQ(utf8ToCp1252("\u201Cquoted\u201D"), "\x93quoted\x94");
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  struct Case {
    const char* utf8;
    const char* cp1252;
  };
  const Case cases[] = {
      {"\u4E2D", "?"},  // not in the code page
      {"a\xF0\x9F\x98\x80"
       "b",
       "a?b"},        // astral plane
      {"\xC3", "?"},  // truncated sequence
      {"\xFF"
       "x",
       "?x"},  // invalid lead byte
  };
  // The input is streamed on failure to show which case broke.
  for (const auto& c : cases) EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

}  // namespace
}  // namespace velmora::base
