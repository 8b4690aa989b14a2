/*
 * Reads an xBase table held whole in memory. parse checks the 32-byte file header, refuses
 * enciphered tables and checks that the declared records fit in the file. It then reads the field
 * descriptors up to the 0x0D terminator, laying the fields end to end after each record's one-byte
 * deletion mark. Once parse succeeds, every field lies inside the record length and every record
 * lies inside the bytes; record and fieldBytes rely on this without checking again. Memo pointers
 * are read either as 4 little-endian bytes or as space-padded decimal digits, depending on the
 * table version and the field's length.
 */
#include "platform/xbase/dbf_table.h"

#include <stdexcept>

namespace velmora::xbase {

using base::ErrorCode;
using base::Result;
using base::Status;

namespace {

constexpr std::size_t kFileHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::size_t kFieldNameSize = 11;
constexpr std::uint8_t kFieldTerminator = 0x0D;
// A nonzero byte here marks the table as enciphered.
constexpr std::size_t kEncryptionFlagOffset = 15;

// Callers check the range before reading.
std::uint8_t byteAt(const std::string& b, std::size_t at) { return static_cast<std::uint8_t>(b[at]); }

// Little-endian; for example, bytes 10 27 00 00 read as 0x2710, which is 10000.
std::uint32_t readLe32(const std::string& b, std::size_t at) {
  return std::uint32_t(byteAt(b, at)) | std::uint32_t(byteAt(b, at + 1)) << 8 | std::uint32_t(byteAt(b, at + 2)) << 16 |
         std::uint32_t(byteAt(b, at + 3)) << 24;
}

std::uint16_t readLe16(const std::string& b, std::size_t at) {
  return std::uint16_t(byteAt(b, at) | byteAt(b, at + 1) << 8);
}

Status malformed(std::string message) { return Status::invalidInput(std::move(message)); }

// Bytes of the file quoted in a message: anything but printable ASCII as "?".
std::string printable(std::string_view bytes) {
  std::string text(bytes);
  for (char& c : text) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  return text;
}

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 0x20) : c; }

FieldDescriptor readDescriptor(const std::string& b, std::size_t at) {
  FieldDescriptor field;
  // The name ends at its first NUL or after 11 bytes. All bytes read lie in the 32-byte descriptor
  // that parseFields has bounds-checked.
  for (std::size_t i = 0; i < kFieldNameSize && b[at + i] != 0; ++i) field.name += b[at + i];
  field.type = upperAscii(b[at + 11]);
  // For example, 0x2C at byte 16 and 0x01 at byte 17 give a character field of 300 bytes.
  field.length = byteAt(b, at + 16);
  // Character fields longer than 255 bytes keep the high byte of their length
  // where other fields keep their decimal count.
  if (field.type == 'C') field.length |= std::size_t(byteAt(b, at + 17)) << 8;
  return field;
}

}  // namespace

bool isVisualFoxProVersion(std::uint8_t version) { return version >= 0x30 && version <= 0x32; }

Result<DbfTable> DbfTable::parse(std::string bytes) {
  if (bytes.size() < kFileHeaderSize) {
    return malformed("The table is " + std::to_string(bytes.size()) + " bytes long, shorter than its 32-byte header.");
  }
  DbfTable table;
  table.m_version = byteAt(bytes, 0);
  table.m_recordCount = readLe32(bytes, 4);
  table.m_headerLength = readLe16(bytes, 8);
  table.m_recordLength = readLe16(bytes, 10);
  table.m_memoFormat =
      isVisualFoxProVersion(table.m_version) ? MemoPointerFormat::BinaryInt32 : MemoPointerFormat::AsciiDigits;
  // The 32-byte minimum checked above makes byte 15 readable. Enciphered tables are refused before
  // any length is judged.
  if (bytes[kEncryptionFlagOffset] != 0) {
    return Status::refused(
        "The table is enciphered by the database engine that wrote it; "
        "enciphered tables cannot be read.");
  }
  // The header must hold at least the terminator byte after the file header, and it cannot run
  // past the end of the file.
  if (table.m_headerLength < kFileHeaderSize + 1 || table.m_headerLength > bytes.size()) {
    return malformed("The table header length " + std::to_string(table.m_headerLength) + " does not fit a file of " +
                     std::to_string(bytes.size()) + " bytes.");
  }
  // Every record needs room for its deletion mark, which isDeleted reads at byte 0.
  if (table.m_recordLength == 0) return malformed("The table's record length is 0.");
  // 32-bit count times 16-bit length cannot overflow 64 bits.
  const std::uint64_t recordBytes = std::uint64_t(table.m_recordCount) * table.m_recordLength;
  // The subtraction cannot wrap, since headerLength has been checked to be no more than the size.
  // Bytes left over after the records are allowed.
  if (recordBytes > bytes.size() - table.m_headerLength) {
    return malformed("The table declares " + std::to_string(table.m_recordCount) + " records of " +
                     std::to_string(table.m_recordLength) + " bytes, more than the " + std::to_string(bytes.size()) +
                     "-byte file holds.");
  }
  // The bytes are moved in before parseFields, because it reads the descriptors from m_bytes.
  table.m_bytes = std::move(bytes);
  if (Status s = table.parseFields(); !s.isOk()) return s;
  return table;
}

Status DbfTable::parseFields() {
  std::size_t at = kFileHeaderSize;
  std::size_t nextOffset = 1;  // byte 0 of a record is its deletion mark
  while (true) {
    // A descriptor must fit whole before the header ends; the terminator alone needs only its one
    // byte.
    if (at >= m_headerLength || (byteAt(m_bytes, at) != kFieldTerminator && at + kDescriptorSize > m_headerLength)) {
      return malformed("The field list has no 0x0D terminator within the " + std::to_string(m_headerLength) +
                       "-byte header.");
    }
    if (byteAt(m_bytes, at) == kFieldTerminator) break;
    FieldDescriptor field = readDescriptor(m_bytes, at);
    field.offset = nextOffset;
    // For example, fields of 10 and 4 bytes get offsets 1 and 11 and end at 15, so the record
    // length must be at least 15.
    nextOffset += field.length;
    if (nextOffset > m_recordLength) {
      return malformed("Field \"" + printable(field.name) + "\" ends at byte " + std::to_string(nextOffset) +
                       ", beyond the record length " + std::to_string(m_recordLength) + ".");
    }
    // These are the two forms memoBlock can read.
    if (field.type == 'M' && field.length != 10 && field.length != 4) {
      return malformed("Memo field \"" + printable(field.name) + "\" is " + std::to_string(field.length) +
                       " bytes long; a memo block number takes 10 digits or 4 bytes.");
    }
    m_fields.push_back(std::move(field));
    at += kDescriptorSize;
  }
  return Status::ok();
}

const FieldDescriptor* DbfTable::findField(std::string_view name) const {
  for (const FieldDescriptor& field : m_fields) {
    // Names are compared ignoring ASCII letter case, and the first match wins when a name repeats.
    if (field.name.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = upperAscii(field.name[i]) == upperAscii(name[i]);
    if (same) return &field;
  }
  return nullptr;
}

DbfRecord DbfTable::record(std::size_t index) const {
  // Given the parse checks, the slice for any index below the count lies inside the bytes.
  if (index >= m_recordCount) throw std::out_of_range("record index beyond the table");
  return DbfRecord(std::string_view(m_bytes).substr(m_headerLength + index * m_recordLength, m_recordLength),
                   m_memoFormat);
}

// Any mark other than a space or 'E' counts as deleted, a zero byte included.
bool DbfRecord::isDeleted() const { return m_bytes[0] != ' ' && m_bytes[0] != 'E'; }

std::string_view DbfRecord::fieldBytes(const FieldDescriptor& field) const {
  // Descriptors were checked at parse time to lie inside the record.
  return m_bytes.substr(field.offset, field.length);
}

std::string DbfRecord::characterText(const FieldDescriptor& field) const {
  std::string_view text = fieldBytes(field);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return std::string(text);
}

Result<std::uint32_t> DbfRecord::memoBlock(const FieldDescriptor& field) const {
  const std::string_view raw = fieldBytes(field);
  // Tables other than Visual FoxPro's may still hold a 4-byte binary pointer;
  // the field's length tells which form this one uses.
  if (m_format == MemoPointerFormat::BinaryInt32 || raw.size() == 4) {
    if (raw.size() != 4) return malformed("Memo field \"" + printable(field.name) + "\" is not 4 bytes long.");
    const auto* u = reinterpret_cast<const unsigned char*>(raw.data());
    return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 | std::uint32_t(u[3]) << 24;
  }
  // For example, "     12345" gives 12345. Spaces and NULs are skipped wherever they are, so "1 2"
  // reads as 12, and an all-blank field gives block 0.
  std::uint64_t block = 0;
  for (char c : raw) {
    if (c == ' ' || c == '\0') continue;
    if (c < '0' || c > '9') {
      return malformed("Memo field \"" + printable(field.name) + "\" holds \"" + printable(raw) +
                       "\", not a block number.");
    }
    block = block * 10 + std::uint64_t(c - '0');
  }
  // Ten digits can reach 9999999999, past 32 bits, which is why the sum is kept in 64 bits and
  // checked here.
  if (block > UINT32_MAX) return malformed("Memo block number " + std::to_string(block) + " is too large.");
  return std::uint32_t(block);
}

}  // namespace velmora::xbase
