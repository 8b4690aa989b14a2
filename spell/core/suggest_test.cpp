#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "spell/core/ruvez_spell.h"
#include "spell/core/spell_test_support.h"
#include "spell/core/suggest.h"

namespace velmora::spell {
namespace {

using testing::buildFixture;
using testing::cp;
using ::testing::ElementsAre;
using testing::TempDir;

SoundKey key(const std::string& chars) {
  SoundKey k{};
  for (size_t i = 0; i < 4 && i < chars.size(); ++i) k[i] = static_cast<unsigned char>(chars[i]);
  return k;
}

TEST(SoundKey, KeepsTheFirstLetterAndOneClassPerSound) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"HELLO", std::string("H\4\0\0", 4)},  // vowels drop, the repeated L goes
      {"THE", std::string("T\0\0\0", 4)},          {"ROBERT", "R\1\6\3"}, {"PFISTER", "P\1\2\3"},  // cut to four
      {"TYMCZAK", std::string("T\5\2\0", 4)},  // C, Z and K share a class: later repeats go
      {"BAB", std::string("B\1\0\0", 4)},      // the first letter keeps its own byte
      {"ABAB", std::string("A\1\0\0", 4)},     // a repeat anywhere later goes, not only a neighbour
      {cp("ÉCOLE"), std::string("\xC9\2\4\0", 4)},
  };
  for (const auto& c : cases) EXPECT_EQ(soundKey(c.text, KeyMode::Pad), key(c.expected)) << c.text;
  EXPECT_EQ(soundKey("TH", KeyMode::Fill, key("T\5\2\7")), key("T\5\2\7"));
  EXPECT_EQ(soundKey("TEM", KeyMode::Fill, key("T\5\2\7")), key("T\5\2\7"));
  EXPECT_EQ(soundKey("TEN", KeyMode::Fill, key("T\2\2\7")), key("T\5\2\7"));
}

TEST(SimilarityScore, CountsMatchingRunsWithinShrinkingLimits) {
  const struct {
    std::string candidate, word;
    int score;
  } cases[] = {
      {"HELLO", "HELLO", 100},   {"THE", "TEH", 66},  // T and H count; E lies in a one-letter range
      {"TEA", "TEH", 66},        {"THEN", "TEH", 57},   {"CAT", "CART", 57},  // the lone T after the run does not count
      {"A", "TEH", 0},                                                        // one letter against a longer word
      {"DOG'S", "DOGS", 100},                                                 // apostrophes are not counted
      {"A LOT", "ALOT", 88},  // LOT is found only after the limits of the first pass
      {"THE CAT", "THECAT", 92}, {"TEA", "THECAT", 44}, {"THEN", "THECAT", 60},
  };
  for (const auto& c : cases) EXPECT_EQ(similarityScore(c.candidate, c.word), c.score) << c.candidate;
}

TEST(CandidateTable, KeepsTheBestInArrivalOrderAmongEquals) {
  CandidateTable table(3);
  table.offer("A", 50);
  table.offer("B", 60);
  table.offer("C", 50);
  table.offer("D", 40);  // no room below the three
  table.offer("E", 70);  // pushes C out
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table.text(0), "E");
  EXPECT_EQ(table.text(1), "B");
  EXPECT_EQ(table.text(2), "A");

  CandidateTable none(0);
  none.offer("FIRST", 1);
  none.offer("BETTER", 99);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none.text(0), "FIRST");

  CandidateTable cut(1);
  cut.offer(std::string(40, 'X'), 1);
  EXPECT_EQ(cut.text(0).size(), 30u);
}

TEST(CasePattern, FollowsTheWordAsTyped) {
  const struct {
    std::string typed, suggestion, expected;
  } cases[] = {
      {"Teh", "THE", "The"},      {"tEH", "THE", "tHE"}, {"TEH", "THE", "THE"},
      {"Alot", "A LOT", "A lot"}, {"teh", "THE", "the"}, {"McDonld", "MCDONALD", "McDonald"},
      {"Teh", "A", "A"},          {"tEH", "A", "a"},     {cp("école"), cp("ÉCOLE"), cp("école")},
  };
  for (const auto& c : cases) EXPECT_EQ(applyCasePattern(c.typed, c.suggestion), c.expected) << c.typed;
}

// Expected lists worked out by hand from the fixture: trie candidates in
// neighbour-letter order (T is tried after Y and R), then depth-first order,
// sorted by score; "A" is met once per walk; splits come last.
class SuggestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buildFixture({"a", "an", "cat", "he", "lot", "tea", "ten", "the", "then"}, m_dir.path("main.dct"));
    ASSERT_TRUE(m_spell.OpenMainDictionary(m_dir.path("main.dct")));
  }
  TempDir m_dir;
  TRuvezSpell m_spell;
};

TEST_F(SuggestTest, ListsAreOrderedByScoreThenArrival) {
  EXPECT_THAT(m_spell.Suggest("Teh"), ElementsAre("Tea", "Ten", "The", "Then", "A", "A", "A"));
  // Letters past the end of the typed word stay lower case: tHEn.
  EXPECT_THAT(m_spell.Suggest("tEH"), ElementsAre("tEA", "tEN", "tHE", "tHEn", "a", "a", "a"));
  EXPECT_THAT(m_spell.Suggest("TEH"), ElementsAre("TEA", "TEN", "THE", "THEN", "A", "A", "A"));
}

TEST_F(SuggestTest, SplitCandidatesJoinTheTable) {
  EXPECT_THAT(m_spell.Suggest("thecat"), ElementsAre("the cat", "the", "then", "tea", "ten", "a", "a", "a"));
  // Ten walks meet "A" (E, D, A and the seven accented A's); the split beats them all.
  EXPECT_THAT(m_spell.Suggest("Alot"), ElementsAre("A lot", "An", "A", "A", "A", "A", "A", "A", "A", "A"));
}

TEST_F(SuggestTest, MaxSuggestionsZeroKeepsTheFirstCandidate) {
  m_spell.setMaxSuggestions(0);
  EXPECT_THAT(m_spell.Suggest("Teh"), ElementsAre("A"));
  m_spell.setMaxSuggestions(2);
  EXPECT_THAT(m_spell.Suggest("Teh"), ElementsAre("Tea", "Ten"));
}

TEST_F(SuggestTest, EveryDictionaryIsWalkedAndTheListIsReplaced) {
  const int16_t id = m_spell.CreateUserDictionary(m_dir.path("u.dct"), {"tea"});
  ASSERT_GT(id, 0);
  // TEA twice: the user dictionary's comes after the main one's THE, which
  // scores the same; each walk also meets the user dictionary's A, and the
  // tenth place goes before the last A arrives.
  EXPECT_THAT(m_spell.Suggest("TEH"), ElementsAre("TEA", "TEN", "THE", "TEA", "THEN", "A", "A", "A", "A", "A"));
  EXPECT_TRUE(m_spell.Suggest("").empty());
  EXPECT_THAT(m_spell.Suggest("zzzz"), ElementsAre("a", "a", "a", "a")) << "X and Z, each in both dictionaries";
}

}  // namespace
}  // namespace velmora::spell
