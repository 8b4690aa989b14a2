// The RTF writer's header, groups and paragraph starts and ends.
#include "richtext/rtf/rtf_writer.h"

#include <algorithm>
#include <string>

#include "platform/base/units.h"

namespace velmora::rtf {

using namespace velmora::richtext;

namespace {

const char* familyWord(uint8_t family) {
  switch (family & 0xF0) {
    case 0x20: return "\\fswiss";
    case 0x30: return "\\fmodern";
    case 0x40: return "\\fscript";
    case 0x50: return "\\fdecor";
    default: return "\\fnil";
  }
}

}  // namespace

// The line words after a side word. Other readers take the width for the
// side just named only, so a line of no whole points (which only files of
// other writers hold) names its width at every side.
std::string sideLine(const TBorder& b) {
  std::string line = (b.flags & kBorderDouble) ? "\\brdrdb" : (b.style & kBorderThick) ? "\\brdrth" : "\\brdrs";
  if (b.widthExtra != 0) line += "\\brdrw" + std::to_string(b.widthTwips());
  return line;
}

void TWPRTFWriter::start() {
  m_groups.clear();
  m_lastRow.clear();
  m_prevRtfCode = m_prevHidden = m_runOpen = false;
  out("{\\rtf1\\ansi\\deff");
  const uint8_t defaultFont = m_doc->header().defaultFont;
  outNumber(m_doc->isRich() && defaultFont < m_doc->header().fontCount() ? defaultFont : 0);
  out("\\deftab720");
  writeFontTable();
  writeColourTable();
  const TPage& p = m_doc->header().page;
  outWord("\\paperw", p.width);
  outWord("\\paperh", p.height);
  outWord("\\margl", p.marginLeft);
  outWord("\\margr", p.marginRight);
  outWord("\\margt", p.marginTop);
  outWord("\\margb", p.marginBottom);
  writeInfo();
}

void TWPRTFWriter::writeFontTable() {
  const TTextHeader& h = m_doc->header();
  out("{\\fonttbl");
  auto entry = [this](int n, const TFontEntry& f) {
    outWord("{\\f", n);
    out(familyWord(f.family));
    outWord("\\fcharset", f.charset);
    // Escaped like text: a brace or backslash in a name must not end the entry.
    out(' ');
    text(f.name);
    out(";}");
  };
  if (m_doc->isRich()) {
    for (int i = 0; i < h.fontCount(); ++i) entry(i, h.fonts[i]);
  } else {
    entry(0, h.fonts[m_doc->inputAttr().font % kFontCount]);
  }
  out('}');
}

void TWPRTFWriter::writeColourTable() {
  out("{\\colortbl");
  // 15 entries, or the whole table a file defined beyond them.
  for (int i = 0; i < m_doc->header().colours.count; ++i) {
    const TRgb& c = m_doc->header().colours[i];
    outWord("\\red", c.r);
    outWord("\\green", c.g);
    outWord("\\blue", c.b);
    out(';');
  }
  out('}');
}

void TWPRTFWriter::writeInfo() {
  const TTextHeader& h = m_doc->header();
  // Escaped like text, so a brace or backslash in a title cannot end the group.
  if (!h.title.empty()) {
    out("{\\title ");
    text(h.title);
    out('}');
  }
  if (!h.subject.empty()) {
    out("{\\subject\t");
    text(h.subject);
    out('}');
  }
  if (!h.comment.empty()) {
    out("{\\comment\t");
    text(h.comment);
    out('}');
  }
}

bool TWPRTFWriter::hasGroup(GroupKind kind) const {
  for (const Group& g : m_groups)
    if (g.kind == kind) return true;
  return false;
}

void TWPRTFWriter::openGroup(GroupKind kind) {
  out('{');
  m_groups.push_back(Group{kind, m_groups.empty() ? ParState{} : m_groups.back().inForce});
}

void TWPRTFWriter::closeDownTo(GroupKind kind) {
  while (m_groups.size() > 1) {
    const GroupKind k = m_groups.back().kind;
    out('}');
    m_groups.pop_back();
    if (k == kind) break;
  }
}

void TWPRTFWriter::closeGroups(const TParagraph& par) {
  const bool cell = par.isCell();
  if (hasGroup(GroupKind::Border)) {
    const bool prevEnded = m_prevPar && (m_prevPar->border.flags & kBorderGroupEnds);
    if (!writesBorder(par.border) || prevEnded || (cell && !hasGroup(GroupKind::Row))) closeDownTo(GroupKind::Border);
  }
  if (hasGroup(GroupKind::Row)) {
    const bool firstCell = cell && !(par.flags & kParCellNotFirst);
    if (!cell || (firstCell && rowDefinition(par) != m_lastRow)) closeDownTo(GroupKind::Row);
  }
  // Cells carry their tabs inside the row group; a tab group closes for the
  // other paragraphs only.
  if (!(cell && hasGroup(GroupKind::Row)) && hasGroup(GroupKind::Tab) && par.tabSet != inForce().tabSet)
    closeDownTo(GroupKind::Tab);
}

void TWPRTFWriter::paragraphStart(const TParagraph& par) {
  if (m_groups.empty()) openGroup(GroupKind::Body);
  m_prevHidden = m_runOpen = false;
  if (isEmptyLast(par)) {
    // The reader gives an empty last paragraph the properties in force
    // outside the groups that close after it, so writing its own would only
    // make the next save differ from this one.
    if (par.flags & kParPageBreak) out("\\page");
    return;
  }
  closeGroups(par);
  if (par.flags & kParPageBreak) out("\\page");
  const bool cell = par.isCell();
  if (cell) {
    if (hasGroup(GroupKind::Row)) {
      out("\\intbl");
    } else {
      openRow(par);
    }
    writeCellTabs(par.tabSet);
  } else if (writesBorder(par.border) && !hasGroup(GroupKind::Border)) {
    openGroup(GroupKind::Border);
    writeBorderGroup(par.border);
  }
  // Shading with both colours 0 (black on black at some percent) is a grey
  // shade too; it is written so that it survives a save.
  if (par.hasShadingColours() || par.shading != 0) writeShading(par);
  if (par.flags & kParKeepNext) out("\\keep");
  if (!cell && par.tabSet != inForce().tabSet) {
    openGroup(GroupKind::Tab);
    writeTabs(par.tabSet);
    inForce().tabSet = par.tabSet;
  }
  writeParagraphState(par);
}

bool TWPRTFWriter::isEmptyLast(const TParagraph& par) const {
  if (par.next || par.isCell()) return false;
  TAttr plainAttr;
  for (const TLine* l = par.firstLine.get(); l; l = l->next.get()) {
    for (int i = 0; i < l->length; ++i)
      if (!leavesNothing(l->text[i], l->attrs ? l->attrs[i] : plainAttr)) return false;
  }
  return true;
}

// A border its words give back: one with a side, or a dotted one, or for a
// paragraph a table-line one. The has-border bit alone (or with the double
// line, which is written after a side) reads back as no border.
bool TWPRTFWriter::writesBorder(const TBorder& b, bool forCell) {
  constexpr uint8_t kSides = kBorderBox | kBorderTop | kBorderBottom | kBorderLeft | kBorderRight;
  const uint8_t styles = forCell ? kBorderDotted : kBorderDotted | kBorderTableLine;
  return b.hasBorder() && ((b.flags & kSides) || (b.style & styles));
}

void TWPRTFWriter::writeBorderGroup(const TBorder& b) {
  const std::string line = sideLine(b);
  if (b.flags & kBorderBox) {
    out("\\box");
    out(line);
  }
  if (b.flags & kBorderTop) {
    out("\\brdrt");
    out(line);
  }
  if (b.flags & kBorderBottom) {
    out("\\brdrb");
    out(line);
  }
  if (b.flags & kBorderLeft) {
    out("\\brdrl");
    out(line);
  }
  if (b.flags & kBorderRight) {
    out("\\brdrr");
    out(line);
  }
  if (b.style & kBorderBar) out("\\brdrbar");
  if (b.style & kBorderTableLine) out("\\brdrtablin");
  outWord("\\brdrw", b.widthTwips());
  // The reader gives a box, left or right border 1 mm of spacing unless
  // \brsp follows, so for those it always does.
  if (b.colourSpacing != 0 || b.colour() != 0 || (b.flags & (kBorderBox | kBorderLeft | kBorderRight))) {
    outWord("\\brsp", base::mulDiv(b.colourSpacing & 0xF0, 567, 160));
    outWord("\\brdrcf", b.colour());
  }
  if (b.style & kBorderDotted) out("\\brdrdot");
  if (b.style & kBorderHairline) out("\\brdrhair");
  inForce().border = b;
}

void TWPRTFWriter::writeShading(const TParagraph& par) {
  // The shading group is a stack record too, so that what is written inside
  // it stops being in force when it closes after the paragraph.
  openGroup(GroupKind::Shading);
  if (par.shading != 0) {
    outWord("\\shading", par.shading * 100);
  } else if (par.patternColour() != 0) {
    out("\\shading10000");
  } else {
    out("\\shading1");
  }
  outWord("\\cfpat", par.patternColour());
  if (writesBackColour(par)) outWord("\\cbpat", par.shadingBack());
}

// Full shading hides the background colour, but it is written all the same
// when there is one, so that it survives the next save. No shading with a
// pattern colour is written as full shading.
bool TWPRTFWriter::writesBackColour(const TParFormat& par) {
  const bool full = par.shading == 100 || (par.shading == 0 && par.patternColour() != 0);
  return !full || par.shadingBack() != 0;
}

// Tabs are written by position: the reader numbers the tab table's entries
// in the order it meets them, so the order of the entries would change from
// one save to the next.
void TWPRTFWriter::writeTabs(uint64_t tabSet) {
  const TTextHeader& h = m_doc->header();
  for (const uint8_t i : h.tabOrder) {
    if (!(tabSet & (uint64_t{1} << i))) continue;
    const TTabEntry& t = h.tabs[i];
    if (t.kind == tkRight) out("\\tqr");
    if (t.kind == tkCenter) out("\\tqc");
    if (t.kind == tkDecimal) out("\\tqdec");
    outWord("\\tx", t.position);
  }
}

// A cell's tab stops follow its \intbl and stay in force for the next cells
// of the row group. The reader starts a paragraph with the tabs of the one
// before and replaces them at its first \tx; a stop at 0 adds none, so \tx0
// alone gives a cell no tab stops.
void TWPRTFWriter::writeCellTabs(uint64_t tabSet) {
  if (tabSet == inForce().tabSet) return;
  if (tabSet == 0) out("\\tx0");
  writeTabs(tabSet);
  inForce().tabSet = tabSet;
}

void TWPRTFWriter::writeParagraphState(const TParagraph& par) {
  ParState& s = inForce();
  const bool cell = par.isCell();
  if (par.alignment != s.alignment) {
    static constexpr const char* kAlign[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
    out(kAlign[par.alignment & 3]);
    s.alignment = par.alignment;
  }
  if (!cell &&
      (par.leftIndent != s.leftIndent || par.firstIndent != s.firstIndent || par.rightIndent != s.rightIndent)) {
    outWord("\\li", par.leftIndent);
    outWord("\\fi", int64_t{par.firstIndent} - par.leftIndent);
    outWord("\\ri", par.rightIndent);
    s.leftIndent = par.leftIndent;
    s.firstIndent = par.firstIndent;
    s.rightIndent = par.rightIndent;
  }
  if (cell || par.spaceBefore != s.spaceBefore || par.spaceAfter != s.spaceAfter || par.lineSpacing != s.lineSpacing ||
      par.lineMultiple != s.lineMultiple) {
    outWord("\\sb", par.spaceBefore);
    out("\\sl");
    if (par.lineSpacing != 0) outNumber(par.lineSpacing);
    if (par.lineMultiple && par.lineSpacing != 0) out("\\slmult1");
    // A cell writes its own space after too (not its space before again), so
    // that spacing inside tables survives a save.
    outWord("\\sa", par.spaceAfter);
    s.spaceBefore = par.spaceBefore;
    s.lineSpacing = par.lineSpacing;
    s.spaceAfter = par.spaceAfter;
    s.lineMultiple = par.lineMultiple;
  }
}

void TWPRTFWriter::paragraphEnd(const TParagraph& par, bool last) {
  // A paragraph never ends inside RTF code: the reader would take the end
  // words for code.
  if (m_prevRtfCode) {
    out("\\wprtf0");
    m_prevRtfCode = false;
  }
  if (par.isCell()) {
    // Every row ends in \row, also a row of one cell: without it the reader
    // takes the next row's cells for more cells of this one.
    out("\\cell");
    if (endsRow(par)) out("\\row");
    out("\n\r");
  } else if (!last) {
    if (m_prevHidden) out("\\plain");
    out("\\par\n\r");
  }
  if (hasGroup(GroupKind::Shading)) closeDownTo(GroupKind::Shading);
}

void TWPRTFWriter::documentEnd() {
  if (m_groups.empty()) openGroup(GroupKind::Body);
  for (size_t i = 0; i < m_groups.size(); ++i) out('}');
  m_groups.clear();
  out("\r\n}");
}

}  // namespace velmora::rtf
