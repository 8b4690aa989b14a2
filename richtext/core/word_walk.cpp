/*
 * Walks a document one word at a time, keeping as global positions where the last returned word
 * began and ended. next resumes from the stored end, or from the caret once markLast was called.
 * It scans the first paragraph from that offset and each later paragraph from its start; restart
 * rewinds to position 0.
 */
#include "richtext/core/word_walk.h"

#include "richtext/core/word_scan.h"

namespace velmora::richtext {

void WordWalk::restart() {
  m_lastStart = -1;
  m_lastEnd = 0;
  m_marked = false;
}

TString WordWalk::next(TWPRTFText& doc, TextPos caret) {
  const TextPos from = m_marked ? caret : positionAt(doc, m_lastEnd);
  m_marked = false;
  for (TParagraph* p = from.par; p; p = p->next.get()) {
    const TString text = TWPRTFText::paragraphText(*p);
    const auto word = nextWordIn(text, p == from.par ? static_cast<size_t>(from.offset) : 0);
    if (!word) continue;
    m_lastStart = globalPosition(doc, {p, word->start});
    m_lastEnd = m_lastStart + word->end - word->start;
    return text.substr(static_cast<size_t>(word->start), static_cast<size_t>(word->end - word->start));
  }
  // At the end the stored end becomes the document end, so later calls keep returning empty.
  m_lastStart = -1;
  m_lastEnd = globalPosition(doc, documentEnd(doc));
  return {};
}

std::optional<WordWalk::Span> WordWalk::lastWord() const {
  if (m_lastStart < 0) return std::nullopt;
  return Span{m_lastStart, m_lastEnd - m_lastStart};
}

}  // namespace velmora::richtext
