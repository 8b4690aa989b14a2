// The editing rules: what typing, Enter, Backspace, Delete and pasting do to
// the document around the caret.
#include "richtext/core/edit_engine.h"

#include <algorithm>

#include "platform/base/cp1252.h"
#include "richtext/core/document_merge.h"
#include "richtext/core/layout.h"

namespace velmora::richtext {

// Global counts are turned into (paragraph, offset) positions; positionAt does the clamping.
void EditEngine::selectGlobal(int anchor, int caret) {
  m_anchor = positionAt(m_doc, anchor);
  m_caret = positionAt(m_doc, caret);
}

namespace {

// Letters and digits of code page 1252, accented ones included.
bool isWordByte(TChar c) {
  // Characters are classed by their code page 1252 byte: ASCII letters and digits, the five listed
  // bytes and every byte from 192 up.
  const unsigned char b = base::unicodeToCp1252(c);
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == 0x8A || b == 0x8C ||
         b == 0x9A || b == 0x9C || b == 0x9F || b >= 192;
}

}  // namespace

TextPos EditEngine::wordLeft(TextPos pos) {
  // At a paragraph start this goes to the end of the previous paragraph, or stays at the document
  // start.
  if (pos.offset == 0) return pos.par->prev ? TextPos{pos.par->prev, TWPRTFText::paragraphLength(*pos.par->prev)} : pos;
  const TString text = TWPRTFText::paragraphText(*pos.par);
  int i = pos.offset;
  while (i > 0 && !isWordByte(text[i - 1])) --i;
  while (i > 0 && isWordByte(text[i - 1])) --i;
  return {pos.par, i};
}

TextPos EditEngine::wordRight(TextPos pos) {
  const TString text = TWPRTFText::paragraphText(*pos.par);
  const int n = static_cast<int>(text.size());
  if (pos.offset >= n) return pos.par->next ? TextPos{pos.par->next.get(), 0} : pos;
  int i = pos.offset;
  while (i < n && isWordByte(text[i])) ++i;
  while (i < n && !isWordByte(text[i])) ++i;
  return {pos.par, i};
}

TextPos EditEngine::leftTarget(bool word, bool extend) const {
  // A word step ignores any selection; a plain step without extend collapses it to its start.
  if (word) return wordLeft(m_caret);
  if (!extend && hasSelection()) return selFrom();
  if (m_caret.offset > 0) return {m_caret.par, m_caret.offset - 1};
  if (m_caret.par->prev) return {m_caret.par->prev, TWPRTFText::paragraphLength(*m_caret.par->prev)};
  return m_caret;
}

TextPos EditEngine::rightTarget(bool word, bool extend) const {
  if (word) return wordRight(m_caret);
  if (!extend && hasSelection()) return selTo();
  if (m_caret.offset < TWPRTFText::paragraphLength(*m_caret.par)) return {m_caret.par, m_caret.offset + 1};
  if (m_caret.par->next) return {m_caret.par->next.get(), 0};
  return m_caret;
}

void EditEngine::selectWordAt(TextPos pos) {
  const TString text = TWPRTFText::paragraphText(*pos.par);
  int start = pos.offset, end = pos.offset;
  while (start > 0 && isWordByte(text[start - 1])) --start;
  while (end < static_cast<int>(text.size()) && isWordByte(text[end])) ++end;
  select({pos.par, start}, {pos.par, end});
}

void EditEngine::takeInputAttrFromCaret() {
  const TAttr* a = attrAt(m_caret);
  // When attrAt gives no attribute, the input attribute stays as it was.
  if (!a) return;
  TAttr input = *a;
  // Object bits and the number are cleared so that typed text does not become an object reference.
  input.style &= ~(kStyleObject | kStyleFormatterMarks);
  input.number = 0;
  m_doc.inputAttr() = input;
}

void EditEngine::reset() {
  setCaret(documentStart(m_doc));
  m_undo.clear();
  m_paragraphListChanged = true;
}

int EditEngine::selectionLength() const {
  // The length is the difference of two global positions, so each paragraph end counts as one.
  return hasSelection() ? globalPosition(m_doc, selTo()) - selectionStart() : 0;
}

void EditEngine::revalidate(const std::function<bool(const TParagraph*)>& exists) {
  auto valid = [&](TextPos pos) {
    // Existence is checked first, so the offset is then clamped within the paragraph that is kept,
    // possibly the first one.
    if (!exists(pos.par)) pos = documentStart(m_doc);
    pos.offset = std::clamp(pos.offset, 0, TWPRTFText::paragraphLength(*pos.par));
    return pos;
  };
  select(valid(m_anchor), valid(m_caret));
}

bool EditEngine::refusedByProtection(TextPos from, TextPos to) {
  TString run;
  // isProtectedRange fills run with the protected text that the callback receives.
  if (!isProtectedRange(m_doc, from, to, &run)) return false;
  if (m_doc.onProtectedChange) m_doc.onProtectedChange(run);
  return true;
}

void EditEngine::deleteSelectionInEdit() {
  // This does no read-only or protection check, so it is only called from commands that made those
  // checks.
  if (hasSelection()) setCaret(deleteRange(m_doc, m_anchor, m_caret));
}

bool EditEngine::deleteSelection() {
  if (m_readOnly || !hasSelection() || refusedByProtection(selFrom(), selTo())) return false;
  return transact(UndoKind::Deletion, [&] { deleteSelectionInEdit(); });
}

bool EditEngine::typeText(TStringView text, bool softBreaks) {
  if (m_readOnly || text.empty() || refusedByProtection(selFrom(), selTo())) return false;
  // Text with CR or LF counts as several paragraphs unless soft breaks are asked for; it then
  // forms a Paste undo step, as a selection does.
  const bool multi = !softBreaks && text.find_first_of(U"\r\n") != TStringView::npos;
  const UndoKind kind = hasSelection() || multi ? UndoKind::Paste : UndoKind::Typing;
  return transact(kind, [&] {
    // The input attribute is captured before the edits and put back at the end, so the steps in
    // between cannot leave a different one.
    const TAttr attr = m_doc.inputAttr();
    deleteSelectionInEdit();
    if (!m_doc.insertMode && !multi) {  // overwrite the characters up to the paragraph end
      // Overwrite deletes as many characters as are typed, up to the paragraph end. Typing "XY" at
      // 2 in "abcdef" removes "cd".
      const int rest = TWPRTFText::paragraphLength(*m_caret.par) - m_caret.offset;
      const int n = std::min<int>(rest, static_cast<int>(text.size()));
      if (n > 0) m_doc.deleteText(*m_caret.par, m_caret.offset, n);
    }
    if (softBreaks || m_caret.par->isCell()) {
      // A table cell is one paragraph: its lines are soft line breaks.
      TString lines;
      for (size_t i = 0; i < text.size(); ++i) {
        // A CR followed by LF is dropped and the LF is kept; a lone CR becomes kSoftLineBreak.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lines += text[i] == '\r' ? kSoftLineBreak : text[i];
      }
      setCaret(insertInParagraph(m_doc, m_caret, lines, attr));
    } else {
      setCaret(insertText(m_doc, m_caret, text, attr));
    }
    m_doc.inputAttr() = attr;
  });
}

bool EditEngine::pressEnter(bool pageBreak) {
  if (m_readOnly) return false;
  // In a cell Enter goes through typeText, so its read-only and protection checks apply.
  if (m_caret.par->isCell() && !hasSelection()) return typeText(TString(1, kSoftLineBreak), true);
  if (pageBreak && !hasSelection() && m_caret.offset == 0) {  // toggle at a paragraph start
    return transact(UndoKind::Structure, [&] {
      // The format is recorded before the flag is flipped, so the toggle can be undone.
      m_doc.beforeFormatChange(*m_caret.par);
      m_caret.par->flags ^= kParPageBreak;
      m_caret.par->markChanged();
    });
  }
  return transact(UndoKind::Structure, [&] {
    deleteSelectionInEdit();
    // The flag is set on the paragraph where the caret lands after the split.
    setCaret(splitAt(m_doc, m_caret));
    if (pageBreak) m_caret.par->flags |= kParPageBreak;
  });
}

// Joins `first` with the paragraph after it, the caret at the joint.
bool EditEngine::joinAtCaret(TParagraph& first) {
  return transact(UndoKind::Deletion, [&] {
    // The length is taken before the join, so the caret lands exactly at the joint; if the join
    // fails the caret stays put.
    const int at = TWPRTFText::paragraphLength(first);
    if (joinWithNext(m_doc, first)) setCaret({&first, at});
  });
}

bool EditEngine::pressBackspace() {
  if (m_readOnly) return false;
  if (hasSelection()) return deleteSelection();
  if (m_caret.offset == 0) {
    TParagraph* prev = m_caret.par->prev;
    // The join is refused when either paragraph is a cell, so cells never merge with their
    // neighbours.
    if (!prev || m_caret.par->isCell() || prev->isCell()) return false;  // start of the text or of a cell
    return joinAtCaret(*prev);
  }
  const TextPos before{m_caret.par, m_caret.offset - 1};
  // Only the one character before the caret is checked for protection.
  if (refusedByProtection(before, m_caret)) return false;
  return transact(UndoKind::Deletion, [&] {
    m_doc.deleteText(*m_caret.par, before.offset, 1);
    setCaret(before);
  });
}

bool EditEngine::pressDelete() {
  if (m_readOnly) return false;
  if (hasSelection()) return deleteSelection();
  TParagraph& par = *m_caret.par;
  if (m_caret.offset >= TWPRTFText::paragraphLength(par)) {
    // As with Backspace, a join is refused on either side of a cell edge.
    if (!par.next || par.isCell() || par.next->isCell()) return false;  // end of the text or of a cell
    return joinAtCaret(par);
  }
  if (refusedByProtection(m_caret, {&par, m_caret.offset + 1})) return false;
  return transact(UndoKind::Deletion, [&] { m_doc.deleteText(par, m_caret.offset, 1); });
}

bool EditEngine::replaceSelection(TStringView text) {
  if (m_readOnly || refusedByProtection(selFrom(), selTo())) return false;
  const TextPos from = selFrom();
  const int start = globalPosition(m_doc, from);
  // attrAt gives the character before a position, so offset + 1 names the first selected
  // character.
  const TAttr* first = hasSelection() ? attrAt({from.par, from.offset + 1}) : nullptr;
  const TAttr attr = first ? *first : m_doc.inputAttr();
  return transact(UndoKind::Paste, [&] {
    deleteSelectionInEdit();
    m_caret = insertText(m_doc, m_caret, text, attr);
    // The start is saved as a global count before the deletion, so it stays valid after paragraphs
    // change; the anchor there selects the inserted text.
    m_anchor = positionAt(m_doc, start);
  });
}

bool EditEngine::insertWithAttr(TStringView text, const TAttr& attr, UndoKind kind) {
  if (m_readOnly) return false;
  return transact(kind, [&] {
    deleteSelectionInEdit();
    setCaret(insertText(m_doc, m_caret, text, attr));
  });
}

bool EditEngine::canPasteHere() const {
  return !m_caret.par->isCell() && !((m_caret.par->flags & kParProtected) && (m_doc.protection & ppParProtected));
}

bool EditEngine::pasteDocument(const TWPRTFText& part) {
  return transact(UndoKind::Paste, [&] {
    deleteSelectionInEdit();
    setCaret(insertDocument(m_doc, m_caret, part));
  });
}

bool EditEngine::insertParagraph(const TParProps& props) {
  if (m_readOnly) return false;
  TParagraph* after = m_caret.par;
  while (after->isCell() && (after->flags & kParRowContinues) && after->next) after = after->next.get();
  const bool fill = m_doc.isEmpty();
  return transact(UndoKind::Structure, [&] {
    // An empty document's only paragraph is reused instead of a new one being added.
    TParagraph* p = fill ? after : m_doc.NewParagraph(after, 40);
    m_doc.beforeFormatChange(*p);
    // The format is reset first, so fields that TParProps lacks take their default values.
    static_cast<TParFormat&>(*p) = TParFormat{};
    p->alignment = props.alignment;
    p->firstIndent = props.firstIndent;
    p->leftIndent = props.leftIndent;
    p->rightIndent = props.rightIndent;
    p->spaceBefore = props.spaceBefore;
    p->spaceAfter = props.spaceAfter;
    p->lineSpacing = props.lineSpacing;
    p->border = props.border;
    p->tabSet = props.tabSet;
    p->shadingColours = props.shadingColours;
    p->shading = props.shading;
    // A page break is set only when some paragraph comes before this one.
    if (props.pageBreakBefore && p->prev) p->flags |= kParPageBreak;
    const TStringView text = props.buffer ? TStringView(props.buffer) : TStringView(props.text);
    // The existing text is removed first, which matters when an empty document's paragraph is
    // reused.
    m_doc.deleteText(*p, 0, TWPRTFText::paragraphLength(*p));
    m_doc.appendText(*p, text, &props.attr);
    setCaret({p, 0});
  });
}

bool EditEngine::applyToSelection(const std::function<void(TAttr&)>& change) {
  if (m_readOnly) return false;
  // The input attribute changes even without a selection, but then false is returned because the
  // document did not change.
  change(m_doc.inputAttr());
  if (!hasSelection()) return false;
  return transact(UndoKind::Formatting, [&] { applyToRange(m_doc, selFrom(), selTo(), change); });
}

bool EditEngine::setInputAttr(const TAttr& attr) {
  if (m_readOnly) return false;
  TAttr clean = attr;
  // Metrics are zeroed so that they are not copied onto other characters.
  clean.width = clean.height = clean.ascent = 0;
  m_doc.inputAttr() = clean;
  if (!hasSelection()) return false;
  return transact(UndoKind::Formatting, [&] {
    applyToRange(m_doc, selFrom(), selTo(), [&](TAttr& a) {
      const uint16_t number = a.number;
      const uint32_t kind = a.style & kStyleObject;
      a = clean;
      a.style |= kind;  // an object stays an object
      a.number = number;
    });
  });
}

bool EditEngine::changeParagraphs(const std::function<void(TParagraph&)>& change) {
  if (m_readOnly) return false;
  return transact(UndoKind::Formatting, [&] {
    // Each paragraph's format is recorded before it changes, so the transaction can undo it.
    for (TParagraph* p : paragraphsBetween(selFrom(), selTo())) {
      m_doc.beforeFormatChange(*p);
      change(*p);
      p->markChanged();
    }
  });
}

bool EditEngine::undo() {
  int caret = 0, anchor = 0;
  // The undo stack hands back global caret and anchor positions, which are turned into positions
  // by selectGlobal.
  if (m_readOnly || !m_undo.undo(m_doc, caret, anchor)) return false;
  selectGlobal(anchor, caret);
  m_paragraphListChanged = true;
  return true;
}

bool EditEngine::redo() {
  int caret = 0, anchor = 0;
  if (m_readOnly || !m_undo.redo(m_doc, caret, anchor)) return false;
  selectGlobal(anchor, caret);
  m_paragraphListChanged = true;
  return true;
}

}  // namespace velmora::richtext
