/*
 * Converts between Windows code page 1252 and Unicode one character at a time. A byte maps to a
 * code point through the table for 0x80..0x9F and by identity elsewhere, and a reverse search maps
 * it back. The string functions chain these maps with a private UTF-8 encoder and decoder, so
 * output keeps the character count of the input.
 */
#include "platform/base/cp1252.h"

#include <array>

namespace velmora::base {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// This function is private to this file, so it does not clash with the public appendUtf8 of
// unicode_text. Example: 0xE9 is below 0x800, so it becomes 0xC0|3 = 0xC3 and then 0x80|0x29 =
// 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i], advancing i; returns U+FFFD on a bad one.
char32_t nextCodePoint(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  // extra is the count of continuation bytes. A lead of 0x80..0xBF is itself a continuation byte
  // and gets -1.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead > 0xF4) return 0xFFFD;
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return 0xFFFD;
    const auto next = static_cast<unsigned char>(text[i]);
    // i is not moved past a byte that breaks the sequence, so the next call reads that byte as a
    // new lead: 0xC3 followed by 'x' gives U+FFFD and then 'x'.
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (next & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace

char32_t cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return byte;
}

unsigned char unicodeToCp1252(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<unsigned char>(codePoint);
  }
  // This is a linear search over 32 entries. The table also holds the C1 values of the undefined
  // bytes, so those code points return to their original byte.
  for (size_t k = 0; k < kHighControls.size(); ++k) {
    if (kHighControls[k] == codePoint) return static_cast<unsigned char>(0x80 + k);
  }
  return '?';
}

std::string cp1252ToUtf8(std::string_view cp1252) {
  std::string out;
  // The reserve is only a lower bound, because bytes from 0x80 up take two or three UTF-8 bytes.
  out.reserve(cp1252.size());
  for (char c : cp1252) appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    out += static_cast<char>(unicodeToCp1252(nextCodePoint(utf8, i)));
  }
  return out;
}

std::u32string cp1252ToCodePoints(std::string_view cp1252) {
  std::u32string out(cp1252.size(), U'\0');
  for (size_t i = 0; i < cp1252.size(); ++i) out[i] = cp1252ToUnicode(static_cast<unsigned char>(cp1252[i]));
  return out;
}

std::string codePointsToCp1252(std::u32string_view codePoints) {
  std::string out(codePoints.size(), '\0');
  for (size_t i = 0; i < codePoints.size(); ++i) out[i] = static_cast<char>(unicodeToCp1252(codePoints[i]));
  return out;
}

}  // namespace velmora::base
