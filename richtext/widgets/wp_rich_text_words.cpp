// TWPRichText: walking the words of the text for spell checking.
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

void TWPRichText::restartWordScan() { m_wordWalk.restart(); }

// Returns an empty string once the text is used up, and keeps returning it until restartWordScan.
QString TWPRichText::NextWord() { return toQString(m_wordWalk.next(*m_doc, m_engine.caret())); }

// Does nothing until NextWord has returned a word; otherwise selects that word, scrolls it into
// view and tells the walk it was marked.
void TWPRichText::SelectLastWord() {
  const auto word = m_wordWalk.lastWord();
  if (!word) return;
  SetSelection(word->start, word->length);
  ensureCaretVisible();
  m_wordWalk.markLast();
}

void TWPRichText::insertAtCursor(const QString& text) {
  if (!canChange()) return;
  ReplaceSelection(text);
  m_engine.setCaret(m_engine.caret());
  updateCaretAndSelection();
  emit selectionChanged();
}

// A zero or negative length only hides the selection; the caret stays where SelectLastWord left
// it.
void TWPRichText::setMarkedRange(int start, int length) {
  if (length > 0)
    SetSelection(start, length);
  else
    hideSelection();
}

}  // namespace velmora::richtext
