/*
 * Reads a Windows metafile's headers and walks its records over a borrowed byte span, checking the
 * bounds of every read. readMetafileHeader gives recordsOffset, which a RecordReader starts from.
 * Each Record it returns views its parameter bytes in place, so the span must outlive the records.
 */
#include "platform/metafile/metafile_format.h"

namespace velmora::metafile {
namespace {

uint16_t le16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
uint32_t le32(std::span<const uint8_t> b, size_t at) {
  return le16(b, at) | static_cast<uint32_t>(le16(b, at + 2)) << 16;
}

constexpr size_t kRecordHeaderSize = 6;  // size in words (32 bits), function (16 bits)

}  // namespace

std::optional<MetafileHeader> readMetafileHeader(std::span<const uint8_t> bytes) {
  MetafileHeader h;
  size_t at = 0;
  if (bytes.size() >= kPlaceableHeaderSize && le32(bytes, 0) == kPlaceableKey) {
    h.placeable = true;
    h.left = static_cast<int16_t>(le16(bytes, 6));
    h.top = static_cast<int16_t>(le16(bytes, 8));
    h.right = static_cast<int16_t>(le16(bytes, 10));
    h.bottom = static_cast<int16_t>(le16(bytes, 12));
    h.unitsPerInch = le16(bytes, 14);
    at = kPlaceableHeaderSize;
  }
  // at is 0 or 22 here, and 22 only when the bytes hold at least that many, so the subtraction
  // cannot wrap.
  if (bytes.size() - at < kMetafileHeaderSize) return std::nullopt;
  const uint16_t type = le16(bytes, at);
  const uint16_t headerWords = le16(bytes, at + 2);
  const uint16_t version = le16(bytes, at + 4);
  // The header must state its own size as 9 words.
  if ((type != 1 && type != 2) || headerWords != kMetafileHeaderSize / 2) return std::nullopt;
  if (version != 0x0100 && version != 0x0300) return std::nullopt;
  h.objectCount = le16(bytes, at + 10);
  h.recordsOffset = at + kMetafileHeaderSize;
  return h;
}

uint16_t Record::u16(size_t word) const {
  if (word >= wordCount()) return 0;
  return le16(m_params, word * 2);
}

std::span<const uint8_t> Record::slice(size_t byteOffset, size_t length) const {
  // Testing length against the room left, rather than byteOffset + length against the size, keeps
  // a huge length from overflowing.
  if (byteOffset > m_params.size() || length > m_params.size() - byteOffset) return {};
  return m_params.subspan(byteOffset, length);
}

std::optional<Record> RecordReader::next() {
  if (m_done) return std::nullopt;
  const size_t left = m_bytes.size() - m_offset;
  if (left < kRecordHeaderSize) {
    m_done = m_damaged = true;  // every metafile ends with an end record: these bytes were cut short
    return std::nullopt;
  }
  // The size counts 16-bit words including the 6-byte header, so 3 is the smallest accepted value;
  // widening to 64 bits keeps the doubling from overflowing.
  const uint64_t size = uint64_t{le32(m_bytes, m_offset)} * 2;
  const uint16_t function = le16(m_bytes, m_offset + 4);
  if (size < kRecordHeaderSize || size > left) {
    m_done = m_damaged = true;
    return std::nullopt;
  }
  // The end record finishes the walk without marking damage, and every later call returns nothing.
  if (function == fn::Eof) {
    m_done = true;
    return std::nullopt;
  }
  Record record(function, m_bytes.subspan(m_offset + kRecordHeaderSize, size - kRecordHeaderSize));
  m_offset += size;
  return record;
}

}  // namespace velmora::metafile
