// One input is one JPEG file: decoded into 256 colours, every palette index
// checked against the palette, so reads outside the data or a result that
// breaks its own shape show up under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/jpeg/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const velmora::base::Result<velmora::jpeg::PalettedImage> image =
      velmora::jpeg::decodeJpeg(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!image) return 0;
  if (image->indices.size() != std::size_t(image->width) * std::size_t(image->height) || image->palette.size() > 256)
    std::abort();
  for (std::uint8_t index : image->indices)
    if (index >= image->palette.size()) std::abort();
  return 0;
}
