#pragma once
// Whether a TrueType or OpenType font is a symbol font: its character map has
// a Microsoft Symbol subtable (platform 3, encoding 0), which maps the codes
// 0xF020-0xF0FF to the glyphs a document reaches as the bytes 0x20-0xFF.
//
// Both readers check every count and offset against the bytes given; damaged
// or truncated data is simply not a symbol font.

#include <string_view>

namespace velmora::tools {

// `cmapTable`: the bytes of a font's 'cmap' table.
bool hasSymbolCharMap(std::string_view cmapTable);

// `fontFile`: a whole font file (an sfnt: TrueType, OpenType, or the first
// face of a collection).
bool fontFileHasSymbolCharMap(std::string_view fontFile);

}  // namespace velmora::tools
