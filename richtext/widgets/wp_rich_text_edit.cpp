// TWPRichText: caret, selection and the operations that change the text.
#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <stdexcept>
#include <algorithm>

#include "platform/base/cp1252.h"
#include "platform/base/units.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

namespace {

// Index of a colour in the document's table, 0 when absent. Entry 15 of a
// new document repeats black, so the first match is taken.
uint8_t colourIndex(const TTextHeader& header, const QColor& c) {
  for (int i = 0; i < header.colours.count; ++i) {
    const TRgb& e = header.colours[i];
    if (e.r == c.red() && e.g == c.green() && e.b == c.blue()) return static_cast<uint8_t>(i);
  }
  return 0;
}

}  // namespace

void TWPRichText::Clear() {
  m_doc->inputAttr().font = 0;
  m_doc->header().fonts[0].name = base::utf8ToCp1252(m_font.family().toStdString()).substr(0, kFontNameMax);
  m_doc->clear();
  TAttr& a = m_doc->inputAttr();
  a.size = static_cast<uint8_t>(std::clamp(m_font.pointSize() > 0 ? m_font.pointSize() : 10, 1, 255));
  a.style = (m_font.bold() ? kStyleBold : 0) | (m_font.italic() ? kStyleItalic : 0) |
            (m_font.underline() ? kStyleUnderline : 0);
  a.setTextColour(colourIndex(m_doc->header(), m_fontColour));
  a.setBackColour(colourIndex(m_doc->header(), m_colour));
  m_fileName.clear();
  m_undo.clear();
  m_caret = m_anchor = documentStart(*m_doc);
  m_lastWordEnd = 0;
  m_lastWordStart = -1;
  m_structureChanged = true;
  verticalScrollBar()->setValue(0);
  reformat();
  emit selectionChanged();
}

void TWPRichText::SetEditorFont(const QFont& font, const QColor& colour) {
  m_font = font;
  m_fontColour = colour;
}

void TWPRichText::SetColor(const QColor& colour) {
  m_colour = colour;
  viewport()->update();
}

// --- caret and selection

TextPos TWPRichText::selFrom() const { return isBefore(m_anchor, m_caret) ? m_anchor : m_caret; }
TextPos TWPRichText::selTo() const { return isBefore(m_anchor, m_caret) ? m_caret : m_anchor; }

int TWPRichText::CPPosition() const { return globalPosition(*m_doc, m_caret); }
int TWPRichText::SelStart() const { return globalPosition(*m_doc, selFrom()); }

int TWPRichText::HasSelection() const {
  if (m_anchor == m_caret) return 0;
  return globalPosition(*m_doc, selTo()) - globalPosition(*m_doc, selFrom());
}

std::string TWPRichText::SelectedText() const { return rangeText(selFrom(), selTo()); }

// The input attribute follows the text before the caret, as the toolbar shows it.
void TWPRichText::afterCaretMove(bool keepInputAttr) {
  if (!keepInputAttr)
    if (const TAttr* a = attrAt(m_caret)) {
      TAttr input = *a;
      input.style &= ~(kStyleObject | kStyleFormatterMarks);
      input.number = 0;
      m_doc->inputAttr() = input;
    }
  m_caretVisible = true;
  ensureCaretVisible();
  updateCaretAndSelection();
  emit selectionChanged();
}

void TWPRichText::setCaretGlobal(int caret, int anchor) {
  m_caret = positionAt(*m_doc, caret);
  m_anchor = positionAt(*m_doc, anchor);
}

void TWPRichText::SetCPPosition(int position) {
  m_caret = m_anchor = positionAt(*m_doc, position);
  m_preferredX = -1;
  afterCaretMove();
}

void TWPRichText::SetCPParagraph(int paragraph, int offset) {
  TParagraph* p = m_doc->paragraphAt(std::max(0, paragraph));
  if (!p) p = m_doc->lastParagraph();
  m_caret = m_anchor = {p, std::clamp(offset, 0, TWPRTFText::paragraphLength(*p))};
  afterCaretMove();
}

void TWPRichText::SetCPLine(int line) {
  TParagraph* p = m_doc->firstParagraph();
  for (; p; p = p->next.get()) {
    int offset = 0;
    for (const TLine* l = p->firstLine.get(); l; offset += l->length, l = l->next.get())
      if (line-- == 0) {
        m_caret = m_anchor = {p, offset};
        afterCaretMove();
        return;
      }
  }
  m_caret = m_anchor = documentEnd(*m_doc);
  afterCaretMove();
}

void TWPRichText::SelectAll() {
  SetSelection(0, 268435455);
}

void TWPRichText::SetSelection(int start, int length) {
  m_anchor = positionAt(*m_doc, start);
  m_caret = positionAt(*m_doc, start + std::max(0, length));
  afterCaretMove(true);
}

void TWPRichText::HideSelection() {
  m_anchor = m_caret;
  updateCaretAndSelection();
  emit selectionChanged();
}

// --- the change protocol

bool TWPRichText::canChange() const { return !m_readOnly; }

bool TWPRichText::refusedByProtection(TextPos from, TextPos to) {
  std::string run;
  if (!isProtectedRange(*m_doc, from, to, &run)) return false;
  if (m_doc->onProtectedChange) m_doc->onProtectedChange(run);
  return true;
}

void TWPRichText::beginEdit(UndoKind kind, TParagraph* first, TParagraph* last) {
  m_undo.begin(*m_doc, first, last, globalPosition(*m_doc, m_caret), globalPosition(*m_doc, m_anchor), kind);
}

void TWPRichText::endEdit(TParagraph* lastAfter) {
  m_undo.end(*m_doc, lastAfter ? lastAfter : selTo().par, globalPosition(*m_doc, m_caret));
  m_preferredX = -1;
  reformat();
  afterCaretMove(true);
  Changed();
}

void TWPRichText::Changed() { emit OnChange(); }

void TWPRichText::deleteSelectionNoUndo() {
  if (m_anchor == m_caret) return;
  const bool joins = m_anchor.par != m_caret.par;
  m_caret = m_anchor = deleteRange(*m_doc, m_anchor, m_caret);
  if (joins) m_structureChanged = true;
}

void TWPRichText::DeleteSelection() {
  if (!canChange() || m_anchor == m_caret || refusedByProtection(selFrom(), selTo())) return;
  beginEdit(UndoKind::Deletion, selFrom().par, selTo().par);
  deleteSelectionNoUndo();
  endEdit(m_caret.par);
}

void TWPRichText::typeText(const std::string& text, bool softBreaks) {
  if (!canChange() || text.empty() || refusedByProtection(selFrom(), selTo())) return;
  const bool hadSelection = m_anchor != m_caret;
  const bool multi = !softBreaks && text.find_first_of("\r\n") != std::string::npos;
  beginEdit(hadSelection || multi ? UndoKind::Paste : UndoKind::Typing, selFrom().par, selTo().par);
  const TAttr attr = m_doc->inputAttr();
  deleteSelectionNoUndo();
  if (!m_doc->insertMode && !multi) {  // overwrite the characters up to the paragraph end
    const int rest = TWPRTFText::paragraphLength(*m_caret.par) - m_caret.offset;
    const int n = std::min<int>(rest, static_cast<int>(text.size()));
    if (n > 0) m_doc->deleteText(*m_caret.par, m_caret.offset, n);
  }
  if (softBreaks || m_caret.par->isCell()) {
    // A table cell is one paragraph: its lines are soft line breaks.
    std::string lines;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      lines += text[i] == '\r' ? kSoftLineBreak : text[i];
    }
    m_caret = m_anchor = insertInParagraph(*m_doc, m_caret, lines, attr);
  } else {
    m_caret = m_anchor = insertText(*m_doc, m_caret, text, attr);
  }
  m_doc->inputAttr() = attr;
  if (multi) m_structureChanged = true;
  endEdit(m_caret.par);
}

void TWPRichText::InputString(const std::string& text) { typeText(text); }

void TWPRichText::ReplaceSelection(const std::string& text) {
  if (!canChange() || refusedByProtection(selFrom(), selTo())) return;
  const TextPos from = selFrom();
  const int start = globalPosition(*m_doc, from);
  const TAttr* first = m_anchor != m_caret ? attrAt({from.par, from.offset + 1}) : nullptr;
  const TAttr attr = first ? *first : m_doc->inputAttr();
  beginEdit(UndoKind::Paste, from.par, selTo().par);
  deleteSelectionNoUndo();
  m_caret = insertText(*m_doc, m_caret, text, attr);
  m_anchor = positionAt(*m_doc, start);
  m_structureChanged = true;
  endEdit(m_caret.par);
}

void TWPRichText::pressEnter(bool pageBreak) {
  if (!canChange()) return;
  if (m_caret.par->isCell() && m_anchor == m_caret) {  // a new line inside the cell
    typeText(std::string(1, kSoftLineBreak), true);
    return;
  }
  if (pageBreak && m_anchor == m_caret && m_caret.offset == 0) {  // toggle at a paragraph start
    beginEdit(UndoKind::Structure, m_caret.par, m_caret.par);
    m_caret.par->flags ^= kParPageBreak;
    m_caret.par->markChanged();
    endEdit(m_caret.par);
    return;
  }
  beginEdit(UndoKind::Structure, selFrom().par, selTo().par);
  deleteSelectionNoUndo();
  m_caret = m_anchor = splitAt(*m_doc, m_caret);
  if (pageBreak) m_caret.par->flags |= kParPageBreak;
  m_structureChanged = true;
  endEdit(m_caret.par);
}

void TWPRichText::pressBackspace() {
  if (!canChange()) return;
  if (m_anchor != m_caret) return DeleteSelection();
  if (m_caret.offset == 0) {
    TParagraph* prev = m_caret.par->prev;
    if (!prev || m_caret.par->isCell() || prev->isCell()) return;  // start of the text or of a cell
    beginEdit(UndoKind::Deletion, prev, m_caret.par);
    const int at = TWPRTFText::paragraphLength(*prev);
    if (joinWithNext(*m_doc, *prev)) m_caret = m_anchor = {prev, at};
    m_structureChanged = true;
    endEdit(m_caret.par);
    return;
  }
  const TextPos before{m_caret.par, m_caret.offset - 1};
  if (refusedByProtection(before, m_caret)) return;
  beginEdit(UndoKind::Deletion, m_caret.par, m_caret.par);
  m_doc->deleteText(*m_caret.par, m_caret.offset - 1, 1);
  m_caret = m_anchor = {m_caret.par, m_caret.offset - 1};
  endEdit(m_caret.par);
}

void TWPRichText::pressDelete() {
  if (!canChange()) return;
  if (m_anchor != m_caret) return DeleteSelection();
  const int length = TWPRTFText::paragraphLength(*m_caret.par);
  if (m_caret.offset >= length) {
    if (!m_caret.par->next || m_caret.par->isCell() || m_caret.par->next->isCell()) return;
    beginEdit(UndoKind::Deletion, m_caret.par, m_caret.par->next.get());
    joinWithNext(*m_doc, *m_caret.par);
    m_structureChanged = true;
  } else {
    if (refusedByProtection(m_caret, {m_caret.par, m_caret.offset + 1})) return;
    beginEdit(UndoKind::Deletion, m_caret.par, m_caret.par);
    m_doc->deleteText(*m_caret.par, m_caret.offset, 1);
  }
  endEdit(m_caret.par);
}

// --- attributes and paragraph properties

void TWPRichText::ApplyToSelection(const std::function<void(TAttr&)>& change) {
  if (!canChange()) return;
  change(m_doc->inputAttr());
  if (m_anchor == m_caret) {
    emit selectionChanged();
    return;
  }
  beginEdit(UndoKind::Formatting, selFrom().par, selTo().par);
  applyToRange(selFrom(), selTo(), change);
  endEdit();
}

void TWPRichText::SetInputAttr(const TAttr& attr) {
  if (!canChange()) return;
  TAttr clean = attr;
  clean.width = clean.height = clean.ascent = 0;
  m_doc->inputAttr() = clean;
  if (m_anchor != m_caret) {
    beginEdit(UndoKind::Formatting, selFrom().par, selTo().par);
    applyToRange(selFrom(), selTo(), [&](TAttr& a) {
      const uint16_t number = a.number;
      const uint32_t kind = a.style & kStyleObject;
      a = clean;
      a.style |= kind;  // an object stays an object
      a.number = number;
    });
    endEdit();
  }
  Changed();
}

int TWPRichText::AddFont(const std::string& name) { return m_doc->header().addFont(name); }

QColor TWPRichText::GetColor(int index) const {
  if (index < 0 || index >= m_doc->header().colours.count) return Qt::black;
  const TRgb& c = m_doc->header().colours[index];
  return QColor(c.r, c.g, c.b);
}

void TWPRichText::changeParagraphs(const std::function<void(TParagraph&)>& change) {
  if (!canChange()) return;
  beginEdit(UndoKind::Formatting, selFrom().par, selTo().par);
  for (TParagraph* p : paragraphsBetween(selFrom(), selTo())) {
    change(*p);
    p->markChanged();
  }
  m_structureChanged = true;
  endEdit();
}

void TWPRichText::SetParIndents(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent) {
  changeParagraphs([&](TParagraph& p) {
    p.firstIndent = firstIndent;
    p.leftIndent = leftIndent;
    p.rightIndent = rightIndent;
  });
}

void TWPRichText::SetParSpacing(int32_t spaceBefore, int32_t spaceAfter, int32_t lineSpacing) {
  changeParagraphs([&](TParagraph& p) {
    p.spaceBefore = spaceBefore;
    p.spaceAfter = spaceAfter;
    p.lineSpacing = lineSpacing;
  });
}

void TWPRichText::SetParAlignment(uint8_t alignment) {
  changeParagraphs([&](TParagraph& p) { p.alignment = alignment; });
}

void TWPRichText::SetParTabs(uint64_t tabSet) {
  changeParagraphs([&](TParagraph& p) { p.tabSet = tabSet; });
}

void TWPRichText::InsertParagraph(const TParProps& props) {
  if (!canChange()) return;
  TParagraph* after = m_caret.par;
  while (after->isCell() && (after->flags & kParRowContinues) && after->next) after = after->next.get();
  const bool fill = m_doc->isEmpty();
  beginEdit(UndoKind::Structure, after, after);
  TParagraph* p = fill ? after : m_doc->NewParagraph(after, 40);
  static_cast<TParFormat&>(*p) = TParFormat{};
  p->alignment = props.alignment;
  p->firstIndent = props.firstIndent, p->leftIndent = props.leftIndent, p->rightIndent = props.rightIndent;
  p->spaceBefore = props.spaceBefore, p->spaceAfter = props.spaceAfter, p->lineSpacing = props.lineSpacing;
  p->border = props.border;
  p->tabSet = props.tabSet;
  p->shadingColours = props.shadingColours;
  p->shading = props.shading;
  if (props.pageBreakBefore && p->prev) p->flags |= kParPageBreak;
  const std::string text = props.buffer ? std::string(props.buffer) : props.text;
  m_doc->deleteText(*p, 0, TWPRTFText::paragraphLength(*p));
  m_doc->appendText(*p, text.data(), text.size(), &props.attr);
  m_caret = m_anchor = {p, 0};
  m_structureChanged = true;
  endEdit(p);
}

void TWPRichText::InsertGraphic(const QImage& picture, int widthTwips, int heightTwips) {
  if (picture.isNull()) throw std::invalid_argument("No object was defined");
  if (!canChange()) return;
  QByteArray bmp;
  {
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
  }
  TPicture pic;
  pic.kind = TPictureKind::Bitmap;
  pic.bytes.assign(bmp.begin(), bmp.end());
  pic.width = picture.width();
  pic.height = picture.height();
  pic.bitsPerPixel = picture.depth();
  insertPictureObject(std::move(pic), widthTwips ? widthTwips : base::mulDiv(picture.width(), 1440, 96),
                      heightTwips ? heightTwips : base::mulDiv(picture.height(), 1440, 96));
}

bool TWPRichText::Undo() {
  int caret = 0, anchor = 0;
  if (m_readOnly || !m_undo.undo(*m_doc, caret, anchor)) return false;
  m_structureChanged = true;
  setCaretGlobal(caret, anchor);
  reformat();
  afterCaretMove(true);
  Changed();
  return true;
}

bool TWPRichText::Redo() {
  int caret = 0, anchor = 0;
  if (m_readOnly || !m_undo.redo(*m_doc, caret, anchor)) return false;
  m_structureChanged = true;
  setCaretGlobal(caret, anchor);
  reformat();
  afterCaretMove(true);
  Changed();
  return true;
}

}  // namespace velmora::richtext
