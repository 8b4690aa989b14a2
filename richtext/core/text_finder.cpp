#include "richtext/core/text_finder.h"

#include "platform/base/cp1252.h"
#include "platform/base/unicode_text.h"

namespace velmora::richtext {

namespace {

// Case is folded one character for one, so offsets in the text stay valid.
TChar fold(TChar c) { return c < 0x80 ? ((c >= 'A' && c <= 'Z') ? c + 32 : c) : base::simpleCaseFold(c); }

bool same(TChar a, TChar b, bool matchCase) { return a == b || (!matchCase && fold(a) == fold(b)); }

bool inWord(TStringView t, size_t i) {
  if (i >= t.size()) return false;
  if (isWordChar(t[i])) return true;
  return t[i] == '\'' && i > 0 && isWordChar(t[i - 1]) && i + 1 < t.size() && isWordChar(t[i + 1]);
}

// Length of the match of pattern[p..] at text[i..], or npos.
size_t matchAt(TStringView t, size_t i, TStringView pat, size_t p, bool matchCase) {
  const size_t start = i;
  while (p < pat.size()) {
    if (pat[p] == '*') {
      size_t run = i;
      while (inWord(t, run)) ++run;
      // Longest run first, so that "*" takes a whole word.
      for (size_t end = run + 1; end-- > i;) {
        const size_t rest = matchAt(t, end, pat, p + 1, matchCase);
        if (rest != TStringView::npos) return end - start + rest;
      }
      return TStringView::npos;
    }
    if (i >= t.size() || !same(t[i], pat[p], matchCase)) return TStringView::npos;
    ++i;
    ++p;
  }
  return i - start;
}

bool wholeWordAt(TStringView t, size_t start, size_t end) {
  return (start == 0 || !inWord(t, start - 1)) && !inWord(t, end);
}

}  // namespace

bool isWordChar(TChar c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  // The Western code page keeps its own set of word characters, so a Western
  // text splits into the words it always did; other characters are words
  // when they are letters (or marks on them) of any script.
  const unsigned char byte = base::unicodeToCp1252(c);
  if (byte != '?') return byte == 0x8A || byte == 0x8C || byte == 0x9A || byte == 0x9C || byte == 0x9F || byte >= 192;
  return base::isLetterOrMark(c);
}

std::optional<std::pair<size_t, size_t>> findInText(TStringView text, TStringView pattern, size_t from, bool backwards,
                                                    const FindOptions& o) {
  if (pattern.empty()) return std::nullopt;
  auto tryAt = [&](size_t i) -> std::optional<std::pair<size_t, size_t>> {
    const size_t n = matchAt(text, i, pattern, 0, o.matchCase);
    if (n == TStringView::npos || n == 0) return std::nullopt;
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

std::optional<std::pair<TextPos, TextPos>> findInDocument(TWPRTFText& doc, TextPos from, TStringView pattern,
                                                          bool backwards, const FindOptions& options) {
  TParagraph* p = from.par;
  size_t start = static_cast<size_t>(from.offset);
  while (p) {
    const TString text = TWPRTFText::paragraphText(*p);
    if (auto m = findInText(text, pattern, start, backwards, options))
      return std::make_pair(TextPos{p, static_cast<int>(m->first)}, TextPos{p, static_cast<int>(m->second)});
    p = backwards ? p->prev : p->next.get();
    if (p) start = backwards ? static_cast<size_t>(TWPRTFText::paragraphLength(*p)) : 0;
  }
  return std::nullopt;
}

}  // namespace velmora::richtext
