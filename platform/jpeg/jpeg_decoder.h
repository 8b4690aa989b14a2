#pragma once
// JPEG pictures decoded for insertion into an entry: always reduced to at most
// 256 colours (two-pass quantisation with Floyd-Steinberg dithering, integer
// DCT, smoothed upsampling), so a photograph enters the entry as a bitmap with
// a palette. Pure C++ over libjpeg; the Qt side builds its image from this.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace velmora::jpeg {

// Pictures beyond either cap are refused before anything is allocated for them.
inline constexpr std::uint64_t kMaxPixels = 100'000'000;
inline constexpr std::uint64_t kMaxDecodeBytes = 400'000'000;

struct PalettedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette;  // 0xFFRRGGBB, at most 256 entries
  std::vector<std::uint8_t> indices;   // width * height palette indices, rows from the top

  std::uint8_t index(int x, int y) const { return indices[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// What decoding a picture needs: its output size and the bytes of the
// coefficient buffer a progressive picture keeps whole (0 for a baseline one).
struct DecodeShape {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint64_t coefficientBytes = 0;
};

// Ok, or Refused with a message for the user when the shape passes a cap. The
// memory counted is the coefficient buffer, the full-colour copy the two-pass
// quantiser keeps and the paletted result.
base::Status checkDecodeShape(const DecodeShape& shape);

// Decodes a JPEG file's bytes. InvalidInput with libjpeg's own text for
// damaged data, a picture that ends early included; Refused for a picture past
// a cap (found from its header, before decoding starts).
base::Result<PalettedImage> decodeJpeg(std::string_view bytes);

}  // namespace velmora::jpeg
