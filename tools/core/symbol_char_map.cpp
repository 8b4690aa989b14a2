/*
 * Decides from raw sfnt bytes whether a font has a Windows symbol encoding.
 * fontFileHasSymbolCharMap finds the face's table directory: offset 0, or the first face offset of
 * a collection header. cmapOf walks that directory for the 'cmap' record and cuts out its bytes.
 * hasSymbolCharMap scans the cmap's encoding records for platform 3, encoding 0. Every field goes
 * through u16/u32, whose bounds checks turn truncated data into a false result.
 */
#include "tools/core/symbol_char_map.h"

#include <cstdint>
#include <optional>

namespace velmora::tools {
namespace {

// Big-endian fields, or nothing when they lie past the end.
std::optional<uint32_t> u16(std::string_view b, size_t at) {
  // Tested as size - at rather than at + 2 so that a huge offset cannot wrap around.
  if (at > b.size() || b.size() - at < 2) return std::nullopt;
  return (uint32_t{static_cast<uint8_t>(b[at])} << 8) | static_cast<uint8_t>(b[at + 1]);
}

std::optional<uint32_t> u32(std::string_view b, size_t at) {
  const auto high = u16(b, at), low = u16(b, at + 2);
  if (!high || !low) return std::nullopt;
  return (*high << 16) | *low;
}

constexpr uint32_t kCollectionTag = 0x74746366;  // "ttcf"
constexpr uint32_t kCmapTag = 0x636D6170;        // "cmap"

// The 'cmap' table of the face whose table directory starts at `face`.
std::optional<std::string_view> cmapOf(std::string_view file, size_t face) {
  // The table count sits at byte 4 of the directory. 16-byte records follow from byte 12, holding
  // tag, checksum, offset and length.
  const auto count = u16(file, face + 4);
  if (!count) return std::nullopt;
  for (uint32_t i = 0; i < *count; ++i) {
    const size_t record = face + 12 + size_t{16} * i;
    const auto tag = u32(file, record), offset = u32(file, record + 8), length = u32(file, record + 12);
    if (!tag || !offset || !length) return std::nullopt;
    if (*tag != kCmapTag) continue;
    // The table offset counts from the start of the file, not from the face, so it is checked
    // against the whole file.
    if (*offset > file.size() || file.size() - *offset < *length) return std::nullopt;
    return file.substr(*offset, *length);
  }
  return std::nullopt;
}

}  // namespace

bool hasSymbolCharMap(std::string_view cmap) {
  // The encoding record count sits at byte 2. 8-byte records follow from byte 4, holding platform,
  // encoding and a subtable offset within the cmap.
  const auto count = u16(cmap, 2);
  if (!count) return false;
  for (uint32_t i = 0; i < *count; ++i) {
    const size_t record = 4 + size_t{8} * i;
    const auto platform = u16(cmap, record), encoding = u16(cmap, record + 2), offset = u32(cmap, record + 4);
    if (!platform || !encoding || !offset) return false;
    // The subtable itself must be there, at least its format field.
    if (*platform == 3 && *encoding == 0 && u16(cmap, *offset)) return true;
  }
  return false;
}

bool fontFileHasSymbolCharMap(std::string_view file) {
  size_t face = 0;
  // For a collection, the first face's directory offset is the 32-bit field at byte 12.
  if (u32(file, 0) == kCollectionTag) {
    const auto first = u32(file, 12);
    if (!first) return false;
    face = *first;
  }
  const auto cmap = cmapOf(file, face);
  return cmap && hasSymbolCharMap(*cmap);
}

}  // namespace velmora::tools
