/*
 * Splits the paragraph chain once into blocks: one per line of an ordinary paragraph, and one per
 * table row. Each block records the document-wide number of its first line, so the blocks stay
 * sorted and blockOfLine can binary-search them. printBand stacks blocks from a given line into a
 * band, and the same walk paints them when asked. countBands repeats printBand until it returns 0.
 */
#include "richtext/core/pagination.h"

#include <algorithm>

#include "richtext/core/layout.h"

namespace velmora::richtext {

Paginator::Paginator(const TParagraph* first) {
  for (const TParagraph* par = first; par;) {
    if (par->isCell()) {
      addRow(par);
      // par is not advanced here: addRow takes it by reference and leaves it after the row.
      continue;
    }
    for (const TLine* line = par->firstLine.get(); line; line = line->next.get()) {
      const bool startsPar = line == par->firstLine.get();
      // A page break applies only to a paragraph's first line, and keep-with-next only to its last
      // line.
      m_blocks.push_back({m_lineCount++, 1, line->height, par, line, startsPar,
                          startsPar && (par->flags & kParPageBreak) != 0,
                          !line->next && (par->flags & kParKeepNext) != 0});
    }
    par = par->next.get();
  }
}

// Cells from `par` to the cell that does not continue the row form one block.
void Paginator::addRow(const TParagraph*& par) {
  // A null line marks the block as a row; the line count and height are filled in by the loop.
  Block row{m_lineCount, 0, 0, par, nullptr, true, (par->flags & kParPageBreak) != 0, false};
  while (par) {
    for (const TLine* line = par->firstLine.get(); line; line = line->next.get()) ++row.lineCount;
    // Cells stand side by side, so the row is as tall as its tallest cell, not the sum of the
    // cells.
    row.height = std::max(row.height, paragraphHeight(*par));
    const bool continues = (par->flags & kParRowContinues) != 0;
    // Overwritten for each cell, so the row keeps the flag of its last cell.
    row.keepWithNext = (par->flags & kParKeepNext) != 0;
    par = par->next.get();
    // The row ends at a cell without kParRowContinues, at the end of the document, or before a
    // paragraph that is not a cell.
    if (!continues || !par || !par->isCell()) break;
  }
  m_lineCount += row.lineCount;
  m_blocks.push_back(row);
}

size_t Paginator::blockOfLine(int line) const {
  auto it =
      std::upper_bound(m_blocks.begin(), m_blocks.end(), line, [](int l, const Block& b) { return l < b.firstLine; });
  return it == m_blocks.begin() ? 0 : static_cast<size_t>(it - m_blocks.begin() - 1);
}

void Paginator::paintBlock(const Block& block, int top, const PaintLine& paint) const {
  if (block.line) {
    paint(*block.par, *block.line, top);
    return;
  }
  int left = block.lineCount;
  // A row paints the lines of its cells in turn, each at the row's top plus the line's offset
  // within its paragraph.
  for (const TParagraph* par = block.par; par && left > 0; par = par->next.get())
    for (const TLine* line = par->firstLine.get(); line && left > 0; line = line->next.get(), --left)
      paint(*par, *line, top + line->offset);
}

int Paginator::printBand(int firstLine, int bandHeight, const PaintLine* paint) const {
  // Returning 0 signals the end, so a start at or past the last line reads as a finished document.
  if (m_blocks.empty() || firstLine >= m_lineCount) return 0;
  int y = 0;
  for (size_t i = blockOfLine(std::max(0, firstLine)); i < m_blocks.size(); ++i) {
    const Block& b = m_blocks[i];
    // The first block of a band skips every check, so each call places at least one block.
    const bool atTop = y == 0;
    if (!atTop) {
      if (b.pageBreakBefore) return b.firstLine;
      int needed = b.height;
      // A paragraph kept with the next goes together with the next block.
      if (b.keepWithNext && i + 1 < m_blocks.size()) needed += m_blocks[i + 1].height;
      if (y + b.height > bandHeight || (b.keepWithNext && y + needed > bandHeight)) return b.firstLine;
    }
    if (paint) paintBlock(b, y, *paint);
    y += b.height;
  }
  return 0;
}

// The do-while counts one band even for an empty document. Ten 16 px lines in 50 px bands start
// bands at 0, 3, 6 and 9, which is 4 bands.
int Paginator::countBands(int bandHeight) const {
  int bands = 0, line = 0;
  do {
    line = printBand(line, bandHeight);
    ++bands;
  } while (line != 0);
  return bands;
}

}  // namespace velmora::richtext
