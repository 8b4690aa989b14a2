#pragma once
// Undo and redo for the editor. Every edit replaces a run of consecutive
// paragraphs by another run; a step keeps copies of the run before the edit
// and, once undone, of the run after it, plus the caret on both sides.
// Consecutive typing in one paragraph becomes one step.

#include <vector>

#include "richtext/core/paragraph_copy.h"

namespace velmora::richtext {

enum class UndoKind { Typing, Deletion, Paste, Formatting, Structure };

class UndoStack {
 public:
  explicit UndoStack(size_t limit = 200) : m_limit(limit) {}

  // Before an edit of the paragraphs first..last; caret and anchor are global
  // positions. Typing right after typing at the previous step's caret joins
  // that step.
  void begin(const TWPRTFText& doc, const TParagraph* first, const TParagraph* last, int caret, int anchor,
             UndoKind kind);
  // After the edit: the run now ends at lastAfter; caret is the global caret.
  void end(const TWPRTFText& doc, const TParagraph* lastAfter, int caret);

  // Undo or redo one step; returns false when there is none. caret receives
  // the global caret to restore and anchor the selection's other end.
  bool undo(TWPRTFText& doc, int& caret, int& anchor);
  bool redo(TWPRTFText& doc, int& caret, int& anchor);
  bool canUndo() const { return !m_done.empty(); }
  bool canRedo() const { return !m_undone.empty(); }
  void clear();

 private:
  struct Step {
    UndoKind kind;
    int first = 0;
    std::vector<ParagraphCopy> before;
    std::vector<ParagraphCopy> after;  // filled when undone
    int afterCount = 0;
    int caretBefore = 0, anchorBefore = 0, caretAfter = 0;
  };
  // Replaces `count` paragraphs from index `first` by copies; returns copies of what was there.
  static std::vector<ParagraphCopy> replaceRun(TWPRTFText& doc, int first, int count,
                                               const std::vector<ParagraphCopy>& with);

  std::vector<Step> m_done, m_undone;
  size_t m_limit;
  bool m_open = false;
  bool m_merging = false;
};

}  // namespace velmora::richtext
