// Table rows: a row group with its definition is written before the first cell.
#include <algorithm>
#include <climits>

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

TWPRTFWriter::RowDefinition TWPRTFWriter::rowOf(const TParagraph& first) const {
  RowDefinition row{{}, first.leftIndent, first.rightIndent};
  for (const TParagraph* c = &first; c && c->isCell() && row.cells.size() < kMaxRowCells; c = c->next.get()) {
    row.cells.push_back(RowCell{c->border, c->shadingColours, c->shading, c->cellShare, c->cellOffset,
                                c->spaceBefore, c->lineSpacing});
    if (endsRow(*c)) break;
  }
  return row;
}

void TWPRTFWriter::writeCellBorder(const TBorder& b) {
  const char* line = (b.flags & kBorderDouble) ? "\\brdrdb" : "\\brdrs";
  const bool box = b.flags & kBorderBox;
  if (box || (b.flags & kBorderTop)) out("\\clbrdrt"), out(line);
  if (box || (b.flags & kBorderBottom)) out("\\clbrdrb"), out(line);
  if (box || (b.flags & kBorderLeft)) out("\\clbrdrl"), out(line);
  if (box || (b.flags & kBorderRight)) out("\\clbrdrr"), out(line);
  out("\\brdrw"), outNumber(b.width * 20);
  if (b.colourSpacing != 0) out("\\brdrcf"), outNumber(b.colour());
  if (b.style & kBorderDotted) out("\\brdrdot");
  if (b.style & kBorderHairline) out("\\brdrhair");
}

void TWPRTFWriter::openRow(const TParagraph& par) {
  openGroup(GroupKind::Row);
  inForce() = ParState{};  // \pard below resets what the reader has in force
  out("\\pard\\trowd\\trgaph"), outNumber(base::mulDiv(par.border.colourSpacing & 0xF0, 567, 160));
  out("\\trleft"), outNumber(par.leftIndent);
  // A page narrower than its margins leaves no room: the row has no width.
  const int64_t width = std::max<int64_t>(0, int64_t{m_doc->header().usableWidth()} - par.rightIndent);
  m_lastRow = rowOf(par);
  int end = 0;
  for (const RowCell& c : m_lastRow.cells) {
    if (c.border.hasBorder()) writeCellBorder(c.border);
    if (c.shadingColours != 0) {
      out("\\clshdng\\clcfpat"), outNumber(c.shadingColours & 0x0F);
      if (writesBackColour(c.shading, c.shadingColours)) out("\\clcbpat"), outNumber(c.shadingColours >> 4);
    }
    // A row's cells end at its right edge: cells beyond it (more cells than
    // edges, or edges out of order) end there too, so that the row does not
    // widen at every save.
    end = std::min(c.offset + c.share, 255);
    out("\\cellx"), outNumber(cellEdge(width, end) + par.leftIndent);
  }
  // A row with fewer cells than its definition had keeps that definition's
  // right edge, which the shares are parts of.
  if (end < 255 && width > 0 && m_lastRow.cells.size() < kMaxRowCells) out("\\cellx"), outNumber(width + par.leftIndent);
  out("\\intbl");
}

}  // namespace velmora::rtf
