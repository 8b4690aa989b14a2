// TWPRichText: what the ruler needs beyond the paragraph setters: indents
// that follow a marker drag live (the engine keeps what the drag replaced),
// and tab bits added or removed per paragraph.
#include <QScrollBar>

#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

void TWPRichText::setParIndentsLive(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent) {
  if (m_engine.dragIndents(firstIndent, leftIndent, rightIndent)) reformat();
}

void TWPRichText::setParIndentsFinal(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent) {
  const bool restored = m_engine.restoreDraggedIndents();
  if (canChange())
    SetParIndents(firstIndent, leftIndent, rightIndent);
  else if (restored)
    reformat();  // turned read-only during the drag: the drag is undone
}

void TWPRichText::changeParTabs(uint64_t add, uint64_t remove) {
  changeParagraphs([&](TParagraph& p) { p.tabSet = (p.tabSet & ~remove) | add; });
}

int TWPRichText::textAreaLeft() const {
  return viewport()->geometry().x() + textLeft() + horizontalScrollBar()->value();
}

}  // namespace velmora::richtext
