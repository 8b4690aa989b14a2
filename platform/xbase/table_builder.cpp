/*
 * Builds a two-field FoxPro 2 table and its memo file as byte strings. `addMemo` appends
 * block-aligned memos and `addRecord` appends fixed-width records. `build` writes both headers
 * last, because only then are the record count, header length and next free block known. Block
 * numbers returned by `addMemo` already count the 512-byte memo header, so records may name them
 * before or after `build`.
 */
#include "platform/xbase/table_builder.h"

namespace velmora::xbase {
namespace {

constexpr std::size_t kMemoFileHeaderSize = 512;
constexpr std::size_t kMemoPointerDigits = 10;

// Writes `value` low byte first into `bytes` existing bytes of `out`.
void putLe(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = char(value >> (8 * i));
}

void appendBe32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char(value >> shift);
}

// A 32-byte field descriptor: the NUL-padded name at byte 0, the type at 11 and the length at
// 16–17.
std::string descriptor(const char* name, char type, std::size_t length) {
  std::string field(32, '\0');
  field.replace(0, std::char_traits<char>::length(name), name);
  field[11] = type;
  field[16] = char(length & 0xFF);
  // Writing the high byte lets DATE be longer than 255 bytes.
  field[17] = char(length >> 8);  // a character field's high length byte
  return field;
}

}  // namespace

FoxProTableBuilder::FoxProTableBuilder(std::size_t dateLength) : m_dateLength(dateLength) {}

std::uint32_t FoxProTableBuilder::addMemo(std::string_view text) {
  // The block number is (512 + bytes so far) / 64, so the first memo is block 8. Each earlier memo
  // was padded to a block boundary, so the division is exact.
  const auto block = std::uint32_t((kMemoFileHeaderSize + m_memoBlocks.size()) / kBlockSize);
  appendBe32(m_memoBlocks, 1);  // text memo
  appendBe32(m_memoBlocks, std::uint32_t(text.size()));
  m_memoBlocks += text;
  // Rounds up to a whole block, e.g. 8 header bytes + 20 text bytes = 28 becomes 64.
  m_memoBlocks.resize((m_memoBlocks.size() + kBlockSize - 1) / kBlockSize * kBlockSize, '\0');
  return block;
}

void FoxProTableBuilder::addRecord(std::string_view date, std::uint32_t memoBlock, bool deleted) {
  m_records += deleted ? '*' : ' ';
  std::string field(date.substr(0, m_dateLength));
  field.resize(m_dateLength, ' ');
  m_records += field;
  // Block 0 becomes ten blanks, meaning no memo; otherwise the digits are right-aligned, e.g.
  // block 8 is nine blanks then "8".
  const std::string digits = memoBlock == 0 ? "" : std::to_string(memoBlock);
  m_records += std::string(kMemoPointerDigits - digits.size(), ' ') + digits;
  ++m_recordCount;
}

BuiltTable FoxProTableBuilder::build() const {
  BuiltTable table;
  const std::string fields = descriptor("DATE", 'C', m_dateLength) + descriptor("ENTRY", 'M', kMemoPointerDigits);
  std::string header(32, '\0');
  header[0] = char(0xF5);  // FoxPro 2 with a memo file
  putLe(header, 4, m_recordCount, 4);
  // 32 header bytes + 32 per field × 2 + 1 terminator = 97.
  putLe(header, 8, std::uint32_t(header.size() + fields.size() + 1), 2);
  // The deletion mark, then DATE, then the ten-digit pointer, e.g. 1 + 8 + 10 = 19.
  putLe(header, 10, std::uint32_t(1 + m_dateLength + kMemoPointerDigits), 2);
  // 0x0D ends the field descriptors; 0x1A follows the last record.
  table.dbf = header + fields + '\x0D' + m_records + '\x1A';

  const auto nextFree = std::uint32_t((kMemoFileHeaderSize + m_memoBlocks.size()) / kBlockSize);
  appendBe32(table.fpt, nextFree);
  // Bytes 4–5 stay zero; the block size goes big-endian into bytes 6–7.
  table.fpt += std::string(2, '\0');
  table.fpt += char(kBlockSize >> 8);
  table.fpt += char(kBlockSize & 0xFF);
  table.fpt.resize(kMemoFileHeaderSize, '\0');
  table.fpt += m_memoBlocks;
  return table;
}

}  // namespace velmora::xbase
