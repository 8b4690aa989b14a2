/*
 * Keeps, for each paragraph pointer, the words a caller-supplied judge rejected, together with a
 * hash of the text they came from, so `of` judges a paragraph again only after its text changes.
 * `at` reads through `of`, and setJudge or forgetAll empty the cache so every paragraph is judged
 * afresh.
 */
#include "richtext/core/word_marks.h"

#include "richtext/core/wprtf_text.h"

namespace velmora::richtext {

void WordMarks::setJudge(Judge judge) {
  m_judge = std::move(judge);
  forgetAll();
}

const std::vector<WordSpan>& WordMarks::of(const TParagraph& par) {
  // operator[] adds an entry with textHash 0 on first sight, which the computed hash is meant not
  // to match.
  Marks& marks = m_marks[&par];
  const TString text = TWPRTFText::paragraphText(par);
  const size_t hash = std::hash<TString>{}(text) ^ 1;  // never 0, the hash of "not judged yet"
  if (marks.textHash == hash) return marks.words;
  marks.textHash = hash;
  marks.words.clear();
  // The hash is stored even without a judge, so the marks stay empty until setJudge clears the
  // cache.
  if (!m_judge) return marks.words;
  for (const WordSpan& w : wordsIn(text))
    if (!m_judge(TStringView(text).substr(static_cast<size_t>(w.start), static_cast<size_t>(w.end - w.start))))
      marks.words.push_back(w);
  return marks.words;
}

std::optional<WordSpan> WordMarks::at(const TParagraph& par, int offset) {
  for (const WordSpan& w : of(par))
    if (offset >= w.start && offset <= w.end) return w;
  return std::nullopt;
}

void WordMarks::dropIf(const std::function<bool(const TParagraph*)>& gone) {
  std::erase_if(m_marks, [&](const auto& entry) { return gone(entry.first); });
}

}  // namespace velmora::richtext
