// The RTF reader's property words: characters, paragraphs, borders, tables,
// the page and the colour table.
#include <algorithm>

#include "platform/base/units.h"
#include "richtext/rtf/rtf_reader.h"

namespace velmora::rtf {

using namespace velmora::richtext;

namespace {

// Sorts each property word of the RTF reader and applies it to the reader's state. property() is
// the single entry: Unicode words are tried first, everything inside the style sheet is collected
// for later, character words change the current attribute, and the remaining words pass along a
// chain of handlers (paragraph, border, table, header, section, picture) that return true for the
// words they own. The current paragraph format m_props is shared by all of them; the set* helpers
// also write it to the paragraph being read when the destination is the text. Tables depend on
// call order: \trowd resets the row, \cellx and cell words fill m_table and m_cellEdges, \intbl
// applies a cell's format to the text, \cell ends each cell paragraph and \row closes the row.
uint32_t styleBitFor(std::string_view word) {
  if (word == "b") return kStyleBold;
  if (word == "i") return kStyleItalic;
  if (word == "ul") return kStyleUnderline;
  if (word == "strike") return kStyleStrikeout;
  if (word == "uldb") return kStyleDoubleUnderline;
  if (word == "shad") return kStyleProtected;
  if (word == "v") return kStyleHidden;
  return kStyleSubscript;  // "sub"
}

// Clamps into 0..15, so a value of 21 becomes 15 and -3 becomes 0.
uint8_t nibble(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 15)); }

// Each cell's share is at most 255, so with this cap m_shareSum + share cannot overflow an int.
constexpr int kMaxShareSum = 1 << 16;  // bounds the running sum of a row of any number of cells

// What a style may give its text: looks, not marks such as insertion points.
bool isStyleWord(Action action) {
  // ParagraphStyle and StyleBasedOn are not listed, so a stored style word can never call
  // applyStyle again; the base style is kept in StyleDef::base instead.
  switch (action) {
    case Action::Plain:
    case Action::StyleBit:
    case Action::Super:
    case Action::NoSuperSub:
    case Action::Font:
    case Action::FontSize:
    case Action::TextColour:
    case Action::BackColour: return true;
    default: return false;
  }
}

}  // namespace

void TWPRtfReader::property(Action action, std::string_view word, int32_t value) {
  // Depends on the enum order: every action from UnicodeSkip on is offered to unicodeProperty
  // first, even inside the style sheet, and falls through when that returns false.
  if (action >= Action::UnicodeSkip && unicodeProperty(action, value)) return;
  // Inside the style sheet nothing else is applied: page, tab, border and table words there are
  // dropped by styleSheetWord.
  if (m_dest == Dest::StyleSheet) {
    styleSheetWord(action, word, value);
    return;
  }
  // Depends on the enum order: every action up to BackColour is a character word.
  if (action <= Action::BackColour) {
    characterProperty(action, word, value);
    return;
  }
  // Short-circuit order: the first handler that claims the action ends the search.
  if (paragraphProperty(action, value) || borderProperty(action, value) || tableProperty(action, value) ||
      headerProperty(action, value) || sectionProperty(action, value)) {
    return;
  }
  // Its result is ignored, so a word no handler claims is dropped without effect.
  pictureProperty(action, value);
}

// A style keeps its character words for the text that names it; its other
// words (paragraph, tab and table words) are not taken, so that they do not
// touch the document's tab table or the table being read.
void TWPRtfReader::styleSheetWord(Action action, std::string_view word, int32_t value) {
  // \sN in the sheet gives the number of the style whose words m_styleDef is collecting.
  if (action == Action::ParagraphStyle) m_styleDefining = value;
  if (action == Action::StyleBasedOn) m_styleDef.base = value;
  if (isStyleWord(action)) m_styleDef.words.push_back(StyleWord{action, std::string(word), value});
}

void TWPRtfReader::characterProperty(Action action, std::string_view word, int32_t value) {
  // All changes go to m_attr, the attribute given to the text that follows.
  TAttr& a = m_attr;
  auto setBit = [&](uint32_t bit, bool on) { a.style = on ? (a.style | bit) : (a.style & ~bit); };
  switch (action) {
    case Action::Plain:
      // \plain resets every attribute, but the font becomes m_plainFont rather than the default of
      // TAttr.
      a = TAttr{};
      a.font = m_plainFont;
      break;
    case Action::ParagraphStyle:
      // Only text applies a style; in a footnote, for example, \sN changes nothing.
      if (m_dest == Dest::Text) applyStyle(value, 0);
      break;
    // A value of 0 (as in \b0) clears the bit, any other value sets it.
    case Action::StyleBit: setBit(styleBitFor(word), value != 0); break;
    case Action::Super:
      // Superscript is taken only in the text, while subscript, as a StyleBit, applies in any
      // destination.
      if (m_dest == Dest::Text) setBit(kStyleSuperscript, value != 0);
      break;
    case Action::NoSuperSub: a.style &= ~(kStyleSuperscript | kStyleSubscript); break;
    case Action::InsertPoint:
      // An insertion point and auto text exclude each other; the number is cut to 16 bits, so
      // 70000 is stored as 4464.
      if (value != 0) {
        a.style = (a.style | kStyleInsertPoint) & ~kStyleAutoText;
        a.number = static_cast<uint16_t>(value);
      } else {
        a.number = 0;
      }
      break;
    case Action::AutoText:
      a.style = value != 0 ? ((a.style | kStyleAutoText) & ~kStyleInsertPoint) : (a.style & ~kStyleAutoText);
      break;
    case Action::RtfCode:
      setBit(kStyleRtfCode, value != 0);
      // Restarts the matching counter used for raw code, so a new run never continues a
      // half-finished match.
      m_rtfCode = value != 0;
      m_codeMatch = 0;
      break;
    case Action::Font:
      // In the font table \fN names the font being defined instead of switching font.
      if (m_dest == Dest::FontTable) {
        m_fontDefining = value;
      } else if (value >= 0 && value < kFontCount) {
        a.font = static_cast<uint8_t>(m_fontMap[value]);
      }
      break;
    case Action::FontSize: {
      // \fs is in half points: \fs24 gives 12, \fs0 or a negative value gives 10, \fs600 gives 300
      // and is capped at 255.
      const int32_t points = value / 2;
      a.size = static_cast<uint8_t>(points <= 0 ? 10 : std::min(points, 255));
      break;
    }
    case Action::TextColour:
      // An index outside the colour table is ignored and the current colour kept.
      if (colourInTable(value)) a.setTextColour(static_cast<uint8_t>(value));
      break;
    case Action::BackColour:
      if (colourInTable(value)) a.setBackColour(static_cast<uint8_t>(value));
      break;
    // Only recorded here; the number is used where the text's default font is resolved.
    case Action::DefaultFont: m_defaultFontNumber = value; break;
    default: break;
  }
}

// An index the colour table holds: one of the 16 of a new document or one
// the file's table defined.
bool TWPRtfReader::colourInTable(int32_t index) const {
  // With a file table of 8 colours the indices 0..15 are valid; with 20 colours, 0..19.
  return index >= 0 && index < std::max(kColourCount, m_doc->header().colours.count);
}

// Paragraph properties go to the current properties and, in the text, to the
// paragraph being read at once (the last paragraph has no \par to store them).
void TWPRtfReader::setInt(int32_t TParFormat::*field, int32_t value) {
  m_props.*field = value;
  if (m_dest == Dest::Text) {
    m_par->*field = value;
    m_par->markChanged();
  }
}

void TWPRtfReader::setLineMultiple(bool multiple) {
  m_props.lineMultiple = multiple;
  if (m_dest == Dest::Text) m_par->lineMultiple = multiple;
}

void TWPRtfReader::setAlignment(uint8_t value) {
  m_props.alignment = value;
  if (m_dest == Dest::Text) m_par->alignment = value;
}

void TWPRtfReader::setBorder(const TBorder& border) {
  m_props.border = border;
  if (m_dest == Dest::Text) m_par->border = border;
}

void TWPRtfReader::setShading(uint8_t pattern, uint8_t back, uint8_t shading) {
  m_props.setShadingColours(pattern, back);
  m_props.shading = shading;
  if (m_dest == Dest::Text) {
    m_par->setShadingColours(pattern, back);
    m_par->shading = shading;
  }
}

void TWPRtfReader::setTabSet(uint64_t set) {
  m_props.tabSet = set;
  if (m_dest == Dest::Text) m_par->tabSet = set;
}

bool TWPRtfReader::paragraphProperty(Action action, int32_t value) {
  switch (action) {
    // Inside a table \par becomes a line break within the cell; outside the text it is swallowed.
    case Action::Par:
      if (m_inTable) {
        putChar('\n', true);
      } else if (m_dest == Dest::Text) {
        endParagraph();
      }
      return true;
    case Action::Pard: pard(); return true;
    case Action::LeftIndent:
      // A negative left indent becomes 0; the last \fi is written again alongside it.
      setInt(&TParFormat::leftIndent, std::max(value, 0));
      setInt(&TParFormat::firstIndent, m_pendingFirstIndent);
      return true;
    case Action::RightIndent: setInt(&TParFormat::rightIndent, value); return true;
    case Action::FirstIndent:
      // Kept for the next \li in this paragraph format; \pard resets it to 0.
      m_pendingFirstIndent = value;
      setInt(&TParFormat::firstIndent, value);
      return true;
    case Action::SpaceBefore: setInt(&TParFormat::spaceBefore, value); return true;
    case Action::SpaceAfter: setInt(&TParFormat::spaceAfter, value); return true;
    case Action::LineSpacing:
      setInt(&TParFormat::lineSpacing, value);
      setLineMultiple(false);  // until \slmult1 follows
      return true;
    // Only \slmult1 turns on multiple spacing; \slmult0 or any other value turns it off.
    case Action::LineMultiple: setLineMultiple(value == 1); return true;
    case Action::Align: setAlignment(static_cast<uint8_t>(value)); return true;
    case Action::PageBreak:
      if (m_dest == Dest::Text) m_par->flags |= kParPageBreak;
      return true;
    case Action::Keep:
      if (m_dest == Dest::Text) m_par->flags |= kParKeepNext;
      return true;
    case Action::Tab: {
      // The first \tx after a paragraph end starts a new set, so the previous paragraph's tabs are
      // not merged in; later \tx words in the same paragraph add their bits to it.
      uint64_t set = m_tabsInherited ? 0 : m_props.tabSet;
      m_tabsInherited = false;
      set |= m_doc->header().addTab(value, m_pendingTabKind, true);
      // A tab kind word applies to the next \tx only.
      m_pendingTabKind = tkLeft;
      setTabSet(set);
      return true;
    }
    // Only the low two bits are kept: 5 becomes 1.
    case Action::TabKind: m_pendingTabKind = static_cast<uint8_t>(value & 3); return true;
    default: return false;
  }
}

// Copies m_props into the finished paragraph while keeping its own flags and cell share and
// offset, and for a cell its tab set, then starts a new paragraph from m_props with cleared flags
// and cell fields.
void TWPRtfReader::endParagraph() {
  const bool cell = m_par->isCell();
  const uint8_t flags = m_par->flags;
  const uint8_t share = m_par->cellShare, offset = m_par->cellOffset;
  const uint64_t tabs = m_par->tabSet;
  static_cast<TParFormat&>(*m_par) = m_props;
  m_par->flags = flags;
  m_par->cellShare = share;
  m_par->cellOffset = offset;
  if (cell) m_par->tabSet = tabs;
  // The finished paragraph's last line gives back the places it did not fill.
  TLine* last = m_doc->Get_LastLine(*m_par);
  // fitLine may hand back another line object; m_line and m_refLine are moved to it so they do not
  // keep pointing at the old last line.
  TLine* fitted = m_doc->fitLine(*m_par, *last);
  if (m_line == last) m_line = fitted;
  if (m_refLine == last) m_refLine = fitted;
  newParagraph();
  static_cast<TParFormat&>(*m_par) = m_props;
  m_par->flags = 0;
  m_par->cellShare = m_par->cellOffset = 0;
  // Makes the next \tx start a fresh tab set and the next border word clear the inherited border.
  m_tabsInherited = true;
  ++m_paragraphsEnded;
  m_borderFresh = true;
}

void TWPRtfReader::pard() {
  // \pard after a bordered paragraph marks that paragraph as the end of its border group, so
  // bordered runs split where the format is reset.
  if (m_dest == Dest::Text && m_par->prev && m_par->prev->border.hasBorder())
    m_par->prev->border.flags |= kBorderGroupEnds;
  setBorder(TBorder{});
  setShading(0, 0, 0);
  setTabSet(0);
  setAlignment(0);
  setLineMultiple(false);
  m_pendingFirstIndent = 0;
  for (auto field : {&TParFormat::firstIndent, &TParFormat::leftIndent, &TParFormat::rightIndent,
                     &TParFormat::spaceBefore, &TParFormat::spaceAfter, &TParFormat::lineSpacing}) {
    setInt(field, 0);
  }
  // \pard also leaves table mode; \intbl turns it on again.
  m_inTable = false;
}

TBorder& TWPRtfReader::borderTarget() {
  // While a row is defined, border words go to the cell after the last \cellx; the index stops at
  // kMaxCells, the spare slot.
  if (m_inTable) return m_table.cells[std::min(m_cellCount, kMaxCells)].border;
  return m_props.border;
}

void TWPRtfReader::borderWord(int32_t which, bool forCell) {
  const bool toCell = forCell || m_inTable;
  TBorder& b = toCell ? m_table.cells[std::min(m_cellCount, kMaxCells)].border : m_props.border;
  // The first border word after a paragraph end clears the side flags and style but keeps width,
  // spacing and colour.
  if (m_borderFresh) {
    b.flags = 0;
    b.style = 0;
    m_borderFresh = false;
  }
  static constexpr uint8_t kSide[] = {kBorderBox, kBorderTop, kBorderLeft, kBorderBottom, kBorderRight};
  static constexpr uint8_t kAllSides = kBorderBox | kBorderTop | kBorderLeft | kBorderBottom | kBorderRight;
  // Values 0 to 4 name box, top, left, bottom and right; box, left and right get a spacing of 1
  // when none is set yet.
  if (which <= 4) {
    b.flags |= kBorderHas | kSide[which];
    m_borderSide = kSide[which];
    if ((which == 0 || which == 2 || which == 4) && b.spacing() == 0) b.setSpacing(1);
  } else if (which == kBorderWordNone) {
    // "No line" for the side just named: other writers list every side and
    // say which ones have none.
    b.flags &= static_cast<uint8_t>(~m_borderSide);
    // Once no side is left, kBorderHas is dropped unless a dotted, table-line or bar style still
    // marks a border.
    if (!(b.flags & kAllSides) && !(b.style & (kBorderDotted | kBorderTableLine | kBorderBar)))
      b.flags &= static_cast<uint8_t>(~kBorderHas);
  } else if (which == kBorderWordPlain) {
    // A single line: what a side word gives already.
  } else if (which == kBorderWordThick) {
    b.flags |= kBorderHas;
    b.style |= kBorderThick;
  } else if (which == 5) {
    // Value 5 is a double rule; values from 6 map to dotted, hairline, bar and table line, and
    // anything above 9 counts as table line.
    b.flags |= kBorderHas | kBorderDouble;
  } else {
    static constexpr uint8_t kStyle[] = {kBorderDotted, kBorderHairline, kBorderBar, kBorderTableLine};
    b.flags |= kBorderHas;
    b.style |= kStyle[std::clamp(which - 6, 0, 3)];
  }
  // Cell borders stay in m_table until \intbl applies them; four named sides count as a box, and
  // each cell's border always ends its own group.
  if (toCell) {
    constexpr uint8_t kAllSides = kBorderTop | kBorderBottom | kBorderLeft | kBorderRight;
    if ((b.flags & kAllSides) == kAllSides) b.flags |= kBorderBox;
    b.flags |= kBorderGroupEnds;
  } else {
    setBorder(b);
  }
}

namespace {

// Whole points and the twips beyond them: a hairline of one twip or a
// double rule of 13 stays what the file gave.
void setBorderWidth(TBorder& b, int32_t twips) {
  // 30 twips give width 1 with 10 extra; anything over 5119 is held at 255 and 19.
  const int32_t clamped = std::clamp(twips, 0, 255 * 20 + 19);
  b.width = static_cast<uint8_t>(clamped / 20);
  b.widthExtra = static_cast<uint8_t>(clamped % 20);
}

}  // namespace

bool TWPRtfReader::borderProperty(Action action, int32_t value) {
  switch (action) {
    case Action::Border: borderWord(value, false); return true;
    case Action::CellBorder: borderWord(value, true); return true;
    case Action::BorderWidth:
    case Action::BorderSpacing:
    case Action::BorderColour: {
      TBorder& b = borderTarget();
      if (action == Action::BorderWidth) setBorderWidth(b, value);
      // \brsp is in twips, one unit per 56: 112 gives 2, and 900 or more gives 15.
      if (action == Action::BorderSpacing) b.setSpacing(nibble(value / 56));
      if (action == Action::BorderColour && colourInTable(value)) b.setColour(static_cast<uint8_t>(value));
      // Inside a table the change stays in the cell being defined.
      if (!m_inTable) setBorder(b);
      return true;
    }
    // \shading is in hundredths of a percent: 2500 gives 25; pattern and background colours are
    // reset to 0.
    case Action::Shading: setShading(0, 0, static_cast<uint8_t>(std::clamp(value / 100, 0, 100))); return true;
    case Action::PatternColour:
      if (colourInTable(value)) setShading(static_cast<uint8_t>(value), m_props.shadingBack(), m_props.shading);
      return true;
    case Action::PatternBack:
      if (colourInTable(value)) setShading(m_props.patternColour(), static_cast<uint8_t>(value), m_props.shading);
      return true;
    case Action::CellPatternColour:
    case Action::CellPatternBack: {
      if (!colourInTable(value)) return true;
      // Cell colours go to the cell after the last \cellx, like cell borders.
      CellFormat& cell = m_table.cells[std::min(m_cellCount, kMaxCells)];
      (action == Action::CellPatternColour ? cell.pattern : cell.back) = static_cast<uint8_t>(value);
      return true;
    }
    default: return false;
  }
}

bool TWPRtfReader::tableProperty(Action action, int32_t value) {
  switch (action) {
    case Action::RowDefine:
      // \trowd clears the whole row definition and enters table mode.
      m_table = TableCells{};
      m_cellEdges.fill(0);
      m_cellCount = m_cellIndex = m_shareSum = 0;
      m_maxEdge = m_rowLeft = 0;
      m_cellGap = 0;
      m_mergePending = false;
      m_inTable = true;
      return true;
    case Action::RowGap:
      // \trgaph in twips: below 1 gives 0, 1 to 55 give 1, otherwise one unit per 56 up to 15, so
      // 200 gives 3.
      if (m_inTable) m_cellGap = value < 1 ? 0 : value < 56 ? 1 : nibble(value / 56);
      return true;
    case Action::RowLeft:
      if (m_inTable) {
        m_rowLeft = std::max(value, 0);
        setInt(&TParFormat::leftIndent, m_rowLeft);
      }
      return true;
    case Action::CellRight:
      // Cell edges beyond kMaxCells are ignored.
      if (m_inTable && m_cellCount < kMaxCells) {
        // Edges are taken from the row's left: \trleft500 then \cellx3000 gives 2500; an edge left
        // of the row gives 0.
        const int32_t edge = std::max(0, value - m_rowLeft);
        // After \clmrg the new edge replaces the previous cell's edge instead of adding a cell,
        // widening that cell.
        if (m_mergePending && m_cellCount > 0) {
          m_cellEdges[m_cellCount - 1] = edge;
        } else {
          m_cellEdges[m_cellCount++] = edge;
        }
        m_mergePending = false;
        m_maxEdge = std::max(m_maxEdge, edge);
      }
      return true;
    case Action::CellMerge:
      if (m_inTable) m_mergePending = true;
      return true;
    case Action::InTable: {
      m_inTable = true;
      // Applies the format of the cell now being filled, with the row gap as the border spacing.
      const CellFormat& cell = m_table.cells[std::min(m_cellIndex, kMaxCells)];
      TBorder b = cell.border;
      b.setSpacing(m_cellGap);
      setBorder(b);
      setShading(cell.pattern, cell.back, cell.shading);
      return true;
    }
    case Action::Cell: endCell(); return true;
    case Action::Row: endRow(); return true;
    default: return false;
  }
}

void TWPRtfReader::endCell() {
  // Ignored outside the text; outside a row \cell just ends the paragraph.
  if (m_dest != Dest::Text) return;
  if (!m_inTable) {
    endParagraph();
    return;
  }
  const int i = m_cellIndex;
  // The share is the cell's part of 255 for the row: edges 800, 2400 and 4000 give 51, 102 and
  // 102. Without a known edge it is 10, never below 1.
  int share = 10;
  if (i < m_cellCount && m_cellEdges[i] >= 1 && m_maxEdge >= 1)
    share = std::max(1, base::mulDiv(255, m_cellEdges[i], m_maxEdge) - m_shareSum);
  share = std::min(share, 255);
  m_par->flags |= kParTableCell | kParRowContinues | (i > 0 ? kParCellNotFirst : 0);
  m_par->cellShare = static_cast<uint8_t>(share);
  m_par->cellOffset = static_cast<uint8_t>(std::min(m_shareSum, 255));
  // The right indent makes the paragraph as wide as the row; a row wider than the usable width
  // gives 0.
  const int64_t right = int64_t{m_doc->header().usableWidth()} - m_maxEdge;
  setInt(&TParFormat::rightIndent, static_cast<int32_t>(std::clamp<int64_t>(right, 0, INT32_MAX)));
  m_shareSum = std::min(m_shareSum + share, kMaxShareSum);  // offsets stop at 255 anyway
  ++m_cellIndex;
  endParagraph();
}

void TWPRtfReader::endRow() {
  if (!m_inTable || m_dest != Dest::Text) return;
  m_cellIndex = 0;
  m_shareSum = 0;
  // endCell already started a new paragraph, so the row's last cell is the previous one; clearing
  // its continue flag closes the row.
  if (m_par->prev) m_par->prev->flags &= ~kParRowContinues;
  setBorder(TBorder{});
  setShading(0, 0, 0);
}

bool TWPRtfReader::headerProperty(Action action, int32_t value) {
  TTextHeader& h = m_doc->header();
  auto page = [&](int32_t& field) {
    // With keepHeader set, page words are read but change nothing.
    if (!keepHeader) field = value;
  };
  switch (action) {
    case Action::PaperWidth: page(h.page.width); return true;
    case Action::PaperHeight: page(h.page.height); return true;
    case Action::MarginLeft: page(h.page.marginLeft); return true;
    case Action::MarginRight: page(h.page.marginRight); return true;
    case Action::MarginTop: page(h.page.marginTop); return true;
    case Action::MarginBottom: page(h.page.marginBottom); return true;
    case Action::FacingPages:
      if (!keepHeader) h.facingPages = true;
      return true;
    case Action::Landscape:
      if (!keepHeader) h.landscape = true;
      return true;
    case Action::Ignored: return true;
    case Action::Red:
    case Action::Green:
    case Action::Blue: {
      // Colour words count only inside the colour table and below kColourTableMax; the value is
      // cut to 8 bits, so 256 becomes 0.
      if (m_dest != Dest::ColourTable || keepHeader || m_colourIndex >= kColourTableMax) return true;
      TRgb& c = h.colours[m_colourIndex];
      const uint8_t v = static_cast<uint8_t>(value);
      (action == Action::Red ? c.r : action == Action::Green ? c.g : c.b) = v;
      return true;
    }
    default: return false;
  }
}

// The document has one page: the first section's, which is where its text
// starts (other writers give it beside or instead of the document's). The
// pages of later sections are not kept; their text starts on a new page
// unless the section continues the page before.
bool TWPRtfReader::sectionProperty(Action action, int32_t value) {
  TTextHeader& h = m_doc->header();
  auto page = [&](int32_t& field) {
    // Only words before the first \sect set the page; later sections' pages are dropped.
    if (!keepHeader && !m_sectionEnded) field = value;
  };
  switch (action) {
    case Action::SectionEnd:
      if (m_dest != Dest::Text) return true;
      m_sectionEnded = true;
      // A \sect inside a table marks the section ended but neither ends the paragraph nor breaks
      // the page.
      if (m_inTable) return true;
      endParagraph();  // the section's mark ends its last paragraph
      m_par->flags |= kParPageBreak;
      m_sectionStart = m_par;
      return true;
    case Action::SectionBreakNone:
      // \sbknone cancels the break only while still in the empty paragraph that \sect began.
      if (m_dest == Dest::Text && m_par == m_sectionStart && m_charsInParagraph == 0) m_par->flags &= ~kParPageBreak;
      return true;
    case Action::SectionPaperWidth: page(h.page.width); return true;
    case Action::SectionPaperHeight: page(h.page.height); return true;
    case Action::SectionMarginLeft: page(h.page.marginLeft); return true;
    case Action::SectionMarginRight: page(h.page.marginRight); return true;
    case Action::SectionMarginTop: page(h.page.marginTop); return true;
    case Action::SectionMarginBottom: page(h.page.marginBottom); return true;
    case Action::SectionLandscape:
      if (!keepHeader && !m_sectionEnded) h.landscape = true;
      return true;
    default: return false;
  }
}

bool TWPRtfReader::pictureProperty(Action action, int32_t value) {
  switch (action) {
    case Action::PicKind:
      // Room for the placeable header, filled in when the group ends.
      if (value == kPicMetafile && m_pic.kind != kPicMetafile) m_pic.bytes.insert(m_pic.bytes.begin(), 22, 0);
      m_pic.kind = value;
      return true;
    case Action::PicWidth: m_pic.picw = value; return true;
    case Action::PicHeight: m_pic.pich = value; return true;
    case Action::PicGoalWidth: m_pic.goalw = value; return true;
    case Action::PicGoalHeight: m_pic.goalh = value; return true;
    case Action::PicScaleX: m_pic.scalex = value; return true;
    case Action::PicScaleY: m_pic.scaley = value; return true;
    case Action::BitsPerPixel: m_pic.bits = value; return true;
    case Action::Planes: m_pic.planes = value; return true;
    case Action::WidthBytes: m_pic.widthBytes = value; return true;
    case Action::ObjectTag: m_objTag = value; return true;
    case Action::ObjectWidth: m_objWidth = value; return true;
    case Action::ObjectHeight: m_objHeight = value; return true;
    case Action::FootnoteNumber:
      // Taken only while a footnote is read, for a positive number no other footnote has; the
      // reference mark gets it too, cut to 16 bits.
      if (m_footnote >= 0 && value > 0 && !m_doc->findFootnote(value)) {
        m_doc->footnotes()[m_footnote].number = value;
        if (m_refLine && m_refLine->attrs) m_refLine->attrs[m_refPos].number = static_cast<uint16_t>(value);
      }
      return true;
    default: return false;
  }
}

}  // namespace velmora::rtf
