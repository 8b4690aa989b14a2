/*
 * Writes icons in the formats IconLibrary reads. encodeIconImage turns an IconImage into a 32-bit
 * DIB with its AND mask, and writeIconFile lays such images out as an .ico. writeIconLibrary packs
 * a list of icons into a 16-bit NE module, with one group resource per icon and one image resource
 * per image. Everything goes through ByteSink, which appends little-endian values and can
 * overwrite ones already written. This lets header fields known only after the tables are laid out
 * be patched in with put16 and put32.
 */
#include "platform/icons/icon_writer.h"

#include <cstdint>

namespace velmora::icons {
namespace {

class ByteSink {
 public:
  void u8(unsigned v) { m_out.push_back(char(v & 0xFF)); }
  void u16(unsigned v) {
    u8(v);
    u8(v >> 8);
  }
  void u32(std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void bytes(std::string_view b) { m_out.append(b); }
  void zeros(std::size_t n) { m_out.append(n, '\0'); }
  // Pads to the next multiple: at size 181 with 16 it adds 11 zeros, and at an exact multiple it
  // adds none.
  void padTo(std::size_t multiple) { zeros((multiple - m_out.size() % multiple) % multiple); }
  // Overwrites bytes already written; at + 1 must be below size().
  void put16(std::size_t at, unsigned v) {
    m_out[at] = char(v & 0xFF);
    m_out[at + 1] = char(v >> 8 & 0xFF);
  }
  void put32(std::size_t at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  }
  std::size_t size() const { return m_out.size(); }
  std::string take() { return std::move(m_out); }

 private:
  std::string m_out;
};

// The directory fields shared by .ico files and group resources; the caller
// adds the last field (a file offset or an image id).
void directoryEntry(ByteSink& out, const EncodedIconImage& image) {
  out.u8(image.width >= 256 ? 0 : unsigned(image.width));
  out.u8(image.height >= 256 ? 0 : unsigned(image.height));
  // The colour count is 2 for 1 bit, 16 for 4 bits, and 0 from 8 bits up.
  out.u8(image.bitCount < 8 ? 1u << image.bitCount : 0);
  out.u8(0);
  out.u16(1);
  out.u16(unsigned(image.bitCount));
  out.u32(std::uint32_t(image.bytes.size()));
}

// NE resource offsets and lengths are stored in units of 1 << 4 = 16 bytes, which is why place
// aligns each resource to 16.
constexpr unsigned kAlignShift = 4;
constexpr std::size_t kHeaderAt = 0x40;

// The 64-byte 16-bit header; the table offsets are filled in once known.
void newHeader(ByteSink& out) {
  out.bytes("NE");
  out.u8(5);  // linker version
  out.u8(10);
  out.zeros(8);     // entry table offset and length, CRC
  out.u16(0x8000);  // a library module without code
  out.zeros(0x36 - 0x0E);
  out.u8(2);  // for Windows
  out.zeros(0x3E - 0x37);
  out.u16(0x030A);  // Windows 3.10
}

void resourceType(ByteSink& out, unsigned type, const std::vector<std::string>& resources,
                  const std::vector<std::size_t>& offsets) {
  // Type and resource ids have the high bit set, marking them as numbers rather than name offsets.
  out.u16(0x8000 | type);
  out.u16(unsigned(resources.size()));
  out.u32(0);
  for (std::size_t i = 0; i < resources.size(); ++i) {
    out.u16(unsigned(offsets[i] >> kAlignShift));
    // Lengths round up to whole units: a 32 x 32 image of 4264 bytes takes 267 units, which is
    // 4272 bytes.
    out.u16(unsigned((resources[i].size() + (1u << kAlignShift) - 1) >> kAlignShift));
    out.u16(0x1030);  // movable, pure, discardable
    out.u16(0x8000 | unsigned(i + 1));
    out.u32(0);
  }
}

}  // namespace

EncodedIconImage encodeIconImage(const IconImage& image) {
  ByteSink out;
  out.u32(40);
  out.u32(std::uint32_t(image.width));
  out.u32(std::uint32_t(image.height * 2));
  out.u16(1);
  out.u16(32);
  out.u32(0);
  const std::size_t maskRow = std::size_t((image.width + 31) / 32 * 4);
  // 4 bytes per pixel plus the padded mask rows: for 32 x 32 that is 4096 + 4 * 32 = 4224, or 4264
  // bytes with the header.
  out.u32(std::uint32_t(std::size_t(image.width) * image.height * 4 + maskRow * image.height));
  out.zeros(16);
  for (int y = image.height - 1; y >= 0; --y)
    for (int x = 0; x < image.width; ++x) out.u32(image.pixel(x, y));
  for (int y = image.height - 1; y >= 0; --y) {
    std::string row(maskRow, '\0');
    for (int x = 0; x < image.width; ++x)
      if ((image.pixel(x, y) >> 24) == 0) row[std::size_t(x / 8)] = char(row[std::size_t(x / 8)] | 0x80 >> x % 8);
    out.bytes(row);
  }
  return {image.width, image.height, 32, out.take()};
}

std::string writeIconFile(const EncodedIcon& images) {
  ByteSink out;
  out.u16(0);
  out.u16(1);
  out.u16(unsigned(images.size()));
  // Images follow the 6-byte header and the 16-byte entries: with three images the first starts at
  // 54, and each next one after the previous one's bytes.
  std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
  for (const EncodedIconImage& image : images) {
    directoryEntry(out, image);
    out.u32(offset);
    offset += std::uint32_t(image.bytes.size());
  }
  for (const EncodedIconImage& image : images) out.bytes(image.bytes);
  return out.take();
}

namespace {

// Each icon's group directory and images as resources, numbered in order.
void iconResources(const std::vector<EncodedIcon>& icons, std::vector<std::string>& groups,
                   std::vector<std::string>& images) {
  for (const EncodedIcon& icon : icons) {
    ByteSink group;
    group.u16(0);
    group.u16(1);
    group.u16(unsigned(icon.size()));
    for (const EncodedIconImage& image : icon) {
      images.push_back(image.bytes);
      directoryEntry(group, image);
      // The id is the image's 1-based position across all icons, matching the ids resourceType
      // gives the image resources.
      group.u16(unsigned(images.size()));
    }
    groups.push_back(group.take());
  }
}

}  // namespace

std::string writeIconLibrary(const std::vector<EncodedIcon>& icons, std::string_view moduleName) {
  std::vector<std::string> groups, images;
  iconResources(icons, groups, images);
  ByteSink out;
  out.bytes("MZ");
  out.zeros(0x18 - 2);
  out.u16(0x40);  // relocations start after the header: a new-format program
  out.zeros(0x3C - 0x1A);
  out.u32(kHeaderAt);
  newHeader(out);
  // Resource table: the data follows the tables, each resource aligned.
  const std::size_t tableSize = 2 + 8 + 12 * groups.size() + 8 + 12 * images.size() + 2 + 1;
  const std::size_t residentSize = 1 + moduleName.size() + 2 + 1;
  // Adds the 64-byte NE header, the resident names (length byte, name, ordinal, closing byte), the
  // 1-byte imported names and the 2-byte entry table. For one icon named "X" that is 0x80 + 45 + 5
  // + 3 = 181, which place rounds to 192.
  std::size_t dataAt = kHeaderAt + 0x40 + tableSize + residentSize + 2 + 1;
  auto place = [&](const std::vector<std::string>& resources) {
    std::vector<std::size_t> offsets;
    for (const std::string& r : resources) {
      dataAt = (dataAt + 15) / 16 * 16;
      offsets.push_back(dataAt);
      dataAt += r.size();
    }
    return offsets;
  };
  const std::vector<std::size_t> groupOffsets = place(groups), imageOffsets = place(images);
  out.put16(kHeaderAt + 0x22, 0x40);  // no segments
  out.put16(kHeaderAt + 0x24, 0x40);
  out.u16(kAlignShift);
  resourceType(out, 14, groups, groupOffsets);
  resourceType(out, 3, images, imageOffsets);
  out.u16(0);
  out.u8(0);  // no resource names
  out.put16(kHeaderAt + 0x26, unsigned(out.size() - kHeaderAt));
  out.u8(unsigned(moduleName.size()));
  out.bytes(moduleName);
  out.u16(0);
  out.u8(0);
  const unsigned tablesEnd = unsigned(out.size() - kHeaderAt);
  out.put16(kHeaderAt + 0x28, tablesEnd);  // no module references
  out.put16(kHeaderAt + 0x2A, tablesEnd);  // imported names: empty
  out.u8(0);
  out.put16(kHeaderAt + 0x04, unsigned(out.size() - kHeaderAt));  // an empty entry table
  out.put16(kHeaderAt + 0x06, 2);
  out.u16(0);
  out.put32(kHeaderAt + 0x2C, std::uint32_t(out.size()));  // no non-resident names
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // This count is never negative, since dataAt counted every byte written before the data.
    out.zeros(groupOffsets[i] - out.size());
    out.bytes(groups[i]);
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    out.zeros(imageOffsets[i] - out.size());
    out.bytes(images[i]);
  }
  // Ends on a 16-byte boundary, so the last resource's rounded-up length stays inside the file.
  out.padTo(16);
  return out.take();
}

}  // namespace velmora::icons
