#pragma once
// The words of a text as spelling sees them: runs of word characters
// (isWordChar: A-Z, a-z, the Western letters with caron or ligature, Y with
// diaeresis, U+00C0-U+00FF, and the letters and marks of every other script). An apostrophe belongs to a word when a
// word character stands on both sides of it ("John's"); every other character, digits included, ends a word. Spell
// checking in a dialog and as the user types walk the text with these same rules, so both stop on the same words.

#include <optional>
#include <vector>

#include "richtext/core/text_char.h"

namespace velmora::richtext {

struct WordSpan {
  int start = 0;  // offset of the first character
  int end = 0;    // offset after the last one
  friend bool operator==(const WordSpan&, const WordSpan&) = default;
};

// The first word that starts at or after `from`; nullopt when none does.
std::optional<WordSpan> nextWordIn(TStringView text, size_t from);
// Every word of the text, in order.
std::vector<WordSpan> wordsIn(TStringView text);
// The parts of paragraph spans (in order) that fall on the line holding
// characters lineStart..lineStart+lineLength-1, as offsets within that line:
// a word cut by a line wrap is marked on both lines.
std::vector<WordSpan> spansInLine(const std::vector<WordSpan>& spans, int lineStart, int lineLength);

}  // namespace velmora::richtext
