/*
 * Position arithmetic and low-level edits on a document of linked paragraphs, each split into
 * lines that hold text and per-character attributes. A TextPos is a paragraph pointer plus an
 * offset, while a global position counts characters with one extra for each paragraph end;
 * globalPosition and positionAt convert between the two. Range functions first order their ends
 * with isBefore and visit paragraphs with paragraphsBetween, so callers may pass the ends either
 * way round.
 */
#include "richtext/core/edit_ops.h"

#include <algorithm>

#include "richtext/core/layout.h"
#include "richtext/core/paragraph_copy.h"

namespace velmora::richtext {

namespace {
constexpr size_t kInsertChunk = 4000;
}

// Each paragraph before pos.par adds its length plus one for its end. For example, with "ab" and
// "cd", {second, 1} gives 3 + 1 = 4.
int globalPosition(const TWPRTFText& doc, TextPos pos) {
  int global = 0;
  for (const TParagraph* p = doc.firstParagraph(); p && p != pos.par; p = p->next.get())
    global += TWPRTFText::paragraphLength(*p) + 1;
  return global + pos.offset;
}

// A negative global is clamped to 0, and one past the end stops at the end of the last paragraph.
// An offset equal to a paragraph's length stays on that paragraph: with "ab" and "cd", 2 is the
// end of "ab" and 3 the start of "cd".
TextPos positionAt(TWPRTFText& doc, int global) {
  TParagraph* p = doc.firstParagraph();
  global = std::max(0, global);
  while (true) {
    const int length = TWPRTFText::paragraphLength(*p);
    if (global <= length || !p->next) return {p, std::min(global, length)};
    global -= length + 1;
    p = p->next.get();
  }
}

TextPos documentStart(TWPRTFText& doc) { return {doc.firstParagraph(), 0}; }

TextPos documentEnd(TWPRTFText& doc) {
  TParagraph* last = doc.lastParagraph();
  return {last, TWPRTFText::paragraphLength(*last)};
}

// Equal positions are not before each other. For different paragraphs the search walks forward
// from a's paragraph, so its cost grows with the distance between them.
bool isBefore(TextPos a, TextPos b) {
  if (a.par == b.par) return a.offset < b.offset;
  for (const TParagraph* p = a.par; p; p = p->next.get())
    if (p == b.par) return true;
  return false;
}

int paragraphIndex(const TWPRTFText& doc, const TParagraph* par) {
  int n = 0;
  for (const TParagraph* p = doc.firstParagraph(); p && p != par; p = p->next.get()) ++n;
  return n;
}

// The line holding the offset, and the offset inside that line, locate the split. The page break
// flag is cleared on the new paragraph, and the start of that paragraph is returned.
TextPos splitAt(TWPRTFText& doc, TextPos pos) {
  int inLine = 0;
  TLine* line = lineOfOffset(*pos.par, pos.offset, inLine, true);
  TParagraph* fresh = doc.splitParagraph(*pos.par, *line, inLine);
  fresh->flags &= static_cast<uint8_t>(~kParPageBreak);
  return {fresh, 0};
}

// For example, 9000 characters go in as 4000, 4000 and 1000, each after the one before; the
// position after the text is returned.
TextPos insertInParagraph(TWPRTFText& doc, TextPos pos, TStringView text, const TAttr& attr) {
  // The document's insertText puts the text in one line, and a line holds at
  // most 10000 characters: longer text goes in pieces.
  for (size_t done = 0; done < text.size(); done += kInsertChunk) {
    const TStringView chunk = text.substr(done, kInsertChunk);
    doc.insertText(*pos.par, pos.offset, chunk, &attr);
    pos.offset += static_cast<int>(chunk.size());
  }
  return pos;
}

// Text is split at each '\r' or '\n', with CR LF counted as one break. start can reach text.size()
// after a trailing break, so "a\r" inserts "a", splits, and then inserts an empty piece. The
// result is the position after the last character.
TextPos insertText(TWPRTFText& doc, TextPos pos, TStringView text, const TAttr& attr) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(U"\r\n", start);
    const TStringView piece = text.substr(start, end == TStringView::npos ? TStringView::npos : end - start);
    pos = insertInParagraph(doc, pos, piece, attr);
    if (end == TStringView::npos) break;
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    pos = splitAt(doc, pos);
    start = end + 1;
  }
  return pos;
}

// Cells never join in either direction, and the last paragraph has nothing to join with. Otherwise
// the join is the document's deleteChar at the offset just past the last line's text, and its
// result is returned.
bool joinWithNext(TWPRTFText& doc, TParagraph& par) {
  if (!par.next || par.isCell() || par.next->isCell()) return false;
  TLine* last = doc.Get_LastLine(par);
  return doc.deleteChar(par, *last, last->length);
}

// The tail of from's paragraph and the head of to's paragraph are cut, paragraphs in between are
// deleted, and the two ends are joined. If a cell refuses the join, two paragraphs remain. The
// earlier position is returned.
TextPos deleteRange(TWPRTFText& doc, TextPos from, TextPos to) {
  if (isBefore(to, from)) std::swap(from, to);
  if (from.par == to.par) {
    doc.deleteText(*from.par, from.offset, to.offset - from.offset);
    return from;
  }
  const int length = TWPRTFText::paragraphLength(*from.par);
  doc.deleteText(*from.par, from.offset, length - from.offset);
  while (from.par->next.get() != to.par) doc.deleteParagraph(from.par->next.get());
  doc.deleteText(*to.par, 0, to.offset);
  joinWithNext(doc, *from.par);
  return from;
}

// Both end paragraphs are included. If to's paragraph never follows, the walk runs on to the
// document end.
std::vector<TParagraph*> paragraphsBetween(TextPos from, TextPos to) {
  if (isBefore(to, from)) std::swap(from, to);
  std::vector<TParagraph*> out;
  for (TParagraph* p = from.par; p; p = p->next.get()) {
    out.push_back(p);
    if (p == to.par) break;
  }
  return out;
}

void applyToRange(TWPRTFText& doc, TextPos from, TextPos to, const std::function<void(TAttr&)>& change) {
  if (isBefore(to, from)) std::swap(from, to);
  for (TParagraph* p : paragraphsBetween(from, to)) {
    doc.beforeTextChange(*p);
    const int begin = p == from.par ? from.offset : 0;
    // Paragraphs in the middle of the range take every character.
    const int end = p == to.par ? to.offset : INT32_MAX;
    int at = 0;
    for (TLine* l = p->firstLine.get(); l; l = l->next.get()) {
      // at counts offsets across lines. A line without attributes skips the inner loop, so the
      // next line adds its length to keep at aligned for the lines after it.
      for (int i = 0; i < l->length && l->attrs; ++i, ++at)
        if (at >= begin && at < end) change(l->attrs[i]);
      if (!l->attrs) at += l->length;
    }
    p->markChanged();
  }
}

TString rangeText(TextPos from, TextPos to) {
  if (isBefore(to, from)) std::swap(from, to);
  TString out;
  for (TParagraph* p : paragraphsBetween(from, to)) {
    const TString text = TWPRTFText::paragraphText(*p);
    const int begin = p == from.par ? from.offset : 0;
    const int end = p == to.par ? to.offset : static_cast<int>(text.size());
    out.append(text, begin, std::max(0, end - begin));
    // Paragraph ends come out as "\r\n", although global positions count them as one. The std::max
    // above guards against an end before begin.
    if (p != to.par) out += U"\r\n";
  }
  return out;
}

namespace {

// Each protection bit of the document applies only to characters that carry the matching style
// bit.
bool protectedAttr(const TWPRTFText& doc, const TAttr& a) {
  const uint32_t p = doc.protection, st = a.style;
  return ((p & ppProtected) && (st & kStyleProtected)) || ((p & ppHidden) && (st & kStyleHidden)) ||
         ((p & ppIsInsertpoint) && (st & kStyleInsertPoint)) || ((p & ppAutomatic) && (st & kStyleAutoText));
}

}  // namespace

bool isProtectedRange(const TWPRTFText& doc, TextPos from, TextPos to, TString* run) {
  // With no protection the answer is false without reading any text. Under ppParProtected a
  // flagged paragraph is protected as a whole.
  if (doc.protection == 0) return false;
  if (isBefore(to, from)) std::swap(from, to);
  for (TParagraph* p : paragraphsBetween(from, to)) {
    if ((doc.protection & ppParProtected) && (p->flags & kParProtected)) return true;
    const ParagraphCopy copy = copyParagraph(*p);
    if (copy.attrs.empty() || copy.text.empty()) continue;
    const int n = static_cast<int>(copy.text.size());
    int begin = p == from.par ? from.offset : 0;
    int end = p == to.par ? to.offset : n;
    // An empty range is an insertion, so the character after it decides. begin is clamped to the
    // last character, so an insertion at a paragraph's end checks its last character: with n = 11
    // and an insertion at 11, begin becomes 10 and end 11.
    if (begin == end) end = begin + 1;  // an insertion: the character after it
    begin = std::min(begin, n - 1);
    end = std::min(end, n);
    for (int i = begin; i < end; ++i) {
      if (!protectedAttr(doc, copy.attrs[i])) continue;
      // The reported run is at most 254 characters of the same format, starting at the first
      // protected character, not the whole range.
      if (run) {
        int j = i;
        while (j < n && j - i < 254 && copy.attrs[j].sameFormat(copy.attrs[i])) ++j;
        *run = copy.text.substr(i, j - i);
      }
      return true;
    }
  }
  return false;
}

TChar charAt(TextPos pos) {
  int inLine = 0;
  const TLine* line = lineOfOffset(*pos.par, pos.offset, inLine);
  // Returns 0 when the offset has no character in its line.
  return line && inLine < line->length ? line->text[inLine] : 0;
}

const TAttr* attrAt(TextPos pos) {
  int inLine = 0;
  // attrAt returns the attribute of the character before pos, or of the first character at offset
  // 0. Callers pass offset + 1 to read the character at offset. The result is null when the line
  // has no attributes.
  const int offset = pos.offset > 0 ? pos.offset - 1 : 0;
  const TLine* line = lineOfOffset(*pos.par, offset, inLine);
  if (!line || inLine >= line->length || !line->attrs) return nullptr;
  return &line->attrs[inLine];
}

}  // namespace velmora::richtext
