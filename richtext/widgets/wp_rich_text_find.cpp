// TWPRichText: finding and replacing text.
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

// Every match of the text is replaced, whatever the caret and the direction of
// searching. All matches are found first and replaced from the last to the
// first, so that the positions of those before stay valid; the whole
// replacement is one undo step, and the caret ends after the last replacement.
int TWPRichText::ReplaceAll(const std::string& text, const std::string& by, bool matchCase, bool wholeWord) {
  if (!canChange() || text.empty()) return 0;
  const FindOptions options{matchCase, wholeWord};
  std::vector<std::pair<TextPos, TextPos>> matches;
  for (TextPos at = documentStart(*m_doc); auto match = findInDocument(*m_doc, at, text, false, options);) {
    matches.push_back(*match);
    at = match->second;
  }
  if (matches.empty()) return 0;
  for (const auto& m : matches)
    if (isProtectedRange(*m_doc, m.first, m.second)) return 0;
  int byLength = static_cast<int>(by.size());  // a CR LF pair is one paragraph end
  for (size_t i = 1; i < by.size(); ++i) byLength -= by[i - 1] == '\r' && by[i] == '\n';
  int lastEnd = globalPosition(*m_doc, matches.back().first) + byLength;
  for (size_t i = 0; i + 1 < matches.size(); ++i)
    lastEnd += byLength - (matches[i].second.offset - matches[i].first.offset);
  beginEdit(UndoKind::Paste, matches.front().first.par, matches.back().first.par);
  for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
    const TAttr* first = attrAt({it->first.par, it->first.offset + 1});
    const TAttr attr = first ? *first : m_doc->inputAttr();
    deleteRange(*m_doc, it->first, it->second);
    insertText(*m_doc, it->first, by, attr);
  }
  TParagraph* last = positionAt(*m_doc, lastEnd).par;
  m_caret = m_anchor = positionAt(*m_doc, lastEnd);
  m_structureChanged = true;
  endEdit(last);
  return static_cast<int>(matches.size());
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
