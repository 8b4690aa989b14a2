/*
 * Cuts text into word spans by the spelling rule and clips paragraph spans to a display line.
 * nextWordIn skips characters that are not word characters, then takes word characters and any
 * apostrophe that a word character follows; wordsIn calls it again from each word's end.
 */
#include "richtext/core/word_scan.h"

#include <algorithm>

#include "richtext/core/text_finder.h"

namespace velmora::richtext {

namespace {
bool wordChar(TStringView text, size_t i) { return i < text.size() && isWordChar(text[i]); }
}  // namespace

std::optional<WordSpan> nextWordIn(TStringView text, size_t from) {
  size_t start = from;
  while (start < text.size() && !wordChar(text, start)) ++start;
  if (start >= text.size()) return std::nullopt;
  size_t end = start + 1;
  while (wordChar(text, end) || (end < text.size() && text[end] == '\'' && wordChar(text, end + 1))) ++end;
  return WordSpan{static_cast<int>(start), static_cast<int>(end)};
}

std::vector<WordSpan> wordsIn(TStringView text) {
  std::vector<WordSpan> words;
  for (auto w = nextWordIn(text, 0); w; w = nextWordIn(text, static_cast<size_t>(w->end))) words.push_back(*w);
  return words;
}

std::vector<WordSpan> spansInLine(const std::vector<WordSpan>& spans, int lineStart, int lineLength) {
  std::vector<WordSpan> inLine;
  const int lineEnd = lineStart + lineLength;
  for (const WordSpan& s : spans) {
    if (s.end <= lineStart) continue;
    // The spans are in order, so the first one starting at or past the line end ends the scan.
    if (s.start >= lineEnd) break;
    inLine.push_back({std::max(s.start, lineStart) - lineStart, std::min(s.end, lineEnd) - lineStart});
  }
  return inLine;
}

}  // namespace velmora::richtext
