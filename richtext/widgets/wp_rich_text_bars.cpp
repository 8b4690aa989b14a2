// TWPRichText: what the ruler needs beyond the paragraph setters: indents
// that follow a marker drag live, and tab bits added or removed per paragraph.
#include <QScrollBar>

#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

namespace {

template <typename Remembered>
bool namesParagraphs(const Remembered& remembered, const std::vector<TParagraph*>& pars) {
  if (remembered.size() != pars.size()) return false;
  for (size_t i = 0; i < pars.size(); ++i)
    if (remembered[i].par != pars[i]) return false;
  return true;
}

}  // namespace

void TWPRichText::setParIndentsLive(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent) {
  if (!canChange()) return;
  const std::vector<TParagraph*> pars = paragraphsBetween(selFrom(), selTo());
  // A drag moves the same paragraphs many times: only its first step sees
  // the indents the final change has to start from.
  if (!namesParagraphs(m_dragIndents, pars)) {
    m_dragIndents.clear();
    for (const TParagraph* p : pars) m_dragIndents.push_back({p, p->firstIndent, p->leftIndent, p->rightIndent});
  }
  for (TParagraph* p : pars) {
    p->firstIndent = firstIndent;
    p->leftIndent = leftIndent;
    p->rightIndent = rightIndent;
    p->markChanged();
  }
  reformat();
}

void TWPRichText::setParIndentsFinal(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent) {
  const std::vector<TParagraph*> pars = paragraphsBetween(selFrom(), selTo());
  // The undo step has to record the indents from before the drag, so the
  // live values go back first. Remembered indents of other paragraphs (the
  // selection moved since) are stale and dropped.
  const bool restore = namesParagraphs(m_dragIndents, pars);
  if (restore) {
    for (size_t i = 0; i < pars.size(); ++i) {
      pars[i]->firstIndent = m_dragIndents[i].first;
      pars[i]->leftIndent = m_dragIndents[i].left;
      pars[i]->rightIndent = m_dragIndents[i].right;
      pars[i]->markChanged();
    }
  }
  m_dragIndents.clear();
  if (canChange())
    SetParIndents(firstIndent, leftIndent, rightIndent);
  else if (restore)
    reformat();  // turned read-only during the drag: the drag is undone
}

void TWPRichText::changeParTabs(uint64_t add, uint64_t remove) {
  changeParagraphs([&](TParagraph& p) { p.tabSet = (p.tabSet & ~remove) | add; });
}

int TWPRichText::textAreaLeft() const {
  return viewport()->geometry().x() + textLeft() + horizontalScrollBar()->value();
}

}  // namespace velmora::richtext
