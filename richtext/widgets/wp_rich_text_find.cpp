// TWPRichText: finding, replacing and walking the words of the text.
#include "richtext/core/text_finder.h"
#include "richtext/widgets/find_dialog.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

bool TWPRichText::FindText(const std::string& text, bool backwards) {
  const TextPos from = backwards ? documentEnd(*m_doc) : documentStart(*m_doc);
  const auto match = findInDocument(*m_doc, from, text, backwards, FindOptions{});
  if (!match) return false;
  m_anchor = backwards ? match->second : match->first;
  m_caret = backwards ? match->first : match->second;
  afterCaretMove(true);
  return true;
}

bool TWPRichText::FindNext(const std::string& text, bool down, bool matchCase, bool wholeWord) {
  const TextPos from = down ? selTo() : selFrom();
  const auto match = findInDocument(*m_doc, from, text, !down, FindOptions{matchCase, wholeWord});
  if (!match) return false;
  m_anchor = down ? match->first : match->second;
  m_caret = down ? match->second : match->first;
  afterCaretMove(true);
  return true;
}

int TWPRichText::ReplaceAll(const std::string& text, const std::string& by, bool down, bool matchCase, bool wholeWord) {
  if (!canChange() || text.empty()) return 0;
  const FindOptions options{matchCase, wholeWord};
  TextPos at = m_caret;
  // Each replacement is recorded by itself: a paragraph may be hit many times,
  // and one undo step for all of them would copy the whole document.
  int count = 0;
  while (auto match = findInDocument(*m_doc, at, text, !down, options)) {
    const TAttr* first = attrAt({match->first.par, match->first.offset + 1});
    const TAttr attr = first ? *first : m_doc->inputAttr();
    beginEdit(UndoKind::Paste, match->first.par, match->first.par);
    deleteRange(*m_doc, match->first, match->second);
    const TextPos end = insertText(*m_doc, match->first, by, attr);
    m_undo.end(*m_doc, end.par, globalPosition(*m_doc, end));
    at = down ? end : match->first;
    m_caret = m_anchor = at;
    ++count;
  }
  if (count > 0) {
    m_structureChanged = true;
    reformat();
    afterCaretMove(true);
    Changed();
  }
  return count;
}

std::string TWPRichText::NextWord() {
  const TextPos from = positionAt(*m_doc, m_lastWordEnd);
  const auto match = findInDocument(*m_doc, from, "*", false, FindOptions{});
  if (!match) {
    m_lastWordStart = -1;
    return {};
  }
  m_lastWordStart = globalPosition(*m_doc, match->first);
  m_lastWordEnd = globalPosition(*m_doc, match->second);
  return rangeText(match->first, match->second);
}

void TWPRichText::SelectLastWord() {
  if (m_lastWordStart < 0) return;
  SetSelection(m_lastWordStart, m_lastWordEnd - m_lastWordStart);
}

void TWPRichText::ShowFindDialog() {
  if (!m_findDialog) m_findDialog = new FindReplaceDialog(this);
  m_findDialog->showFor(false);
}

void TWPRichText::ShowReplaceDialog() {
  if (!m_findDialog) m_findDialog = new FindReplaceDialog(this);
  m_findDialog->showFor(true);
}

}  // namespace velmora::richtext
