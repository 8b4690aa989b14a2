#pragma once
// TWPTextFinder: searching text with `*` as a wildcard. A `*` stands for any
// run of word characters (possibly none); a match is never empty. Word
// characters are A-Z, a-z, the cp1252 letters S/s and OE/oe with caron or
// ligature, Y with diaeresis, and bytes 192-255; an apostrophe followed by a
// word character inside a word belongs to it. Digits end a word.

#include <optional>
#include <string_view>
#include <utility>

#include "richtext/core/edit_ops.h"

namespace velmora::richtext {

struct FindOptions {
  bool matchCase = false;
  bool wholeWord = false;
};

bool isWordChar(unsigned char c);

// First match starting at or after `from` (forward), or the last match ending
// at or before `from` (backwards); [start, end) in the text.
std::optional<std::pair<size_t, size_t>> findInText(std::string_view text, std::string_view pattern, size_t from,
                                                    bool backwards, const FindOptions& options);

// The same over a document, paragraph by paragraph from `from`; matches do not
// cross paragraph ends.
std::optional<std::pair<TextPos, TextPos>> findInDocument(TWPRTFText& doc, TextPos from, std::string_view pattern,
                                                          bool backwards, const FindOptions& options);

}  // namespace velmora::richtext
