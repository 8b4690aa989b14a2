#pragma once
// Pagination: distributes the formatted lines of a document over bands (the
// text area of printed pages). Lines are numbered from 0 over the whole
// document. A table row is placed as one block: its cells stand side by side
// and share the row's height. A paragraph with a page break before it starts
// a new band; a paragraph kept with the next moves to the next band when it
// and the first line of the next paragraph do not fit together.

#include <functional>
#include <vector>

#include "richtext/core/paragraph.h"

namespace velmora::richtext {

class Paginator {
 public:
  // Called for every line placed in paint mode, with the y of the line's top
  // relative to the band's top.
  using PaintLine = std::function<void(const TParagraph&, const TLine&, int top)>;

  // Takes the lines as they are formatted now; build it again after a reformat.
  explicit Paginator(const TParagraph* first);

  int lineCount() const { return m_lineCount; }
  // Places blocks from the one holding line `firstLine` into a band of the
  // given height and returns the number of the first line that did not fit,
  // or 0 when the document ended inside the band. A block that does not fit
  // at the very top of a band is placed anyway, so every call advances.
  // With `paint` set, every placed line is handed to it.
  int printBand(int firstLine, int bandHeight, const PaintLine* paint = nullptr) const;
  // Number of bands of this height the document needs.
  int countBands(int bandHeight) const;

 private:
  struct Block {
    int firstLine;
    int lineCount;
    int height;
    const TParagraph* par;  // first paragraph of the block
    const TLine* line;      // the line (single-line blocks) or nullptr for a table row
    bool startsParagraph;
    bool pageBreakBefore;
    bool keepWithNext;  // last line of a paragraph kept with the next
  };
  void addRow(const TParagraph*& par);
  size_t blockOfLine(int line) const;
  void paintBlock(const Block& block, int top, const PaintLine& paint) const;

  std::vector<Block> m_blocks;
  int m_lineCount = 0;
};

}  // namespace velmora::richtext
