/*
 * Flattens a paragraph's line chain into one text with its attributes, and rebuilds such a copy as
 * a new paragraph in lines of at most 4000 characters. The copy carries the paragraph's
 * properties, so a round trip keeps format, text and attributes.
 */
#include "richtext/core/paragraph_copy.h"

#include <algorithm>

namespace velmora::richtext {

namespace {
// Lines well under the 10000-character limit; layout rebuilds them anyway.
constexpr int kChunk = 4000;
}  // namespace

ParagraphCopy copyParagraph(const TParagraph& par) {
  ParagraphCopy copy;
  copy.format = par;
  for (const TLine* l = par.firstLine.get(); l; l = l->next.get()) {
    copy.text.append(l->text, l->length);
    if (l->attrs) copy.attrs.insert(copy.attrs.end(), l->attrs, l->attrs + l->length);
  }
  // Attributes are kept only when every line had them, so a copy has either one attribute per
  // character or none.
  if (copy.attrs.size() != copy.text.size()) copy.attrs.clear();
  return copy;
}

TParagraph* insertCopy(TWPRTFText& doc, TParagraph* after, const ParagraphCopy& copy) {
  const int total = static_cast<int>(copy.text.size());
  // The 8 extra places leave room beyond the text for the terminating NUL.
  TParagraph* par = doc.NewParagraph(after, std::min(total, kChunk) + 8);
  static_cast<TParFormat&>(*par) = copy.format;
  TLine* line = par->firstLine.get();
  for (int done = 0; done < total;) {
    // The first chunk goes into the new paragraph's first line; each later chunk gets a new line.
    // For example, 9000 characters become lines of 4000, 4000 and 1000.
    if (done > 0) line = doc.newLine(*par, line, std::min(total - done, kChunk) + 8);
    const int n = std::min(total - done, kChunk);
    std::copy_n(copy.text.begin() + done, n, line->text);
    // Attributes are copied only when both the line and the copy have them.
    if (line->attrs && !copy.attrs.empty()) std::copy_n(copy.attrs.begin() + done, n, line->attrs);
    line->length = static_cast<uint16_t>(n);
    line->text[n] = 0;
    done += n;
  }
  par->markChanged();
  return par;
}

}  // namespace velmora::richtext
