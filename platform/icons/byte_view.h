#pragma once
// Little-endian reads that check their bounds: a read past the end gives
// nothing, so a parser can never touch a byte outside the file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::icons {

class ByteView {
 public:
  ByteView() = default;
  explicit ByteView(std::string_view bytes) : m_bytes(bytes) {}

  std::size_t size() const { return m_bytes.size(); }
  // True when [offset, offset + length) lies inside the bytes (no overflow).
  bool holds(std::uint64_t offset, std::uint64_t length) const {
    return offset <= m_bytes.size() && length <= m_bytes.size() - offset;
  }
  // The bytes [offset, offset + length), or nothing when they are not all there.
  std::optional<ByteView> slice(std::uint64_t offset, std::uint64_t length) const {
    if (!holds(offset, length)) return std::nullopt;
    return ByteView(m_bytes.substr(std::size_t(offset), std::size_t(length)));
  }
  std::optional<std::uint8_t> u8(std::uint64_t offset) const {
    if (!holds(offset, 1)) return std::nullopt;
    return std::uint8_t(m_bytes[std::size_t(offset)]);
  }
  std::optional<std::uint16_t> u16(std::uint64_t offset) const {
    if (!holds(offset, 2)) return std::nullopt;
    return std::uint16_t(byte(offset) | byte(offset + 1) << 8);
  }
  std::optional<std::uint32_t> u32(std::uint64_t offset) const {
    if (!holds(offset, 4)) return std::nullopt;
    return std::uint32_t(byte(offset)) | std::uint32_t(byte(offset + 1)) << 8 | std::uint32_t(byte(offset + 2)) << 16 |
           std::uint32_t(byte(offset + 3)) << 24;
  }
  // Unchecked: only after holds() said yes.
  std::uint8_t byte(std::uint64_t offset) const { return std::uint8_t(m_bytes[std::size_t(offset)]); }
  std::string_view bytes() const { return m_bytes; }

 private:
  std::string_view m_bytes;
};

}  // namespace velmora::icons
