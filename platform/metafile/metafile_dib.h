#pragma once
// Device-independent bitmaps inside metafile records (and pattern brushes):
// the info header is checked against the bytes and the size limits before a
// canvas is allowed to decode it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/metafile/metafile_canvas.h"

namespace velmora::metafile {

inline constexpr uint64_t kMaxBitmapPixels = 16u << 20;

// The bitmap at the start of `bytes` (extra bytes after it are ignored), or
// nothing when its header is malformed, its palette or bits are not all there,
// its format is not one a canvas decodes (1, 4, 8, 16, 24, 32 bits, plain,
// bit-field or run-length coded), or it has more than kMaxBitmapPixels.
std::optional<Dib> readDib(std::span<const uint8_t> bytes);

// The bitmap as the bytes of a .bmp file (a 14-byte file header before it).
std::vector<uint8_t> bitmapFileBytes(const Dib& dib);

}  // namespace velmora::metafile
