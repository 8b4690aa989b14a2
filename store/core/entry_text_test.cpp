/*
 * Checks readsAsEntryText on labelled cases (RTF, blanks before RTF, ASCII, single-byte accented
 * text, UTF-8, UTF-8 cut at 4 KiB, control bytes, mostly high bytes) and on enciphered RTF read
 * with no password or with the wrong password. A second test feeds 2000 random samples of
 * diary-entry size and requires that none is taken for text.
 */
#include "store/core/entry_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "store/core/entry_cipher.h"

namespace velmora::store {
namespace {

const std::string kRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Dear diary, caf\\'e9\\par }";

TEST(EntryText, TextIsRecognisedAndNoiseIsNot) {
  struct Case {
    const char* what;
    std::string bytes;
    bool text;
  };
  // The cut case has 4097 bytes, so the 4 KiB sample ends on the lead byte 0xCE. The mostly-high
  // case fails both rules: 5 of 7 bytes are high, and 0xE9 is followed by a byte that does not
  // continue it.
  const Case cases[] = {
      {"empty", "", true},
      {"RTF", kRtf, true},
      {"RTF after blanks", "\r\n \t{\\rtf1 a}", true},
      {"plain ASCII", "Dear diary,\r\n\tit rained.\f", true},
      {"plain cp1252",
       "Ca\xE7"
       "a \xE9t\xE9",
       true},
      {"plain UTF-8", "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1", true},
      {"UTF-8 cut inside a character at 4 KiB", std::string(4095, 'a') + "\xCE\x9A", true},
      {"a NUL byte", std::string("Dear\0diary", 10), false},
      {"an escape byte", "Dear \x1B diary", false},
      {"mostly high bytes, not UTF-8", "\xE9\xE8\xE0\xF9\xE7 a", false},
      {"RTF enciphered, read without password", encipherBytes(kRtf, "abc"), false},
      {"RTF deciphered with the wrong password", decipherBytes(encipherBytes(kRtf, "abc"), "abd"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(readsAsEntryText(c.bytes), c.text) << c.what;
}

TEST(EntryText, RandomNoiseOfEntrySizeIsNeverTakenForText) {
  // A fixed seed gives the same samples on every run; lengths run from 100 to 999 bytes.
  std::mt19937 random(2003);
  for (int sample = 0; sample < 2000; ++sample) {
    std::string noise(100 + sample % 900, '\0');
    // The cast keeps the low 8 bits of each 32-bit draw.
    for (char& c : noise) c = static_cast<char>(random());
    ASSERT_FALSE(readsAsEntryText(noise)) << sample;
  }
}

}  // namespace
}  // namespace velmora::store
