#pragma once
// The editor's operations on a document, built on the document's edit
// primitives: positions as (paragraph, offset), inserting text that may hold
// paragraph ends, deleting ranges across paragraphs, applying attributes.
// Every operation marks the paragraphs it touches for reformat.

#include <functional>
#include <string>
#include <string_view>

#include "richtext/core/wprtf_text.h"

namespace velmora::richtext {

// A caret position: the paragraph and the character offset within it
// (0..length; length is the place before the paragraph end).
struct TextPos {
  TParagraph* par = nullptr;
  int offset = 0;
  friend bool operator==(const TextPos&, const TextPos&) = default;
};

// Position over the whole document: every paragraph end counts as one character.
int globalPosition(const TWPRTFText& doc, TextPos pos);
// The position of a global position, clamped to the end of the text.
TextPos positionAt(TWPRTFText& doc, int global);
TextPos documentStart(TWPRTFText& doc);
TextPos documentEnd(TWPRTFText& doc);
// True when a stands before b in the document.
bool isBefore(TextPos a, TextPos b);
// Index of the paragraph in the document (0 for the first).
int paragraphIndex(const TWPRTFText& doc, const TParagraph* par);

// Inserts text at pos with the attribute; CR, LF and CR LF end paragraphs.
// Returns the position after the inserted text.
TextPos insertText(TWPRTFText& doc, TextPos pos, TStringView text, const TAttr& attr);
// Inserts text at pos as it is: line feeds stay in the paragraph as soft
// line breaks. Returns the position after it.
TextPos insertInParagraph(TWPRTFText& doc, TextPos pos, TStringView text, const TAttr& attr);
// Splits the paragraph at pos; returns the start of the new paragraph, which
// starts without a page break.
TextPos splitAt(TWPRTFText& doc, TextPos pos);
// Joins the next paragraph to par; false (nothing done) for the last
// paragraph, a table cell, or a next paragraph that is a cell.
bool joinWithNext(TWPRTFText& doc, TParagraph& par);
// Deletes the text between from and to (in either order) and joins the
// paragraphs at the ends unless one is a table cell; returns the start.
TextPos deleteRange(TWPRTFText& doc, TextPos from, TextPos to);
// Calls change for every character between from and to.
void applyToRange(TWPRTFText& doc, TextPos from, TextPos to, const std::function<void(TAttr&)>& change);
// The paragraphs from from.par to to.par (inclusive), in order.
std::vector<TParagraph*> paragraphsBetween(TextPos from, TextPos to);
// The text between two positions, paragraph ends as CR LF.
TString rangeText(TextPos from, TextPos to);
// Character at pos (0 at a paragraph end) and its attribute (the one before
// it at a paragraph end; nullptr for an empty paragraph).
TChar charAt(TextPos pos);
// True when the document's protection (TProtectProp) forbids changing any
// character between from and to; with from == to, inserting at that place
// (judged by the character after it, or the last one at a paragraph end).
// `run` receives the text of the protected run found (at most 254 characters).
bool isProtectedRange(const TWPRTFText& doc, TextPos from, TextPos to, TString* run = nullptr);
const TAttr* attrAt(TextPos pos);

}  // namespace velmora::richtext
