// TWPRichText: words marked while typing. The paragraphs are judged as they
// are painted, so a loaded entry is judged as it comes into view.
#include <QContextMenuEvent>

#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

void TWPRichText::setWordJudge(TWordJudge judge) {
  if (judge)
    m_wordMarks.setJudge([judge = std::move(judge)](TStringView word) { return judge(toQString(word)); });
  else
    m_wordMarks.setJudge({});
  viewport()->update();
}

void TWPRichText::recheckAllWords() {
  m_wordMarks.forgetAll();
  viewport()->update();
}

const std::vector<WordSpan>& TWPRichText::markedWords(const TParagraph& par) { return m_wordMarks.of(par); }

void TWPRichText::contextMenuEvent(QContextMenuEvent* event) {
  if (!m_wordMarks.hasJudge() || !OnMarkedWordMenu) return QAbstractScrollArea::contextMenuEvent(event);
  const TextPos at = positionAtPoint(event->pos());
  const std::optional<WordSpan> w = m_wordMarks.at(*at.par, at.offset);
  if (!w) return QAbstractScrollArea::contextMenuEvent(event);
  const QString word = toQString(TStringView(TWPRTFText::paragraphText(*at.par))
                                     .substr(static_cast<size_t>(w->start), static_cast<size_t>(w->end - w->start)));
  OnMarkedWordMenu(this, word, globalPosition(*m_doc, {at.par, w->start}), w->end - w->start, event->globalPos());
  event->accept();
}

}  // namespace velmora::richtext
