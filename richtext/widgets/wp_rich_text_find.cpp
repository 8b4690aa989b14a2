// TWPRichText: finding and replacing text.
#include "richtext/core/text_finder.h"
#include "richtext/widgets/find_dialog.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

bool TWPRichText::FindText(const QString& text, bool backwards) {
  const TextPos from = backwards ? documentEnd(*m_doc) : documentStart(*m_doc);
  const auto match = findInDocument(*m_doc, from, toCodePoints(text), backwards, FindOptions{});
  if (!match) return false;
  if (backwards)
    m_engine.select(match->second, match->first);
  else
    m_engine.select(match->first, match->second);
  afterCaretMove(true);
  return true;
}

bool TWPRichText::findNext(const QString& text, bool down, bool matchCase, bool wholeWord) {
  const TextPos from = down ? selTo() : selFrom();
  const auto match = findInDocument(*m_doc, from, toCodePoints(text), !down, FindOptions{matchCase, wholeWord});
  if (!match) return false;
  if (down)
    m_engine.select(match->first, match->second);
  else
    m_engine.select(match->second, match->first);
  afterCaretMove(true);
  return true;
}

int TWPRichText::replaceAll(const QString& text, const QString& by, bool matchCase, bool wholeWord) {
  const int replaced = m_engine.replaceAll(toCodePoints(text), toCodePoints(by), matchCase, wholeWord);
  if (replaced > 0) afterEdit();
  return replaced;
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
