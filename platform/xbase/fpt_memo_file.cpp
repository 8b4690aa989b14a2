/*
 * Parses a memo file held wholly in memory. `parse` checks only the header's length and the block
 * size, then keeps the bytes. `read` finds a memo by multiplying its block number by the block
 * size, and checks the 8-byte block header and the declared data length against the end of the
 * file. The returned data is a view into `m_bytes`, so it stays usable only while this FptMemoFile
 * lives.
 */
#include "platform/xbase/fpt_memo_file.h"

namespace velmora::xbase {

using base::ErrorCode;
using base::Result;
using base::Status;

namespace {

// Each memo opens with a 4-byte type and a 4-byte data length.
constexpr std::size_t kBlockHeaderSize = 8;

// The cast through uint8_t keeps bytes above 0x7F from sign-extending where char is signed.
std::uint32_t byteAt(const std::string& b, std::size_t at) { return static_cast<std::uint8_t>(b[at]); }

std::uint32_t readBe32(const std::string& b, std::size_t at) {
  return byteAt(b, at) << 24 | byteAt(b, at + 1) << 16 | byteAt(b, at + 2) << 8 | byteAt(b, at + 3);
}

Status malformed(std::string message) { return Status::invalidInput(std::move(message)); }

}  // namespace

Result<FptMemoFile> FptMemoFile::parse(std::string bytes) {
  if (bytes.size() < kHeaderSize) {
    return malformed("The memo file is " + std::to_string(bytes.size()) +
                     " bytes long, shorter than its 512-byte header.");
  }
  FptMemoFile file;
  file.m_nextFreeBlock = readBe32(bytes, 0);
  // The block size is the big-endian 16-bit value at bytes 6 and 7; bytes 4 and 5 are not read.
  file.m_blockSize = byteAt(bytes, 6) << 8 | byteAt(bytes, 7);
  // With a block size of 0, every block number would map to byte 0.
  if (file.m_blockSize == 0) return malformed("The memo file's block size is 0.");
  file.m_bytes = std::move(bytes);
  return file;
}

Result<Memo> FptMemoFile::read(std::uint32_t block) const {
  // A 32-bit block times a 16-bit size needs 64 bits, e.g. block 99999 × 64 = 6399936.
  const std::uint64_t start = std::uint64_t(block) * m_blockSize;  // at most 2^48
  const std::string name = "Memo block " + std::to_string(block);
  // With 64-byte blocks, block 1 starts at byte 64, which is still inside the 512-byte header.
  if (start < kHeaderSize) return malformed(name + " lies inside the memo file header.");
  if (start + kBlockHeaderSize > m_bytes.size()) {
    return malformed(name + " starts at byte " + std::to_string(start) + ", beyond the " +
                     std::to_string(m_bytes.size()) + "-byte memo file.");
  }
  Memo memo;
  memo.type = readBe32(m_bytes, start);
  const std::uint32_t length = readBe32(m_bytes, start + 4);
  const std::uint64_t dataStart = start + kBlockHeaderSize;
  // Comparing against the bytes left, instead of adding `length` to `dataStart`, cannot overflow;
  // the check above guarantees dataStart ≤ size.
  if (length > m_bytes.size() - dataStart) {
    return malformed(name + " declares " + std::to_string(length) + " bytes but the memo file ends " +
                     std::to_string(m_bytes.size() - dataStart) + " bytes after its start.");
  }
  memo.data = std::string_view(m_bytes).substr(dataStart, length);
  return memo;
}

}  // namespace velmora::xbase
