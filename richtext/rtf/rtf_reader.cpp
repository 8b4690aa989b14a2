// The RTF reader's byte loop: groups, control words and destinations.
#include "richtext/rtf/rtf_reader.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/base/cp1252.h"
#include "richtext/core/wp_errors.h"

namespace velmora::rtf {

using namespace velmora::richtext;

namespace {

constexpr std::string_view kCodeEnd = "\\wprtf0";
constexpr size_t kMaxWordLetters = 29;
constexpr int64_t kParamLimit = int64_t{1} << 32;

bool isLowerHex(int c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

int hexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const char* TWPRtfReader::wrongArgumentsText() const { return kErrWrongArgumentsRtf; }

void TWPRtfReader::begin() {
  m_lineCapacity = 60;
  m_depth = 0;
  m_started = m_stop = false;
  m_stack.clear();
  m_overflow = 0;
  m_dest = Dest::Text;
  m_sub = Sub::None;
  m_skipIfUnknown = false;
  m_props = TParFormat{};
  m_pendingFirstIndent = 0;
  m_tabsInherited = false;
  m_paragraphsEnded = 0;
  m_pendingTabKind = 0;
  m_borderFresh = true;
  m_fontMap.fill(0);
  m_styles.clear();
  m_styleDef = StyleDef{};
  m_styleDefining = 0;
  m_defaultFontNumber = 0;
  m_plainFont = 0;
  if (!keepHeader) m_doc->header().defaultFont = 0;
  m_borderSide = 0;
  m_colourIndex = 0;
  m_seenTitle = m_seenComment = m_seenSubject = false;
  m_sectionEnded = false;
  m_sectionStart = nullptr;
  m_inTable = false;
  m_table = TableCells{};
  m_cellCount = m_cellIndex = m_shareSum = 0;
  m_maxEdge = m_rowLeft = 0;
  m_pic = PictureData{};
  m_rtfCode = false;
  m_codeMatch = 0;
  m_footnote = -1;
  m_refLine = nullptr;
  m_unicodeSkip = 1;
  m_fallbackLeft = 0;
  m_highSurrogate = 0;
  m_documentCodePage = 1252;
  m_definingCharset = -1;
  m_fontCodePage.fill(0);
  m_decoder.reset();
}

void TWPRtfReader::parse() {
  while (!m_stop) {
    const int c = nextByte();
    if (c < 0) break;
    if (m_dest == Dest::Picture && isLowerHex(c)) {
      const int v = hexValue(c);
      if (m_pic.nibble < 0) {
        m_pic.nibble = v;
      } else {
        m_pic.bytes.push_back(static_cast<uint8_t>(m_pic.nibble << 4 | v));
        m_pic.nibble = -1;
      }
      continue;
    }
    reportProgress();
    if (m_dest == Dest::ColourTable && c == ';') {
      colourTableEntryEnd();
      continue;
    }
    if (m_sub == Sub::Binary || m_sub == Sub::Quoted) {
      putChar(c, false);
      continue;
    }
    if (m_rtfCode) {
      rtfCodeByte(c);
      continue;
    }
    if (m_sub == Sub::Hex) {
      hexByte(c);
      continue;
    }
    switch (c) {
      case 0: m_stop = true; break;
      case '\t':
      case '\n':
      case '\r': break;
      case '\\': controlWord(); break;
      case '{': pushGroup(); break;
      case '}': m_stop = !popGroup(); break;
      default:
        if (skipsFallback()) break;
        if (m_dest == Dest::Text && c >= 32 && (c < 0x80 || codePageOfText() == 1252)) {
          flushDecoder();
          appendPlainRun(c);
        } else if (c >= 0x80 && (m_dest == Dest::Text || m_dest == Dest::Footnote)) {
          textByte(static_cast<unsigned char>(c));
        } else {
          putChar(c, false);
        }
    }
  }
}

// Ordinary text bytes go straight to the line; control bytes, braces and
// backslashes go back to the main loop. Bytes of the Western code page only.
void TWPRtfReader::appendPlainRun(int first) {
  appendChar(base::cp1252ToUnicode(static_cast<unsigned char>(first)));
  const bool western = codePageOfText() == 1252;
  const size_t size = m_data.size();
  while (m_pos < size) {
    // Copy as much of the run as the line takes in one go.
    size_t end = m_pos;
    const size_t room = m_line->freePlaces() >= 4 ? size_t(m_line->freePlaces() - 3) : 0;
    const size_t limit = std::min(size, m_pos + room);
    bool beyondAscii = false;
    for (; end < limit; ++end) {
      const unsigned char b = static_cast<unsigned char>(m_data[end]);
      if (b < 32 || b == '\\' || b == '{' || b == '}') break;
      if (b >= 0x80) {
        if (!western) break;
        beyondAscii = true;
      }
    }
    const size_t n = end - m_pos;
    if (n == 0) {
      if (room > 0) break;  // a byte for the main loop
      m_line = m_doc->newLine(*m_par, m_line, m_lineCapacity);
      continue;
    }
    const auto* from = reinterpret_cast<const unsigned char*>(m_data.data()) + m_pos;
    TChar* to = m_line->text + m_line->length;
    if (beyondAscii) {
      for (size_t k = 0; k < n; ++k) to[k] = base::cp1252ToUnicode(from[k]);
    } else {
      std::copy_n(from, n, to);  // ASCII: a plain widening copy
    }
    if (m_line->attrs) std::fill_n(m_line->attrs + m_line->length, n, m_attr);
    m_line->length = static_cast<uint16_t>(m_line->length + n);
    m_line->text[m_line->length] = 0;
    m_charsInParagraph += n;
    m_pos = end;
  }
}

void TWPRtfReader::hexByte(int c) {
  const int v = hexValue(c);
  if (v < 0) {
    m_result = kReadBadData;
    m_error = "Invalid hex character after \\' in RTF";
    m_stop = true;
    return;
  }
  m_hexValue = m_hexValue << 4 | v;
  if (++m_hexDigits == 2) {
    m_sub = Sub::None;
    if (skipsFallback()) return;
    if (m_dest == Dest::Text || m_dest == Dest::Footnote) {
      textByte(static_cast<unsigned char>(m_hexValue));
    } else {
      putChar(m_hexValue, false);
    }
  }
}

void TWPRtfReader::rtfCodeByte(int c) {
  if (c == kCodeEnd[m_codeMatch]) {
    if (++m_codeMatch == static_cast<int>(kCodeEnd.size())) {
      m_rtfCode = false;
      m_codeMatch = 0;
      m_attr.style &= ~kStyleRtfCode;
    }
    return;
  }
  for (int i = 0; i < m_codeMatch; ++i) putChar(kCodeEnd[i], false);
  m_codeMatch = 0;
  putChar(c, false);
}

void TWPRtfReader::controlWord() {
  int c = nextByte();
  if (c < 0) return;
  if (c < 'a' || c > 'z') {
    const char symbol = static_cast<char>(c);
    dispatch(std::string_view(&symbol, 1), false, 0);
    return;
  }
  char word[kMaxWordLetters];
  size_t letters = 0;
  for (; c >= 'a' && c <= 'z'; c = nextByte()) {
    if (letters < kMaxWordLetters) word[letters++] = static_cast<char>(c);
  }
  const bool negative = c == '-';
  if (negative) c = nextByte();
  size_t digits = 0;
  int64_t magnitude = 0;
  for (; c >= '0' && c <= '9'; c = nextByte(), ++digits) {
    // A number beyond 32 bits is clamped, so that one damaged word does not
    // end reading and cut off the rest of the document.
    magnitude = std::min<int64_t>(magnitude * 10 + (c - '0'), kParamLimit);
  }
  if (c >= 0 && c != ' ') pushBack();
  if (negative && digits == 0) throw ConversionError("'-' is not a valid integer value");
  const bool hasParam = digits > 0;
  const int64_t value = negative ? -magnitude : magnitude;
  const auto param = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
  dispatch(std::string_view(word, letters), hasParam, param);
}

void TWPRtfReader::dispatch(std::string_view word, bool hasParam, int32_t param) {
  if (word != "'") {
    // A control word in the place of a fallback character stands for it.
    if (skipsFallback()) return;
    flushDecoder();
  }
  const bool skipIfUnknown = m_skipIfUnknown;
  m_skipIfUnknown = false;
  const Keyword* k = findKeyword(word);
  if (!k) {
    if (skipIfUnknown) m_dest = Dest::Skip;
    return;
  }
  const int32_t value = (k->useDefault || !hasParam) ? k->defaultValue : param;
  switch (k->kind) {
    case KeywordKind::Special:
      if (k->action == Action::SpecStar) m_skipIfUnknown = true;
      if (k->action == Action::SpecHex) {
        m_sub = Sub::Hex;
        m_hexValue = m_hexDigits = 0;
      }
      return;  // \bin: the data after it is read as RTF
    case KeywordKind::Character:
      if (k->action == Action::CharLineBreak) putChar('\n', true);
      if (k->action == Action::CharTab) putChar('\t', true);
      if (k->action == Action::CharQuote) putChar('"', true);
      if (k->action == Action::CharLiteral) putChar(k->defaultValue, true);
      if (k->action == Action::CharUnicode && hasParam) unicodeWord(param);
      if (k->action == Action::CharTypographic) putCodePoint(static_cast<TChar>(k->defaultValue));
      return;
    case KeywordKind::Destination:
      if (m_dest != Dest::Skip) changeDestination(k->action);
      return;
    case KeywordKind::Property:
      if (m_dest != Dest::Skip) property(k->action, word, value);
      return;
  }
}

void TWPRtfReader::changeDestination(Action action) {
  switch (action) {
    case Action::DestFontTable:
      m_dest = Dest::FontTable;
      m_fontName.clear();
      m_definingCharset = -1;
      break;
    case Action::DestColourTable:
      m_dest = Dest::ColourTable;
      m_colourIndex = 0;
      if (!keepHeader) m_doc->header().colours.count = kColourCount - 1;
      break;
    case Action::DestPicture: startPicture(); break;
    case Action::DestPictureFile:
      m_pic = PictureData{};
      m_dest = Dest::PictureFile;
      break;
    case Action::DestTitle:
      m_dest = m_seenTitle ? Dest::Skip : Dest::Title;
      m_seenTitle = true;
      break;
    case Action::DestComment:
      m_dest = m_seenComment ? Dest::Skip : Dest::Comment;
      m_seenComment = true;
      break;
    case Action::DestSubject:
      m_dest = m_seenSubject ? Dest::Skip : Dest::Subject;
      m_seenSubject = true;
      break;
    case Action::DestFootnote: startFootnote(); break;
    case Action::DestField: break;
    case Action::DestStyleSheet:
      // Inside its group: the text's formatting comes back when it closes.
      m_dest = Dest::StyleSheet;
      m_styleDefining = 0;
      m_styleDef = StyleDef{};
      break;
    default: m_dest = Dest::Skip;
  }
}

void TWPRtfReader::putChar(int c, bool fromKeyword) {
  const char ch = static_cast<char>(c);
  switch (m_dest) {
    case Dest::Text:
      if (c == 13 || c == 0 || (c == 10 && !fromKeyword)) return;
      if (c == kObjectByTag) {
        applicationObject();
        return;
      }
      appendChar(base::cp1252ToUnicode(static_cast<unsigned char>(ch)));
      return;
    case Dest::FontTable: fontTableChar(ch); return;
    case Dest::Title: m_doc->header().title += ch; return;
    case Dest::Comment: m_doc->header().comment += ch; return;
    case Dest::Subject: m_doc->header().subject += ch; return;
    case Dest::Footnote: footnoteChar(base::cp1252ToUnicode(static_cast<unsigned char>(ch))); return;
    case Dest::StyleSheet: styleSheetChar(ch); return;
    case Dest::PictureFile:
      if (ch == '"') {
        m_sub = m_sub == Sub::Quoted ? Sub::None : Sub::Quoted;
      } else if (m_sub == Sub::Quoted && m_pic.fileName.size() < 255) {
        m_pic.fileName += ch;
      }
      return;
    default: return;  // skipped, colour table, picture data
  }
}

void TWPRtfReader::fontTableChar(char c) {
  if (static_cast<unsigned char>(c) < 32) return;  // no name holds control characters; none is written
  if (c != ';') {
    if (!(c == ' ' && m_fontName.empty()) && m_fontName.size() < 255) m_fontName += c;
    return;
  }
  const int index = m_doc->header().addFont(m_fontName);
  m_fontName.clear();
  if (index < 0) return;  // the table is full: the number keeps mapping to font 0
  fontDefined(index);
  if (m_fontDefining >= 0 && m_fontDefining < kFontCount) m_fontMap[m_fontDefining] = static_cast<int8_t>(index);
  if (m_fontDefining == m_defaultFontNumber) {
    // The file's default font is the font of text that names none, also
    // after the font table's group has closed, and the font \plain gives.
    m_plainFont = static_cast<uint8_t>(index);
    if (!keepHeader) m_doc->header().defaultFont = m_plainFont;
    m_attr.font = m_plainFont;
    for (GroupState& g : m_stack) g.attr.font = m_attr.font;
  }
}

// `;` ends a colour entry. The table holds as many as the file defines (up
// to 256); entries a short table leaves out keep the document's colours.
// Entry 15 is the file's too when the file defines it.
void TWPRtfReader::colourTableEntryEnd() {
  ++m_colourIndex;
  if (keepHeader || m_colourIndex >= kColourTableMax) return;
  TColourTable& table = m_doc->header().colours;
  table[m_colourIndex] = TRgb{};
  table.count = std::max(table.count, m_colourIndex);
}

// `;` ends a style's name and with it its definition.
void TWPRtfReader::styleSheetChar(char c) {
  if (c != ';') return;
  m_styles[m_styleDefining] = std::move(m_styleDef);
  m_styleDef = StyleDef{};
  m_styleDefining = 0;
}

void TWPRtfReader::applyStyle(int32_t number, int depth) {
  const auto style = m_styles.find(number);
  if (style == m_styles.end() || depth > 8) return;  // styles based on each other stop somewhere
  if (style->second.base >= 0 && style->second.base != number) applyStyle(style->second.base, depth + 1);
  for (const StyleWord& w : style->second.words) characterProperty(w.action, w.word, w.value);
}

void TWPRtfReader::startFootnote() {
  if (!m_doc->isRich()) {
    m_dest = Dest::Skip;
    return;
  }
  m_dest = Dest::Footnote;
  // The character just before the footnote becomes its reference mark.
  TLine* line = m_line;
  while (line && line->length == 0 && line != m_par->firstLine.get()) line = line->prev;
  TChar ref = '?';
  m_refLine = nullptr;
  if (line && line->length > 0) {
    m_refLine = line;
    m_refPos = line->length - 1;
    ref = line->text[m_refPos];
  }
  TFootnote& fn = m_doc->addFootnote(0, ref, TString());
  m_footnote = static_cast<int>(m_doc->footnotes().size()) - 1;
  if (m_refLine && m_refLine->attrs) {
    TAttr& a = m_refLine->attrs[m_refPos];
    a.style = (a.style | kStyleFootnote) & ~kStyleSuperscript;
    a.number = static_cast<uint16_t>(fn.number);
  }
}

void TWPRtfReader::footnoteChar(TChar c) {
  if (m_footnote < 0) return;
  TFootnote& fn = m_doc->footnotes()[m_footnote];
  if (fn.text.empty() && (c == ' ' || c == fn.reference)) return;
  fn.text += c;
}

void TWPRtfReader::applicationObject() {
  TWPObject& obj = m_doc->addObject(std::nullopt, m_objTag != 0 ? m_objTag : -1);
  obj.width = m_objWidth;
  obj.height = m_objHeight;
  insertObjectChar(kObjectByTag, obj.tag);
}

void TWPRtfReader::insertObjectChar(TChar code, int32_t number) {
  const TAttr saved = m_attr;
  m_attr.style |= kStyleObject;
  m_attr.number = static_cast<uint16_t>(number);
  appendChar(code);
  m_attr = saved;
}

void TWPRtfReader::pushGroup() {
  flushDecoder();
  m_fallbackLeft = 0;
  m_highSurrogate = 0;
  if (m_overflow > 0 || m_stack.size() >= kMaxGroupDepth) {
    // Deeper nesting than any document needs: its contents are skipped, so a
    // file of braces cannot make the stack grow without bound.
    if (m_overflow++ == 0) m_overflowDest = m_dest;
    m_dest = Dest::Skip;
    ++m_depth;
    return;
  }
  m_stack.push_back(GroupState{m_attr, m_props, m_pendingFirstIndent, m_table, m_dest, m_sub, m_tabsInherited,
                               m_inTable, m_paragraphsEnded, m_unicodeSkip});
  m_sub = Sub::None;
  ++m_depth;
  m_started = true;
}

bool TWPRtfReader::popGroup() {
  flushDecoder();
  m_fallbackLeft = 0;
  m_highSurrogate = 0;
  if (m_overflow > 0) {
    if (--m_overflow == 0) m_dest = m_overflowDest;
    --m_depth;
    return true;
  }
  const Dest closing = m_dest;
  if (m_stack.empty()) return false;  // unbalanced: stop and keep what was read
  GroupState& g = m_stack.back();
  m_attr = g.attr;
  m_props = g.props;
  m_pendingFirstIndent = g.pendingFirstIndent;
  m_table = g.table;
  m_dest = g.dest;
  m_sub = g.sub;
  // Inherited tabs belong to the paragraph: one that began inside the group
  // still has the tabs of the paragraph before, whatever the group had.
  m_tabsInherited = g.paragraphsEnded == m_paragraphsEnded ? g.tabsInherited : true;
  m_inTable = g.inTable;
  m_unicodeSkip = g.unicodeSkip;
  m_stack.pop_back();
  --m_depth;
  if (closing == Dest::Picture) finishPicture();
  if (closing == Dest::PictureFile) finishPictureFile();
  if (closing == Dest::Footnote && m_dest != Dest::Footnote) m_footnote = -1;
  if (m_charsInParagraph == 0 && m_dest == Dest::Text) takeGroupProperties();
  return !(m_started && m_depth == 0);
}

// A group closed at the start of a paragraph: its properties were the
// group's, so the paragraph takes those in force again.
void TWPRtfReader::takeGroupProperties() {
  TParagraph* prev = m_par->prev;
  if (!m_props.border.hasBorder() && prev && prev->border.hasBorder()) prev->border.flags |= kBorderGroupEnds;
  const uint8_t flags = m_par->flags;
  static_cast<TParFormat&>(*m_par) = m_props;
  m_par->flags = flags;
}

void TWPRtfReader::end() {
  flushDecoder();
  // Data cut off before its closing braces: a last paragraph still empty
  // takes what those braces would have given it, as a saved copy gets it.
  if (!m_stack.empty() && m_overflow == 0 && m_stack.front().dest == Dest::Text && m_charsInParagraph == 0) {
    m_props = m_stack.front().props;
    takeGroupProperties();
  }
  // Indents keep the twips the file gave. Rounding them to the ruler's grid
  // changes nothing in files the ruler made and moves the text of every
  // other writer's file, for good at the next save.
  for (TParagraph* p = m_firstRead; p; p = p->next.get()) {
    const int64_t absolute = int64_t{p->firstIndent} + p->leftIndent;
    p->firstIndent = static_cast<int32_t>(std::clamp<int64_t>(absolute, INT32_MIN, INT32_MAX));
    p->markChanged();
  }
  m_pic.bytes = {};
}

}  // namespace velmora::rtf
