#include "richtext/core/text_finder.h"

#include <gtest/gtest.h>

namespace velmora::richtext {
namespace {

struct FindCase {
  const char* text;
  const char* pattern;
  bool matchCase, wholeWord, backwards;
  size_t from;
  int start, end;  // -1: no match
};

TEST(TextFinderTest, MatchesWithWildcardCaseAndWholeWord) {
  const FindCase cases[] = {
      {"The cat sat", "cat", false, false, false, 0, 4, 7},
      {"The cat sat", "CAT", false, false, false, 0, 4, 7},
      {"The cat sat", "CAT", true, false, false, 0, -1, -1},
      {"concatenate cat", "cat", false, true, false, 0, 12, 15},  // whole word skips "concatenate"
      {"Sunday Sun", "Sun*", false, false, false, 0, 0, 6},       // the wildcard takes the whole word
      {"Sunday Sun", "Sun*", false, true, false, 1, 7, 10},       // ...or nothing
      {"sat", "s*t", false, false, false, 0, 0, 3},
      {"a seat", "s*t", false, false, false, 0, 2, 6},
      {"  word, next", "*", false, false, false, 0, 2, 6},  // "*" is the next word
      {"it's 42 ok", "*", false, false, false, 0, 0, 4},    // apostrophe inside a word belongs to it
      {"it's 42 ok", "*", false, false, false, 4, 8, 10},   // digits are no word
      {"ab ab ab", "ab", false, false, true, 8, 6, 8},      // backwards: the last before the caret
      {"ab ab ab", "ab", false, false, true, 5, 3, 5},
      {"\xC4pfel", "\xE4pfel", false, false, false, 0, 0, 5},  // cp1252 letters fold case
  };
  for (const FindCase& c : cases) {
    const auto m = findInText(c.text, c.pattern, c.from, c.backwards, {c.matchCase, c.wholeWord});
    const std::string label = std::string(c.text) + " / " + c.pattern;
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
  auto m = findInDocument(doc, documentStart(doc), "gam*", false, {});
  ASSERT_TRUE(m);
  EXPECT_EQ(globalPosition(doc, m->first), 11);
  EXPECT_EQ(globalPosition(doc, m->second), 16);
  m = findInDocument(doc, documentEnd(doc), "a", false, {});
  EXPECT_FALSE(m);
  m = findInDocument(doc, documentEnd(doc), "alpha", true, {});
  ASSERT_TRUE(m);
  EXPECT_EQ(globalPosition(doc, m->first), 0);
}

}  // namespace
}  // namespace velmora::richtext
