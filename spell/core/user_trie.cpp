#include "spell/core/user_trie.h"

#include <algorithm>
#include <cstring>

#include "spell/core/ruvez_spell.h"
#include "spell/core/spell_tables.h"

namespace velmora::spell {

UserTrie::UserTrie(std::string bytes, const SegmentHeader& header) : m_bytes(std::move(bytes)), m_header(header) {}

std::string UserTrie::bytes() const {
  std::string bytes = m_bytes;
  const auto encoded = m_header.encode();
  if (bytes.size() < m_header.headerOffset + encoded.size()) bytes.resize(m_header.headerOffset + encoded.size(), '\0');
  std::copy(encoded.begin(), encoded.end(), bytes.begin() + m_header.headerOffset);
  return bytes;
}

Node UserTrie::node(uint32_t index) {
  if (index == 0 || index > std::min<uint32_t>(m_header.nodesUsed, 65535)) return {};
  ++m_nodesRead;
  const uint64_t at = base() + 3ull * index;
  if (at + 3 > m_bytes.size()) return {};
  const auto* p = reinterpret_cast<const uint8_t*>(&m_bytes[at]);
  return {static_cast<uint16_t>(p[0] | p[1] << 8), p[2], true};
}

void UserTrie::setNode(uint32_t index, uint16_t child, uint8_t flags) {
  const uint64_t at = base() + 3ull * index;
  if (m_bytes.size() < at + 3) m_bytes.resize(at + 3, '\0');
  m_bytes[at] = static_cast<char>(child & 0xFF);
  m_bytes[at + 1] = static_cast<char>(child >> 8);
  m_bytes[at + 2] = static_cast<char>(flags);
}

bool UserTrie::addWord(const std::string& word) {
  // An empty word would only raise the word count.
  if (word.empty() || word.size() > kMaxWordLength) return false;
  const std::string upper = upperCased(word);
  if (uint64_t{m_header.nodesUsed} + upper.size() > kMaxNodes) return false;
  if (!insert(upper)) return false;
  m_header.wordCount += 1;
  return true;
}

bool UserTrie::insert(const std::string& upperWord) {
  // In a sound trie no insertion reads a node twice; more reads than the
  // nodes there are means lists that loop.
  const auto budget = static_cast<uint32_t>(
      std::min<uint64_t>(std::min<uint32_t>(m_header.nodesUsed, 65535), nodesInFile(m_bytes.size(), base())));
  uint32_t reads = 0;
  uint32_t listStart = 1;
  size_t pos = 0;
  while (pos < upperWord.size()) {
    const auto letter = static_cast<unsigned char>(upperWord[pos]);
    uint32_t found = 0;
    Node foundNode;
    for (uint32_t i = listStart;; ++i) {
      const Node n = node(i);
      if (!n.valid) break;
      if (++reads > budget) return false;
      // Compared by character: a character outside the alphabet is stored as
      // the code of A but never matches the A of an existing node.
      if (letterOfCode(n.code()) == letter) {
        found = i;
        foundNode = n;
        break;
      }
      if (n.isLast()) break;
    }
    if (found == 0) {
      placeChain(listStart, upperWord.substr(pos));
      return true;
    }
    ++pos;
    if (pos == upperWord.size()) {
      setNode(found, foundNode.child, foundNode.flags | kWordEnd);
      return true;
    }
    if (foundNode.child != 0 && foundNode.child != kFreeSlot) {
      listStart = foundNode.child;
      continue;
    }
    const uint32_t chainStart = m_header.nodesUsed + 1;
    placeChain(chainStart, upperWord.substr(pos));
    const Node first = node(chainStart);
    setNode(chainStart, first.child, first.flags | kLastSibling);
    setNode(found, static_cast<uint16_t>(chainStart), foundNode.flags);
    return true;
  }
  return true;
}

// Puts the letters as a chain at `at`, either the start of an existing
// sibling list (which moves up by one node) or the first free node.
void UserTrie::placeChain(uint32_t at, const std::string& letters) {
  const auto& code = spellTables().code;
  if (at <= m_header.nodesUsed) shiftNodesUp(at);
  m_header.nodesUsed += 1;
  const auto codeOf = [&](char c) { return code[static_cast<unsigned char>(c)]; };
  if (letters.size() == 1) {
    setNode(at, 0, codeOf(letters[0]) | kWordEnd);
    return;
  }
  setNode(at, static_cast<uint16_t>(m_header.nodesUsed + 1), codeOf(letters[0]));
  for (size_t i = 1; i < letters.size(); ++i) {
    m_header.nodesUsed += 1;
    const bool last = i + 1 == letters.size();
    const uint16_t child = last ? 0 : static_cast<uint16_t>(m_header.nodesUsed + 1);
    const uint8_t flags = codeOf(letters[i]) | kLastSibling | (last ? kWordEnd : 0);
    setNode(m_header.nodesUsed, child, flags);
  }
}

// Moves nodes at..nodesUsed up by one slot, renumbers every child that
// pointed past `at`, and clears node `at`. Nodes a damaged header counts but
// the file lacks read as zero.
void UserTrie::shiftNodesUp(uint32_t at) {
  const uint32_t used = m_header.nodesUsed;
  const uint64_t end = base() + 3ull * (used + 2);
  if (m_bytes.size() < end) m_bytes.resize(end, '\0');
  char* nodes = m_bytes.data() + base();
  std::memmove(nodes + 3ull * (at + 1), nodes + 3ull * at, 3ull * (used - at + 1));
  for (uint32_t i = 1; i <= used + 1; ++i) {
    auto* p = reinterpret_cast<uint8_t*>(nodes + 3ull * i);
    const uint32_t child = p[0] | p[1] << 8;
    if (child > at && child < kFreeSlot) {
      p[0] = static_cast<uint8_t>(child + 1);
      p[1] = static_cast<uint8_t>((child + 1) >> 8);
    }
  }
  setNode(at, 0, 0);
}

}  // namespace velmora::spell
