// TWPRichText: finding and replacing text.
#include "richtext/widgets/find_dialog.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

bool TWPRichText::FindText(const QString& text, bool backwards) {
  // The search always starts at the document start, or at its end when going backwards, never at
  // the caret. It uses default options.
  const TextPos from = backwards ? documentEnd(*m_doc) : documentStart(*m_doc);
  if (!m_engine.selectMatch(from, toCodePoints(text), backwards, FindOptions{})) return false;
  afterCaretMove(true);
  return true;
}

bool TWPRichText::findNext(const QString& text, bool down, bool matchCase, bool wholeWord) {
  // Goes on from the engine's current position with the given case and whole-word options, and
  // selects the match.
  if (!m_engine.findNext(toCodePoints(text), down, FindOptions{matchCase, wholeWord})) return false;
  afterCaretMove(true);
  return true;
}

int TWPRichText::replaceAll(const QString& text, const QString& by, bool matchCase, bool wholeWord) {
  // Returns the number of replacements; the view is rebuilt only when at least one was made.
  const int replaced = m_engine.replaceAll(toCodePoints(text), toCodePoints(by), matchCase, wholeWord);
  if (replaced > 0) afterEdit();
  return replaced;
}

void TWPRichText::ShowFindDialog() {
  // One dialog is created on first use, parented to the editor, and shared by find and replace.
  if (!m_findDialog) m_findDialog = new FindReplaceDialog(this);
  m_findDialog->showFor(false);
}

void TWPRichText::ShowReplaceDialog() {
  if (!m_findDialog) m_findDialog = new FindReplaceDialog(this);
  m_findDialog->showFor(true);
}

}  // namespace velmora::richtext
