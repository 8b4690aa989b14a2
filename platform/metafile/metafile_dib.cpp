/*
 * Validates a device-independent bitmap's header against the bytes that hold it and wraps it as a
 * Dib, or writes a Dib back out as .bmp file bytes. readDib reads the core (12-byte) or info (40
 * bytes or more) header through readLayout. It then works out where the bits begin and how many
 * bytes they need, and returns a Dib only when both lie inside the span.
 */
#include "platform/metafile/metafile_dib.h"

namespace velmora::metafile {
namespace {

uint32_t le16(std::span<const uint8_t> b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t le32(std::span<const uint8_t> b, size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }

constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

bool knownDepth(uint32_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

struct Layout {
  int64_t width = 0, height = 0;
  uint32_t bits = 0, compression = kRgb, paletteEntries = 0, entrySize = 4, imageSize = 0;
};

std::optional<Layout> readLayout(std::span<const uint8_t> b, uint32_t headerSize) {
  Layout l;
  if (headerSize == kCoreHeaderSize) {
    l.width = le16(b, 4);
    l.height = le16(b, 6);
    l.bits = le16(b, 10);
    l.entrySize = 3;
  } else {
    if (headerSize < kInfoHeaderSize) return std::nullopt;
    l.width = static_cast<int32_t>(le32(b, 4));
    l.height = static_cast<int32_t>(le32(b, 8));
    l.bits = le16(b, 14);
    l.compression = le32(b, 16);
    l.imageSize = le32(b, 20);
    l.paletteEntries = le32(b, 32);
  }
  if (!knownDepth(l.bits)) return std::nullopt;
  // A bitmap of 8 bits or fewer that gives no palette count has the full 2^bits entries, so 4 bits
  // means 16.
  if (l.paletteEntries == 0 && l.bits <= 8) l.paletteEntries = 1u << l.bits;
  if (l.paletteEntries > 256) return std::nullopt;
  return l;
}

// Bytes the bits need: whole rows for plain bitmaps, the stated size for run-length ones.
std::optional<uint64_t> bitsSize(const Layout& l) {
  // Rows are padded to whole 32-bit words: 3 pixels at 24 bits is 72 bits, which rounds up to 12
  // bytes.
  const uint64_t rowBytes = (static_cast<uint64_t>(l.width) * l.bits + 31) / 32 * 4;
  const uint64_t rows = static_cast<uint64_t>(l.height < 0 ? -l.height : l.height);
  if (l.compression == kRgb || l.compression == kBitFields) return rowBytes * rows;
  if ((l.compression == kRle8 && l.bits == 8) || (l.compression == kRle4 && l.bits == 4)) {
    // Run-length bits can only be measured by their stated size, and they must run bottom-up.
    if (l.imageSize == 0 || l.height < 0) return std::nullopt;
    return l.imageSize;
  }
  return std::nullopt;
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::optional<Dib> readDib(std::span<const uint8_t> bytes) {
  if (bytes.size() < kCoreHeaderSize) return std::nullopt;
  const uint32_t headerSize = le32(bytes, 0);
  if (headerSize > bytes.size() || (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize)) return std::nullopt;
  const std::optional<Layout> l = readLayout(bytes, headerSize);
  // INT32_MIN is refused because its row count would not fit dib.height.
  if (!l || l->width <= 0 || l->height == 0 || l->height == INT32_MIN) return std::nullopt;
  const uint64_t rows = static_cast<uint64_t>(l->height < 0 ? -l->height : l->height);
  if (static_cast<uint64_t>(l->width) * rows > kMaxBitmapPixels) return std::nullopt;
  uint64_t bitsOffset = uint64_t{headerSize} + uint64_t{l->paletteEntries} * l->entrySize;
  if (l->compression == kBitFields && headerSize == kInfoHeaderSize) bitsOffset += 12;  // the three masks
  const std::optional<uint64_t> size = bitsSize(*l);
  // bitsOffset is checked first so that bytes.size() - bitsOffset cannot wrap.
  if (!size || bitsOffset > bytes.size() || *size > bytes.size() - bitsOffset) return std::nullopt;
  Dib dib;
  // The span is cut to header, palette and bits, dropping anything after them.
  dib.bytes = bytes.first(static_cast<size_t>(bitsOffset + *size));
  dib.bitsOffset = static_cast<uint32_t>(bitsOffset);
  dib.width = static_cast<int32_t>(l->width);
  dib.height = static_cast<int32_t>(rows);
  dib.bottomUp = l->height > 0;
  return dib;
}

std::vector<uint8_t> bitmapFileBytes(const Dib& dib) {
  constexpr size_t kFileHeaderSize = 14;
  std::vector<uint8_t> file(kFileHeaderSize, 0);
  file[0] = 'B';
  file[1] = 'M';
  // The file header holds 'BM', the total file size at offset 2 and the offset of the bits at
  // offset 10; its remaining bytes stay zero.
  put32(file, 2, static_cast<uint32_t>(kFileHeaderSize + dib.bytes.size()));
  put32(file, 10, static_cast<uint32_t>(kFileHeaderSize + dib.bitsOffset));
  file.insert(file.end(), dib.bytes.begin(), dib.bytes.end());
  return file;
}

}  // namespace velmora::metafile
