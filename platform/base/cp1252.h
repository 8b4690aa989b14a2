#pragma once
// Documents, entries and dictionaries hold text in Windows code page 1252.
// These are the only conversions between it and Unicode (UTF-8).

#include <string>
#include <string_view>

namespace velmora::base {

// Unicode code point of a cp1252 byte. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value.
char32_t cp1252ToUnicode(unsigned char byte);

// cp1252 byte for a code point, or '?' when the code page cannot hold it.
unsigned char unicodeToCp1252(char32_t codePoint);

std::string cp1252ToUtf8(std::string_view cp1252);

// Invalid UTF-8 sequences and characters outside cp1252 become '?'.
std::string utf8ToCp1252(std::string_view utf8);

// Code points of cp1252 text, one for each byte.
std::u32string cp1252ToCodePoints(std::string_view cp1252);
// One byte for each code point; characters outside cp1252 become '?'.
std::string codePointsToCp1252(std::u32string_view codePoints);

}  // namespace velmora::base
