#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "spell/core/dict_segment.h"
#include "spell/core/ruvez_spell.h"
#include "spell/core/spell_tables.h"
#include "spell/core/spell_test_support.h"

namespace velmora::spell {
namespace {

using testing::buildFixture;
using testing::cp;
using testing::TempDir;
using testing::writeBytes;

class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buildFixture({"hello", cp("école"), "dog", "cats", "naive", "x-ray"}, m_dir.path("main.dct"));
    ASSERT_TRUE(m_spell.OpenMainDictionary(m_dir.path("main.dct")));
  }
  TempDir m_dir;
  TRuvezSpell m_spell;
};

TEST_F(LookupTest, AnswersByTheRulesOfCaseApostropheAndLength) {
  const struct {
    std::string word;
    bool correct;
  } cases[] = {
      {"hello", true},     {"Hello", true},  {"HELLO", true},   {"hElLo", true}, {cp("école"), true},
      {cp("ÉCOLE"), true}, {"ecole", false}, {"X-RAY", true},   {"DOG'S", true}, {"dog's", true},
      {"dog's's", true},   {"X'S'S", true},  {"DOGS'S", false}, {"cat", false},  {"CA", false},
      {"catsx", false},    {"", true},       {"q", true},       {"helo", false}, {"HELLOS", false},
  };
  for (const auto& c : cases) EXPECT_EQ(m_spell.IsCorrect(c.word), c.correct) << c.word;
}

TEST_F(LookupTest, UserDictionaryAnswersAfterTheMainOne) {
  EXPECT_FALSE(m_spell.IsCorrect("zebra"));
  const int16_t id = m_spell.CreateUserDictionary(m_dir.path("user.dct"), {"zebra", "Quagga"});
  ASSERT_GT(id, 0);
  struct stat info {};
  ASSERT_EQ(::stat(m_dir.path("user.dct").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the user's words are private";
  EXPECT_TRUE(m_spell.IsCorrect("Zebra"));
  EXPECT_TRUE(m_spell.IsCorrect("QUAGGA's"));
  EXPECT_TRUE(m_spell.IsCorrect("hello"));
  EXPECT_FALSE(m_spell.IsCorrect("zebr"));
}

TEST_F(LookupTest, OpeningRefusesWhatItCannotUse) {
  EXPECT_FALSE(m_spell.OpenMainDictionary(m_dir.path("main.dct"))) << "one main dictionary at a time";

  TRuvezSpell other;
  EXPECT_FALSE(other.OpenMainDictionary(m_dir.path("missing.dct")));
  writeBytes(m_dir.path("no-eof.dct"), "just text, no end of header mark");
  EXPECT_FALSE(other.OpenMainDictionary(m_dir.path("no-eof.dct")));
  EXPECT_EQ(other.OpenUserDictionary(m_dir.path("no-eof.dct")), -1);
  EXPECT_EQ(other.OpenUserDictionary(m_dir.path("missing.dct")), -1);
  EXPECT_EQ(other.OpenUserDictionary(m_dir.path("main.dct")), 0) << "a main dictionary is no user dictionary";
  // A pipe would keep the window waiting for ever; a device is no dictionary.
  ASSERT_EQ(::mkfifo(m_dir.path("pipe.dct").c_str(), 0600), 0);
  ::alarm(20);  // a blocked open ends the test run instead of hanging it
  for (const std::string& path : {m_dir.path("pipe.dct"), std::string("/dev/zero")}) {
    EXPECT_FALSE(other.OpenMainDictionary(path)) << path;
    EXPECT_EQ(other.OpenUserDictionary(path), -1) << path;
  }
  ::alarm(0);

  ASSERT_EQ(other.CreateUserDictionary(m_dir.path("user.dct"), {}), 2);
  EXPECT_FALSE(other.OpenMainDictionary(m_dir.path("user.dct"))) << "a user dictionary is no main one";
  EXPECT_FALSE(other.isMainDictionaryOpen());
  EXPECT_EQ(other.OpenUserDictionary(m_dir.path("user.dct")), 3) << "ids count up";
}

TEST(LookupOpening, FirstLookupOpensTheNamedMainDictionary) {
  TempDir dir;
  buildFixture({"hello"}, dir.path("main.dct"));
  TRuvezSpell spell;
  EXPECT_EQ(spell.DictionaryName(), "ruvez.dct");
  spell.setDictionaryName(dir.path("main.dct"));
  EXPECT_FALSE(spell.isMainDictionaryOpen());
  EXPECT_TRUE(spell.IsCorrect("hello"));
  EXPECT_TRUE(spell.isMainDictionaryOpen());
  EXPECT_FALSE(spell.IsCorrect("help"));
  spell.CloseDictionaries();
  EXPECT_FALSE(spell.isMainDictionaryOpen());
}

TEST(LookupOpening, MaxSuggestionsIsCappedAt220) {
  TRuvezSpell spell;
  EXPECT_EQ(spell.MaxSuggestions(), 10);
  spell.setMaxSuggestions(500);
  EXPECT_EQ(spell.MaxSuggestions(), 220);
}

TEST(LookupSegments, WordsAreFoundInEverySegment) {
  TempDir dir;
  const std::vector<std::string> words = {"apple", "banana", "cherry", "damson", "elder", "fig",   "grape",
                                          "hazel", "kiwi",   "lemon",  "mango",  "olive", "peach", "quince"};
  buildFixture(words, dir.path("main.dct"), 12);
  TRuvezSpell spell;
  ASSERT_TRUE(spell.OpenMainDictionary(dir.path("main.dct")));
  for (const auto& w : words) EXPECT_TRUE(spell.IsCorrect(w)) << w;
  for (const char* w : {"appl", "bananas", "zebra", "lemonade"}) EXPECT_FALSE(spell.IsCorrect(w)) << w;
}

// Damaged files: children that point back to the root, node counts past the
// end of the file. Every operation ends and nothing is read out of bounds.
TEST(LookupDamaged, LoopsAndShortFilesEndEveryOperation) {
  TempDir dir;
  SegmentHeader header;
  header.nodesUsed = 3000;
  header.nodeSlots = 3000;
  header.kind = 1;
  std::string bytes = "broken\x1A";
  header.headerOffset = static_cast<uint32_t>(bytes.size());
  const auto encoded = header.encode();
  bytes.append(encoded.begin(), encoded.end());
  for (int i = 1; i <= 2000; ++i) bytes += std::string{'\x01', '\x00', '\x80'};  // A, word end, child: node 1
  writeBytes(dir.path("loop.dct"), bytes);  // 1000 nodes short of what the header claims

  TRuvezSpell spell;
  ASSERT_TRUE(spell.OpenMainDictionary(dir.path("loop.dct")));
  EXPECT_TRUE(spell.IsCorrect("AAAAAAAAAAAAAAAAAAAA"));
  EXPECT_FALSE(spell.IsCorrect("AB"));
  EXPECT_FALSE(spell.Suggest("AAAAAAAAAAAAAAAAAAAAAAAAAAA").empty());
  EXPECT_FALSE(spell.Suggest("EEEE").empty());
}

// A user dictionary of a few bytes whose header claims three billion nodes and
// whose nodes' children point back to node 1. Each node of such a list makes
// a walk or a lookup read the whole list again, so the work grew with the
// square of the nodes, up to the 65535 a header may claim; it now stays within
// one pass over the nodes the file holds per walk and per lookup.
TEST(LookupDamaged, WorkStaysWithinTheNodesTheFileHolds) {
  constexpr uint32_t kNodes = 40;
  // Node 1..kNodes: child node 1; the last one's flags apart.
  const auto userDictionary = [](uint8_t flags, uint8_t lastFlags) {
    SegmentHeader header;
    header.nodesUsed = 3'000'000'000u;
    header.nodeSlots = kNodes;
    header.kind = 0;
    std::string bytes = "USER\x1A";
    header.headerOffset = static_cast<uint32_t>(bytes.size());
    const auto encoded = header.encode();
    bytes.append(encoded.begin(), encoded.end());
    for (uint32_t i = 1; i <= kNodes; ++i) bytes += {'\x01', '\x00', static_cast<char>(i < kNodes ? flags : lastFlags)};
    return bytes;
  };
  const auto code = [](char letter) { return spellTables().code[static_cast<unsigned char>(letter)]; };
  TempDir dir;
  {
    SCOPED_TRACE("every node is the word T; a walk for T re-enters the list at each node");
    writeBytes(dir.path("t.dct"), userDictionary(code('T') | kWordEnd, code('T') | kWordEnd));
    TRuvezSpell spell;
    spell.setDictionaryName(dir.path("none.dct"));
    ASSERT_GT(spell.OpenUserDictionary(dir.path("t.dct")), 0);
    EXPECT_FALSE(spell.Suggest("teh").empty());
    const size_t walks = spellTables().neighbours['T'].size();  // no split of a three-letter word
    EXPECT_LE(spell.nodesRead(), walks * kNodes);
  }
  {
    SCOPED_TRACE("only the last node is B; a lookup of BBB... rescans the list for each letter");
    writeBytes(dir.path("b.dct"), userDictionary(code('A'), code('B') | kLastSibling));
    TRuvezSpell spell;
    spell.setDictionaryName(dir.path("none.dct"));
    ASSERT_GT(spell.OpenUserDictionary(dir.path("b.dct")), 0);
    EXPECT_FALSE(spell.IsCorrect("BBBBBBBBBBBBBBBBBBBB"));
    EXPECT_LE(spell.nodesRead(), kNodes);
  }
}

}  // namespace
}  // namespace velmora::spell
