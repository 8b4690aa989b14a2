#pragma once
// The readers of each kind of library (internal to platform/icons).

#include <vector>

#include "platform/base/status.h"
#include "platform/icons/byte_view.h"
#include "platform/icons/icon_library.h"

namespace velmora::icons {

// Resource types shared by 16-bit and 32-bit programs.
inline constexpr std::uint16_t kIconResource = 3;
inline constexpr std::uint16_t kIconGroupResource = 14;

// One resource's bytes as an offset and a length inside the file.
struct ResourceSpan {
  std::uint64_t offset = 0, length = 0;
};

// A table of resources: icon images by id, and icon groups in their order.
struct IconResources {
  std::vector<std::pair<std::uint32_t, ResourceSpan>> icons;
  std::vector<ResourceSpan> groups;
};

base::Result<std::vector<IconGroup>> readIcoFile(ByteView file);
base::Result<IconResources> readNeResources(ByteView file, std::uint32_t headerOffset);
base::Result<IconResources> readPeResources(ByteView file, std::uint32_t headerOffset);
// Resolves each group directory's icon ids against the icon resources; a group
// whose ids are all missing is left out, as the system leaves it out.
base::Result<std::vector<IconGroup>> groupsOf(ByteView file, const IconResources& resources);

base::Status damagedLibrary(const std::string& what);

}  // namespace velmora::icons
