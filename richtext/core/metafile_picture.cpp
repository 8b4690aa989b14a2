/*
 * Gives metafile pictures a 22-byte placeable header and reads sizes back from one.
 * metafilePicture keeps a header it finds and takes the picture size from its bounding box;
 * otherwise it puts zeroed bytes in front and fillPlaceableHeader writes a header there.
 * placeableSizeTwips converts a header's box to twips using its units per inch.
 */
#include "richtext/core/metafile_picture.h"

#include <algorithm>
#include <cstdlib>

namespace velmora::richtext {
namespace {

void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t get16(const std::vector<std::uint8_t>& b, std::size_t at) {
  // Little-endian: the low byte comes first, as put16 writes it.
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool hasPlaceableHeader(const std::vector<std::uint8_t>& b) {
  // The 32-bit key is read as two little-endian words, with the low word at offset 0; fewer than
  // 22 bytes never count as a header.
  return b.size() >= kPlaceableHeaderSize && (get16(b, 0) | std::uint32_t(get16(b, 2)) << 16) == kPlaceableKey;
}

// Width and height of the bounding box: four signed 16-bit numbers, left, top, right, bottom.
TwipSize boxSize(const std::vector<std::uint8_t>& b) {
  // Right minus left and bottom minus top, made positive, so a box from -100 to 200 is 300 wide
  // either way round.
  return {std::abs(std::int16_t(get16(b, 10)) - std::int16_t(get16(b, 6))),
          std::abs(std::int16_t(get16(b, 12)) - std::int16_t(get16(b, 8)))};
}

}  // namespace

void fillPlaceableHeader(std::vector<std::uint8_t>& b, std::int32_t width, std::int32_t height) {
  std::fill_n(b.begin(), kPlaceableHeaderSize, 0);
  put16(b, 0, static_cast<std::uint16_t>(kPlaceableKey));
  put16(b, 2, static_cast<std::uint16_t>(kPlaceableKey >> 16));
  put16(b, 10, static_cast<std::uint16_t>(width));  // bounding box 0, 0, width, height
  put16(b, 12, static_cast<std::uint16_t>(height));
  put16(b, 14, 2540);
  std::uint16_t checksum = 0;
  // The checksum is the XOR of the ten 16-bit words before it, so it must be computed after every
  // other field is written.
  for (std::size_t i = 0; i < 20; i += 2) checksum ^= get16(b, i);
  put16(b, 20, checksum);
}

TPicture metafilePicture(std::vector<std::uint8_t> bytes, std::int32_t width, std::int32_t height) {
  TPicture picture;
  picture.kind = TPictureKind::Metafile;
  if (hasPlaceableHeader(bytes)) {
    const TwipSize box = boxSize(bytes);
    picture.width = box.width;
    picture.height = box.height;
  } else {
    bytes.insert(bytes.begin(), kPlaceableHeaderSize, 0);
    fillPlaceableHeader(bytes, width, height);
    picture.width = width;
    picture.height = height;
  }
  picture.bytes = std::move(bytes);
  return picture;
}

TwipSize placeableSizeTwips(const std::vector<std::uint8_t>& bytes) {
  // A units-per-inch value of 0 would divide by zero, so such a header gives 0 x 0. A box 2540
  // wide at 2540 per inch gives 2540 * 1440 / 2540 = 1440 twips.
  if (!hasPlaceableHeader(bytes) || get16(bytes, 14) == 0) return {};
  const int inch = get16(bytes, 14);
  const TwipSize box = boxSize(bytes);
  return {box.width * 1440 / inch, box.height * 1440 / inch};
}

}  // namespace velmora::richtext
