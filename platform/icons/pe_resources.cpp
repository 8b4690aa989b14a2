// The resource section of a 32- or 64-bit program: a tree of directories
// (type, then name, then language) whose leaves give each resource's address
// in memory, which the section table maps back to the file.
#include "platform/icons/resource_tables.h"

namespace velmora::icons {

using base::Result;

namespace {

constexpr std::uint32_t kSubdirectory = 0x80000000u;
constexpr std::uint32_t kNamedEntry = 0x80000000u;
constexpr std::uint64_t kResourceTableIndex = 2;

struct Section {
  std::uint32_t address = 0, memorySize = 0, fileSize = 0, fileOffset = 0;
};

struct ResourceSection {
  ByteView tree;  // the section's resource tree, from its root directory
  std::vector<Section> sections;
};

// The file span of `length` bytes at memory address `address`, or nothing when
// no section holds all of them in the file.
std::optional<ResourceSpan> fileSpan(const std::vector<Section>& sections, std::uint64_t address,
                                     std::uint64_t length) {
  for (const Section& s : sections) {
    if (address < s.address || address - s.address >= s.fileSize) continue;
    const std::uint64_t inside = address - s.address;
    if (length > s.fileSize - inside) return std::nullopt;
    return ResourceSpan{std::uint64_t(s.fileOffset) + inside, length};
  }
  return std::nullopt;
}

Result<ResourceSection> resourceSection(ByteView file, std::uint64_t header) {
  const auto sectionCount = file.u16(header + 6), optionalSize = file.u16(header + 20);
  const std::uint64_t optional = header + 24;
  const auto magic = file.u16(optional);
  if (!sectionCount || !optionalSize || !magic || (*magic != 0x10B && *magic != 0x20B))
    return damagedLibrary("program header");
  const std::uint64_t directories = optional + (*magic == 0x10B ? 96 : 112);
  const auto directoryCount = file.u32(directories - 4);
  const auto address = file.u32(directories + kResourceTableIndex * 8);
  const auto size = file.u32(directories + kResourceTableIndex * 8 + 4);
  if (!directoryCount || !address || !size || directories + kResourceTableIndex * 8 + 8 > optional + *optionalSize)
    return damagedLibrary("program header");
  ResourceSection result;
  const std::uint64_t table = optional + *optionalSize;
  if (!file.holds(table, std::uint64_t(*sectionCount) * 40)) return damagedLibrary("section table ends early");
  for (std::uint64_t i = 0; i < *sectionCount; ++i) {
    const std::uint64_t at = table + i * 40;
    result.sections.push_back({*file.u32(at + 12), *file.u32(at + 8), *file.u32(at + 16), *file.u32(at + 20)});
  }
  if (*directoryCount <= kResourceTableIndex || *address == 0) return result;  // no resources at all
  const std::optional<ResourceSpan> span = fileSpan(result.sections, *address, *size);
  const std::optional<ByteView> tree = span ? file.slice(span->offset, span->length) : std::nullopt;
  if (!tree) return damagedLibrary("resource table outside the file");
  result.tree = *tree;
  return result;
}

struct DirectoryEntry {
  std::uint32_t name = 0, target = 0;
};

// The entries of the directory at `offset` in the tree.
Result<std::vector<DirectoryEntry>> directoryAt(ByteView tree, std::uint64_t offset) {
  const auto named = tree.u16(offset + 12), numbered = tree.u16(offset + 14);
  const std::uint64_t count = std::uint64_t(named.value_or(0)) + numbered.value_or(0);
  if (!numbered || !tree.holds(offset + 16, count * 8)) return damagedLibrary("resource directory");
  std::vector<DirectoryEntry> entries;
  for (std::uint64_t i = 0; i < count; ++i)
    entries.push_back({*tree.u32(offset + 16 + i * 8), *tree.u32(offset + 20 + i * 8)});
  return entries;
}

// Follows a name entry down to its first language's data and maps it to the file.
Result<ResourceSpan> resourceData(ByteView tree, const std::vector<Section>& sections, std::uint32_t target) {
  if (!(target & kSubdirectory)) return damagedLibrary("resource without languages");
  const std::uint64_t languages = target & ~kSubdirectory;
  const auto named = tree.u16(languages + 12), numbered = tree.u16(languages + 14);
  const auto leaf = tree.u32(languages + 20);
  if (!named || !numbered || *named + *numbered == 0 || !leaf || (*leaf & kSubdirectory))
    return damagedLibrary("resource directory");
  const auto address = tree.u32(*leaf), size = tree.u32(*leaf + 4);
  if (!address || !size) return damagedLibrary("resource entry");
  const std::optional<ResourceSpan> span = fileSpan(sections, *address, *size);
  if (!span) return damagedLibrary("resource outside the file");
  return *span;
}

}  // namespace

Result<IconResources> readPeResources(ByteView file, std::uint32_t headerOffset) {
  Result<ResourceSection> section = resourceSection(file, headerOffset);
  if (!section) return section.status();
  IconResources resources;
  if (section->tree.size() == 0) return resources;
  auto types = directoryAt(section->tree, 0);
  if (!types) return types.status();
  bool seenIcons = false, seenGroups = false;  // a repeated type is ignored, as the system ignores it
  for (const DirectoryEntry& type : *types) {
    bool& seen = type.name == kIconResource ? seenIcons : seenGroups;
    if ((type.name != kIconResource && type.name != kIconGroupResource) || seen) continue;
    seen = true;
    if (!(type.target & kSubdirectory)) return damagedLibrary("resource directory");
    auto names = directoryAt(section->tree, type.target & ~kSubdirectory);
    if (!names) return names.status();
    for (const DirectoryEntry& name : *names) {
      Result<ResourceSpan> span = resourceData(section->tree, section->sections, name.target);
      if (!span) return span.status();
      if (type.name == kIconGroupResource)
        resources.groups.push_back(*span);
      else if (!(name.name & kNamedEntry))
        resources.icons.emplace_back(name.name, *span);
    }
  }
  return resources;
}

}  // namespace velmora::icons
