/*
 * Encodes and decodes segment headers, finds segments in a file and reads their nodes. A reader
 * calls skipTextHeader to find the first header, readHeaderAt to decode each header, and builds
 * one DictSegment per header. Main segments read nodes through a 1024-line cache of 8-node blocks,
 * with their node limit fixed from the file length at construction. User segments read every node
 * straight from the file and measure the file again for each read budget. Every read helper turns
 * a failure into zero bytes read.
 */
#include "spell/core/dict_segment.h"

#include <algorithm>
#include <utility>

namespace velmora::spell {
namespace {

// Little-endian: the byte at the lowest offset is the least significant.
uint32_t le32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A file whose size cannot be told holds no node.
uint64_t sizeOf(fs::RandomAccessFile& file) {
  auto size = file.size();
  return size ? *size : 0;
}

}  // namespace

std::array<uint8_t, kSegmentHeaderSize> SegmentHeader::encode() const {
  std::array<uint8_t, kSegmentHeaderSize> bytes{};
  // Fields sit at offsets 0, 4, 8, 12 (one byte) and 13, filling the 17 bytes exactly.
  put32(&bytes[0], nodesUsed);
  put32(&bytes[4], nodeSlots);
  put32(&bytes[8], wordCount);
  bytes[12] = kind;
  put32(&bytes[13], headerOffset);
  return bytes;
}

SegmentHeader SegmentHeader::decode(const uint8_t* bytes) {
  SegmentHeader h;
  h.nodesUsed = le32(&bytes[0]);
  h.nodeSlots = le32(&bytes[4]);
  h.wordCount = le32(&bytes[8]);
  h.kind = bytes[12];
  h.headerOffset = le32(&bytes[13]);
  return h;
}

size_t readBytesAt(fs::RandomAccessFile& file, uint64_t offset, void* buffer, size_t size) {
  auto got = file.readAt(offset, static_cast<char*>(buffer), size);
  // A failed read counts as zero bytes, so callers treat it like end of file.
  return got ? *got : 0;
}

std::optional<uint64_t> skipTextHeader(fs::RandomAccessFile& file) {
  std::array<uint8_t, 512> buffer;
  uint64_t pos = 0;
  for (;;) {
    const size_t n = readBytesAt(file, pos, buffer.data(), buffer.size());
    // End of file or an error came before any 0x1A, so the file has no segment.
    if (n == 0) return std::nullopt;
    for (size_t i = 0; i < n; ++i) {
      // The result is an absolute position; a 0x1A at index 5 of the first block gives 6.
      if (buffer[i] == kTextHeaderEnd) return pos + i + 1;
    }
    pos += n;
  }
}

std::optional<SegmentHeader> readHeaderAt(fs::RandomAccessFile& file, uint64_t offset) {
  uint8_t bytes[kSegmentHeaderSize];
  if (readBytesAt(file, offset, bytes, sizeof bytes) != sizeof bytes) return std::nullopt;
  SegmentHeader header = SegmentHeader::decode(bytes);
  // The offset where the header was found overrides the stored field, so base() always follows the
  // real position.
  header.headerOffset = static_cast<uint32_t>(offset);
  return header;
}

DictSegment::DictSegment(std::shared_ptr<fs::RandomAccessFile> file, std::string fileName, SegmentRole role, int16_t id,
                         const SegmentHeader& header)
    : m_file(std::move(file)), m_fileName(std::move(fileName)), m_role(role), m_id(id), m_header(header) {
  if (m_role != SegmentRole::User) {
    m_cache = std::make_unique<CacheLine[]>(kCacheLines);
    // Main segments never change, so the file's length bounds them for good.
    const uint64_t inFile = nodesInFile(sizeOf(*m_file), base());
    // For example, a header claiming 70000 nodes over a file that holds 8000 gets a limit of 8000.
    m_mainNodeLimit = static_cast<uint32_t>(std::min<uint64_t>({m_header.nodesUsed, 65535, inFile}));
  }
}

uint32_t DictSegment::readBudget() const {
  // A main segment's limit was already bounded by its file length in the constructor.
  if (m_cache) return nodeLimit();
  // User dictionaries grow, so their file is measured at each operation.
  return static_cast<uint32_t>(std::min<uint64_t>(nodeLimit(), nodesInFile(sizeOf(*m_file), base())));
}

Node DictSegment::readDirect(uint32_t index) {
  uint8_t bytes[3];
  // A short read returns a default Node, whose valid is false.
  if (readBytesAt(*m_file, base() + 3ull * index, bytes, 3) != 3) return {};
  return {static_cast<uint16_t>(bytes[0] | bytes[1] << 8), bytes[2], true};
}

void DictSegment::fillLine(CacheLine& line, uint64_t blockStart) {
  // Bytes past the end of the file read as zero.
  const size_t n = readBytesAt(*m_file, blockStart, line.nodes.data(), line.nodes.size());
  std::fill(line.nodes.begin() + static_cast<long>(n), line.nodes.end(), uint8_t{0});
  // The tag is the block's file offset, which readCached compares to detect a hit.
  line.tag = static_cast<int64_t>(blockStart);
}

void DictSegment::refreshHeader() {
  // On a failed read the previous header is kept, headerOffset included.
  if (auto header = readHeaderAt(*m_file, m_header.headerOffset)) m_header = *header;
}

bool DictSegment::mayStartWith(uint8_t code) {
  if (!m_cache) return true;
  if (!m_rootLetters) {
    uint64_t letters = 0;
    // Walks the root list from node 1 through its siblings, up to the last-sibling flag, and
    // caches one bit per letter code.
    for (uint32_t i = 1; i <= nodeLimit(); ++i) {
      const Node node = readNode(i);
      if (!node.valid) break;
      letters |= uint64_t{1} << node.code();
      if (node.isLast()) break;
    }
    m_rootLetters = letters;
  }
  // The 6-bit mask keeps the shift below 64.
  return (*m_rootLetters >> (code & 0x3F)) & 1;
}

}  // namespace velmora::spell
