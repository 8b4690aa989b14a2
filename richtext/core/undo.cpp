/*
 * Two stacks of steps: `m_done` for steps that can be undone and `m_undone` for steps that can be
 * redone. `undo` pops a step, puts its `before` run back at `first`, keeps the removed paragraphs
 * in `after`, and moves the step to `m_undone`; `redo` reverses this using `after`.
 */
#include "richtext/core/undo.h"

#include "richtext/core/edit_ops.h"

namespace velmora::richtext {

void UndoStack::clear() {
  m_done.clear();
  m_undone.clear();
}

void UndoStack::push(UndoStep step) {
  m_undone.clear();
  m_done.push_back(std::move(step));
  // Each push adds exactly one step, so dropping the single oldest step keeps the size at the
  // limit.
  if (m_done.size() > m_limit) m_done.erase(m_done.begin());
}

std::optional<UndoStep> UndoStack::resumeTyping(int first, int caret) {
  if (m_done.empty()) return std::nullopt;
  const UndoStep& top = m_done.back();
  if (top.kind != UndoKind::Typing || top.first != first || top.afterCount != 1 || top.before.size() != 1 ||
      top.caretAfter != caret)
    return std::nullopt;
  // Removed from the stack; the caller extends the step and pushes it again.
  UndoStep step = std::move(m_done.back());
  m_done.pop_back();
  return step;
}

std::vector<ParagraphCopy> UndoStack::replaceRun(TWPRTFText& doc, int first, int count,
                                                 const std::vector<ParagraphCopy>& with) {
  std::vector<ParagraphCopy> was;
  TParagraph* at = doc.paragraphAt(first);
  // An index past the end makes the copies go after the last paragraph.
  TParagraph* before = at ? at->prev : doc.lastParagraph();
  // Insert the copies first so that the document never runs out of paragraphs.
  TParagraph* after = before;
  for (const ParagraphCopy& copy : with) after = insertCopy(doc, after, copy);
  // Deletes `count` paragraphs from the ones that follow the inserted copies, stopping early if
  // the document ends.
  for (int i = 0; i < count && after && after->next; ++i) {
    TParagraph* gone = after->next.get();
    was.push_back(copyParagraph(*gone));
    doc.deleteParagraph(gone);
  }
  if (after && after->next) after->next->markChanged();
  return was;
}

bool UndoStack::undo(TWPRTFText& doc, int& caret, int& anchor) {
  if (m_done.empty()) return false;
  UndoStep step = std::move(m_done.back());
  m_done.pop_back();
  // Captured now so that `redo` can restore it; `redo` removes `before.size()` paragraphs, which
  // are the ones undo put back.
  step.after = replaceRun(doc, step.first, step.afterCount, step.before);
  caret = step.caretBefore;
  anchor = step.anchorBefore;
  m_undone.push_back(std::move(step));
  return true;
}

bool UndoStack::redo(TWPRTFText& doc, int& caret, int& anchor) {
  if (m_undone.empty()) return false;
  UndoStep step = std::move(m_undone.back());
  m_undone.pop_back();
  replaceRun(doc, step.first, static_cast<int>(step.before.size()), step.after);
  // Redo collapses the selection to the caret.
  caret = anchor = step.caretAfter;
  m_done.push_back(std::move(step));
  return true;
}

}  // namespace velmora::richtext
