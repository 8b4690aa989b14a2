#include "tools/core/symbol_char_map.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace velmora::tools {
namespace {

void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}
void put32(std::string& out, uint32_t v) {
  put16(out, v >> 16);
  put16(out, v & 0xFFFF);
}

// A 'cmap' table with one (empty format 4) subtable per encoding record.
std::string cmapTable(const std::vector<std::pair<int, int>>& encodings) {
  std::string t;
  put16(t, 0);
  put16(t, static_cast<uint32_t>(encodings.size()));
  const uint32_t subtable = 4 + 8 * static_cast<uint32_t>(encodings.size());
  for (auto [platform, encoding] : encodings) {
    put16(t, platform);
    put16(t, encoding);
    put32(t, subtable);
  }
  put16(t, 4);  // format
  put16(t, 14);
  return t;
}

// An sfnt file holding a 'head' table and `cmap`, starting at `base` bytes
// into the file (for faces inside a collection).
std::string fontFile(const std::string& cmap, uint32_t base = 0) {
  std::string f;
  put32(f, 0x00010000);
  put16(f, 2);
  put16(f, 0);
  put16(f, 0);
  put16(f, 0);
  const uint32_t data = base + 12 + 2 * 16;
  for (auto [tag, offset, length] : {std::tuple{0x68656164u, data, 4u}, std::tuple{0x636D6170u, data + 4, 0u}}) {
    put32(f, tag);
    put32(f, 0);
    put32(f, offset);
    put32(f, tag == 0x636D6170u ? static_cast<uint32_t>(cmap.size()) : length);
  }
  put32(f, 0);
  return f + cmap;
}

TEST(SymbolCharMap, OnlyAMicrosoftSymbolSubtableMakesASymbolFont) {
  EXPECT_TRUE(hasSymbolCharMap(cmapTable({{1, 0}, {3, 0}})));
  EXPECT_FALSE(hasSymbolCharMap(cmapTable({{0, 3}, {1, 0}, {3, 1}})));
  EXPECT_FALSE(hasSymbolCharMap(cmapTable({})));
  EXPECT_TRUE(fontFileHasSymbolCharMap(fontFile(cmapTable({{3, 0}}))));
  EXPECT_FALSE(fontFileHasSymbolCharMap(fontFile(cmapTable({{3, 1}}))));
}

TEST(SymbolCharMap, TheFirstFaceOfACollectionCounts) {
  std::string collection;
  put32(collection, 0x74746366);
  put32(collection, 0x00010000);
  put32(collection, 1);
  put32(collection, 16);
  EXPECT_TRUE(fontFileHasSymbolCharMap(collection + fontFile(cmapTable({{3, 0}}), 16)));
}

TEST(SymbolCharMap, DamagedDataIsNoSymbolFont) {
  const std::string cmap = cmapTable({{3, 0}});
  const std::string file = fontFile(cmap);
  // Every truncation of the table and of the file is refused without reading past the end.
  for (size_t n = 0; n < cmap.size() - 2; ++n) EXPECT_FALSE(hasSymbolCharMap(cmap.substr(0, n))) << n;
  for (size_t n = 0; n < file.size() - 2; ++n) EXPECT_FALSE(fontFileHasSymbolCharMap(file.substr(0, n))) << n;
  // A subtable offset past the table's end.
  std::string farOffset = cmap;
  farOffset[8] = '\x7F';
  EXPECT_FALSE(hasSymbolCharMap(farOffset));
  // A cmap length past the file's end.
  std::string longCmap = file;
  longCmap[12 + 16 + 12] = '\x7F';
  EXPECT_FALSE(fontFileHasSymbolCharMap(longCmap));
}

}  // namespace
}  // namespace velmora::tools
