// Replacing every match of a text at once.
#include "richtext/core/edit_engine.h"
#include "richtext/core/text_finder.h"

namespace velmora::richtext {

namespace {

// A CR LF pair counts as one paragraph end.
int insertedLength(TStringView text) {
  int length = static_cast<int>(text.size());
  for (size_t i = 1; i < text.size(); ++i) length -= text[i - 1] == '\r' && text[i] == '\n';
  return length;
}

}  // namespace

// Every match is replaced, whatever the caret and the direction of searching.
// All matches are found first and replaced from the last to the first, so
// that the positions of those before stay valid.
int EditEngine::replaceAll(TStringView text, TStringView by, bool matchCase, bool wholeWord) {
  if (m_readOnly || text.empty()) return 0;
  const FindOptions options{matchCase, wholeWord};
  std::vector<std::pair<TextPos, TextPos>> matches;
  for (TextPos at = documentStart(m_doc); auto match = findInDocument(m_doc, at, text, false, options);) {
    matches.push_back(*match);
    at = match->second;
  }
  if (matches.empty()) return 0;
  for (const auto& m : matches)
    if (isProtectedRange(m_doc, m.first, m.second)) return 0;
  const int byLength = insertedLength(by);
  int lastEnd = globalPosition(m_doc, matches.back().first) + byLength;
  for (size_t i = 0; i + 1 < matches.size(); ++i)
    lastEnd += byLength - (matches[i].second.offset - matches[i].first.offset);
  transact(UndoKind::Paste, [&] {
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
      const TAttr* first = attrAt({it->first.par, it->first.offset + 1});
      const TAttr attr = first ? *first : m_doc.inputAttr();
      deleteRange(m_doc, it->first, it->second);
      insertText(m_doc, it->first, by, attr);
    }
    setCaret(positionAt(m_doc, lastEnd));
  });
  return static_cast<int>(matches.size());
}

}  // namespace velmora::richtext
