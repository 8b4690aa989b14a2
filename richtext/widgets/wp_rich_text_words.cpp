// TWPRichText: walking the words of the text for spell checking.
#include "richtext/core/word_scan.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

void TWPRichText::restartWordScan() {
  m_lastWordStart = -1;
  m_lastWordEnd = 0;
  m_wordMarked = false;
}

QString TWPRichText::NextWord() {
  TextPos from = m_wordMarked ? m_engine.caret() : positionAt(*m_doc, m_lastWordEnd);
  m_wordMarked = false;
  for (TParagraph* p = from.par; p; p = p->next.get()) {
    const TString text = TWPRTFText::paragraphText(*p);
    const auto word = nextWordIn(text, p == from.par ? static_cast<size_t>(from.offset) : 0);
    if (!word) continue;
    m_lastWordStart = globalPosition(*m_doc, {p, word->start});
    m_lastWordEnd = m_lastWordStart + word->end - word->start;
    return toQString(
        TStringView(text).substr(static_cast<size_t>(word->start), static_cast<size_t>(word->end - word->start)));
  }
  m_lastWordStart = -1;
  m_lastWordEnd = globalPosition(*m_doc, documentEnd(*m_doc));
  return {};
}

void TWPRichText::SelectLastWord() {
  if (m_lastWordStart < 0) return;
  SetSelection(m_lastWordStart, m_lastWordEnd - m_lastWordStart);
  ensureCaretVisible();
  m_wordMarked = true;
}

void TWPRichText::insertAtCursor(const QString& text) {
  if (!canChange()) return;
  ReplaceSelection(text);
  m_engine.setCaret(m_engine.caret());
  updateCaretAndSelection();
  emit selectionChanged();
}

void TWPRichText::setMarkedRange(int start, int length) {
  if (length > 0)
    SetSelection(start, length);
  else
    hideSelection();
}

}  // namespace velmora::richtext
