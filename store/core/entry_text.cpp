/*
 * Tells real entry text from the noise a wrong or missing password gives: an empty entry, bytes
 * that start with the RTF mark after blanks, or a sample that passes the plain-text checks. Those
 * checks look only at the first 4096 bytes, so the cost stays bounded for large entries.
 */
#include "store/core/entry_text.h"

#include <algorithm>
#include <cstddef>

namespace velmora::store {
namespace {

constexpr std::size_t kSampleBytes = 4096;

// Backspace counts as blank here as well.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\b'; }

bool beginsLikeRtf(std::string_view bytes) {
  const auto first = std::find_if_not(bytes.begin(), bytes.end(), isBlank);
  // When every byte is blank the rest is empty and the RTF test fails.
  return bytes.substr(static_cast<std::size_t>(first - bytes.begin())).starts_with("{\\rtf");
}

bool isTextControl(unsigned char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Valid UTF-8, except that the sample may end inside a character.
bool isUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // The length comes from the lead byte's high bits; a continuation byte (10xxxxxx) or 0xF8 and
    // above gets 0.
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // 0xC0 and 0xC1 can only begin overlong forms, and leads above 0xF4 go past U+10FFFF.
    if (length == 0 || (length == 2 && lead < 0xC2) || (length == 4 && lead > 0xF4)) return false;
    for (std::size_t k = 1; k < length; ++k) {
      // A character cut off by the sample's end is accepted.
      if (i + k == bytes.size()) return true;
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

bool looksLikePlainText(std::string_view sample) {
  std::size_t high = 0;
  for (char c : sample) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && !isTextControl(byte)) || byte == 0x7F) return false;
    if (byte >= 0x80) ++high;
  }
  // For "Ca\xE7a \xE9t\xE9": 3 of 8 bytes are high, 6 <= 8, so it passes without being UTF-8.
  return high * 2 <= sample.size() || isUtf8(sample);
}

}  // namespace

bool readsAsEntryText(std::string_view plain) {
  return plain.empty() || beginsLikeRtf(plain) || looksLikePlainText(plain.substr(0, kSampleBytes));
}

}  // namespace velmora::store
