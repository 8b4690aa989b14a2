// Table rows: a row group with its definition is written before the first cell.
#include <algorithm>
#include <climits>
#include <string>

#include "platform/base/units.h"
#include "richtext/rtf/rtf_writer.h"

namespace velmora::rtf {

using namespace velmora::richtext;

namespace {

constexpr size_t kMaxRowCells = 50;

// The right edge, in a row of the given width, of the cells up to a share of
// 255: the truncated position, unless in a narrow row the reader would turn
// that into another share while a neighbour gives the same one back. An edge
// is never 0 in a row with room: the reader gives a cell at 0 a share of its own.
int64_t cellEdge(int64_t width, int share) {
  const int64_t truncated = width * share / 255;
  if (width <= 0 || width > INT32_MAX) return truncated;
  for (const int64_t edge : {truncated, truncated + 1, truncated - 1}) {
    if (edge >= 1 && base::mulDiv(255, static_cast<int32_t>(edge), static_cast<int32_t>(width)) == share) return edge;
  }
  return std::max<int64_t>(1, truncated);
}

}  // namespace

bool TWPRTFWriter::endsRow(const TParagraph& cell) {
  const TParagraph* next = cell.next.get();
  return !(cell.flags & kParRowContinues) || !next || !next->isCell() || !(next->flags & kParCellNotFirst);
}

namespace {

void appendNumber(std::string& words, int64_t value) { words += std::to_string(value); }

// The colour word follows when the border's colour and spacing, as the
// reader will have them, are not 0: a cell's spacing is the row's cell gap,
// whatever the cell held before.
void appendCellBorder(std::string& words, const TBorder& b, uint8_t rowGap) {
  const std::string line = sideLine(b);
  const bool box = b.flags & kBorderBox;
  if (box || (b.flags & kBorderTop)) words.append("\\clbrdrt").append(line);
  if (box || (b.flags & kBorderBottom)) words.append("\\clbrdrb").append(line);
  if (box || (b.flags & kBorderLeft)) words.append("\\clbrdrl").append(line);
  if (box || (b.flags & kBorderRight)) words.append("\\clbrdrr").append(line);
  words += "\\brdrw";
  appendNumber(words, b.widthTwips());
  if (b.colour() != 0 || rowGap != 0) {
    words += "\\brdrcf";
    appendNumber(words, b.colour());
  }
  if (b.style & kBorderDotted) words += "\\brdrdot";
  if (b.style & kBorderHairline) words += "\\brdrhair";
}

}  // namespace

// Rows are told apart by the words that define them, so that a row whose
// cells differ only in what the definition does not hold (or holds in
// another form) shares the definition before it, in this save as in the next.
std::string TWPRTFWriter::rowDefinition(const TParagraph& first) const {
  std::string words = "\\trowd\\trgaph";
  appendNumber(words, base::mulDiv(first.border.colourSpacing & 0xF0, 567, 160));
  words += "\\trleft";
  appendNumber(words, first.leftIndent);
  // A page narrower than its margins leaves no room: the row has no width.
  const int64_t width = std::max<int64_t>(0, int64_t{m_doc->header().usableWidth()} - first.rightIndent);
  int64_t lastEdge = 0;
  size_t cells = 0;
  for (const TParagraph* c = &first; c && c->isCell() && cells < kMaxRowCells; c = c->next.get()) {
    ++cells;
    if (writesBorder(c->border, true)) appendCellBorder(words, c->border, first.border.spacing());
    if (c->hasShadingColours()) {
      words += "\\clshdng\\clcfpat";
      appendNumber(words, c->patternColour());
      if (writesBackColour(*c)) {
        words += "\\clcbpat";
        appendNumber(words, c->shadingBack());
      }
    }
    // A row's cells end at its right edge: cells beyond it (more cells than
    // edges, or edges out of order) end there too, so that the row does not
    // widen at every save.
    lastEdge = cellEdge(width, std::min(c->cellOffset + c->cellShare, 255));
    words += "\\cellx";
    appendNumber(words, lastEdge + first.leftIndent);
    if (endsRow(*c)) break;
  }
  // A row with fewer cells than its definition had keeps that definition's
  // right edge, which the shares are parts of.
  if (lastEdge < width && cells < kMaxRowCells) {
    words += "\\cellx";
    appendNumber(words, width + first.leftIndent);
  }
  return words;
}

void TWPRTFWriter::openRow(const TParagraph& par) {
  openGroup(GroupKind::Row);
  inForce() = ParState{};  // \pard below resets what the reader has in force
  m_lastRow = rowDefinition(par);
  out("\\pard");
  out(m_lastRow);
  out("\\intbl");
}

}  // namespace velmora::rtf
