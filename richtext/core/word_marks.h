#pragma once
// WordMarks: the words of each paragraph a judge rejects (the misspelled
// words marked while typing). A paragraph is judged again only when its text
// differs from the text judged last, so typing judges the one paragraph typed
// in, and a long entry is judged as its paragraphs are asked for.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "richtext/core/paragraph.h"
#include "richtext/core/word_scan.h"

namespace velmora::richtext {

class WordMarks {
 public:
  // True when a word (as word_scan.h cuts it) is spelled correctly.
  using Judge = std::function<bool(TStringView word)>;

  // Without a judge (or with an empty one) nothing is marked.
  void setJudge(Judge judge);
  bool hasJudge() const { return static_cast<bool>(m_judge); }
  // Every paragraph is judged again (the dictionaries changed).
  void forgetAll() { m_marks.clear(); }
  // The rejected words of a paragraph, in order.
  const std::vector<WordSpan>& of(const TParagraph& par);
  // The rejected word at or touching the paragraph offset, if any.
  std::optional<WordSpan> at(const TParagraph& par, int offset);
  // Drops the marks of paragraphs for which `gone` is true.
  void dropIf(const std::function<bool(const TParagraph*)>& gone);

 private:
  struct Marks {
    size_t textHash = 0;
    std::vector<WordSpan> words;
  };
  // The pointers are keys only, never followed.
  std::unordered_map<const TParagraph*, Marks> m_marks;
  Judge m_judge;
};

}  // namespace velmora::richtext
