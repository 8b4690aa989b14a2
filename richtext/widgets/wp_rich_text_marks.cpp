// TWPRichText: words marked while typing. Each painted paragraph is judged
// when its text differs from the text judged last, so typing judges the one
// paragraph typed in, and a loaded entry is judged as it comes into view.
#include <QContextMenuEvent>
#include <functional>

#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

void TWPRichText::setWordJudge(TWordJudge judge) {
  m_wordJudge = std::move(judge);
  recheckAllWords();
}

void TWPRichText::recheckAllWords() {
  m_wordMarks.clear();
  viewport()->update();
}

const std::vector<WordSpan>& TWPRichText::markedWords(const TParagraph& par) {
  WordMarks& marks = m_wordMarks[&par];
  const TString text = TWPRTFText::paragraphText(par);
  const size_t hash = std::hash<TString>{}(text) ^ 1;  // never 0, the hash of "not judged yet"
  if (marks.textHash == hash) return marks.words;
  marks.textHash = hash;
  marks.words.clear();
  if (!m_wordJudge) return marks.words;
  for (const WordSpan& w : wordsIn(text))
    if (!m_wordJudge(
            toQString(TStringView(text).substr(static_cast<size_t>(w.start), static_cast<size_t>(w.end - w.start)))))
      marks.words.push_back(w);
  return marks.words;
}

void TWPRichText::dropMarksOfGoneParagraphs() {
  std::erase_if(m_wordMarks, [this](const auto& entry) { return !boxOf(entry.first); });
}

void TWPRichText::contextMenuEvent(QContextMenuEvent* event) {
  if (!m_wordJudge || !OnMarkedWordMenu) return QAbstractScrollArea::contextMenuEvent(event);
  const TextPos at = positionAtPoint(event->pos());
  for (const WordSpan& w : markedWords(*at.par)) {
    if (at.offset < w.start || at.offset > w.end) continue;
    const QString word = toQString(TStringView(TWPRTFText::paragraphText(*at.par))
                                       .substr(static_cast<size_t>(w.start), static_cast<size_t>(w.end - w.start)));
    OnMarkedWordMenu(this, word, globalPosition(*m_doc, {at.par, w.start}), w.end - w.start, event->globalPos());
    event->accept();
    return;
  }
  QAbstractScrollArea::contextMenuEvent(event);
}

}  // namespace velmora::richtext
