/*
 * Tests the main-dictionary builder end to end. Word lists are built into a file on disk through
 * the real file system, then opened with TRuvezSpell and queried, so each test checks both the
 * segments written and what a reader finds in them. segmentHeaders walks the written bytes segment
 * by segment, as the layout in dict_segment.h describes, to check per-segment limits. The last
 * test builds from the installed system word list and is skipped when that list is absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/cp1252.h"
#include "platform/fs/real_file_system.h"
#include "spell/core/dict_builder.h"
#include "spell/core/dict_segment.h"
#include "spell/core/ruvez_spell.h"
#include "spell/core/spell_test_support.h"

namespace velmora::spell {
namespace {

// One real file system serves every test; each test writes only under its own TempDir.
fs::RealFileSystem disk;

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// Nodes used of every segment, walked as a reader walks them.
std::vector<SegmentHeader> segmentHeaders(const std::string& bytes) {
  std::vector<SegmentHeader> headers;
  // The first segment header follows the first 0x1A, the byte that ends the text header.
  uint64_t at = bytes.find('\x1A') + 1;
  // Stops once fewer than 17 bytes remain, so a tail shorter than a header is never decoded.
  while (at + kSegmentHeaderSize <= bytes.size()) {
    headers.push_back(SegmentHeader::decode(reinterpret_cast<const uint8_t*>(&bytes[at])));
    // A segment spans its 17-byte header plus all nodeSlots reserved slots of 3 bytes, used or
    // not, so the next header starts right after the reserved slots.
    at += kSegmentHeaderSize + 3ull * headers.back().nodeSlots;
  }
  return headers;
}

TEST(DictBuilder, StoresEveryWordCp1252CanHold) {
  TempDir dir;
  // Nine lines: one blank, one CRLF-ended naïve that must still count as naïve, and Łódź, which
  // cp1252 cannot hold; that leaves eight words, one skipped and seven stored.
  writeBytes(dir.path("list.txt"), "dog\ndog's\nécole\nnaïve\r\n\nŁódź\nx-ray\nDürer's\nzoo\n");
  const auto report = buildMainDictionaryFromList(disk, dir.path("list.txt"), dir.path("main.dct"));
  ASSERT_TRUE(report.isOk()) << report.status().message();
  EXPECT_EQ(report->wordsStored, 7u);
  EXPECT_EQ(report->wordsSkipped, 1u) << "Ł is not in cp1252";

  TRuvezSpell spell;
  ASSERT_TRUE(spell.OpenMainDictionary(dir.path("main.dct")));
  // Queried in cp1252; DÜRER'S passes because words are stored upper-cased.
  for (const char* w : {"dog", "dog's", "école", "naïve", "x-ray", "Dürer's", "zoo", "DÜRER'S"}) {
    EXPECT_TRUE(spell.IsCorrect(base::utf8ToCp1252(w))) << w;
  }
  // Prefixes (do, zo), an extension (dogs), naive without its diaeresis and xray without its
  // hyphen must all fail, so a word ends only where a listed word ends.
  for (const char* w : {"do", "dogs", "naive", "zo", "cat", "xray"}) EXPECT_FALSE(spell.IsCorrect(w)) << w;
}

TEST(DictBuilder, SegmentsStayWithinTheNodeLimit) {
  TempDir dir;
  std::vector<std::string> words;
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) words.push_back(std::string{a, b, 'X', b, a});
  // A 500-node limit forces the 676 words into more than five segments.
  ASSERT_TRUE(buildMainDictionary(disk, words, dir.path("main.dct"), 500).isOk());
  const auto headers = segmentHeaders(readBytes(dir.path("main.dct")));
  ASSERT_GT(headers.size(), 5u);
  for (const auto& h : headers) {
    EXPECT_LE(h.nodesUsed, 500u);
    // A non-zero kind marks every built segment as main, read-only.
    EXPECT_NE(h.kind, 0);
  }
  TRuvezSpell spell;
  ASSERT_TRUE(spell.OpenMainDictionary(dir.path("main.dct")));
  for (const auto& w : words) ASSERT_TRUE(spell.IsCorrect(w)) << w;
  // AAXAB shares the prefix AAXA with AAXAA but was never added.
  EXPECT_FALSE(spell.IsCorrect("AAXAB"));
}

TEST(DictBuilder, AOneNodeSegmentIsStillRead) {
  TempDir dir;
  // With a 3-node limit, ABC fills one segment, so Q must go into a second segment of a single
  // node.
  ASSERT_TRUE(buildMainDictionary(disk, {"ABC", "Q"}, dir.path("main.dct"), 3).isOk());
  TRuvezSpell spell;
  ASSERT_TRUE(spell.OpenMainDictionary(dir.path("main.dct")));
  EXPECT_EQ(segmentHeaders(readBytes(dir.path("main.dct"))).size(), 2u);
  // A one-letter word is correct anyway; the suggestion walk shows it is read.
  const std::vector<std::string> suggestions = spell.Suggest("QQ");
  // Q is expected twice, once from each walk named in the message; finding it at all shows the
  // one-node segment is read.
  EXPECT_EQ(suggestions, (std::vector<std::string>{"Q", "Q"})) << "met by the W and the Q walk";
}

// The list the main dictionary is built from: every word cp1252 holds is found.
TEST(DictBuilder, HoldsTheWholeSystemWordList) {
  // The list's path comes from the VELMORA_WORD_LIST macro.
  const std::string list = VELMORA_WORD_LIST;
  if (!std::filesystem::exists(list)) GTEST_SKIP() << list << " is not installed";
  TempDir dir;
  const auto report = buildMainDictionaryFromList(disk, list, dir.path("main.dct"));
  ASSERT_TRUE(report.isOk()) << report.status().message();
  // Every segment stays within the default limit of kBuiltSegmentNodes.
  for (uint32_t nodes : report->segmentNodes) EXPECT_LE(nodes, kBuiltSegmentNodes);

  TRuvezSpell spell;
  ASSERT_TRUE(spell.OpenMainDictionary(dir.path("main.dct")));
  std::ifstream in(list);
  size_t checked = 0;
  for (std::string line; std::getline(in, line);) {
    const std::string word = base::utf8ToCp1252(line);
    // Skips blank lines and lines that do not survive the UTF-8 to cp1252 to UTF-8 round trip, the
    // same lines the builder skips.
    if (line.empty() || base::cp1252ToUtf8(word) != line) continue;
    ASSERT_TRUE(spell.IsCorrect(word)) << line;
    ++checked;
  }
  // More than 100000 checked words, so a near-empty list cannot pass.
  EXPECT_GT(checked, 100000u);
  // Common misspellings must not be found.
  for (const char* w : {"helo", "recieve", "teh", "speling"}) EXPECT_FALSE(spell.IsCorrect(w)) << w;
}

}  // namespace
}  // namespace velmora::spell
