#pragma once
// A user dictionary held whole in memory while words are added to it. The
// trie grows here and the file is then replaced in one step (atomic_file.h):
// inserting a word moves nodes through the whole table, and a failure in the
// middle of moving them on disk would lose words already stored.

#include <cstdint>
#include <string>

#include "spell/core/dict_segment.h"

namespace velmora::spell {

class UserTrie {
 public:
  // bytes: the whole file; header: its segment header as just read from it.
  UserTrie(std::string bytes, const SegmentHeader& header);

  // Adds a word and counts it. False, with nothing changed, for an empty word,
  // a word over 25 characters, a word that would take the trie past 63999
  // nodes, or lists that loop (children that point back in a damaged file).
  bool addWord(const std::string& word);
  // The file's bytes, header included.
  std::string bytes() const;
  const SegmentHeader& header() const { return m_header; }
  uint64_t nodesRead() const { return m_nodesRead; }

 private:
  uint64_t base() const { return uint64_t{m_header.headerOffset} + 14; }
  // As DictSegment::readNode reads a user dictionary from its file.
  Node node(uint32_t index);
  // Writing past the end extends the bytes with zeros, as a file grows.
  void setNode(uint32_t index, uint16_t child, uint8_t flags);
  bool insert(const std::string& upperWord);
  void placeChain(uint32_t at, const std::string& letters);
  void shiftNodesUp(uint32_t at);

  std::string m_bytes;
  SegmentHeader m_header;
  uint64_t m_nodesRead = 0;
};

}  // namespace velmora::spell
