#include "richtext/core/word_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::richtext {
namespace {

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  for (const WordSpan& w : wordsIn(text)) out.emplace_back(text.substr(w.start, w.end - w.start));
  return out;
}

TEST(WordScan, WordsFollowTheSpellingRule) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"", {}},
      {" ,.;42 ", {}},
      {"Hello world", {"Hello", "world"}},
      {"John's dog", {"John's", "dog"}},  // an inner apostrophe belongs to the word
      {"dogs' 'tis '", {"dogs", "tis"}},  // outer ones do not
      {"rock'n'roll", {"rock'n'roll"}},
      {"it''s", {"it", "s"}},                         // two apostrophes end it
      {"abc123def 4th", {"abc", "def", "th"}},        // digits end a word
      {"na\xEFve caf\xE9", {"na\xEFve", "caf\xE9"}},  // bytes 192-255 are letters
      {"\x8Cuvre \x9A\x9C\x9F", {"\x8Cuvre", "\x9A\x9C\x9F"}},
      {"x\xD7y \xF7", {"x\xD7y", "\xF7"}},  // 215 and 247 too, by the byte range
      {"well-known_word", {"well", "known", "word"}},
      {"tab\there\x0Bsoft", {"tab", "here", "soft"}},
  };
  for (const Case& c : cases) EXPECT_EQ(words(c.text), c.expected) << c.text;
}

TEST(WordScan, NextWordStartsAtOrAfterTheOffset) {
  EXPECT_EQ(nextWordIn("one two", 0), (WordSpan{0, 3}));
  EXPECT_EQ(nextWordIn("one two", 3), (WordSpan{4, 7}));
  EXPECT_EQ(nextWordIn("one two", 5), (WordSpan{5, 7}));  // from inside a word: its rest
  EXPECT_EQ(nextWordIn("one two", 7), std::nullopt);
  EXPECT_EQ(nextWordIn("one", 99), std::nullopt);
}

TEST(WordScan, SpansAreCutAtLineEnds) {
  const std::vector<WordSpan> spans = {{0, 3}, {5, 12}, {14, 16}};
  struct Case {
    int lineStart, lineLength;
    std::vector<WordSpan> expected;
  };
  const Case cases[] = {
      {0, 20, {{0, 3}, {5, 12}, {14, 16}}},  // one line holds all
      {0, 8, {{0, 3}, {5, 8}}},              // a word wrapped inside: its head here...
      {8, 8, {{0, 4}, {6, 8}}},              // ...and its tail on the next line
      {3, 2, {}},                            // a line between words
      {16, 4, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(spansInLine(spans, c.lineStart, c.lineLength), c.expected) << c.lineStart;
}

}  // namespace
}  // namespace velmora::richtext
