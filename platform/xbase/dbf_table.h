#pragma once
// Reading of xBase tables (.DBF): the header, the field descriptors up to the
// 0x0D terminator, and the records in physical order with their deletion mark.
//
// Contract: `DbfTable::parse` checks every size and offset before it is used:
// the header, each descriptor, each field's place inside the record and the
// records' place inside the file. Any table it accepts can be read record by
// record without a further check. A malformed or truncated table is an
// InvalidInput Status with a message that says what is wrong; a table enciphered
// by its writer is Refused (there is no way to read it).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace velmora::xbase {

// How a memo field holds the number of its first block in the memo file.
enum class MemoPointerFormat {
  AsciiDigits,  // ten digits, right-aligned, blank-padded (FoxPro 2 and older)
  BinaryInt32,  // a little-endian 32-bit integer (Visual FoxPro)
};

struct FieldDescriptor {
  std::string name;        // as stored (upper case by convention), without padding
  char type = 0;           // 'C' character, 'M' memo, 'N' numeric, ...
  std::size_t offset = 0;  // from the start of the record; byte 0 is the deletion mark
  std::size_t length = 0;
};

class DbfTable;

// A view of one record of a parsed table; valid while the table lives.
class DbfRecord {
 public:
  // The deletion mark is the record's first byte: anything but a blank or
  // "E" marks the record deleted (writers use "*").
  bool isDeleted() const;
  // The field's raw bytes. `field` must be one of the table's descriptors.
  std::string_view fieldBytes(const FieldDescriptor& field) const;
  // A character field's text without its trailing blank (or NUL) padding.
  std::string characterText(const FieldDescriptor& field) const;
  // The first memo block of a memo field; 0 means the record has no memo.
  // InvalidInput when the ten-digit form holds something other than digits.
  base::Result<std::uint32_t> memoBlock(const FieldDescriptor& field) const;

 private:
  friend class DbfTable;
  DbfRecord(std::string_view bytes, MemoPointerFormat format) : m_bytes(bytes), m_format(format) {}
  std::string_view m_bytes;
  MemoPointerFormat m_format;
};

class DbfTable {
 public:
  // `bytes` is the whole table file.
  static base::Result<DbfTable> parse(std::string bytes);

  std::uint8_t version() const { return m_version; }
  std::size_t recordCount() const { return m_recordCount; }
  std::size_t headerLength() const { return m_headerLength; }
  std::size_t recordLength() const { return m_recordLength; }
  const std::vector<FieldDescriptor>& fields() const { return m_fields; }
  MemoPointerFormat memoPointerFormat() const { return m_memoFormat; }
  // The descriptor of the field called `name` (compared ignoring ASCII case),
  // or nullptr.
  const FieldDescriptor* findField(std::string_view name) const;
  // Record `index` in physical order; throws std::out_of_range when
  // index >= recordCount().
  DbfRecord record(std::size_t index) const;

 private:
  DbfTable() = default;
  base::Status parseFields();

  std::string m_bytes;
  std::uint8_t m_version = 0;
  std::size_t m_recordCount = 0;
  std::size_t m_headerLength = 0;
  std::size_t m_recordLength = 0;
  MemoPointerFormat m_memoFormat = MemoPointerFormat::AsciiDigits;
  std::vector<FieldDescriptor> m_fields;
};

// Visual FoxPro tables (version bytes 0x30, 0x31, 0x32) keep memo block
// numbers as binary integers; the older FoxPro and dBase forms as digits.
bool isVisualFoxProVersion(std::uint8_t version);

}  // namespace velmora::xbase
