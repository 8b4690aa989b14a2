#pragma once
// Reading of FoxPro-style memo files (.FPT): a 512-byte header giving the next
// free block and the block size (both big-endian), then memos that each start
// on a block boundary with an 8-byte block header (type and data length, both
// big-endian) followed by the data.
//
// Contract: a memo is returned only when its block lies after the file header
// and its whole data lies inside the file; otherwise the result is an
// InvalidInput Status naming the block. Nothing is read outside the bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace velmora::xbase {

struct Memo {
  std::uint32_t type = 0;  // 0 picture, 1 text, 2 object
  std::string_view data;   // exactly the stored bytes, inside the memo file's bytes
};

class FptMemoFile {
 public:
  static constexpr std::size_t kHeaderSize = 512;

  // InvalidInput when the file is shorter than its header or its block size is 0.
  // `bytes` is the whole memo file.
  static base::Result<FptMemoFile> parse(std::string bytes);

  std::uint32_t nextFreeBlock() const { return m_nextFreeBlock; }
  std::uint32_t blockSize() const { return m_blockSize; }
  // The memo whose block header starts at block number `block`. Its data is a
  // view into this file's bytes, so reading a memo copies nothing.
  base::Result<Memo> read(std::uint32_t block) const;

 private:
  FptMemoFile() = default;
  std::string m_bytes;
  std::uint32_t m_nextFreeBlock = 0;
  std::uint32_t m_blockSize = 0;
};

}  // namespace velmora::xbase
