#pragma once
// Undo and redo for the editor. Every edit replaces a run of consecutive
// paragraphs by another run; a step keeps copies of the run before the edit
// and, once undone, of the run after it, plus the caret on both sides.
// Edit transactions (edit_transaction.h) build the steps.

#include <optional>
#include <vector>

#include "richtext/core/paragraph_copy.h"

namespace velmora::richtext {

enum class UndoKind { Typing, Deletion, Paste, Formatting, Structure };

struct UndoStep {
  UndoKind kind = UndoKind::Typing;
  int first = 0;                                          // index of the run's first paragraph
  std::vector<ParagraphCopy> before;                      // the run before the edit
  std::vector<ParagraphCopy> after;                       // the run after it, filled when undone
  int afterCount = 0;                                     // paragraphs in the run after the edit
  int caretBefore = 0, anchorBefore = 0, caretAfter = 0;  // global positions
};

class UndoStack {
 public:
  explicit UndoStack(size_t limit = 200) : m_limit(limit) {}

  // Records a finished edit; the steps that were undone can no longer be redone.
  void push(UndoStep step);
  // Typing goes on where the last step, also typing in the single paragraph
  // `first`, left the caret: that step is taken off the stack so the new
  // keystrokes extend it. Nothing when the last step is anything else.
  std::optional<UndoStep> resumeTyping(int first, int caret);

  // Undo or redo one step; returns false when there is none. caret receives
  // the global caret to restore and anchor the selection's other end.
  bool undo(TWPRTFText& doc, int& caret, int& anchor);
  bool redo(TWPRTFText& doc, int& caret, int& anchor);
  bool canUndo() const { return !m_done.empty(); }
  bool canRedo() const { return !m_undone.empty(); }
  void clear();

 private:
  // Replaces `count` paragraphs from index `first` by copies; returns copies of what was there.
  static std::vector<ParagraphCopy> replaceRun(TWPRTFText& doc, int first, int count,
                                               const std::vector<ParagraphCopy>& with);

  std::vector<UndoStep> m_done, m_undone;
  size_t m_limit;
};

}  // namespace velmora::richtext
