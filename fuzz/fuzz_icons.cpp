// One input is one icon library of any kind: every icon it lists is decoded,
// and every pixel touched, so any read outside the bytes shows up under ASan.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/icons/icon_library.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::base::Result<velmora::icons::IconLibrary> library =
      velmora::icons::IconLibrary::parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!library) return 0;
  std::uint32_t touched = 0;
  for (int i = 0; i < library->count(); ++i) {
    velmora::base::Result<velmora::icons::IconImage> image = library->image(i);
    if (!image) continue;
    for (std::uint32_t pixel : image->pixels) touched ^= pixel;
    touched += std::uint32_t(image->png.size());
  }
  return touched == 0xDEADBEEFu && size == 1;  // keeps the reads from being optimised away
}
