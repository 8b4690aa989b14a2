#pragma once
// TWPTextFinder: searching text with `*` as a wildcard. A `*` stands for any
// run of word characters (possibly none); a match is never empty. Without
// matchCase, letters compare by their simple case folding, in every script.
// Word characters are A-Z, a-z, among the characters of code page 1252 the
// letters S/s and OE/oe with caron or ligature, Y with diaeresis and
// U+00C0-U+00FF, and beyond it every letter or combining mark; an apostrophe
// between word characters belongs to the word. Digits end a word.

#include <optional>
#include <utility>

#include "richtext/core/edit_ops.h"

namespace velmora::richtext {

struct FindOptions {
  bool matchCase = false;
  bool wholeWord = false;
};

bool isWordChar(TChar c);

// First match starting at or after `from` (forward), or the last match ending
// at or before `from` (backwards); [start, end) in the text.
std::optional<std::pair<size_t, size_t>> findInText(TStringView text, TStringView pattern, size_t from, bool backwards,
                                                    const FindOptions& options);

// The same over a document, paragraph by paragraph from `from`; matches do not
// cross paragraph ends.
std::optional<std::pair<TextPos, TextPos>> findInDocument(TWPRTFText& doc, TextPos from, TStringView pattern,
                                                          bool backwards, const FindOptions& options);

}  // namespace velmora::richtext
