/*
 * Holds one box per paragraph (top and height in pixels, in document order) and a map from each
 * paragraph to its box. `rebuild` stacks every box anew. `reformatMarked` lays out only the marked
 * paragraphs and shifts the boxes after them by the change in height. `positionAt`, `caretBox` and
 * the moves translate between pixels and text positions through the boxes and the formatted lines.
 * `m_column` holds the x of a run of vertical moves until `forgetColumn`.
 */
#include "richtext/core/view_geometry.h"

#include <algorithm>

namespace velmora::richtext {

void ViewGeometry::rebuild(TParagraph* first) {
  m_boxes.clear();
  m_boxIndex.clear();
  int y = 0;
  int rowTop = 0;
  int rowBottom = 0;
  for (TParagraph* p = first; p; p = p->next.get()) {
    const int height = paragraphHeight(*p);
    int top = y;
    // A later cell of a row starts at the row's top. For example, cells 16 and 32 high both start
    // at 0, and the next paragraph starts at 32.
    if (p->isCell() && (p->flags & kParCellNotFirst) && p->prev && p->prev->isCell()) {
      top = rowTop;
    } else {
      rowTop = top;
      rowBottom = top;
    }
    rowBottom = std::max(rowBottom, top + height);
    y = rowBottom;
    m_boxIndex[p] = m_boxes.size();
    m_boxes.push_back({p, top, height});
  }
  m_height = y;
}

// Typing changes one paragraph: when its height stays and no paragraph came
// or went, nothing else moves.
bool ViewGeometry::reformatMarked(std::vector<Band>& dirty) {
  int shift = 0;
  for (Box& box : m_boxes) {
    box.top += shift;
    // Unmarked paragraphs are still moved by the running shift.
    if (!(box.par->layoutState & (kLayoutMeasure | kLayoutRepaint))) continue;
    m_layout.measureParagraph(*box.par);
    m_layout.formatParagraph(*box.par);
    box.par->layoutState &= static_cast<uint8_t>(~(kLayoutMeasure | kLayoutRepaint));
    const int height = paragraphHeight(*box.par);
    // Earlier boxes are already updated and this paragraph's flags are cleared, so the caller must
    // rebuild.
    if (height != box.height && box.par->isCell()) return false;  // a row's height depends on all its cells
    // For example, "two more" wrapping at width 60 grows from 16 to 32 pixels: the band runs from
    // 16 to 48 with `toEnd` set, and the view height goes from 48 to 64.
    dirty.push_back({box.top, box.top + height, height != box.height});
    shift += height - box.height;
    box.height = height;
  }
  m_height += shift;
  return true;
}

const ViewGeometry::Box* ViewGeometry::boxOf(const TParagraph* par) const {
  auto it = m_boxIndex.find(par);
  return it == m_boxIndex.end() ? nullptr : &m_boxes[it->second];
}

std::optional<TextPos> ViewGeometry::positionAt(int x, int y) const {
  if (m_boxes.empty()) return std::nullopt;
  // The last box starting at or above y; among cells of a row the one under x.
  auto it = std::upper_bound(m_boxes.begin(), m_boxes.end(), y, [](int v, const Box& b) { return v < b.top; });
  // A y above the first box maps to box 0; the search needs boxes sorted by top, which rebuild
  // gives.
  size_t index = it == m_boxes.begin() ? 0 : static_cast<size_t>(it - m_boxes.begin() - 1);
  // Cells of one row share a top; the search steps back to the left while x lies left of the
  // current cell.
  while (index > 0 && m_boxes[index - 1].top == m_boxes[index].top &&
         x < m_layout.leftOffset(*m_boxes[index].par, false))
    --index;
  const Box& box = m_boxes[index];
  const TLine* line = box.par->firstLine.get();
  while (line->next && y >= box.top + line->next->offset) line = line->next.get();
  const int inLine = indexAtX(*line, x - m_layout.lineLeft(*box.par, *line));
  return TextPos{box.par, lineStart(*box.par, line) + inLine};
}

std::optional<ViewGeometry::CaretBox> ViewGeometry::caretBox(TextPos caret) const {
  const Box* box = boxOf(caret.par);
  if (!box) return std::nullopt;
  int inLine = 0;
  const TLine* line = lineOfOffset(*caret.par, caret.offset, inLine, true);
  if (!line) return std::nullopt;
  // At a wrap the caret belongs to the start of the next line unless it is
  // the end of the text.
  if (line->next && inLine == line->length) {
    line = line->next.get();
    inLine = 0;
  }
  const TextMeasurer& measurer = m_layout.measurer();
  // Space before counts only on the first line and space after only on the last, so the caret
  // height leaves both out, with a minimum of 4 pixels.
  int top = 0;
  if (line == caret.par->firstLine.get())
    top = measurer.pixelsY(base::Twips{std::max(0, caret.par->spaceBefore)}).value;
  const int after = line->next ? 0 : measurer.pixelsY(base::Twips{std::max(0, caret.par->spaceAfter)}).value;
  // For example, offset 2 of "second" with 10-pixel characters gives x = 20 and y = 16.
  return CaretBox{m_layout.lineLeft(*caret.par, *line) + charX(*line, inLine), box->top + line->offset + top,
                  std::max(4, line->height - top - after)};
}

TextPos ViewGeometry::verticalMove(TextPos from, bool down) {
  const std::optional<CaretBox> caret = caretBox(from);
  if (!caret) return from;
  // Only the first move of a run sets the column; later moves keep to it even through shorter
  // lines.
  if (!m_column) m_column = caret->x;
  // Down aims at the bottom of the caret's line, up at one pixel above its top.
  const int y = down ? caret->y + caret->height : caret->y - 1;
  if (y < 0) return {from.par, 0};  // above the first line: stay in it
  return positionAt(*m_column, y).value_or(from);
}

TextPos ViewGeometry::pageMove(TWPRTFText& doc, TextPos from, int scrolled, bool up) {
  const std::optional<CaretBox> caret = caretBox(from);
  if (!caret) return from;
  if (!m_column) m_column = caret->x;
  // For example, a scroll of 160 pixels with 16-pixel lines lands ten lines further down at the
  // same column.
  const TextPos to = positionAt(*m_column, caret->y + scrolled + 1).value_or(from);
  if (to != from) return to;
  return up ? documentStart(doc) : documentEnd(doc);  // at the first or last page
}

bool takeDisplayStyles(LayoutOptions& options, const TWPRTFText& doc) {
  // The copy lets the result compare only the four hide flags.
  const LayoutOptions before = options;
  options.hideInsertPoints = doc.InsertPointAttr.hidden();
  options.hideAutoText = doc.AutomaticTextAttr.hidden();
  options.hideHyperlinks = doc.HyperlinkTextAttr.hidden();
  options.hideProtected = doc.ProtectedTextAttr.hidden();
  return options.hideInsertPoints != before.hideInsertPoints || options.hideAutoText != before.hideAutoText ||
         options.hideHyperlinks != before.hideHyperlinks || options.hideProtected != before.hideProtected;
}

TextPos displayLineStart(TextPos pos) {
  int inLine = 0;
  lineOfOffset(*pos.par, pos.offset, inLine);
  return {pos.par, pos.offset - inLine};
}

TextPos displayLineEnd(TextPos pos) {
  int inLine = 0;
  const TLine* line = lineOfOffset(*pos.par, pos.offset, inLine);
  int end = line->length;
  // Only a wrapped line drops its trailing blank or soft break, so End stops before it; the last
  // line ends at the paragraph end.
  if (line->next && end > 0 && (line->text[end - 1] == ' ' || line->text[end - 1] == kSoftLineBreak)) --end;
  return {pos.par, pos.offset - inLine + end};
}

TextPos startOfDisplayLine(TWPRTFText& doc, int line) {
  for (TParagraph* p = doc.firstParagraph(); p; p = p->next.get()) {
    int offset = 0;
    for (const TLine* l = p->firstLine.get(); l; offset += l->length, l = l->next.get())
      if (line-- == 0) return {p, offset};
  }
  return documentEnd(doc);
}

std::pair<int, int> selectedInLine(const TParagraph& par, const TLine& line, int lineStart, TextPos from, TextPos to) {
  const int a = &par == from.par ? std::max(0, from.offset - lineStart) : 0;
  // A line that does not hold `to` is selected to its end, and the paragraph's last line one
  // further to take in the paragraph end.
  int b = &par == to.par ? to.offset - lineStart : line.length + (line.next ? 0 : 1);
  // For example, with `from` at offset 10, the first line (length 8, start 0) gives a = 10, which
  // is past its end, so -1,-1. The second line (start 8, length 6, not last) gives 2..6.
  if (b <= 0 || a > line.length) return {-1, -1};
  if (b > line.length && line.next) b = line.length;
  return {a, b};
}

}  // namespace velmora::richtext
