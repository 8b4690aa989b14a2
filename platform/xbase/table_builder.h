#pragma once
// Writes small FoxPro 2 tables with their memo file in memory, for tests and
// benchmarks that need tables no fixture holds: hostile date texts, fields
// longer than 255 bytes, one memo shared by many records.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::xbase {

struct BuiltTable {
  std::string dbf;
  std::string fpt;
};

// A table of two fields: the character field DATE of `dateLength` bytes and
// the memo field ENTRY (ten-digit block numbers).
class FoxProTableBuilder {
 public:
  static constexpr std::uint32_t kBlockSize = 64;

  explicit FoxProTableBuilder(std::size_t dateLength = 8);

  // Stores a memo and returns its first block, which any number of records
  // may name.
  std::uint32_t addMemo(std::string_view text);
  // `date` is cut or blank-padded to the field's length; block 0 means no memo.
  void addRecord(std::string_view date, std::uint32_t memoBlock, bool deleted = false);
  BuiltTable build() const;

 private:
  std::size_t m_dateLength;
  std::uint32_t m_recordCount = 0;
  std::string m_records;
  std::string m_memoBlocks;
};

}  // namespace velmora::xbase
