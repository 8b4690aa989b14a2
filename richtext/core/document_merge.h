#pragma once
// Moving text between documents: a document read from the clipboard is
// inserted at the caret of another, and a stretch of a document is cut out
// into a document of its own for copying. Font and colour indices and the
// objects the text refers to are carried over, so that the text looks the same.

#include "richtext/core/edit_ops.h"

namespace velmora::richtext {

// Inserts all of `from` at `at`; returns the position after the inserted text.
// At the very start of a paragraph that paragraph takes the properties of the
// first inserted one. Refused (returns `at`) inside a table cell.
TextPos insertDocument(TWPRTFText& into, TextPos at, const TWPRTFText& from);

// Copies the text between two positions of `from` (header included) into
// `to`, which is cleared first.
void copyRange(const TWPRTFText& from, TextPos start, TextPos end, TWPRTFText& to);

// Appends copies of all paragraphs of `from` to the end of `into`.
void appendDocument(TWPRTFText& into, const TWPRTFText& from);

}  // namespace velmora::richtext
