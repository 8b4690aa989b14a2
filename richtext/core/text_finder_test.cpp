#include "richtext/core/text_finder.h"

#include <gtest/gtest.h>

#include "platform/base/unicode_text.h"

namespace velmora::richtext {
namespace {

struct FindCase {
  const char32_t* text;
  const char32_t* pattern;
  bool matchCase, wholeWord, backwards;
  size_t from;
  int start, end;  // -1: no match
};

TEST(TextFinderTest, MatchesWithWildcardCaseAndWholeWord) {
  const FindCase cases[] = {
      {U"The cat sat", U"cat", false, false, false, 0, 4, 7},
      {U"The cat sat", U"CAT", false, false, false, 0, 4, 7},
      {U"The cat sat", U"CAT", true, false, false, 0, -1, -1},
      {U"concatenate cat", U"cat", false, true, false, 0, 12, 15},  // whole word skips "concatenate"
      {U"Sunday Sun", U"Sun*", false, false, false, 0, 0, 6},       // the wildcard takes the whole word
      {U"Sunday Sun", U"Sun*", false, true, false, 1, 7, 10},       // ...or nothing
      {U"sat", U"s*t", false, false, false, 0, 0, 3},
      {U"a seat", U"s*t", false, false, false, 0, 2, 6},
      {U"  word, next", U"*", false, false, false, 0, 2, 6},  // "*" is the next word
      {U"it's 42 ok", U"*", false, false, false, 0, 0, 4},    // apostrophe inside a word belongs to it
      {U"it's 42 ok", U"*", false, false, false, 4, 8, 10},   // digits are no word
      {U"ab ab ab", U"ab", false, false, true, 8, 6, 8},      // backwards: the last before the caret
      {U"ab ab ab", U"ab", false, false, true, 5, 3, 5},
      {U"Äpfel", U"äpfel", false, false, false, 0, 0, 5},  // Western letters fold case as before
      {U"ŠKODA", U"škoda", false, false, false, 0, 0, 5},
      {U"в Москва", U"МОСКВА", false, false, false, 0, 2, 8},  // every script folds case
      {U"Ελλάδα", U"ΕΛΛΆΔΑ", false, false, false, 0, 0, 6},
      {U"Ελλάδα", U"ΕΛΛΆΔΑ", true, false, false, 0, -1, -1},
      {U"ŁÓDŹ", U"łódź", false, false, false, 0, 0, 4},
      {U"Łódź, Dvořák", U"Dvo*", false, true, false, 0, 6, 12},  // letters beyond 1252 make words
      {U"東京 😀 ok", U"*", false, false, false, 2, 5, 7},        // an emoji is no word
  };
  for (const FindCase& c : cases) {
    const auto m = findInText(c.text, c.pattern, c.from, c.backwards, {c.matchCase, c.wholeWord});
    const std::string label = base::codePointsToUtf8(c.text) + " / " + base::codePointsToUtf8(c.pattern);
    if (c.start < 0) {
      EXPECT_FALSE(m) << label;
      continue;
    }
    ASSERT_TRUE(m) << label;
    EXPECT_EQ(m->first, static_cast<size_t>(c.start)) << label;
    EXPECT_EQ(m->second, static_cast<size_t>(c.end)) << label;
  }
}

TEST(TextFinderTest, DocumentSearchWalksParagraphsBothWays) {
  TWPRTFText doc;
  insertText(doc, documentStart(doc), U"alpha\rbeta gamma\rdelta", doc.inputAttr());
  auto m = findInDocument(doc, documentStart(doc), U"gam*", false, {});
  ASSERT_TRUE(m);
  EXPECT_EQ(globalPosition(doc, m->first), 11);
  EXPECT_EQ(globalPosition(doc, m->second), 16);
  m = findInDocument(doc, documentEnd(doc), U"a", false, {});
  EXPECT_FALSE(m);
  m = findInDocument(doc, documentEnd(doc), U"alpha", true, {});
  ASSERT_TRUE(m);
  EXPECT_EQ(globalPosition(doc, m->first), 0);
}

}  // namespace
}  // namespace velmora::richtext
