// Edit primitives that change the paragraph structure: joining, splitting and
// inserting chains of paragraphs.
#include <algorithm>
#include <cstring>

#include "richtext/core/wp_errors.h"
#include "richtext/core/wprtf_text.h"

namespace velmora::richtext {

namespace {

// Gives a paragraph that absorbs a following table cell the cell's layout state, flags, shading,
// border, tabs and spacing. It copies the indents as well only when withIndents is set;
// joinNextParagraph passes atParagraphStart here.
void takeCellProperties(TParagraph& to, const TParagraph& from, bool withIndents) {
  to.layoutState = from.layoutState;
  to.alignment = from.alignment;
  to.flags = from.flags;
  to.shadingColours = from.shadingColours;
  to.patternWide = from.patternWide;
  to.shadingBackWide = from.shadingBackWide;
  to.shading = from.shading;
  to.border = from.border;
  to.tabSet = from.tabSet;
  to.spaceBefore = from.spaceBefore;
  to.spaceAfter = from.spaceAfter;
  to.lineSpacing = from.lineSpacing;
  to.lineMultiple = from.lineMultiple;
  if (withIndents) {
    to.firstIndent = from.firstIndent;
    to.leftIndent = from.leftIndent;
    to.rightIndent = from.rightIndent;
  }
}

}  // namespace

// Requires par to have a next paragraph with at least one line. The format notice and willRemove
// come before anything moves, so a recorder can still copy both paragraphs as they were. The next
// paragraph's record is freed when gone leaves scope, after its lines have moved to par.
void TWPRTFText::joinNextParagraph(TParagraph& par, bool atParagraphStart) {
  TParagraph* next = par.next.get();
  beforeFormatChange(par);
  if (m_recorder) m_recorder->willRemove(*next);
  if (next->isCell()) takeCellProperties(par, *next, atParagraphStart);
  TLine* last = Get_LastLine(par);
  // Move the next paragraph's lines behind ours; its record is then freed.
  std::unique_ptr<TLine> lines = std::move(next->firstLine);
  lines->prev = last;
  last->next = std::move(lines);
  std::unique_ptr<TParagraph> gone = std::move(par.next);
  par.next = std::move(gone->next);
  if (par.next) par.next->prev = &par;
  par.markChanged();
}

// Returns false, with nothing changed, when the place is protected or when it is a paragraph end
// that may not be joined.
bool TWPRTFText::deleteChar(TParagraph& par, TLine& line, int position) {
  const TAttr* here = nullptr;
  if (line.attrs && position < line.length) here = &line.attrs[position];
  if (isProtected(par, here)) return false;
  beforeTextChange(par);
  if (position < line.length) {
    replaceInLine(par, line, position, 1, TStringView(), nullptr);
    return true;
  }
  if (TLine* next = line.next.get()) {
    const bool firstProtected = next->length > 0 && next->attrs && isProtected(par, &next->attrs[0]);
    // At the end of a wrapped line the deleted character is the next line's first one. It is kept
    // when it is protected or when that line is empty; the rest of the next line then moves up
    // into this one.
    const int skip = firstProtected || next->length == 0 ? 0 : 1;
    const int rest = next->length - skip;
    const int joint = line.length + rest;
    // Keeps at least six free slots past the terminating zero. For example, capacity 40 and joint
    // 35 leave 4, so the line grows to 65.
    if (line.capacity - 1 - joint < 6) growLine(line, joint + 30);
    std::copy_n(&next->text[skip], rest, &line.text[line.length]);
    if (line.attrs) std::copy_n(next->attrs + skip, rest, line.attrs + line.length);
    line.length = static_cast<uint16_t>(joint);
    line.text[joint] = 0;
    deleteLine(par, next);
    return true;
  }
  // End of the paragraph: join the next one, but never out of a table cell.
  if (!par.next || par.isCell()) return false;
  // This point is reached only with position at or past the line end, so atStart holds only for an
  // empty paragraph; that paragraph then takes a joined cell's indents as well.
  const bool atStart = &line == par.firstLine.get() && position == 0;
  joinNextParagraph(par, atStart);
  return true;
}

TParagraph* TWPRTFText::splitParagraph(TParagraph& par, TLine& line, int position) {
  // rest counts the characters after the position in this line; later lines move over whole. For
  // example, "abcd" split at 2 leaves "ab" and starts the new paragraph with "cd".
  position = std::clamp(position, 0, static_cast<int>(line.length));
  const int rest = line.length - position;
  beforeTextChange(par);
  TParagraph* fresh = NewParagraph(&par, rest + 30);
  TLine& head = *fresh->firstLine;
  std::copy_n(&line.text[position], rest, head.text);
  if (line.attrs) std::copy_n(line.attrs + position, rest, head.attrs);
  head.length = static_cast<uint16_t>(rest);
  head.text[rest] = 0;
  line.length = static_cast<uint16_t>(position);
  line.text[position] = 0;
  // Lines after the split line follow head in the new paragraph.
  if (std::unique_ptr<TLine> following = std::move(line.next)) {
    following->prev = &head;
    head.next = std::move(following);
  }
  // The characters on each side of the new paragraph end lose kStyleSplitMark.
  if (line.attrs && position > 0) line.attrs[position - 1].style &= ~kStyleSplitMark;
  if (head.attrs && rest > 0) head.attrs[0].style &= ~kStyleSplitMark;
  par.markChanged();
  fresh->markChanged();
  return fresh;
}

// Inserts a chain at charIndex. par keeps the text before it, the chain's first paragraph is
// appended to par, the rest of the chain follows, and the text after the position continues the
// chain's last paragraph. For example, "abXY" with the chain "1", "2", "3" at 2 gives "ab1", "2",
// "3XY". A null chain succeeds with nothing done; a table cell refuses.
bool TWPRTFText::insertParagraphs(TParagraph& par, int charIndex, std::unique_ptr<TParagraph> chain) {
  if (!chain) return true;
  if (par.isCell()) return false;
  beforeFormatChange(par);
  int offset = 0;
  TLine* line = lineAt(par, charIndex, offset);
  const bool atStart = charIndex == 0;
  // The text after the position becomes a paragraph of its own behind the chain.
  TParagraph* tail = splitParagraph(par, *line, offset);
  // At the paragraph start, par takes only the TParFormat part of the chain's first paragraph.
  if (atStart) static_cast<TParFormat&>(par) = *chain;
  // Join the chain's first paragraph to `par`, link the rest before the tail.
  std::unique_ptr<TParagraph> rest = std::move(chain->next);
  TLine* parLast = Get_LastLine(par);
  std::unique_ptr<TLine> lines = std::move(chain->firstLine);
  lines->prev = parLast;
  parLast->next = std::move(lines);
  TParagraph* lastInserted = &par;
  if (rest) {
    TParagraph* restLast = rest.get();
    while (restLast->next) restLast = restLast->next.get();
    std::unique_ptr<TParagraph> tailOwned = std::move(par.next);
    rest->prev = &par;
    par.next = std::move(rest);
    tailOwned->prev = restLast;
    restLast->next = std::move(tailOwned);
    lastInserted = restLast;
    // The recorder hears of each inserted paragraph after it is linked, from par's successor up to
    // the tail.
    if (m_recorder)
      for (TParagraph* p = par.next.get(); p && p != tail; p = p->next.get()) m_recorder->inserted(*p);
  }
  // The text after the position continues the last inserted paragraph.
  if (lastInserted->next.get() == tail) joinNextParagraph(*lastInserted, false);
  par.markChanged();
  return true;
}

}  // namespace velmora::richtext
