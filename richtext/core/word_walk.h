#pragma once
// WordWalk: spell checking's walk through the words of a document (as
// word_scan.h cuts them), one word per call, from the start of the text.

#include <optional>
#include <string>

#include "richtext/core/edit_ops.h"

namespace velmora::richtext {

class WordWalk {
 public:
  // The next word comes from the start of the text.
  void restart();
  // The next word after the last one returned, or after `caret` when that
  // word has been marked since (a replacement may have moved the text);
  // empty at the end of the text.
  TString next(TWPRTFText& doc, TextPos caret);
  struct Span {
    int start = 0;  // global position
    int length = 0;
  };
  // Where the word last returned stands; nullopt when there is none.
  std::optional<Span> lastWord() const;
  // The word last returned is now marked in the text.
  void markLast() { m_marked = true; }

 private:
  int m_lastEnd = 0;  // global position after the last word
  int m_lastStart = -1;
  bool m_marked = false;
};

}  // namespace velmora::richtext
