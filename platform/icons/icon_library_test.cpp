/*
 * Tests IconLibrary against fixtures built two ways: through the icon writer, and by hand with
 * Bytes, dib, png and program. The hand-built ones lay out DIB headers, PNG headers and a minimal
 * 32- or 64-bit program with a resource tree. Pixels are checked at chosen points, whose values
 * are worked out from the pattern or palette that drew them. Damaged inputs are made by patching
 * one field of a good file with with16 or with32, or by cutting it short. The tests check that
 * directory damage refuses the whole library while image damage fails only its icon.
 */
#include "platform/icons/icon_library.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/base/status_testing.h"
#include "platform/fs/memory_file_system.h"
#include "platform/icons/icon_writer.h"

namespace velmora::icons {
namespace {

// Little-endian bytes for fixtures made by hand.
struct Bytes {
  std::string s;
  Bytes& u8(unsigned v) {
    s.push_back(char(v & 0xFF));
    return *this;
  }
  Bytes& u16(unsigned v) { return u8(v).u8(v >> 8); }
  Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Bytes& zeros(std::size_t n) {
    s.append(n, '\0');
    return *this;
  }
  // Pads with zeros up to an absolute size, unlike the writer's ByteSink::padTo, which rounds up
  // to a multiple. size must not be below the current size, or the unsigned subtraction wraps.
  Bytes& padTo(std::size_t size) { return zeros(size - s.size()); }
};

// A plain image whose pixel (x, y) tells where it is and which icon it is.
IconImage pattern(int side, int icon) {
  // Off the diagonal, pixel (x, y) of icon i is 0xFF, i, x, y from the high byte down; icon 2 at
  // (5, 7) is 0xFF020507. On the diagonal it is 0, fully transparent.
  IconImage image{side, side, {}, {}};
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      image.pixels.push_back(x == y ? 0u
                                    : 0xFF000000u | std::uint32_t(icon) << 16 | std::uint32_t(x) << 8 | unsigned(y));
  return image;
}

// A DIB of `bits` per pixel: `value(x, y)` is the palette index, or the BGR
// colour for 24 bits; the AND mask is set where `transparent(x, y)`.
std::string dib(int side, int bits, const std::vector<std::uint32_t>& palette, std::function<unsigned(int, int)> value,
                std::function<bool(int, int)> transparent) {
  Bytes b;
  // A 40-byte header: size, width, height doubled for the colour and mask rows, 1 plane and the
  // bits per pixel. Then come 16 zero bytes for compression, image size and resolutions, the
  // palette length as colours used, and 4 zero bytes.
  b.u32(40)
      .u32(unsigned(side))
      .u32(unsigned(side * 2))
      .u16(1)
      .u16(unsigned(bits))
      .zeros(16)
      .u32(unsigned(palette.size()))
      .zeros(4);
  for (std::uint32_t colour : palette) b.u32(colour);
  // Rows are padded to 4 bytes. For example, 32 pixels of 1 bit take 4 bytes, 16 of 4 bits take 8,
  // 16 of 24 bits take 48, and a 32-wide mask row takes 4.
  const std::size_t colourRow = std::size_t((side * bits + 31) / 32 * 4), maskRow = std::size_t((side + 31) / 32 * 4);
  // Rows are written from the bottom row up, as a DIB stores them.
  for (int y = side - 1; y >= 0; --y) {
    std::string row(colourRow, '\0');
    for (int x = 0; x < side; ++x) {
      const unsigned v = value(x, y);
      if (bits == 24) {
        // Writes the low byte first, so x << 8 | y gives blue y, green x and red 0, which reads
        // back as 0xFF00xxyy.
        for (int i = 0; i < 3; ++i) row[std::size_t(x * 3 + i)] = char(v >> (8 * i));
      } else {
        const int bit = x * bits;
        // Packs pixels from the high bits down: with 1 bit, x = 0 shifts by 7; with 4 bits, x = 1
        // starts at bit 4 and shifts by 0.
        row[std::size_t(bit / 8)] = char(row[std::size_t(bit / 8)] | v << (8 - bits - bit % 8));
      }
    }
    b.s += row;
  }
  for (int y = side - 1; y >= 0; --y) {
    std::string row(maskRow, '\0');
    for (int x = 0; x < side; ++x)
      if (transparent(x, y)) row[std::size_t(x / 8)] = char(row[std::size_t(x / 8)] | 0x80 >> x % 8);
    b.s += row;
  }
  return b.s;
}

std::string png(int width, int height) {
  Bytes b;
  // Only the signature and an IHDR chunk with big-endian width and height, depth 8 and colour type
  // 6, with no CRC or image data: enough for the size to be read from the header.
  b.s = std::string("\x89PNG\r\n\x1a\n", 8);
  b.s += std::string("\0\0\0\x0dIHDR", 8);
  for (int v : {width, height}) b.u8(unsigned(v) >> 24).u8(unsigned(v) >> 16).u8(unsigned(v) >> 8).u8(unsigned(v));
  b.s += std::string("\x08\x06\0\0\0", 5);
  return b.s;
}

// A 32-bit (or, with wide, 64-bit) program whose one section holds a
// resource tree of one group per image, each image one icon.
std::string program(const std::vector<std::string>& images, bool wide) {
  // The resource section is at address 0x1000 in memory and 0x200 in the file. Tree offsets count
  // from the section start, and data addresses are 0x1000 plus such an offset.
  constexpr std::uint32_t kSectionAddress = 0x1000, kSectionFile = 0x200;
  const std::uint32_t n = std::uint32_t(images.size());
  // Tree: root (2 types), two name directories of n entries, 2n language
  // directories of one entry, 2n data entries, then the data.
  const std::uint32_t namesAt = 16 + 2 * 8, languagesAt = namesAt + 2 * (16 + 8 * n);
  const std::uint32_t leavesAt = languagesAt + 2 * n * (16 + 8), dataAt = leavesAt + 2 * n * 16;
  std::vector<std::string> groups;
  // Group i has one entry that claims 32 x 32 at 32 bits, whatever the image holds, with id i + 1
  // naming image i.
  for (std::uint32_t i = 0; i < n; ++i)
    groups.push_back(Bytes()
                         .u16(0)
                         .u16(1)
                         .u16(1)
                         .u8(32)
                         .u8(32)
                         .u8(0)
                         .u8(0)
                         .u16(1)
                         .u16(32)
                         .u32(std::uint32_t(images[i].size()))
                         .u16(i + 1)
                         .s);
  Bytes tree;
  // The root has no named entries and two id entries, type 3 (images) and 14 (groups). Each has
  // the high bit set to mark a subdirectory.
  tree.zeros(12).u16(0).u16(2);
  tree.u32(3).u32(0x80000000u | namesAt).u32(14).u32(0x80000000u | (namesAt + 16 + 8 * n));
  for (std::uint32_t type = 0; type < 2; ++type) {
    tree.zeros(12).u16(0).u16(n);
    // Image i and group i both get id i + 1 and point to language directory type * n + i, each 24
    // bytes.
    for (std::uint32_t i = 0; i < n; ++i) tree.u32(i + 1).u32(0x80000000u | (languagesAt + (type * n + i) * 24));
  }
  // Each language directory holds one entry, 1033, whose offset has no high bit and so leads to a
  // 16-byte data entry.
  for (std::uint32_t i = 0; i < 2 * n; ++i) tree.zeros(12).u16(0).u16(1).u32(1033).u32(leavesAt + i * 16);
  std::string data;
  for (std::uint32_t type = 0; type < 2; ++type)
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::string& bytes = type == 0 ? images[i] : groups[i];
      // A data entry holds the memory address, the size and 8 zero bytes. Images are laid out
      // first, then groups, in the order of the leaves.
      tree.u32(kSectionAddress + dataAt + std::uint32_t(data.size())).u32(std::uint32_t(bytes.size())).zeros(8);
      data += bytes;
    }
  tree.s += data;
  const unsigned optionalSize = wide ? 240 : 224;
  Bytes file;
  // The old header fills 0x3C bytes, then the offset 0x40 points just past itself, so the PE
  // signature follows at once.
  file.u16(0x5A4D).zeros(0x3A).u32(0x40);
  file.s += std::string("PE\0\0", 4);
  // COFF header: machine, 1 section, 12 zero bytes, then the optional header size and the
  // characteristics. That size is 96 or 112 bytes plus 16 data directories of 8 bytes.
  file.u16(wide ? 0x8664 : 0x14C).u16(1).zeros(12).u16(optionalSize).u16(0x2102);
  const std::size_t optional = file.s.size();
  // The directory count, 16, sits at 92 in a 32-bit optional header and at 108 in a 64-bit one.
  // The 16 zero bytes after it are the first two directories, so the third, the resource
  // directory, gets the section address and the tree size.
  file.u16(wide ? 0x20B : 0x10B).padTo(optional + (wide ? 108 : 92)).u32(16);
  file.zeros(16).u32(kSectionAddress).u32(std::uint32_t(tree.s.size())).padTo(optional + optionalSize);
  // One 40-byte section header, whose raw data starts at 0x200, where the tree is placed after
  // padding.
  file.s += std::string(".rsrc\0\0\0", 8);
  file.u32(std::uint32_t(tree.s.size()))
      .u32(kSectionAddress)
      .u32(std::uint32_t(tree.s.size()))
      .u32(kSectionFile)
      .zeros(16);
  file.padTo(kSectionFile).s += tree.s;
  return file.s;
}

std::vector<EncodedIcon> patternIcons(int count) {
  std::vector<EncodedIcon> icons;
  // Icon i is drawn with pattern(32, i), so a pixel shows which icon was decoded.
  for (int i = 0; i < count; ++i) icons.push_back({encodeIconImage(pattern(32, i))});
  return icons;
}

struct Fixture {
  const char* name;
  std::string bytes;
  int count;
  int index;  // of the icon looked at
  int width, height;
  int x, y;  // of the pixel looked at
  std::uint32_t pixel;
};

std::vector<Fixture> readableFixtures() {
  // checker alternates palette indexes 0 and 1, and corner masks only pixel (0, 0).
  const auto checker = [](int x, int y) { return unsigned((x + y) % 2); };
  const auto corner = [](int x, int y) { return x == 0 && y == 0; };
  const EncodedIcon threeSizes = {encodeIconImage(pattern(16, 1)), encodeIconImage(pattern(32, 2)),
                                  encodeIconImage(pattern(48, 3))};
  const std::string oneBit = dib(32, 1, {0x000000, 0xFFFFFF}, checker, corner);
  // Expected pixels follow from the pattern or palette. Icon 29 at (1, 2) is 0xFF1D0102. With the
  // two-colour 8-bit palette, x = 5 is past the palette and reads as opaque black, while x = 1 is
  // entry 0x00FF00 made opaque. The 24-bit value at (9, 4) is 0xFF000904.
  return {
      {"ico of three sizes shows the 32 x 32 one", writeIconFile(threeSizes), 1, 0, 32, 32, 5, 7, 0xFF020507},
      {"ico: a pixel on the diagonal is transparent", writeIconFile(threeSizes), 1, 0, 32, 32, 3, 3, 0},
      {"icl of 30 icons", writeIconLibrary(patternIcons(30), "FIXTURE"), 30, 29, 32, 32, 1, 2, 0xFF1D0102},
      {"icl first icon", writeIconLibrary(patternIcons(30), "FIXTURE"), 30, 0, 32, 32, 31, 0, 0xFF001F00},
      {"32-bit program", program({encodeIconImage(pattern(32, 4)).bytes, oneBit}, false), 2, 0, 32, 32, 2, 1,
       0xFF040201},
      {"64-bit program", program({oneBit, encodeIconImage(pattern(32, 5)).bytes}, true), 2, 1, 32, 32, 2, 1,
       0xFF050201},
      {"1 bit with its mask: white", writeIconFile({{32, 32, 1, oneBit}}), 1, 0, 32, 32, 1, 0, 0xFFFFFFFF},
      {"1 bit with its mask: masked", writeIconFile({{32, 32, 1, oneBit}}), 1, 0, 32, 32, 0, 0, 0},
      {"4 bits", writeIconFile({{16, 16, 4, dib(16, 4, std::vector<std::uint32_t>(16, 0x112233), checker, corner)}}), 1,
       0, 16, 16, 3, 0, 0xFF112233},
      {"8 bits: index past the palette is black",
       writeIconFile({{16, 16, 8,
                       dib(
                           16, 8, {0x0000FF, 0x00FF00}, [](int x, int) { return unsigned(x); }, corner)}}),
       1, 0, 16, 16, 5, 3, 0xFF000000},
      {"8 bits",
       writeIconFile({{16, 16, 8,
                       dib(
                           16, 8, {0x0000FF, 0x00FF00}, [](int x, int) { return unsigned(x); }, corner)}}),
       1, 0, 16, 16, 1, 3, 0xFF00FF00},
      {"24 bits",
       writeIconFile({{16, 16, 24,
                       dib(
                           16, 24, {}, [](int x, int y) { return unsigned(x << 8 | y); }, corner)}}),
       1, 0, 16, 16, 9, 4, 0xFF000904},
  };
}

TEST(IconLibraryTest, ReadsEveryKindOfLibrary) {
  for (const Fixture& f : readableFixtures()) {
    SCOPED_TRACE(f.name);
    base::Result<IconLibrary> library = IconLibrary::parse(f.bytes);
    ASSERT_OK(library);
    EXPECT_EQ(library->count(), f.count);
    base::Result<IconImage> image = library->image(f.index);
    ASSERT_OK(image);
    EXPECT_EQ(image->width, f.width);
    EXPECT_EQ(image->height, f.height);
    EXPECT_EQ(image->pixel(f.x, f.y), f.pixel);
  }
}

TEST(IconLibraryTest, PngImagesAreHandedOnAsBytes) {
  const std::string bytes = png(48, 40);
  // The directory claims 256 x 256, but the size reported is the 48 x 40 from the PNG header, and
  // no pixels are decoded.
  base::Result<IconLibrary> library = IconLibrary::parse(writeIconFile({{256, 256, 32, bytes}}));
  ASSERT_OK(library);
  base::Result<IconImage> image = library->image(0);
  ASSERT_OK(image);
  EXPECT_EQ(image->png, bytes);
  EXPECT_EQ(image->width, 48);
  EXPECT_EQ(image->height, 40);
  EXPECT_TRUE(image->pixels.empty());
}

// The palette shows the size nearest 32 x 32; a picture of the icon takes the
// largest.
TEST(IconLibraryTest, PicksTheImageForItsUse) {
  const std::string ico = writeIconFile(
      {encodeIconImage(pattern(16, 1)), encodeIconImage(pattern(48, 2)), encodeIconImage(pattern(32, 3))});
  base::Result<IconLibrary> library = IconLibrary::parse(ico);
  ASSERT_TRUE(library.isOk());
  // The sizes are listed as 16, 48, 32: image picks 32 by distance and largestImage picks 48 by
  // area. There is only one icon, so index 1 fails.
  base::Result<IconImage> shown = library->image(0), largest = library->largestImage(0);
  ASSERT_TRUE(shown.isOk() && largest.isOk());
  EXPECT_EQ(shown->width, 32);
  EXPECT_EQ(largest->width, 48);
  EXPECT_EQ(largest->pixel(1, 0), pattern(48, 2).pixel(1, 0));
  EXPECT_FALSE(library->largestImage(1).isOk());
}

TEST(IconLibraryTest, AProgramWithoutIconsIsAnEmptyLibrary) {
  // Both type directories exist but have no entries.
  base::Result<IconLibrary> library = IconLibrary::parse(program({}, false));
  ASSERT_OK(library);
  EXPECT_EQ(library->count(), 0);
  EXPECT_FALSE(library->image(0).isOk());
}

// Returns a copy with a little-endian value written at `at`, which must lie inside bytes.
std::string with32(std::string bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char(value >> (8 * i));
  return bytes;
}
std::string with16(std::string bytes, std::size_t at, unsigned value) {
  bytes[at] = char(value);
  bytes[at + 1] = char(value >> 8);
  return bytes;
}

TEST(IconLibraryTest, DamagedDirectoriesAreRefused) {
  const std::string ico = writeIconFile({encodeIconImage(pattern(32, 1))});
  const std::string icl = writeIconLibrary(patternIcons(2), "X");
  const std::string pe = program({encodeIconImage(pattern(32, 1)).bytes}, false);
  // In the ico, offset 4 is the count, and 14 and 18 are the first entry's length and image
  // offset. In the icl, 0x3C is the new header pointer, 0x40 + 0x24 the resource table offset,
  // 0x80 the alignment shift and 0x80 + 10 the first resource's offset. In the program, 0x40 + 24
  // is the optional header magic, + 96 + 20 the resource directory size and + 224 + 20 the
  // section's file position.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "hello, this is not an icon"},
      {"ico without entries", with16(ico, 4, 0)},
      {"ico directory past the end", with16(ico, 4, 300)},
      {"ico image offset past the end", with32(ico, 18, 0xFFFFFFF0u)},
      {"ico image length past the end", with32(ico, 14, std::uint32_t(ico.size()))},
      {"program header past the end", with32(icl, 0x3C, 0x7FFFFFF0u)},
      {"16-bit resource table past the end", with16(icl, 0x40 + 0x24, 0xFFF0)},
      {"16-bit alignment shift huge", with16(icl, 0x80, 60)},
      {"16-bit resource past the end", with16(icl, 0x80 + 2 + 8, 0xFFFF)},
      {"16-bit table cut short", icl.substr(0, 0x90)},
      {"32-bit section past the end", with32(pe, 0x40 + 24 + 224 + 20, 0xFFFFFF00u)},
      {"32-bit resource size past the section", with32(pe, 0x40 + 24 + 96 + 20, 0x00FFFFFFu)},
      {"32-bit header cut short", pe.substr(0, 0x60)},
      {"32-bit unknown optional header", with16(pe, 0x40 + 24, 0x999)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    base::Result<IconLibrary> library = IconLibrary::parse(c.bytes);
    ASSERT_FALSE(library.isOk());
    // Each refusal must mention "icon library", as damagedLibrary's messages do.
    EXPECT_NE(library.status().message().find("icon library"), std::string::npos);
  }
}

TEST(IconLibraryTest, DamagedImagesFailAlone) {
  const std::string good = encodeIconImage(pattern(32, 1)).bytes;
  // Each case patches one field of a good 32 x 32, 32-bit DIB: 0 is the header size, 4 the width,
  // 8 the height (0xFFFFFFC0 is -64), 14 the bits per pixel and 16 the compression.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"header size below 40", with32(good, 0, 12)},
      {"width of zero", with32(good, 4, 0)},
      {"width beyond any icon", with32(good, 4, 100000)},
      {"height negative", with32(good, 8, 0xFFFFFFC0u)},
      {"bits per pixel of 7", with16(good, 14, 7)},
      {"compressed", with32(good, 16, 1)},
      {"colours cut short", good.substr(0, 40 + 32 * 32 * 4 - 1)},
      {"PNG without a header", std::string("\x89PNG\r\n\x1a\n", 8)},
      {"PNG of size zero", png(0, 16)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A 32-bit program, since its resources have exact lengths (a 16-bit
    // library rounds them up to its alignment).
    base::Result<IconLibrary> library = IconLibrary::parse(program({c.bytes, good}, false));
    // Only image bytes are damaged, so parse succeeds and only icon 0 fails.
    ASSERT_OK(library);
    EXPECT_FALSE(library->image(0).isOk());
    EXPECT_OK(library->image(1));
  }
}

TEST(IconLibraryTest, MissingMaskMakesEveryPixelOpaque) {
  const std::string masked = dib(
      8, 24, {}, [](int, int) { return 0x123456u; }, [](int x, int) { return x == 3; });
  // Rows of 8 pixels at 24 bits are 24 bytes with no padding, and there is no palette, so 40 + 8 *
  // 24 ends just before the mask.
  const std::string noMask = masked.substr(0, 40 + 8 * 3 * 8);
  for (const std::string& bytes : {masked, noMask}) {
    base::Result<IconLibrary> library = IconLibrary::parse(writeIconFile({{8, 8, 24, bytes}}));
    ASSERT_OK(library);
    base::Result<IconImage> image = library->image(0);
    ASSERT_OK(image);
    // Column 3 is masked in the full DIB. Without a mask, the same pixel is the opaque colour,
    // whose stored bytes 56 34 12 read as blue, green and red.
    EXPECT_EQ(image->pixel(3, 5), bytes == masked ? 0u : 0xFF123456u);
  }
}

TEST(IconLibraryTest, LoadsAFileAndReportsAMissingOne) {
  fs::MemoryFileSystem files;
  ASSERT_OK(files.createFolders("/p"));
  const std::string bytes = writeIconLibrary(patternIcons(3), "X");
  auto out = files.createFile("/p/Holiday.icl", 0600);
  ASSERT_OK(out);
  ASSERT_OK((*out)->append(bytes));
  ASSERT_OK((*out)->close());
  base::Result<IconLibrary> library = IconLibrary::load(files, "/p/Holiday.icl");
  ASSERT_OK(library);
  EXPECT_EQ(library->count(), 3);
  // A missing file reports NotFound, passed on from the file system rather than turned into
  // InvalidInput.
  EXPECT_EQ(IconLibrary::load(files, "/p/none.icl").status().code(), base::ErrorCode::NotFound);
}

}  // namespace
}  // namespace velmora::icons
