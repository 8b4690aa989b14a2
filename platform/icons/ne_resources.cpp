// The resource table of a 16-bit program or resource library (.icl): after the
// alignment shift, one block per type (type id, count, 4 reserved bytes) with
// one 12-byte entry per resource (offset and length in alignment units, flags,
// id), ended by a type id of 0.
#include "platform/icons/resource_tables.h"

#include <algorithm>

namespace velmora::icons {

using base::Result;

namespace {

constexpr std::uint16_t kIntegerId = 0x8000;
// Alignment shifts beyond this put every resource past any real file.
constexpr std::uint16_t kMaxAlignShift = 24;

}  // namespace

Result<IconResources> readNeResources(ByteView file, std::uint32_t headerOffset) {
  const auto tableRelative = file.u16(std::uint64_t(headerOffset) + 0x24);
  if (!tableRelative) return damagedLibrary("16-bit header ends early");
  const std::uint64_t table = std::uint64_t(headerOffset) + *tableRelative;
  const auto shift = file.u16(table);
  if (!shift || *shift > kMaxAlignShift) return damagedLibrary("16-bit resource table");
  IconResources resources;
  std::uint64_t at = table + 2;
  for (;;) {
    const auto type = file.u16(at);
    if (!type) return damagedLibrary("16-bit resource table ends early");
    if (*type == 0) break;
    const auto count = file.u16(at + 2);
    if (!count || !file.holds(at + 8, std::uint64_t(*count) * 12))
      return damagedLibrary("16-bit resource table ends early");
    at += 8;
    const bool icons = *type == (kIconResource | kIntegerId), groups = *type == (kIconGroupResource | kIntegerId);
    for (std::uint16_t i = 0; i < *count; ++i, at += 12) {
      if (!icons && !groups) continue;
      ResourceSpan span{std::uint64_t(*file.u16(at)) << *shift, std::uint64_t(*file.u16(at + 2)) << *shift};
      if (span.offset > file.size()) return damagedLibrary("16-bit resource outside the file");
      // The length counts whole alignment units, so the last resource may
      // claim padding past the end of the file.
      span.length = std::min(span.length, file.size() - span.offset);
      const std::uint16_t id = *file.u16(at + 6);
      // Icon images are found by number; images named by a string are never used.
      if (icons && (id & kIntegerId)) resources.icons.emplace_back(id & 0x7FFF, span);
      if (groups) resources.groups.push_back(span);
    }
  }
  return resources;
}

}  // namespace velmora::icons
