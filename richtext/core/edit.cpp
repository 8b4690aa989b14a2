// The edit primitives of a document: the only ways its text changes, so undo,
// change notification and reformat marks can hook them.
#include <algorithm>
#include <cstring>

#include "platform/base/cp1252.h"
#include "richtext/core/wp_errors.h"
#include "richtext/core/wprtf_text.h"

namespace velmora::richtext {

// protection is a mask of the kinds of protection enforced. The paragraph's flag is tested first;
// without an attribute only that test counts.
bool TWPRTFText::isProtected(const TParagraph& par, const TAttr* attr) const {
  if ((protection & ppParProtected) && (par.flags & kParProtected)) return true;
  if (!attr) return false;
  const uint32_t s = attr->style;
  return ((protection & ppProtected) && (s & kStyleProtected)) || ((protection & ppHidden) && (s & kStyleHidden)) ||
         ((protection & ppIsInsertpoint) && (s & kStyleInsertPoint)) ||
         ((protection & ppAutomatic) && (s & kStyleAutoText));
}

void TWPRTFText::setAttribute(TLine& line, int position, const TAttr& attr) {
  if (!line.attrs) return;
  TAttr a = attr;
  // A plain (non-rich) document measures each character from plainWidths by its code page 1252
  // byte, and a tab is measured as a space.
  if (!isRich()) {
    const TChar c = line.text[position];
    a.width = plainWidths[base::unicodeToCp1252(c == '\t' ? ' ' : c)];
  }
  line.attrs[position] = a;
}

int TWPRTFText::replaceInLine(TParagraph& par, TLine& line, int index, int count, TStringView text, const TAttr* attr) {
  // Both values are clamped to the line. A line of 5 with index 7 and count 3 becomes index 5 and
  // count 0, a pure append.
  index = std::clamp(index, 0, static_cast<int>(line.length));
  count = std::clamp(count, 0, line.length - index);
  beforeTextChange(par);
  const int newLength = line.length - count + static_cast<int>(text.size());
  // Room is needed for the terminating zero; growth adds 6 spare places.
  if (newLength + 1 > line.capacity) growLine(line, newLength + 6);
  // The attribute is chosen before anything moves: the given one, else the first replaced
  // character's (or the one after the index), else the input attribute.
  TAttr a = attr ? *attr : (line.attrs && index < line.length ? line.attrs[index] : m_inputAttr);
  const int tail = line.length - index - count;
  // The tail moves first so that the new text can be copied into the gap; memmove is needed
  // because the two areas overlap.
  std::memmove(&line.text[index + text.size()], &line.text[index + count], tail * sizeof(TChar));
  std::copy(text.begin(), text.end(), &line.text[index]);
  if (line.attrs) {
    std::memmove(line.attrs + index + text.size(), line.attrs + index + count, tail * sizeof(TAttr));
    std::fill_n(line.attrs + index, text.size(), a);
  }
  line.length = static_cast<uint16_t>(newLength);
  line.text[newLength] = 0;
  par.markChanged();
  // Returns the change in length, for example -2 when 3 characters are replaced by 1.
  return static_cast<int>(text.size()) - count;
}

bool TWPRTFText::insertChar(TParagraph& par, TLine& line, TChar ch, int position) {
  position = std::clamp(position, 0, static_cast<int>(line.length));
  const TAttr* here = nullptr;
  // Protection is judged by the character at the position, or by the last one when the position is
  // the line end.
  if (line.attrs && line.length > 0) here = &line.attrs[std::min(position, line.length - 1)];
  if (isProtected(par, here)) {
    if (onProtectedChange) onProtectedChange(TString(1, ch));
    return false;
  }
  beforeTextChange(par);
  if (line.freePlaces() < 4) growLine(line, line.length + 10);
  // In overwrite mode the character at the position is replaced, except at the line end, where it
  // is appended.
  if (insertMode || position == line.length) {
    std::memmove(&line.text[position + 1], &line.text[position], (line.length - position) * sizeof(TChar));
    if (line.attrs) std::move_backward(line.attrs + position, line.attrs + line.length, line.attrs + line.length + 1);
    ++line.length;
  }
  line.text[position] = ch;
  line.text[line.length] = 0;
  // The new character always takes the input attribute, not its neighbour's.
  setAttribute(line, position, m_inputAttr);
  par.markChanged();
  return true;
}

// An index equal to a line's length stays on that line at its end. With lines of 3 and 4, index 3
// gives the first line at offset 3, and index 4 gives the second line at offset 1.
TLine* TWPRTFText::lineAt(TParagraph& par, int charIndex, int& offset) {
  TLine* l = par.firstLine.get();
  while (l->next && charIndex > l->length) {
    charIndex -= l->length;
    l = l->next.get();
  }
  offset = std::min<int>(charIndex, l->length);
  return l;
}

TLine* TWPRTFText::splitLine(TParagraph& par, TLine& line, int offset) {
  const int rest = line.length - offset;
  // The tail line is placed after `line` with 8 spare places; `line` keeps its capacity.
  TLine* tail = newLine(par, &line, rest + 8);
  std::copy_n(&line.text[offset], rest, tail->text);
  if (line.attrs) std::copy_n(line.attrs + offset, rest, tail->attrs);
  tail->length = static_cast<uint16_t>(rest);
  tail->text[rest] = 0;
  line.length = static_cast<uint16_t>(offset);
  line.text[offset] = 0;
  return tail;
}

void TWPRTFText::insertText(TParagraph& par, int charIndex, TStringView text, const TAttr* attr) {
  beforeTextChange(par);
  int offset = 0;
  TLine* line = lineAt(par, charIndex, offset);
  // A split is made only strictly inside a line; at offset 0 the new lines go after the previous
  // line instead.
  if (offset > 0 && offset < line->length) splitLine(par, *line, offset);
  TLine* after = offset == 0 ? line->prev : line;
  // Without a given attribute the paste attribute is used, which deleteText last set.
  const TAttr& a = attr ? *attr : m_pasteAttr;
  // A line holds at most 10000 characters: longer text becomes several lines.
  constexpr size_t kChunk = 4000;
  size_t done = 0;
  do {
    // Text of 9000 characters becomes lines of 4000, 4000 and 1000. Because of the do-while, empty
    // text still adds one empty line.
    const size_t n = std::min(kChunk, text.size() - done);
    TLine* fresh = newLine(par, after, static_cast<int>(n) + 8);
    std::copy_n(text.data() + done, n, fresh->text);
    if (fresh->attrs) std::fill_n(fresh->attrs, n, a);
    fresh->length = static_cast<uint16_t>(n);
    fresh->text[fresh->length] = 0;
    after = fresh;
    done += n;
  } while (done < text.size());
}

void TWPRTFText::deleteText(TParagraph& par, int index, int count) {
  int offset = 0;
  TLine* line = lineAt(par, index, offset);
  while (line && count > 0) {
    // A line entered at its end gives n = 0, and the loop moves on to the next line.
    const int n = std::min(count, line->length - offset);
    if (n > 0) replaceInLine(par, *line, offset, n, TStringView(), nullptr);
    count -= n;
    if (count > 0) {
      line = line->next.get();
      offset = 0;
    }
  }
  // After the deletion the paste attribute becomes that of the character now at the deletion
  // point, or else of the first character of the next line.
  if (line && line->attrs) {
    if (offset < line->length) {
      m_pasteAttr = line->attrs[offset];
    } else if (line->next && line->next->length > 0 && line->next->attrs) {
      m_pasteAttr = line->next->attrs[0];
    }
  }
}

}  // namespace velmora::richtext
