#pragma once
// One decoded icon image, in plain memory, for any painter to use.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::icons {

struct IconImage {
  int width = 0;
  int height = 0;
  // Non-premultiplied 0xAARRGGBB, rows from the top; empty when png is set.
  std::vector<std::uint32_t> pixels;
  // The bytes of a PNG-compressed image, handed on undecoded (the UI layer's
  // image reader decodes PNG); then width and height are the PNG's own.
  std::string png;

  std::uint32_t pixel(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

}  // namespace velmora::icons
