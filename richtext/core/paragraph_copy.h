#pragma once
// A paragraph as a value: its properties, text and attributes, detached from
// any document. Undo keeps these; appending one document to another and
// copying between editors go through them.

#include <string>
#include <vector>

#include "richtext/core/wprtf_text.h"

namespace velmora::richtext {

struct ParagraphCopy {
  TParFormat format;
  TString text;
  std::vector<TAttr> attrs;  // one per character; empty in plain memory format
};

ParagraphCopy copyParagraph(const TParagraph& par);
// Creates a paragraph after `after` (nullptr: at the start) holding the copy,
// marked for reformat; returns it.
TParagraph* insertCopy(TWPRTFText& doc, TParagraph* after, const ParagraphCopy& copy);

}  // namespace velmora::richtext
