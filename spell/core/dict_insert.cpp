// Adding words to a user dictionary: the trie grows in place in the file.

#include <algorithm>
#include <vector>

#include "spell/core/ruvez_spell.h"
#include "spell/core/spell_tables.h"

namespace velmora::spell {
namespace {

constexpr uint32_t kMoveBlockNodes = 2048;

// Nodes a damaged header counts but the file lacks read as zero.
void readBlock(const DictFile& file, uint64_t offset, std::vector<uint8_t>& buffer, size_t bytes) {
  const size_t got = file.readAt(offset, buffer.data(), bytes);
  std::fill(buffer.begin() + static_cast<long>(got), buffer.begin() + static_cast<long>(bytes), uint8_t{0});
}

}  // namespace

bool TRuvezSpell::AddWord(const std::string& word, int16_t id) {
  if (id < 0) return false;
  ensureMainDictionary();
  refreshUserHeaders();
  auto it = std::find_if(m_chain.begin(), m_chain.end(), [id](const auto& s) { return s->id() == id; });
  if (it == m_chain.end()) return false;
  DictSegment& segment = **it;
  if (segment.role() != SegmentRole::User) return false;
  // An empty word would only raise the word count.
  if (word.empty() || word.size() > kMaxWordLength) return false;
  const std::string upper = upperCased(word);
  if (uint64_t{segment.header().nodesUsed} + upper.size() > kMaxNodes) return false;

  if (!insertWord(segment, upper)) return false;
  // Nodes first, then the header that counts them: a crash in between leaves
  // the old header, which never points past the nodes on disk.
  segment.file().sync();
  segment.header().wordCount += 1;
  segment.writeHeader();
  segment.file().sync();
  return true;
}

bool TRuvezSpell::insertWord(DictSegment& segment, const std::string& upperWord) {
  const uint32_t budget = segment.readBudget();
  uint32_t reads = 0;
  uint32_t listStart = 1;
  size_t pos = 0;
  while (pos < upperWord.size()) {
    const auto letter = static_cast<unsigned char>(upperWord[pos]);
    uint32_t found = 0;
    Node foundNode;
    for (uint32_t i = listStart;; ++i) {
      const Node node = segment.readNode(i);
      if (!node.valid) break;
      if (++reads > budget) return false;
      // Compared by character: a character outside the alphabet is stored as
      // the code of A but never matches the A of an existing node.
      if (letterOfCode(node.code()) == letter) {
        found = i;
        foundNode = node;
        break;
      }
      if (node.isLast()) break;
    }
    if (found == 0) {
      placeChain(segment, listStart, upperWord.substr(pos));
      return true;
    }
    ++pos;
    if (pos == upperWord.size()) {
      segment.writeNode(found, foundNode.child, foundNode.flags | kWordEnd);
      return true;
    }
    if (foundNode.child != 0 && foundNode.child != kFreeSlot) {
      listStart = foundNode.child;
      continue;
    }
    const uint32_t chainStart = segment.header().nodesUsed + 1;
    placeChain(segment, chainStart, upperWord.substr(pos));
    const Node first = segment.readNode(chainStart);
    segment.writeNode(chainStart, first.child, first.flags | kLastSibling);
    segment.writeNode(found, static_cast<uint16_t>(chainStart), foundNode.flags);
    return true;
  }
  return true;
}

void TRuvezSpell::placeChain(DictSegment& segment, uint32_t at, const std::string& letters) {
  const auto& code = spellTables().code;
  SegmentHeader& header = segment.header();
  if (at <= header.nodesUsed) shiftNodesUp(segment, at);
  header.nodesUsed += 1;
  const auto codeOf = [&](char c) { return code[static_cast<unsigned char>(c)]; };
  if (letters.size() == 1) {
    segment.writeNode(at, 0, codeOf(letters[0]) | kWordEnd);
    return;
  }
  segment.writeNode(at, static_cast<uint16_t>(header.nodesUsed + 1), codeOf(letters[0]));
  for (size_t i = 1; i < letters.size(); ++i) {
    header.nodesUsed += 1;
    const bool last = i + 1 == letters.size();
    const uint16_t child = last ? 0 : static_cast<uint16_t>(header.nodesUsed + 1);
    const uint8_t flags = codeOf(letters[i]) | kLastSibling | (last ? kWordEnd : 0);
    segment.writeNode(header.nodesUsed, child, flags);
  }
}

// Moves nodes at..nodesUsed up by one slot, from the end backwards in blocks,
// renumbers every child that pointed past `at`, and clears node `at`.
void TRuvezSpell::shiftNodesUp(DictSegment& segment, uint32_t at) {
  DictFile& file = segment.file();
  const uint64_t base = segment.base();
  const uint32_t used = segment.header().nodesUsed;
  std::vector<uint8_t> buffer(3 * kMoveBlockNodes);

  for (uint32_t end = used; end >= at;) {
    const uint32_t start = end - at + 1 > kMoveBlockNodes ? end - kMoveBlockNodes + 1 : at;
    const size_t bytes = 3ull * (end - start + 1);
    readBlock(file, base + 3ull * start, buffer, bytes);
    file.writeAt(base + 3ull * (start + 1), buffer.data(), bytes);
    if (start == at) break;
    end = start - 1;
  }

  for (uint32_t start = 1; start <= used + 1; start += kMoveBlockNodes) {
    const uint32_t count = std::min(kMoveBlockNodes, used + 2 - start);
    const size_t bytes = 3ull * count;
    readBlock(file, base + 3ull * start, buffer, bytes);
    bool changed = false;
    for (uint32_t k = 0; k < count; ++k) {
      uint8_t* node = &buffer[3 * k];
      const uint32_t child = node[0] | node[1] << 8;
      if (child > at && child < kFreeSlot) {
        node[0] = static_cast<uint8_t>(child + 1);
        node[1] = static_cast<uint8_t>((child + 1) >> 8);
        changed = true;
      }
    }
    if (changed) file.writeAt(base + 3ull * start, buffer.data(), bytes);
  }
  segment.writeNode(at, 0, 0);
}

}  // namespace velmora::spell
