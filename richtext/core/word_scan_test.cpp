#include "richtext/core/word_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/unicode_text.h"

namespace velmora::richtext {
namespace {

// Words of UTF-8 text, as UTF-8.
std::vector<std::string> words(std::string_view utf8) {
  const TString text = base::utf8ToCodePoints(utf8);
  std::vector<std::string> out;
  for (const WordSpan& w : wordsIn(text))
    out.push_back(base::codePointsToUtf8(TStringView(text).substr(w.start, w.end - w.start)));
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
      {"it''s", {"it", "s"}},                   // two apostrophes end it
      {"abc123def 4th", {"abc", "def", "th"}},  // digits end a word
      {"naïve café", {"naïve", "café"}},        // U+00C0-U+00FF are letters
      {"Œuvre šœÿ", {"Œuvre", "šœÿ"}},
      {"x×y ÷", {"x×y", "÷"}},                                   // × and ÷ too, by the range
      {"Łódź Dvořák İstanbul", {"Łódź", "Dvořák", "İstanbul"}},  // letters of every script
      {"Ελλάδα, Москва 東京", {"Ελλάδα", "Москва", "東京"}},
      {"cafe\u0301 😀 €5", {"cafe\u0301"}},  // a combining mark belongs to its letter; emoji and € do not
      {"well-known_word", {"well", "known", "word"}},
      {"tab\there\x0Bsoft", {"tab", "here", "soft"}},
  };
  for (const Case& c : cases) EXPECT_EQ(words(c.text), c.expected) << c.text;
}

TEST(WordScan, NextWordStartsAtOrAfterTheOffset) {
  EXPECT_EQ(nextWordIn(U"one two", 0), (WordSpan{0, 3}));
  EXPECT_EQ(nextWordIn(U"one two", 3), (WordSpan{4, 7}));
  EXPECT_EQ(nextWordIn(U"one two", 5), (WordSpan{5, 7}));  // from inside a word: its rest
  EXPECT_EQ(nextWordIn(U"one two", 7), std::nullopt);
  EXPECT_EQ(nextWordIn(U"one", 99), std::nullopt);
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
