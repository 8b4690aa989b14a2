#include "richtext/core/text_finder.h"

#include <array>
#include <string>

#include "platform/base/cp1252.h"

namespace velmora::richtext {

namespace {

constexpr unsigned char foldOne(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  if (c == 0x8A || c == 0x8C) return static_cast<unsigned char>(c + 16);  // Š Œ
  if (c == 0x9F) return 0xFF;                                             // Ÿ
  return c;
}

// Search across a whole diary folds every character it passes: a table.
constexpr auto kFold = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = foldOne(static_cast<unsigned char>(c));
  return table;
}();

unsigned char fold(unsigned char c) { return kFold[c]; }

bool same(char a, char b, bool matchCase) {
  const auto x = static_cast<unsigned char>(a), y = static_cast<unsigned char>(b);
  return matchCase ? x == y : fold(x) == fold(y);
}

bool inWord(std::string_view t, size_t i) {
  if (i >= t.size()) return false;
  const auto c = static_cast<unsigned char>(t[i]);
  if (isWordChar(c)) return true;
  return c == '\'' && i > 0 && isWordChar(static_cast<unsigned char>(t[i - 1])) && i + 1 < t.size() &&
         isWordChar(static_cast<unsigned char>(t[i + 1]));
}

// Length of the match of pattern[p..] at text[i..], or npos.
size_t matchAt(std::string_view t, size_t i, std::string_view pat, size_t p, bool matchCase) {
  const size_t start = i;
  while (p < pat.size()) {
    if (pat[p] == '*') {
      size_t run = i;
      while (inWord(t, run)) ++run;
      // Longest run first, so that "*" takes a whole word.
      for (size_t end = run + 1; end-- > i;) {
        const size_t rest = matchAt(t, end, pat, p + 1, matchCase);
        if (rest != std::string_view::npos) return end - start + rest;
      }
      return std::string_view::npos;
    }
    if (i >= t.size() || !same(t[i], pat[p], matchCase)) return std::string_view::npos;
    ++i;
    ++p;
  }
  return i - start;
}

bool wholeWordAt(std::string_view t, size_t start, size_t end) {
  return (start == 0 || !inWord(t, start - 1)) && !inWord(t, end);
}

}  // namespace

bool isWordChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0x8A || c == 0x8C || c == 0x9A || c == 0x9C ||
         c == 0x9F || c >= 192;
}

std::optional<std::pair<size_t, size_t>> findInText(std::string_view text, std::string_view pattern, size_t from,
                                                    bool backwards, const FindOptions& o) {
  if (pattern.empty()) return std::nullopt;
  auto tryAt = [&](size_t i) -> std::optional<std::pair<size_t, size_t>> {
    const size_t n = matchAt(text, i, pattern, 0, o.matchCase);
    if (n == std::string_view::npos || n == 0) return std::nullopt;
    if (o.wholeWord && !wholeWordAt(text, i, i + n)) return std::nullopt;
    return std::make_pair(i, i + n);
  };
  if (!backwards) {
    // Only a place that starts like the pattern is worth a full try.
    const bool literalStart = pattern[0] != '*';
    for (size_t i = from; i < text.size(); ++i) {
      if (literalStart && !same(text[i], pattern[0], o.matchCase)) continue;
      if (auto m = tryAt(i)) return m;
    }
    return std::nullopt;
  }
  for (size_t i = std::min(from, text.size()); i-- > 0;)
    if (auto m = tryAt(i); m && m->second <= from) return m;
  return std::nullopt;
}

std::optional<std::pair<TextPos, TextPos>> findInDocument(TWPRTFText& doc, TextPos from, std::string_view pattern,
                                                          bool backwards, const FindOptions& options) {
  TParagraph* p = from.par;
  size_t start = static_cast<size_t>(from.offset);
  while (p) {
    // One byte per character: offsets in the converted text are the paragraph's.
    const std::string text = base::codePointsToCp1252(TWPRTFText::paragraphText(*p));
    if (auto m = findInText(text, pattern, start, backwards, options))
      return std::make_pair(TextPos{p, static_cast<int>(m->first)}, TextPos{p, static_cast<int>(m->second)});
    p = backwards ? p->prev : p->next.get();
    if (p) start = backwards ? static_cast<size_t>(TWPRTFText::paragraphLength(*p)) : 0;
  }
  return std::nullopt;
}

}  // namespace velmora::richtext
