#pragma once
// Icon libraries: single icons (.ico), 16-bit resource files (.icl, .nil and
// 16-bit programs) and 32- or 64-bit programs and DLLs. The kind is found from
// the content, never from the file name. A library holds a list of icons, each
// a group of images of different sizes; image(n) picks the one closest to
// 32 x 32 pixels, the size the palette shows.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/fs/file_system.h"
#include "platform/icons/icon_image.h"

namespace velmora::icons {

// One image of an icon as its directory describes it; bytes are kept as an
// offset into the library's bytes.
struct IconEntry {
  int width = 0, height = 0, bitCount = 0;
  std::uint64_t offset = 0, length = 0;
};

using IconGroup = std::vector<IconEntry>;

class IconLibrary {
 public:
  // Reads the directories of the bytes. InvalidInput, with a message that says
  // what is wrong, when they are neither an icon file nor a program with
  // resources, or when a table points outside the bytes. A program without
  // icons is a library of 0 icons. Image bytes are checked only by image().
  static base::Result<IconLibrary> parse(std::string bytes);
  // The same for a file (files of more than 64 MiB are refused).
  static base::Result<IconLibrary> load(fs::FileSystem& files, const std::string& path);

  // An .ico file counts as one icon, whatever number of sizes it holds.
  int count() const { return int(m_groups.size()); }
  // The image of icon `index` closest to 32 x 32. InvalidInput when the index
  // is out of range or that image is damaged.
  base::Result<IconImage> image(int index) const;
  // The largest image of icon `index` (then the one of most colours), for a
  // picture shown at its own size. Errors as image().
  base::Result<IconImage> largestImage(int index) const;

 private:
  IconLibrary(std::string bytes, std::vector<IconGroup> groups)
      : m_bytes(std::move(bytes)), m_groups(std::move(groups)) {}

  base::Result<IconImage> decode(int index, const IconEntry& (*pick)(const IconGroup&)) const;

  std::string m_bytes;
  std::vector<IconGroup> m_groups;
};

// The entry of a group the palette shows: closest in size to 32 x 32, then the
// most colours. Requires a non-empty group.
const IconEntry& entryClosestTo32(const IconGroup& group);
// The entry of largest area, then of most colours. Requires a non-empty group.
const IconEntry& largestEntry(const IconGroup& group);

}  // namespace velmora::icons
