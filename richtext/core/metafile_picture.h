#pragma once
// Metafile pictures are kept with a placeable header (22 bytes: key, bounding
// box, units per inch, checksum) in front of the records, so their size
// travels with them.

#include <cstdint>
#include <vector>

#include "richtext/core/objects.h"

namespace velmora::richtext {

inline constexpr std::size_t kPlaceableHeaderSize = 22;
inline constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;

// Writes a header over the first 22 bytes: bounding box 0, 0, width, height
// in units of which 2540 make an inch. Requires at least 22 bytes.
void fillPlaceableHeader(std::vector<std::uint8_t>& bytes, std::int32_t width, std::int32_t height);

// The picture of a metafile file's bytes. A file with a placeable header is
// kept as it is, its size the width and height of its bounding box; one
// without gets a header for its size in hundredths of a millimetre.
TPicture metafilePicture(std::vector<std::uint8_t> bytes, std::int32_t width, std::int32_t height);

struct TwipSize {
  std::int32_t width = 0, height = 0;
};

// The size in twips a placeable header gives; 0 x 0 for a header that does not
// say (no key, or no units per inch).
TwipSize placeableSizeTwips(const std::vector<std::uint8_t>& bytes);

}  // namespace velmora::richtext
