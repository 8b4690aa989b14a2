// Table rows: a row group with its definition is written before the first cell.
#include "platform/base/units.h"
#include "richtext/rtf/rtf_writer.h"

namespace velmora::rtf {

using namespace velmora::richtext;

namespace {
constexpr size_t kMaxRowCells = 50;
}

std::vector<TWPRTFWriter::RowCell> TWPRTFWriter::rowOf(const TParagraph& first) const {
  std::vector<RowCell> cells;
  for (const TParagraph* c = &first; c && c->isCell() && cells.size() < kMaxRowCells; c = c->next.get()) {
    if (c != &first && !(c->flags & kParCellNotFirst)) break;  // the next row starts
    cells.push_back(RowCell{c->border, c->shadingColours, c->shading, c->cellShare, c->cellOffset, c->spaceBefore,
                            c->lineSpacing});
    if (!(c->flags & kParRowContinues)) break;
  }
  return cells;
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
  const int64_t usable = m_doc->header().usableWidth();
  m_lastRow = rowOf(par);
  for (const RowCell& c : m_lastRow) {
    if (c.border.hasBorder()) writeCellBorder(c.border);
    if (c.shadingColours != 0) {
      out("\\clshdng\\clcfpat"), outNumber(c.shadingColours & 0x0F);
      if (c.shading != 100) out("\\clcbpat"), outNumber(c.shadingColours >> 4);
    }
    out("\\cellx"), outNumber((usable - par.rightIndent) * (c.offset + c.share) / 255 + par.leftIndent);
  }
  out("\\intbl");
}

}  // namespace velmora::rtf
