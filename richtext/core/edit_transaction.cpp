#include "richtext/core/edit_transaction.h"

namespace velmora::richtext {

EditTransaction::EditTransaction(TWPRTFText& doc, UndoStack& undo, UndoKind kind, const TextPos& caret,
                                 const TextPos& anchor)
    : m_doc(doc), m_undo(undo), m_caret(caret) {
  if (doc.editRecorder()) return;  // nested: the outer transaction records
  m_open = true;
  m_step.kind = kind;
  m_step.caretBefore = globalPosition(doc, caret);
  m_step.anchorBefore = globalPosition(doc, anchor);
  doc.setEditRecorder(this);
}

EditTransaction::~EditTransaction() {
  try {
    commit();
  } catch (...) {  // out of memory while recording: the edit stays, without its undo step
    m_doc.setEditRecorder(nullptr);
  }
}

void EditTransaction::commit() {
  if (!m_open) return;
  m_open = false;
  m_doc.setEditRecorder(nullptr);
  if (!m_touched) return;
  m_step.first = m_runPrev ? paragraphIndex(m_doc, m_runPrev) + 1 : 0;
  m_step.before.assign(std::make_move_iterator(m_before.begin()), std::make_move_iterator(m_before.end()));
  m_step.afterCount = afterCount();
  m_step.caretAfter = globalPosition(m_doc, m_caret);
  m_undo.push(std::move(m_step));
}

int EditTransaction::afterCount() const {
  int n = 0;
  for (const TParagraph* p = m_runPrev ? m_runPrev->next.get() : m_doc.firstParagraph(); p && p != m_runNext;
       p = p->next.get())
    ++n;
  return n;
}

void EditTransaction::willChangeFormat(TParagraph& par) {
  touch(par);
  m_structural = true;
}

// A new paragraph joins the run next to the paragraph it was linked beside.
void EditTransaction::inserted(TParagraph& par) {
  m_structural = true;
  m_inside.insert(&par);
  if (TParagraph* neighbour = par.prev ? par.prev : par.next.get()) {
    touch(*neighbour);
  } else if (!m_touched) {  // the only paragraph of the document
    m_touched = true;
  }
}

void EditTransaction::willRemove(TParagraph& par) {
  touch(par);
  m_structural = true;
  m_inside.erase(&par);
}

TParagraph* EditTransaction::outsideBefore(TParagraph* par) const {
  while (par && m_inside.count(par)) par = par->prev;
  return par;
}

TParagraph* EditTransaction::outsideAfter(TParagraph* par) const {
  while (par && m_inside.count(par)) par = par->next.get();
  return par;
}

void EditTransaction::touch(TParagraph& par) {
  if (m_inside.count(&par)) return;
  if (!m_touched) return startRun(par);
  // Untouched paragraphs between the run and this one join it unchanged.
  if (liesAfterRun(par))
    extendForward(par);
  else
    extendBackward(par);
}

void EditTransaction::startRun(TParagraph& par) {
  m_touched = true;
  m_inside.insert(&par);
  m_runPrev = outsideBefore(par.prev);
  m_runNext = outsideAfter(par.next.get());
  if (m_step.kind == UndoKind::Typing && m_step.caretBefore == m_step.anchorBefore && m_inside.size() == 1) {
    const int index = paragraphIndex(m_doc, &par);
    if (std::optional<UndoStep> typed = m_undo.resumeTyping(index, m_step.caretBefore)) {
      // More typing where the last typing stopped: one step from its start.
      m_step.caretBefore = typed->caretBefore;
      m_step.anchorBefore = typed->anchorBefore;
      m_before.push_back(std::move(typed->before.front()));
      return;
    }
  }
  m_before.push_back(copyParagraph(par));
}

// Walks out from both ends of the run at once, so the cost is the distance.
bool EditTransaction::liesAfterRun(const TParagraph& par) const {
  const TParagraph* ahead = m_runNext;
  const TParagraph* behind = m_runPrev;
  while (ahead || behind) {
    if (ahead == &par) return true;
    if (behind == &par) return false;
    if (ahead) ahead = ahead->next.get();
    if (behind) behind = behind->prev;
  }
  return false;
}

void EditTransaction::extendForward(TParagraph& par) {
  for (TParagraph* q = m_runNext; q && q != par.next.get(); q = q->next.get()) {
    m_before.push_back(copyParagraph(*q));
    m_inside.insert(q);
  }
  m_runNext = outsideAfter(par.next.get());
}

void EditTransaction::extendBackward(TParagraph& par) {
  for (TParagraph* q = m_runPrev; q && q != par.prev; q = q->prev) {
    m_before.push_front(copyParagraph(*q));
    m_inside.insert(q);
  }
  m_runPrev = outsideBefore(par.prev);
}

}  // namespace velmora::richtext
