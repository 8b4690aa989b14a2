/*
 * Tests adding words to user dictionaries, both byte by byte and through TRuvezSpell. UserFile and
 * node() let a test compare raw header fields and 3-byte nodes before and after an addition. Other
 * tests compare the trie's contents with a std::set after random additions and reopenings, and
 * check that refused additions leave the file byte-identical. They also check that a damaged
 * looping list stops within a bounded number of reads, and that a file-system fault injected at
 * any call of an addition keeps every old word readable.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/base/status_testing.h"
#include "platform/fs/failing_file_system.h"
#include "platform/fs/memory_file_system.h"
#include "spell/core/dict_segment.h"
#include "spell/core/ruvez_spell.h"
#include "spell/core/spell_tables.h"
#include "spell/core/spell_test_support.h"

namespace velmora::spell {
namespace {

using testing::buildFixture;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// The segment header and node i of a user dictionary file's bytes.
struct UserFile {
  std::string bytes;
  size_t headerAt = 0;

  // The segment header starts right after the first 0x1A.
  explicit UserFile(std::string b) : bytes(std::move(b)) { headerAt = bytes.find('\x1A') + 1; }
  SegmentHeader header() const { return SegmentHeader::decode(reinterpret_cast<const uint8_t*>(&bytes[headerAt])); }
  // Node i lies at header offset + 14 + 3i, so node 1 starts just after the 17-byte header.
  std::string node(uint32_t i) const { return bytes.substr(headerAt + 14 + 3 * i, 3); }
};

std::string node(uint16_t child, uint8_t flags) {
  // Child low byte, child high byte, then flags, as the node layout requires.
  return {static_cast<char>(child & 0xFF), static_cast<char>(child >> 8), static_cast<char>(flags)};
}

TEST(UserDictionary, FreshOneHoldsOnlyTheWordAInFiveHundredSlots) {
  TempDir dir;
  TRuvezSpell spell;
  ASSERT_EQ(spell.CreateUserDictionary(dir.path("u.dct"), {}), 2);
  const UserFile f(readBytes(dir.path("u.dct")));
  EXPECT_TRUE(f.bytes.starts_with("USER DICTIONARY\r\n"));
  const SegmentHeader h = f.header();
  EXPECT_EQ(h.nodesUsed, 1u);
  EXPECT_EQ(h.nodeSlots, 500u);
  EXPECT_EQ(h.wordCount, 1u);
  EXPECT_EQ(h.kind, 0);
  EXPECT_EQ(h.headerOffset, f.headerAt);
  // 0xC0 is last-sibling plus word-end with letter code 0.
  EXPECT_EQ(f.node(1), node(0, 0xC0)) << "A, alone in the root list";
  // Each unused reserved slot holds the free-slot child 65000 with flags 0xC0.
  for (uint32_t i = 2; i <= 500; ++i) ASSERT_EQ(f.node(i), node(65000, 0xC0)) << i;
  // Nothing follows the 500 reserved slots.
  EXPECT_EQ(f.bytes.size(), f.headerAt + 17 + 3 * 500);
}

TEST(UserDictionary, AddingAPrefixOnlyFlagsItsLastNode) {
  TempDir dir;
  TRuvezSpell spell;
  const int16_t id = spell.CreateUserDictionary(dir.path("u.dct"), {"CATS"});
  const UserFile before(readBytes(dir.path("u.dct")));
  // Added in lower case; the word is upper-cased before insertion.
  ASSERT_TRUE(spell.AddWord("cat", id));
  const UserFile after(readBytes(dir.path("u.dct")));

  EXPECT_EQ(after.header().nodesUsed, before.header().nodesUsed);
  EXPECT_EQ(after.header().wordCount, before.header().wordCount + 1);
  size_t changedNodes = 0;
  for (uint32_t i = 1; i <= before.header().nodesUsed; ++i) {
    if (before.node(i) != after.node(i)) {
      ++changedNodes;
      // The one changed node keeps its child bytes and only gains the 0x80 flag.
      EXPECT_EQ(after.node(i)[2], static_cast<char>(before.node(i)[2] | 0x80)) << "only the word-end flag of T";
      EXPECT_EQ(after.node(i).substr(0, 2), before.node(i).substr(0, 2));
    }
  }
  EXPECT_EQ(changedNodes, 1u);
  EXPECT_TRUE(spell.IsCorrect("CAT"));
  EXPECT_TRUE(spell.IsCorrect("CATS"));
}

TEST(UserDictionary, AddingALongerWordAppendsOneNode) {
  TempDir dir;
  TRuvezSpell spell;
  const int16_t id = spell.CreateUserDictionary(dir.path("u.dct"), {"CAT"});
  const UserFile before(readBytes(dir.path("u.dct")));
  ASSERT_TRUE(spell.AddWord("cats", id));
  const UserFile after(readBytes(dir.path("u.dct")));
  const uint32_t used = before.header().nodesUsed;
  EXPECT_EQ(after.header().nodesUsed, used + 1);
  // Child 0 and flags 18 | 0xC0: a single new node that is last in its list and ends a word.
  EXPECT_EQ(after.node(used + 1), node(0, 18 | 0xC0)) << "S, alone in its list, ends a word";
  EXPECT_TRUE(spell.IsCorrect("CAT"));
  EXPECT_TRUE(spell.IsCorrect("CATS"));
  // Appending S must not mark CA as a word.
  EXPECT_FALSE(spell.IsCorrect("CA"));
}

TEST(UserDictionary, RandomInsertionsKeepExactlyTheAddedWords) {
  TempDir dir;
  const std::string path = dir.path("u.dct");
  // A fixed seed gives the same words on every run.
  std::mt19937 rng(8);
  const std::string letters = "ABCDE\xC9-";  // É and the hyphen are dictionary letters too
  std::set<std::string> added;
  auto spell = std::make_unique<TRuvezSpell>();
  int16_t id = spell->CreateUserDictionary(path, {});
  for (int n = 1; n <= 600; ++n) {
    // Word lengths run from 2 to 8.
    std::string w(2 + rng() % 7, ' ');
    for (char& c : w) c = letters[rng() % letters.size()];
    ASSERT_TRUE(spell->AddWord(w, id)) << w;
    added.insert(w);
    // Every 150 additions a new engine opens the file, so state kept in memory cannot hide what
    // the file lacks.
    if (n % 150 == 0) {  // reopened from the file alone
      spell = std::make_unique<TRuvezSpell>();
      id = spell->OpenUserDictionary(path);
      ASSERT_GT(id, 0);
    }
  }
  // 600 additions must outgrow the 500 reserved slots.
  EXPECT_GT(UserFile(readBytes(path)).header().nodesUsed, 500u) << "grew past the reserved slots";
  // AddWord raises the count on every success, repeats included: 1 for the fresh file's A plus
  // 600.
  EXPECT_EQ(UserFile(readBytes(path)).header().wordCount, 601u);
  for (const auto& w : added) ASSERT_TRUE(spell->IsCorrect(w)) << w;
  // Every word of up to three letters, and random longer ones, against the set.
  std::vector<std::string> probes;
  for (char a : letters)
    for (char b : letters) {
      probes.push_back({a, b});
      for (char c : letters) probes.push_back({a, b, c});
    }
  for (int n = 0; n < 3000; ++n) {
    std::string w(4 + rng() % 5, ' ');
    for (char& c : w) c = letters[rng() % letters.size()];
    probes.push_back(w);
  }
  // Checks both ways: every added word is found and every other probe is not.
  for (const auto& w : probes) ASSERT_EQ(spell->IsCorrect(w), added.count(w) == 1) << w;
}

TEST(UserDictionary, RefusalsLeaveTheFileUntouched) {
  TempDir dir;
  buildFixture({"hello"}, dir.path("main.dct"));
  TRuvezSpell spell;
  ASSERT_TRUE(spell.OpenMainDictionary(dir.path("main.dct")));
  const std::string path = dir.path("u.dct");
  const int16_t id = spell.CreateUserDictionary(path, {"word"});
  const std::string before = readBytes(path);

  EXPECT_FALSE(spell.AddWord(std::string(26, 'B'), id)) << "26 letters";
  EXPECT_FALSE(spell.AddWord("", id));
  // Negative ids are refused before any dictionary is searched.
  EXPECT_FALSE(spell.AddWord("other", -1)) << "the main dictionary's id";
  EXPECT_FALSE(spell.AddWord("other", id + 1)) << "no dictionary has it";
  EXPECT_EQ(readBytes(path), before);
  EXPECT_TRUE(spell.AddWord(std::string(25, 'B'), id)) << "25 letters fit";

  // A dictionary close to full, as another process may have left it: the
  // header is read again before the word is added.
  UserFile full(readBytes(path));
  SegmentHeader h = full.header();
  // At 63995 used nodes, AddWord refuses when nodes used plus the word's length exceed the limit:
  // ZZZZZ gives 64000 and is refused, while ZZZZ gives exactly 63999.
  h.nodesUsed = 63995;
  const auto encoded = h.encode();
  full.bytes.replace(full.headerAt, 17, std::string(encoded.begin(), encoded.end()));
  writeBytes(path, full.bytes);
  EXPECT_FALSE(spell.AddWord("ZZZZZ", id));
  // The refusal leaves even the edited header unchanged on disk.
  EXPECT_EQ(readBytes(path), full.bytes);
  EXPECT_TRUE(spell.AddWord("ZZZZ", id)) << "exactly 63999 nodes";
  EXPECT_EQ(UserFile(readBytes(path)).header().nodesUsed, 63999u);
}

// A damaged user dictionary whose one list ends in B with a child pointing
// back to the list: each letter of BBB... would rescan the list and the word
// be written into the loop. The insertion stops within one pass over the
// nodes and leaves the file as it was.
TEST(UserDictionary, ListsThatLoopTakeNoWord) {
  constexpr uint32_t kNodes = 40;
  SegmentHeader header;
  header.nodesUsed = kNodes;
  header.nodeSlots = kNodes;
  // A minimal text header; the segment header follows the 0x1A at byte 4.
  std::string bytes = "USER\x1A";
  header.headerOffset = static_cast<uint32_t>(bytes.size());
  const auto encoded = header.encode();
  bytes.append(encoded.begin(), encoded.end());
  // Nodes 1 to 39 are A siblings whose children all point back to node 1.
  for (uint32_t i = 1; i < kNodes; ++i) bytes += node(1, spellTables().code['A']);
  // Node 40, a B, ends the list and points back to node 1, closing the loop.
  bytes += node(1, spellTables().code['B'] | kLastSibling);
  TempDir dir;
  writeBytes(dir.path("u.dct"), bytes);

  TRuvezSpell spell;
  // The main dictionary name points at a file that does not exist in the temporary folder.
  spell.setDictionaryName(dir.path("none.dct"));
  const int16_t id = spell.OpenUserDictionary(dir.path("u.dct"));
  ASSERT_GT(id, 0);
  EXPECT_FALSE(spell.AddWord("BBBBBBBBBBBBBBBBBBBB", id));
  // The file holds 40 nodes, so the read budget is 40 and the 41st read ends the insertion.
  EXPECT_LE(spell.nodesRead(), kNodes + 1) << "one pass, and the read that finds the loop";
  EXPECT_EQ(readBytes(dir.path("u.dct")), bytes);
}

// A fault at any call of an addition, whatever kind of insertion it is,
// leaves a dictionary that opens with all its old words, and no temporary
// file beside it. The old words fill most of the reserved slots, so a write
// cut short would cut through them.
TEST(UserDictionary, AFaultAtAnyCallOfAnAddKeepsTheOldWords) {
  const std::string path = "/diary/velmorau.dct";
  std::vector<std::string> oldWords;
  for (char a : std::string("BCDFGHKLMN"))
    for (char b : std::string("AEIOU"))
      for (char c : std::string("LMNRST")) oldWords.push_back({a, b, c});
  fs::MemoryFileSystem original;
  ASSERT_OK(original.createFolders("/diary"));
  ASSERT_GT(TRuvezSpell(original).CreateUserDictionary(path, oldWords), 0);
  // The file as created; every run below starts from these bytes.
  const std::string before = original.files().at(path);

  const struct {
    const char* word;
    const char* kind;
  } adds[] = {
      {"CA", "flags the end of a path"},
      {"CALM", "appends a chain"},
      {"CAB", "moves the nodes from a sibling list on"},
      {"ABLE", "moves every node"},
  };
  for (const auto& add : adds) {
    for (const fs::Fault fault : {fs::Fault::IoError, fs::Fault::ShortWrite}) {
      fs::MemoryFileSystem counting;
      counting.putFile(path, before);
      // This run, built with 0, serves to count the calls one addition makes.
      fs::FailingFileSystem counter(counting, 0);
      TRuvezSpell spell(counter);
      const int16_t counted = spell.OpenUserDictionary(path);
      // Calls made while opening are left out, so faults go only into calls of the addition.
      const int opening = counter.callCount();
      ASSERT_TRUE(spell.AddWord(add.word, counted)) << add.kind;
      // Each call of the addition gets a fresh copy of the file with the fault at that call.
      for (int at = opening + 1; at <= counter.callCount(); ++at) {
        const std::string context = std::string(add.kind) + ", fault at call " + std::to_string(at);
        fs::MemoryFileSystem memory;
        memory.putFile(path, before);
        fs::FailingFileSystem failing(memory, at, fault);
        TRuvezSpell failed(failing);
        // The addition may succeed or fail; only the state it leaves behind is judged.
        const bool added = failed.AddWord(add.word, failed.OpenUserDictionary(path));

        // Reopened on the underlying memory with no fault, exactly as the faulted run left it.
        TRuvezSpell next(memory);
        ASSERT_GT(next.OpenUserDictionary(path), 0) << context;
        for (const auto& word : oldWords) EXPECT_TRUE(next.IsCorrect(word)) << context << ": " << word;
        // When the addition reported success, the new word must also be found.
        if (added) {
          EXPECT_TRUE(next.IsCorrect(add.word)) << context;
        }
        // Only the dictionary file remains, so no temporary file was left behind.
        EXPECT_EQ(memory.files().size(), 1u) << context;
      }
    }
  }
}

}  // namespace
}  // namespace velmora::spell
