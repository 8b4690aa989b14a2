/*
 * Finds the icons of a library from its bytes and decodes one icon's image on request. parse tells
 * the kind from the first bytes. An .ico directory is read here as one group; a program's resource
 * tables are read by readNeResources or readPeResources, and groupsOf then joins each group
 * directory to the image resources its ids name. Each directory entry becomes an IconEntry holding
 * an offset and a length into the library's own bytes, so those bytes can be moved into the
 * IconLibrary afterwards. image and largestImage each pick one entry of a group, and only then are
 * its bytes decoded.
 */
#include "platform/icons/icon_library.h"

#include <cstdlib>
#include <map>

#include "platform/icons/icon_image_decoder.h"
#include "platform/icons/resource_tables.h"

namespace velmora::icons {

using base::ErrorCode;
using base::Result;
using base::Status;

namespace {

constexpr std::uint64_t kMaxLibraryBytes = std::uint64_t{64} << 20;
// An icon directory entry (in an .ico file and in a group resource alike)
// before the last field, which is a file offset in one and an id in the other.
constexpr std::uint64_t kDirectoryHeader = 6;
// Real icons have a handful of sizes and libraries a few thousand icons;
// beyond these a file is damaged (or built to make the reader work forever).
constexpr std::uint64_t kMaxImagesPerIcon = 256;
// 2^18 = 262144 images across all groups of a program, counted by groupsOf before any group is
// joined to its images.
constexpr std::uint64_t kMaxImagesPerLibrary = std::uint64_t{1} << 18;

// Width and height of 0 in a directory mean 256.
int side(std::uint8_t stored) { return stored == 0 ? 256 : stored; }

// Reads the fields both directory kinds share: the width and height bytes, the bit count at +6 and
// the image length at +8. It skips the colour count, the reserved byte and the planes. The
// optionals are dereferenced unchecked, so callers first check with holds that the entry's bytes
// lie inside dir.
IconEntry entryAt(ByteView dir, std::uint64_t at) {
  IconEntry entry;
  entry.width = side(dir.byte(at));
  entry.height = side(dir.byte(at + 1));
  entry.bitCount = *dir.u16(at + 6);
  entry.length = *dir.u32(at + 8);
  return entry;
}

// The entries of a group resource: 14 bytes each, ending in a 16-bit id.
Result<std::vector<std::pair<IconEntry, std::uint16_t>>> groupDirectory(ByteView dir) {
  // The directory must be of type 1, with at most 256 entries of 14 bytes, all inside dir. A count
  // of 0 passes and gives an empty list, which groupsOf then drops.
  const auto type = dir.u16(2), count = dir.u16(4);
  if (!type || *type != 1 || *count > kMaxImagesPerIcon || !dir.holds(kDirectoryHeader, std::uint64_t(*count) * 14))
    return damagedLibrary("icon group directory");
  std::vector<std::pair<IconEntry, std::uint16_t>> entries;
  for (std::uint64_t i = 0; i < *count; ++i) {
    const std::uint64_t at = kDirectoryHeader + i * 14;
    // Here the field at +12 is the id of an image resource, where an .ico entry keeps a file
    // offset.
    entries.emplace_back(entryAt(dir, at), *dir.u16(at + 12));
  }
  return entries;
}

}  // namespace

Status damagedLibrary(const std::string& what) {
  return Status::invalidInput("not a readable icon library (" + what + ")");
}

Result<std::vector<IconGroup>> readIcoFile(ByteView file) {
  // Unlike a group, an .ico needs at least one entry. Its entries are 16 bytes each, so 3 entries
  // need bytes 6 to 54.
  const auto count = file.u16(4);
  if (!count || *count == 0 || *count > kMaxImagesPerIcon || !file.holds(kDirectoryHeader, std::uint64_t(*count) * 16))
    return damagedLibrary("icon directory");
  IconGroup group;
  for (std::uint64_t i = 0; i < *count; ++i) {
    const std::uint64_t at = kDirectoryHeader + i * 16;
    IconEntry entry = entryAt(file, at);
    entry.offset = *file.u32(at + 12);
    // Each image span is checked while the directory is read, so one entry pointing past the end
    // refuses the whole file, not only that icon.
    if (!file.holds(entry.offset, entry.length)) return damagedLibrary("icon image outside the file");
    group.push_back(entry);
  }
  return std::vector<IconGroup>{std::move(group)};
}

Result<std::vector<IconGroup>> groupsOf(ByteView file, const IconResources& resources) {
  // Maps image id to resource span. When two image resources share an id, the map's range
  // constructor keeps the first.
  const std::map<std::uint32_t, ResourceSpan> icons(resources.icons.begin(), resources.icons.end());
  std::vector<IconGroup> groups;
  std::uint64_t images = 0;
  for (const ResourceSpan& span : resources.groups) {
    const std::optional<ByteView> dir = file.slice(span.offset, span.length);
    if (!dir) return damagedLibrary("icon group outside the file");
    auto entries = groupDirectory(*dir);
    if (!entries) return entries.status();
    // The running total is checked after each group and before its images are joined, so a run of
    // huge groups stops at 2^18 images.
    images += entries->size();
    if (images > kMaxImagesPerLibrary) return damagedLibrary("too many icon images");
    IconGroup group;
    for (auto& [entry, id] : *entries) {
      const auto image = icons.find(id);
      // An entry whose id names no image resource is skipped. A group left with no entries is not
      // kept, so icon indexes run over non-empty groups only.
      if (image == icons.end()) continue;
      entry.offset = image->second.offset;
      entry.length = image->second.length;
      group.push_back(entry);
    }
    if (!group.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

Result<IconLibrary> IconLibrary::parse(std::string bytes) {
  const ByteView file(bytes);
  Result<std::vector<IconGroup>> groups = damagedLibrary("unknown kind of file");
  // An .ico begins with a reserved 0 and type 1. An absent value compares unequal, so bytes too
  // short for these fields fall through to the error.
  if (file.u16(0) == 0 && file.u16(2) == 1) {
    groups = readIcoFile(file);
  } else if (file.u16(0) == 0x5A4D) {  // "MZ"
    // Offset 0x3C holds the file position of the new header, and its signature chooses the 16-bit
    // or the 32/64-bit reader. A missing or other signature keeps the error set just below.
    const std::optional<std::uint32_t> header = file.u32(0x3C);
    Result<IconResources> resources = damagedLibrary("program without a new header");
    if (header && file.u16(*header) == 0x454E)  // "NE"
      resources = readNeResources(file, *header);
    else if (header && file.u32(*header) == 0x4550)  // "PE\0\0"
      resources = readPeResources(file, *header);
    if (!resources) return resources.status();
    groups = groupsOf(file, *resources);
  }
  if (!groups) return groups.status();
  // The groups hold offsets rather than views into bytes, so they stay valid after the move.
  return IconLibrary(std::move(bytes), std::move(*groups));
}

Result<IconLibrary> IconLibrary::load(fs::FileSystem& files, const std::string& path) {
  Result<std::string> bytes = files.readFile(path, kMaxLibraryBytes);
  // Errors from readFile, such as NotFound for a missing file, are passed on unchanged.
  if (!bytes) return bytes.status();
  return parse(std::move(*bytes));
}

const IconEntry& entryClosestTo32(const IconGroup& group) {
  const IconEntry* best = &group.front();
  // The distance is |w-32| + |h-32|. For sizes 16, 48 and 32 it is 32, 32 and 0, so 32 wins.
  // Between 16 and 48 the tie goes to the larger bitCount, and on a full tie the earlier entry
  // stays, since only a strictly better one replaces best.
  auto distance = [](const IconEntry& e) { return std::abs(e.width - 32) + std::abs(e.height - 32); };
  for (const IconEntry& entry : group) {
    const int d = distance(entry), bestD = distance(*best);
    if (d < bestD || (d == bestD && entry.bitCount > best->bitCount)) best = &entry;
  }
  return *best;
}

const IconEntry& largestEntry(const IconGroup& group) {
  const IconEntry* best = &group.front();
  // Directory sides are at most 256, so the area of at most 65536 fits an int. Ties keep the
  // larger bitCount, then the earlier entry.
  auto area = [](const IconEntry& e) { return e.width * e.height; };
  for (const IconEntry& entry : group) {
    if (area(entry) > area(*best) || (area(entry) == area(*best) && entry.bitCount > best->bitCount)) best = &entry;
  }
  return *best;
}

Result<IconImage> IconLibrary::image(int index) const { return decode(index, entryClosestTo32); }

Result<IconImage> IconLibrary::largestImage(int index) const { return decode(index, largestEntry); }

Result<IconImage> IconLibrary::decode(int index, const IconEntry& (*pick)(const IconGroup&)) const {
  if (index < 0 || index >= count()) return Status::invalidInput("no icon " + std::to_string(index));
  const IconEntry& entry = pick(m_groups[std::size_t(index)]);
  // slice gives nothing when the span is not inside the bytes. The image contents are checked only
  // by decodeIconImage, so a damaged image fails only its own icon.
  const std::optional<ByteView> data = ByteView(m_bytes).slice(entry.offset, entry.length);
  if (!data) return damagedLibrary("icon image outside the file");
  return decodeIconImage(*data);
}

}  // namespace velmora::icons
