/*
 * Decodes one image of an icon from its bytes. PNG data is recognised by its leading signature and
 * passed on whole after its size is read. Anything else is parsed as a DIB: a header, an optional
 * palette, bottom-up colour rows, then a 1-bit AND mask. dibLayout checks the header and works out
 * the offsets, making sure the palette and colour rows fit. decodeIconImage then reads pixels with
 * unchecked byte() calls that rely on those checks. Transparency comes from the 32-bit alpha when
 * any is present, and otherwise from the mask.
 */
#include "platform/icons/icon_image_decoder.h"

#include <string_view>
#include <vector>

namespace velmora::icons {
namespace {

using base::ErrorCode;
using base::Result;
using base::Status;

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

Status damaged(const char* what) { return Status::invalidInput(std::string("damaged icon image: ") + what); }

// Unchecked; the caller has already confirmed the bytes with holds().
std::uint32_t bigEndian32(ByteView data, std::size_t offset) {
  return std::uint32_t(data.byte(offset)) << 24 | std::uint32_t(data.byte(offset + 1)) << 16 |
         std::uint32_t(data.byte(offset + 2)) << 8 | std::uint32_t(data.byte(offset + 3));
}

Result<IconImage> pngImage(ByteView data) {
  // Signature, then the IHDR chunk: length, "IHDR", width, height (big endian).
  if (!data.holds(0, 24) || data.bytes().substr(12, 4) != "IHDR") return damaged("PNG without a header");
  IconImage image;
  const std::uint32_t width = bigEndian32(data, 16), height = bigEndian32(data, 20);
  if (width < 1 || height < 1 || width > kMaxIconSide || height > kMaxIconSide) return damaged("PNG size");
  image.width = int(width);
  image.height = int(height);
  // The whole input is copied, so the image owns its PNG bytes.
  image.png = std::string(data.bytes());
  return image;
}

// Bytes in one row of `width` pixels of `bits` each, padded to 4 bytes.
std::uint64_t rowBytes(std::uint64_t width, std::uint64_t bits) { return (width * bits + 31) / 32 * 4; }

struct DibLayout {
  int width = 0, height = 0, bits = 0;
  std::uint64_t paletteOffset = 0, colours = 0, pixelsOffset = 0, maskOffset = 0;
};

// The stored height counts both the colour rows and the mask rows, so it is halved.
Result<DibLayout> dibLayout(ByteView data) {
  const auto headerSize = data.u32(0);
  const auto width = data.u32(4), doubleHeight = data.u32(8);
  const auto planes = data.u16(12), bits = data.u16(14);
  const auto compression = data.u32(16), used = data.u32(32);
  // If `used` at offset 32 can be read, every earlier field can be read too, so this one test
  // covers the others.
  if (!headerSize || *headerSize < 40 || !used) return damaged("header too short");
  const auto signedHeight = std::int32_t(*doubleHeight);
  // signedHeight below 2 also refuses negative, top-down heights. An odd value is rounded down by
  // the halving.
  if (std::int32_t(*width) < 1 || signedHeight < 2 || *width > kMaxIconSide || signedHeight / 2 > kMaxIconSide)
    return damaged("size");
  // Only uncompressed data is accepted, or compression 3 together with 32 bits per pixel.
  if (*planes > 1 || (*compression != 0 && !(*compression == 3 && *bits == 32))) return damaged("unsupported form");
  if (*bits != 1 && *bits != 4 && *bits != 8 && *bits != 24 && *bits != 32) return damaged("bits per pixel");
  DibLayout layout;
  layout.width = int(*width);
  layout.height = signedHeight / 2;
  layout.bits = *bits;
  // With compression 3 and a 40-byte header, 12 bytes of colour masks sit between the header and
  // the palette.
  layout.paletteOffset = *headerSize + (*compression == 3 && *headerSize == 40 ? 12 : 0);
  if (layout.bits <= 8) {
    const std::uint64_t most = std::uint64_t{1} << layout.bits;
    // A count of 0, or one at least 2^bits, means a full palette: 4 bits with used 5 gives 5
    // entries, and with used 0 gives 16. 24- and 32-bit images have no palette.
    layout.colours = (*used != 0 && *used < most) ? *used : most;
  }
  layout.pixelsOffset = layout.paletteOffset + layout.colours * 4;
  layout.maskOffset = layout.pixelsOffset + rowBytes(layout.width, layout.bits) * std::uint64_t(layout.height);
  // This covers the palette and colour rows only; the mask is checked separately in
  // decodeIconImage.
  if (!data.holds(layout.paletteOffset, layout.maskOffset - layout.paletteOffset)) return damaged("ends early");
  return layout;
}

// Bytes are stored blue, green, red; the result is made opaque.
std::uint32_t bgr(ByteView data, std::uint64_t offset) {
  return 0xFF000000u | std::uint32_t(data.byte(offset + 2)) << 16 | std::uint32_t(data.byte(offset + 1)) << 8 |
         data.byte(offset);
}

// row is the byte offset of the stored row in data.
std::uint32_t colourAt(ByteView data, const DibLayout& d, std::uint64_t row, int x) {
  if (d.bits == 32) {
    const std::uint64_t at = row + std::uint64_t(x) * 4;
    return (bgr(data, at) & 0xFFFFFFu) | std::uint32_t(data.byte(at + 3)) << 24;
  }
  if (d.bits == 24) return bgr(data, row + std::uint64_t(x) * 3);
  const std::uint64_t bit = std::uint64_t(x) * d.bits;
  // Pixels fill each byte from the top bit down. At 4 bits, x = 3 gives bit 12, which is byte 1
  // with shift 0, the low nibble. At 1 bit, x = 0 gives shift 7.
  const unsigned shift = unsigned(8 - d.bits - bit % 8);
  const unsigned index = (data.byte(row + bit / 8) >> shift) & ((1u << d.bits) - 1);
  // An index past a short palette is black, as the system draws it.
  if (index >= d.colours) return 0xFF000000u;
  return bgr(data, d.paletteOffset + std::uint64_t(index) * 4);
}

}  // namespace

Result<IconImage> decodeIconImage(ByteView data) {
  if (data.size() >= kPngSignature.size() && data.bytes().substr(0, kPngSignature.size()) == kPngSignature)
    return pngImage(data);
  Result<DibLayout> layout = dibLayout(data);
  if (!layout) return layout.status();
  const DibLayout& d = *layout;
  const std::uint64_t colourRow = rowBytes(d.width, d.bits), maskRow = rowBytes(d.width, 1);
  // A missing mask is accepted; every pixel is then opaque.
  const bool hasMask = data.holds(d.maskOffset, maskRow * std::uint64_t(d.height));
  IconImage image;
  image.width = d.width;
  image.height = d.height;
  image.pixels.resize(std::size_t(d.width) * std::size_t(d.height));
  bool anyAlpha = false;
  for (int y = 0; y < d.height; ++y) {
    // Output row y comes from stored row height-1-y, so output row 0 is the last row stored.
    const std::uint64_t stored = std::uint64_t(d.height - 1 - y);  // rows are kept bottom-up
    for (int x = 0; x < d.width; ++x) {
      const std::uint32_t colour = colourAt(data, d, d.pixelsOffset + stored * colourRow, x);
      anyAlpha = anyAlpha || (d.bits == 32 && (colour >> 24) != 0);
      image.pixels[std::size_t(y) * std::size_t(d.width) + std::size_t(x)] = colour;
    }
  }
  // A 32-bit image with any alpha carries its own transparency; all others
  // (and a 32-bit one whose alpha is all zero) take it from the AND mask.
  if (anyAlpha) return image;
  for (int y = 0; y < d.height; ++y) {
    const std::uint64_t row = d.maskOffset + std::uint64_t(d.height - 1 - y) * maskRow;
    for (int x = 0; x < d.width; ++x) {
      std::uint32_t& pixel = image.pixels[std::size_t(y) * std::size_t(d.width) + std::size_t(x)];
      // A set mask bit means transparent. The bits fill each byte from the top, and each mask row
      // is padded to 4 bytes.
      const bool transparent = hasMask && (data.byte(row + unsigned(x) / 8) >> (7 - x % 8) & 1);
      // Opaque pixels get full alpha, so a 32-bit image whose alpha is all zero shows its colours.
      pixel = transparent ? 0u : (pixel | 0xFF000000u);
    }
  }
  return image;
}

}  // namespace velmora::icons
