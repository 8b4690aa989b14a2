#pragma once
// EditTransaction: one undoable edit. While it is open, the document's edit
// primitives tell it what they touch; it keeps a copy of every paragraph as
// it was before its first change, so nobody names the paragraphs an edit will
// reach. When it closes it records one undo step (consecutive typing in one
// paragraph extends the previous step) and knows whether paragraphs came,
// went or changed their properties: then the layout's list of paragraphs
// must be rebuilt, not only the touched paragraphs formatted again.
//
// A transaction opened while another is open on the same document records
// nothing: the outer one sees every change.

#include <deque>
#include <unordered_set>

#include "richtext/core/edit_ops.h"
#include "richtext/core/edit_recorder.h"
#include "richtext/core/undo.h"

namespace velmora::richtext {

class EditTransaction final : public EditRecorder {
 public:
  // `caret` and `anchor` are read now (the selection before the edit) and
  // `caret` again when the transaction closes (the caret after it).
  EditTransaction(TWPRTFText& doc, UndoStack& undo, UndoKind kind, const TextPos& caret, const TextPos& anchor);
  ~EditTransaction() override;
  EditTransaction(const EditTransaction&) = delete;
  EditTransaction& operator=(const EditTransaction&) = delete;

  // Closes the transaction now; the destructor then does nothing.
  void commit();
  // Something was changed.
  bool changed() const { return m_touched; }
  // Paragraphs were added or removed, or their properties changed.
  bool structureChanged() const { return m_structural; }

  void willChange(TParagraph& par) override { touch(par); }
  void willChangeFormat(TParagraph& par) override;
  void inserted(TParagraph& par) override;
  void willRemove(TParagraph& par) override;

 private:
  void touch(TParagraph& par);
  void startRun(TParagraph& par);
  bool liesAfterRun(const TParagraph& par) const;
  void extendForward(TParagraph& par);
  void extendBackward(TParagraph& par);
  TParagraph* outsideBefore(TParagraph* par) const;
  TParagraph* outsideAfter(TParagraph* par) const;
  int afterCount() const;

  TWPRTFText& m_doc;
  UndoStack& m_undo;
  const TextPos& m_caret;
  UndoStep m_step;
  bool m_open = false;
  bool m_touched = false;
  bool m_structural = false;
  // The run of paragraphs the edit reaches lies between two untouched
  // paragraphs (nullptr: the document's edge). m_inside holds the run's
  // paragraphs as they are now; m_before the originals as they were.
  TParagraph* m_runPrev = nullptr;
  TParagraph* m_runNext = nullptr;
  std::unordered_set<const TParagraph*> m_inside;
  std::deque<ParagraphCopy> m_before;
};

}  // namespace velmora::richtext
