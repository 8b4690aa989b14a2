// Finding text, and the indents a ruler drag changes before it is done.
#include "richtext/core/edit_engine.h"

namespace velmora::richtext {

bool EditEngine::selectMatch(TextPos from, TStringView pattern, bool backwards, const FindOptions& options) {
  const auto match = findInDocument(m_doc, from, pattern, backwards, options);
  if (!match) return false;
  if (backwards)
    select(match->second, match->first);
  else
    select(match->first, match->second);
  return true;
}

namespace {

template <typename Remembered>
bool namesParagraphs(const Remembered& remembered, const std::vector<TParagraph*>& pars) {
  if (remembered.size() != pars.size()) return false;
  for (size_t i = 0; i < pars.size(); ++i)
    if (remembered[i].par != pars[i]) return false;
  return true;
}

void setIndents(TParagraph& p, int32_t firstIndent, int32_t leftIndent, int32_t rightIndent) {
  p.firstIndent = firstIndent;
  p.leftIndent = leftIndent;
  p.rightIndent = rightIndent;
  p.markChanged();
}

}  // namespace

bool EditEngine::dragIndents(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent) {
  if (m_readOnly) return false;
  const std::vector<TParagraph*> pars = paragraphsBetween(selFrom(), selTo());
  // A drag moves the same paragraphs many times: only its first step sees
  // the indents the final change has to start from.
  if (!namesParagraphs(m_dragIndents, pars)) {
    m_dragIndents.clear();
    for (const TParagraph* p : pars) m_dragIndents.push_back({p, p->firstIndent, p->leftIndent, p->rightIndent});
  }
  for (TParagraph* p : pars) setIndents(*p, firstIndent, leftIndent, rightIndent);
  return true;
}

// Remembered indents of other paragraphs (the selection moved since) are
// stale and dropped.
bool EditEngine::restoreDraggedIndents() {
  const std::vector<TParagraph*> pars = paragraphsBetween(selFrom(), selTo());
  const bool restore = namesParagraphs(m_dragIndents, pars);
  if (restore)
    for (size_t i = 0; i < pars.size(); ++i)
      setIndents(*pars[i], m_dragIndents[i].first, m_dragIndents[i].left, m_dragIndents[i].right);
  m_dragIndents.clear();
  return restore;
}

}  // namespace velmora::richtext
