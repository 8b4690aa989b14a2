#pragma once
// Writes icon files of our own: 16-bit resource libraries (.icl) and single
// icons (.ico), from images already encoded or from plain pixels.

#include <string>
#include <string_view>
#include <vector>

#include "platform/icons/icon_image.h"

namespace velmora::icons {

// One image of an icon, encoded as an icon file stores it (a DIB with its AND
// mask, or PNG bytes).
struct EncodedIconImage {
  int width = 0, height = 0, bitCount = 0;
  std::string bytes;
};
using EncodedIcon = std::vector<EncodedIconImage>;

// A 32-bit DIB of the pixels with an AND mask that marks every fully
// transparent pixel. Requires pixels of width x height (PNG images are not
// re-encoded: pass their bytes in an EncodedIconImage instead).
EncodedIconImage encodeIconImage(const IconImage& image);

// A 16-bit resource library holding the icons in order (group and image ids
// count from 1), named `moduleName` in its resident name table.
std::string writeIconLibrary(const std::vector<EncodedIcon>& icons, std::string_view moduleName);

// A single icon file of the images.
std::string writeIconFile(const EncodedIcon& images);

}  // namespace velmora::icons
