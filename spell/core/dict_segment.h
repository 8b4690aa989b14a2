#pragma once
// One segment of an open dictionary: its 17-byte header and node access.
//
// File layout: a text header ended by the first 0x1A, then one or more segments,
// each a 17-byte header followed by 3-byte node slots. Node i (i >= 1) lies at
// base + 3*i with base = header offset + 14. A node is a little-endian 16-bit
// child index (0 = none, 65000 = free slot) and a flags byte: bits 0-5 letter
// code, 0x40 last node of its sibling list, 0x80 a word ends here.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/fs/file_system.h"

namespace velmora::spell {

constexpr size_t kSegmentHeaderSize = 17;
constexpr uint8_t kLastSibling = 0x40;
constexpr uint8_t kWordEnd = 0x80;
constexpr uint16_t kFreeSlot = 65000;
constexpr uint8_t kTextHeaderEnd = 0x1A;

struct SegmentHeader {
  uint32_t nodesUsed = 0;  // highest node index in use
  uint32_t nodeSlots = 0;  // 3-byte slots reserved behind the header
  uint32_t wordCount = 0;
  uint8_t kind = 0;  // non-zero: main (read-only); 0: user dictionary
  // Bytes 13..16, the last of the header's 17 bytes.
  uint32_t headerOffset = 0;

  std::array<uint8_t, kSegmentHeaderSize> encode() const;
  static SegmentHeader decode(const uint8_t* bytes);
};

struct Node {
  uint16_t child = 0;
  uint8_t flags = 0;
  bool valid = false;  // false past the nodes in use or when the read failed

  uint8_t code() const { return flags & 0x3F; }
  bool isLast() const { return flags & kLastSibling; }
  bool endsWord() const { return flags & kWordEnd; }
};

// Node i lies at base + 3i; the highest whose three bytes a file of `size` bytes holds.
inline uint64_t nodesInFile(uint64_t size, uint64_t base) { return size >= base + 6 ? (size - base - 3) / 3 : 0; }

enum class SegmentRole { MainFirst = 0, MainFurther = 1, User = 2 };

// Reads bytes until the first 0x1A has been read; returns the position after it,
// or nothing when the file holds no 0x1A.
std::optional<uint64_t> skipTextHeader(fs::RandomAccessFile& file);

// The 17-byte segment header at offset, its header offset set to offset
// whatever the field says; nothing when the file cannot give 17 bytes there.
std::optional<SegmentHeader> readHeaderAt(fs::RandomAccessFile& file, uint64_t offset);

// Bytes actually read at offset: fewer at the end of the file, none on an error.
size_t readBytesAt(fs::RandomAccessFile& file, uint64_t offset, void* buffer, size_t size);

class DictSegment {
 public:
  // The file is shared by the segments of one main dictionary.
  DictSegment(std::shared_ptr<fs::RandomAccessFile> file, std::string fileName, SegmentRole role, int16_t id,
              const SegmentHeader& header);

  SegmentRole role() const { return m_role; }
  int16_t id() const { return m_id; }
  const std::string& fileName() const { return m_fileName; }
  const SegmentHeader& header() const { return m_header; }
  uint64_t base() const { return uint64_t{m_header.headerOffset} + 14; }
  // A user dictionary is replaced whole when a word is added: the engine
  // opens it again by its name before each operation.
  void setFile(std::shared_ptr<fs::RandomAccessFile> file) { m_file = std::move(file); }

  // Node i, through the block cache for main segments and straight from the
  // file for user dictionaries. Index 0 and indices past nodes used are invalid.
  Node readNode(uint32_t index) {
    if (index == 0 || index > nodeLimit()) return {};
    ++m_nodesRead;
    return m_cache ? readCached(index) : readDirect(index);
  }
  // Node reads so far (valid or not), the measure of the work done on this
  // segment, including those of words added to it.
  uint64_t nodesRead() const { return m_nodesRead; }
  void countNodesRead(uint64_t reads) { m_nodesRead += reads; }
  // The highest node index that can be read: nodes used, but never past
  // 65535 (child indices are 16 bits) nor, for a main segment, past the end
  // of the file, so a damaged header cannot make a scan long.
  uint32_t nodeLimit() const { return m_cache ? m_mainNodeLimit : std::min<uint32_t>(m_header.nodesUsed, 65535); }
  // The most nodes one walk or lookup may read. In a sound trie none reads a
  // node twice, so the nodes that can be read bound it; for a user dictionary
  // also the nodes its file holds now, so a damaged header over a short file
  // whose children point back cannot make an operation read 65535 nodes.
  uint32_t readBudget() const;
  // False when no word of this segment can begin with the letter code. A main
  // segment never changes, so its root letters are read once; a user
  // dictionary always answers true.
  bool mayStartWith(uint8_t code);
  // Reads the header of a user dictionary again, keeping the header offset;
  // the header stays as it was when it cannot be read.
  void refreshHeader();

 private:
  struct CacheLine {
    int64_t tag = -1;
    std::array<uint8_t, 24> nodes{};
  };
  static constexpr size_t kCacheLines = 1024;

  Node readCached(uint32_t index) {
    // A line holds the 8-node block that starts at the node index with its low
    // three bits cleared; the line is chosen by the block's file offset.
    const uint64_t blockStart = base() + 3ull * ((index & ~7u) & 0xFFFFFFu);
    CacheLine& line = m_cache[(blockStart >> 3) % kCacheLines];
    if (line.tag != static_cast<int64_t>(blockStart)) fillLine(line, blockStart);
    const uint8_t* p = &line.nodes[(index & 7u) * 3];
    return {static_cast<uint16_t>(p[0] | p[1] << 8), p[2], true};
  }
  void fillLine(CacheLine& line, uint64_t blockStart);
  Node readDirect(uint32_t index);

  std::shared_ptr<fs::RandomAccessFile> m_file;
  std::string m_fileName;
  SegmentRole m_role;
  int16_t m_id;
  SegmentHeader m_header;
  std::unique_ptr<CacheLine[]> m_cache;  // main segments only
  uint32_t m_mainNodeLimit = 0;
  uint64_t m_nodesRead = 0;
  std::optional<uint64_t> m_rootLetters;  // main segments: bit c set when a root node has letter code c
};

}  // namespace velmora::spell
