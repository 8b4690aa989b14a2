/*
 * Decodes and encodes UTF-8 with one replacement character for each malformed sequence. Case
 * folding and the letter test work by binary search over tables sorted by code point. decodeOne
 * always consumes at least one byte, so the decoding loop ends.
 */
#include "platform/base/unicode_text.h"

#include <algorithm>
#include <iterator>

namespace velmora::base {
namespace {

struct FoldPair {
  char32_t from;
  char32_t to;
};

constexpr FoldPair kFoldTable[] = {
#include "platform/base/case_fold_table.inc"
};

bool isScalarValue(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

// Decodes one sequence starting at text[i]; returns its length in bytes (at
// least one) and the character, U+FFFD for anything malformed.
size_t decodeOne(std::string_view text, size_t i, char32_t& out) {
  const auto lead = static_cast<unsigned char>(text[i]);
  out = kReplacementCharacter;
  if (lead < 0x80) {
    out = lead;
    return 1;
  }
  // The leads C0 and C1 could only encode values below 0x80, so like continuation bytes they get
  // length 0.
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4) return 1;
  char32_t c = lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    // Returning k consumes the lead and the k-1 good continuation bytes, and the breaking byte is
    // decoded anew. E6 9D followed by 'x' gives one U+FFFD and then 'x'.
    if (i + k >= text.size()) return k;
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return k;
    c = (c << 6) | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // This rejects overlong forms and surrogates. E0 80 AF decodes to 0x2F, which is below 0x800, so
  // all three bytes become one U+FFFD.
  if (c >= kSmallest[length] && isScalarValue(c)) out = c;
  return length;
}

}  // namespace

std::u32string utf8ToCodePoints(std::string_view utf8) {
  std::u32string out;
  // Each code point takes at least one byte, so the input size is an upper bound.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    char32_t c;
    i += decodeOne(utf8, i, c);
    out.push_back(c);
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (!isScalarValue(c)) c = kReplacementCharacter;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string codePointsToUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t c : codePoints) appendUtf8(out, c);
  return out;
}

char32_t simpleCaseFold(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  const auto* end = std::end(kFoldTable);
  // lower_bound needs the table sorted by from. A character without an entry folds to itself.
  const auto* it = std::lower_bound(std::begin(kFoldTable), end, c,
                                    [](const FoldPair& pair, char32_t key) { return pair.from < key; });
  return it != end && it->from == c ? it->to : c;
}

namespace {
struct CharRange {
  char32_t first, last;
};
constexpr CharRange kLetterTable[] = {
#include "platform/base/letter_table.inc"
};
}  // namespace

bool isLetterOrMark(char32_t c) {
  // OR-ing with 0x20 lowers A..Z onto a..z, so one range test covers both cases.
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  const auto* end = std::end(kLetterTable);
  const auto* it = std::upper_bound(std::begin(kLetterTable), end, c,
                                    [](char32_t key, const CharRange& range) { return key < range.first; });
  // upper_bound finds the first range that starts after c. With sorted, non-overlapping ranges,
  // the range before it is the only one that can hold c.
  return it != std::begin(kLetterTable) && c <= (it - 1)->last;
}

}  // namespace velmora::base
