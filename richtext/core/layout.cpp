/*
 * Lays out paragraphs in pixels. Indents and border spacing given in twips are converted through
 * the measurer into left and right offsets and an available width. A table cell is placed by
 * cellOffset and cellShare, read as parts of 255 of the row width. formatDocument measures and
 * formats only the paragraphs flagged for it. The free functions map between character indices and
 * x positions in a line, spread justification pixels over its blanks, and find the line that holds
 * a paragraph offset.
 */
#include "richtext/core/layout.h"

#include <algorithm>

#include "platform/base/units.h"

namespace velmora::richtext {

using base::mulDiv;

namespace {

// Border spacing is whole millimetres; a millimetre is 56.7 twips.
int borderSpacingTwips(const TParagraph& par) { return par.border.hasBorder() ? par.border.spacing() * 567 / 10 : 0; }

}  // namespace

// The header and measurer are held by reference and must outlive the layout.
TextLayout::TextLayout(const TTextHeader& header, TextMeasurer& measurer) : m_header(header), m_measurer(measurer) {}

int TextLayout::defaultTabInterval() const {
  const int res = m_measurer.resolutionX();
  // A third of an inch when measuring in inches, otherwise a centimetre; at 96 pixels per inch the
  // first is 32. The result is at least 1 even for a zero resolution.
  return std::max(1, m_header.measureInches ? mulDiv(res, 100, 300) : mulDiv(res, 100, 254));
}

int TextLayout::pixelsX(int32_t twips) const { return m_measurer.pixelsX(base::Twips{twips}).value; }
int TextLayout::pixelsY(int32_t twips) const { return m_measurer.pixelsY(base::Twips{twips}).value; }

int TextLayout::borderSpacingPixels(const TParagraph& par) const {
  return par.border.hasBorder() ? pixelsX(borderSpacingTwips(par)) + 1 : 0;
}

int TextLayout::leftOffset(const TParagraph& par, bool firstLine) const {
  const int border = borderSpacingPixels(par);
  if (par.isCell()) {
    const int rowLeft = pixelsX(par.leftIndent);
    const int rowWidth = std::max(0, m_layoutWidth - rowLeft - pixelsX(par.rightIndent));
    // The cell's left edge is cellOffset/255 of the row width. For example, a layout width of 600
    // with no indents and cellOffset 85 gives 200.
    return rowLeft + rowWidth * par.cellOffset / 255 + border;
  }
  return pixelsX(firstLine ? par.firstIndent : par.leftIndent) + border;
}

int TextLayout::rightOffset(const TParagraph& par) const {
  const int border = borderSpacingPixels(par);
  if (par.isCell()) {
    const int rowLeft = pixelsX(par.leftIndent);
    const int rowWidth = std::max(0, m_layoutWidth - rowLeft - pixelsX(par.rightIndent));
    // The cell's right edge is (cellOffset + cellShare)/255 of the row. With width 600 and 85 +
    // 85, the edge is at 400, leaving 200 on the right.
    const int cellRight = rowLeft + rowWidth * (par.cellOffset + par.cellShare) / 255;
    return m_layoutWidth - cellRight + border;
  }
  return pixelsX(par.rightIndent) + border;
}

int TextLayout::availableWidth(const TParagraph& par, bool firstLine) const {
  const int width = m_layoutWidth - rightOffset(par) - leftOffset(par, firstLine);
  // Indents that leave no room still get 16 pixels.
  return width > 0 ? width : 16;
}

void TextLayout::markAll(TParagraph* first) {
  for (TParagraph* p = first; p; p = p->next.get()) p->markChanged();
}

int TextLayout::formatDocument(TParagraph* first, bool all) {
  int count = 0;
  for (TParagraph* p = first; p; p = p->next.get()) {
    if (all) p->markChanged();
    // Skips paragraphs that have neither the measure flag nor the repaint flag, and clears both
    // flags after formatting.
    if (!(p->layoutState & (kLayoutMeasure | kLayoutRepaint))) continue;
    measureParagraph(*p);
    formatParagraph(*p);
    p->layoutState &= static_cast<uint8_t>(~(kLayoutMeasure | kLayoutRepaint));
    ++count;
  }
  return count;
}

int TextLayout::lineLeft(const TParagraph& par, const TLine& line) const {
  const bool first = &line == par.firstLine.get();
  const int left = leftOffset(par, first);
  const int free = std::max(0, availableWidth(par, first) - line.usedWidth);
  // Alignment 1 moves the line right by the free space, 2 moves it by half of it; any other value
  // keeps it at the left edge.
  if (par.alignment == 1) return left + free;
  if (par.alignment == 2) return left + free / 2;
  return left;
}

int paragraphHeight(const TParagraph& par) {
  const TLine* last = par.firstLine.get();
  if (!last) return 0;
  while (last->next) last = last->next.get();
  return last->offset + last->height;
}

int charX(const TLine& line, int index) {
  index = std::clamp(index, 0, static_cast<int>(line.length));
  int x = 0;
  if (line.justifyCount == 0 && line.justifyExtra == 0) {
    for (int i = 0; i < index; ++i) x += line.attrs[i].width;
    return x;
  }
  // Justified: every blank before the last word gets the quotient, the first
  // `justifyExtra` of them one pixel more.
  int end = line.length;
  while (end > 0 && (line.text[end - 1] == ' ' || line.text[end - 1] == kSoftLineBreak)) --end;
  int blank = 0;
  for (int i = 0; i < index; ++i) {
    x += line.attrs[i].width;
    // Only blanks before the trailing blanks and soft breaks get extra pixels. For example,
    // justifyCount 3 and justifyExtra 1 add 4 to the first blank and 3 to each later one.
    if (line.text[i] == ' ' && i < end) x += line.justifyCount + (blank++ < line.justifyExtra ? 1 : 0);
  }
  return x;
}

void charPositions(const TLine& line, std::vector<int>& xs) {
  // xs holds length + 1 entries, with the same spreading as charX: xs[i] is character i's left
  // edge and the last entry is the line's width.
  xs.resize(line.length + 1);
  int end = line.length;
  while (end > 0 && (line.text[end - 1] == ' ' || line.text[end - 1] == kSoftLineBreak)) --end;
  const bool justified = line.justifyCount != 0 || line.justifyExtra != 0;
  int x = 0, blank = 0;
  for (int i = 0; i < line.length; ++i) {
    xs[i] = x;
    x += line.attrs[i].width;
    if (justified && line.text[i] == ' ' && i < end) x += line.justifyCount + (blank++ < line.justifyExtra ? 1 : 0);
  }
  xs[line.length] = x;
}

int indexAtX(const TLine& line, int x) {
  std::vector<int> xs;
  charPositions(line, xs);
  // Returns the first character whose midpoint, rounded up, lies right of x. For a character
  // spanning 10..20, x 14 picks it and x 15 picks the next one.
  for (int i = 0; i < line.length; ++i)
    if (x < (xs[i] + xs[i + 1] + 1) / 2) return i;
  // The caret never stands after a soft break or a trailing blank that ends a wrapped line.
  int end = line.length;
  // A trailing blank is dropped only on a line that has a successor; the last line keeps the caret
  // after it.
  if (end > 0 && (line.text[end - 1] == kSoftLineBreak || (line.next && line.text[end - 1] == ' '))) --end;
  return end;
}

TLine* lineOfOffset(const TParagraph& par, int offset, int& inLine, bool preferEnd) {
  TLine* line = par.firstLine.get();
  while (line) {
    const bool last = !line->next;
    if (offset < line->length || last || (preferEnd && offset == line->length)) {
      inLine = std::clamp(offset, 0, static_cast<int>(line->length));
      return line;
    }
    offset -= line->length;
    line = line->next.get();
  }
  inLine = 0;
  return nullptr;
}

int lineStart(const TParagraph& par, const TLine* target) {
  int start = 0;
  // Sums the lengths before target; a target that is not in the paragraph yields the whole length.
  for (const TLine* line = par.firstLine.get(); line && line != target; line = line->next.get()) start += line->length;
  return start;
}

}  // namespace velmora::richtext
