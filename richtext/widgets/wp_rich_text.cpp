// TWPRichText: construction, layout of the view, painting and scrolling.
#include "richtext/widgets/wp_rich_text.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/base/units.h"
#include "richtext/render/picture_painter.h"
#include "richtext/widgets/find_dialog.h"

namespace velmora::richtext {

namespace {
constexpr int kPad = 4;  // pixels between the widget's edge and the text
}

TWPRichText::TWPRichText(QWidget* parent)
    : QAbstractScrollArea(parent),
      m_doc(std::make_unique<TWPRTFText>()),
      m_engine(*m_doc),
      m_screen(*m_doc, logicalDpiX(), logicalDpiY(), objectPainter()),
      m_font("Arial", 10) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(false);
  // Display styles: hiding a kind of text changes the layout, the rest only the look.
  for (TCharacterAttr* style :
       {&m_doc->InsertPointAttr, &m_doc->AutomaticTextAttr, &m_doc->HyperlinkTextAttr, &m_doc->ProtectedTextAttr})
    style->setOnChange([this](bool needsReformat) { needsReformat ? ReformatAll() : viewport()->update(); });
  connect(&m_dragScroll, &QTimer::timeout, this, [this] { dragScrollStep(); });
  connect(&m_blink, &QTimer::timeout, this, [this] {
    m_caretVisible = !m_caretVisible;
    viewport()->update(caretRect().adjusted(-1, -1, 1, 1));
  });
  Clear();
}

TWPRichText::~TWPRichText() = default;

int TWPRichText::textLeft() const { return kPad - horizontalScrollBar()->value(); }

int TWPRichText::layoutWidthForView() const {
  if (m_wordWrap) return std::max(16, viewport()->width() - 2 * kPad);
  return m_screen.measurer().pixelsX(base::Twips{m_doc->header().usableWidth()}).value;
}

void TWPRichText::applyZoom() {
  m_screen.measurer().setResolution(logicalDpiX() * m_zoom / 100, logicalDpiY() * m_zoom / 100);
  TextLayout::markAll(m_doc->firstParagraph());
}

// Formats the paragraphs marked for it. Typing changes one paragraph: when
// its height stays and no paragraph came or went, nothing else moves.
void TWPRichText::reformat(bool everything) {
  bool rebuild = m_engine.takeStructureChange() || everything;
  LayoutOptions& options = m_screen.layout().options();
  const bool hideInsertPoints = m_doc->InsertPointAttr.hidden(), hideAutoText = m_doc->AutomaticTextAttr.hidden();
  const bool hideLinks = m_doc->HyperlinkTextAttr.hidden(), hideProtected = m_doc->ProtectedTextAttr.hidden();
  if (options.hideInsertPoints != hideInsertPoints || options.hideAutoText != hideAutoText ||
      options.hideHyperlinks != hideLinks || options.hideProtected != hideProtected) {
    options.hideInsertPoints = hideInsertPoints, options.hideAutoText = hideAutoText;
    options.hideHyperlinks = hideLinks, options.hideProtected = hideProtected;
    TextLayout::markAll(m_doc->firstParagraph());
    rebuild = true;
  }
  const int width = layoutWidthForView();
  if (width != m_screen.layout().layoutWidth()) {
    m_screen.layout().setLayoutWidth(width);
    TextLayout::markAll(m_doc->firstParagraph());
    rebuild = true;
  }
  if (!rebuild && reformatMarked()) return;
  m_screen.layout().formatDocument(m_doc->firstParagraph());
  rebuildBoxes();
  updateScrollBars();
  viewport()->update();
}

// Formats the marked paragraphs in place. Only they are repainted, and what
// lies below one whose height changed. False when a table row changed height:
// then the boxes must be built again.
bool TWPRichText::reformatMarked() {
  const int origin = kPad - verticalScrollBar()->value();
  QRegion dirty;
  int shift = 0;
  for (size_t i = 0; i < m_boxes.size(); ++i) {
    Box& box = m_boxes[i];
    box.top += shift;
    if (!(box.par->layoutState & (kLayoutMeasure | kLayoutRepaint))) continue;
    m_screen.layout().measureParagraph(*box.par);
    m_screen.layout().formatParagraph(*box.par);
    box.par->layoutState &= static_cast<uint8_t>(~(kLayoutMeasure | kLayoutRepaint));
    const int height = paragraphHeight(*box.par);
    if (height != box.height && box.par->isCell()) return false;  // a row's height depends on all its cells
    const int bottom = height != box.height ? viewport()->height() : origin + box.top + height;
    dirty += QRect(0, origin + box.top, viewport()->width(), bottom - origin - box.top + 1);
    shift += height - box.height;
    box.height = height;
  }
  if (shift != 0) {
    m_documentHeight += shift;
    updateScrollBars();
  }
  viewport()->update(dirty);
  return true;
}

void TWPRichText::rebuildBoxes() {
  m_boxes.clear();
  m_boxIndex.clear();
  int y = 0, rowTop = 0, rowBottom = 0;
  for (TParagraph* p = m_doc->firstParagraph(); p; p = p->next.get()) {
    const int height = paragraphHeight(*p);
    int top = y;
    if (p->isCell() && (p->flags & kParCellNotFirst) && p->prev && p->prev->isCell())
      top = rowTop;
    else
      rowTop = top, rowBottom = top;
    rowBottom = std::max(rowBottom, top + height);
    y = rowBottom;
    m_boxIndex[p] = m_boxes.size();
    m_boxes.push_back({p, top, height});
  }
  m_documentHeight = y;
  dropMarksOfGoneParagraphs();
  // A caret in a paragraph that is gone (the owner changed the document) goes to the start.
  auto valid = [this](TextPos pos) {
    if (!boxOf(pos.par)) pos = documentStart(*m_doc);
    pos.offset = std::clamp(pos.offset, 0, TWPRTFText::paragraphLength(*pos.par));
    return pos;
  };
  m_engine.select(valid(m_engine.anchor()), valid(m_engine.caret()));
}

const TWPRichText::Box* TWPRichText::boxOf(const TParagraph* par) const {
  auto it = m_boxIndex.find(par);
  return it == m_boxIndex.end() ? nullptr : &m_boxes[it->second];
}

void TWPRichText::updateScrollBars() {
  const int pageHeight = viewport()->height();
  verticalScrollBar()->setPageStep(pageHeight);
  verticalScrollBar()->setSingleStep(16);
  verticalScrollBar()->setRange(0, std::max(0, m_documentHeight + 2 * kPad - pageHeight));
  const int contentWidth = m_screen.layout().layoutWidth() + 2 * kPad;
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
}

QRect TWPRichText::caretRect() const {
  const TextPos caret = m_engine.caret();
  const Box* box = boxOf(caret.par);
  if (!box) return {};
  int inLine = 0;
  const TLine* line = lineOfOffset(*caret.par, caret.offset, inLine, true);
  if (!line) return {};
  // At a wrap the caret belongs to the start of the next line unless it is
  // the end of the text.
  if (line->next && inLine == line->length) line = line->next.get(), inLine = 0;
  const int x = textLeft() + m_screen.layout().lineLeft(*caret.par, *line) + charX(*line, inLine);
  const int y = kPad - verticalScrollBar()->value() + box->top + line->offset;
  int top = 0;
  // The caret spans the text of the line, not the paragraph's space before and after.
  const QtTextMeasurer& measurer = m_screen.measurer();
  if (line == caret.par->firstLine.get())
    top = measurer.pixelsY(base::Twips{std::max(0, caret.par->spaceBefore)}).value;
  const int after = line->next ? 0 : measurer.pixelsY(base::Twips{std::max(0, caret.par->spaceAfter)}).value;
  return QRect(x, y + top, 2, std::max(4, line->height - top - after));
}

void TWPRichText::ensureCaretVisible() {
  const QRect caret = caretRect();
  if (caret.isNull()) return;
  QScrollBar* v = verticalScrollBar();
  if (caret.top() < 0)
    v->setValue(v->value() + caret.top() - kPad);
  else if (caret.bottom() > viewport()->height())
    v->setValue(v->value() + caret.bottom() - viewport()->height() + kPad);
  QScrollBar* h = horizontalScrollBar();
  if (caret.left() < 0)
    h->setValue(h->value() + caret.left() - kPad);
  else if (caret.right() > viewport()->width())
    h->setValue(h->value() + caret.right() - viewport()->width() + kPad);
}

TextPos TWPRichText::positionAtPoint(const QPoint& point) const {
  const int y = point.y() - kPad + verticalScrollBar()->value();
  const int x = point.x() - textLeft();
  if (m_boxes.empty()) return m_engine.caret();
  // The last box starting at or above y; among cells of a row the one under x.
  auto it = std::upper_bound(m_boxes.begin(), m_boxes.end(), y, [](int v, const Box& b) { return v < b.top; });
  size_t index = it == m_boxes.begin() ? 0 : static_cast<size_t>(it - m_boxes.begin() - 1);
  while (index > 0 && m_boxes[index - 1].top == m_boxes[index].top &&
         x < m_screen.layout().leftOffset(*m_boxes[index].par, false))
    --index;
  const Box& box = m_boxes[index];
  const TLine* line = box.par->firstLine.get();
  while (line->next && y >= box.top + line->next->offset) line = line->next.get();
  const int inLine = indexAtX(*line, x - m_screen.layout().lineLeft(*box.par, *line));
  return {box.par, lineStart(*box.par, line) + inLine};
}

void TWPRichText::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  p.fillRect(event->rect(), m_colour);
  if (m_paintLocked) return;
  const int scrollY = verticalScrollBar()->value();
  const int x0 = textLeft();
  const int top = event->rect().top() + scrollY - kPad, bottom = event->rect().bottom() + scrollY - kPad;
  const TextPos from = selFrom(), to = selTo();
  const bool hasSel = from != to;
  bool inSelection = false;
  for (const Box& box : m_boxes) {
    if (box.par == from.par) inSelection = hasSel;
    if (box.top + box.height >= top && box.top <= bottom) {
      const int y = kPad - scrollY + box.top;
      m_screen.painter().paintFrame(p, *box.par, x0, y, box.height);
      if ((box.par->flags & kParPageBreak) && box.par->prev) {  // where a new page starts when printed
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        p.drawLine(x0, y, x0 + m_screen.layout().layoutWidth(), y);
      }
      const std::vector<WordSpan>* marks = m_wordJudge ? &markedWords(*box.par) : nullptr;
      int start = 0;
      for (const TLine* line = box.par->firstLine.get(); line; start += line->length, line = line->next.get()) {
        if (box.top + line->offset + line->height < top || box.top + line->offset > bottom) continue;
        int selA = -1, selB = -1;
        if (inSelection) {
          selA = box.par == from.par ? std::max(0, from.offset - start) : 0;
          selB = box.par == to.par ? to.offset - start : line->length + (line->next ? 0 : 1);
          if (selB <= 0 || selA > line->length) selA = selB = -1;
          if (selB > line->length && line->next) selB = line->length;
        }
        m_screen.painter().paintLine(p, *box.par, *line, x0, y + line->offset, selA, selB,
                                     marks ? spansInLine(*marks, start, line->length) : std::vector<WordSpan>{});
      }
    }
    if (box.par == to.par) inSelection = false;
    if (box.top > bottom && !box.par->isCell()) break;
  }
  if (hasFocus() && m_caretVisible && !hasSel) p.fillRect(caretRect(), Qt::black);
}

ObjectPainter TWPRichText::objectPainter() {
  return [this](QPainter& p, TChar code, uint16_t number, const QRect& box) { paintObject(p, code, number, box); };
}

void TWPRichText::paintObject(QPainter& p, TChar code, uint16_t number, const QRect& box) const {
  if (m_objectPainter) {
    m_objectPainter(p, code, number, box);
    return;
  }
  const TWPObject* obj = m_doc->objectForCharacter(code, number);
  paintPicture(p, obj && obj->picture ? &*obj->picture : nullptr, box);
}

// The line being written stays where it stood in the view when the lines are
// wrapped again for the new width.
void TWPRichText::resizeEvent(QResizeEvent* event) {
  const QRect before = caretRect();  // still in the old layout
  const bool caretShown = !before.isNull() && before.bottom() >= 0 && before.top() < event->oldSize().height();
  QAbstractScrollArea::resizeEvent(event);
  reformat();
  updateScrollBars();  // a new height alone changes how far the view can scroll
  if (!caretShown) return;
  QScrollBar* v = verticalScrollBar();
  v->setValue(v->value() + caretRect().top() - before.top());
  ensureCaretVisible();
}

void TWPRichText::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  m_caretVisible = true;
  m_blink.start(500);
  viewport()->update();
}

void TWPRichText::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  m_blink.stop();
  viewport()->update();
}

void TWPRichText::updateCaretAndSelection() {
  const bool selection = m_engine.hasSelection();
  const QRect caret = caretRect().adjusted(-2, -2, 2, 2);
  if (selection || m_selectionShown) {
    viewport()->update();
  } else {
    viewport()->update(m_shownCaret);
    viewport()->update(caret);
  }
  m_selectionShown = selection;
  m_shownCaret = caret;
}

// The owner may have changed the document directly: the paragraph list is
// walked again (only marked paragraphs are formatted).
void TWPRichText::Refresh() { reformat(true); }

void TWPRichText::ReformatAll() {
  TextLayout::markAll(m_doc->firstParagraph());
  reformat(true);
}

void TWPRichText::setWordWrap(bool on) {
  if (m_wordWrap == on) return;
  m_wordWrap = on;
  ReformatAll();
}

void TWPRichText::setZooming(int percent) {
  m_zoom = std::clamp(percent, 10, 500);
  applyZoom();
  reformat(true);
  ensureCaretVisible();
}

void TWPRichText::setPaintingLocked(bool locked) {
  m_paintLocked = locked;
  if (!locked) viewport()->update();
}

void TWPRichText::setObjectPainter(TObjectPainter painter) {
  m_objectPainter = std::move(painter);
  viewport()->update();
}

void TWPRichText::SetPageLayout(int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t width,
                                int32_t height) {
  TPage& page = m_doc->header().page;
  auto set = [](int32_t& field, int32_t v) {
    if (v != -1000) field = v;
  };
  set(page.marginLeft, left);
  set(page.marginRight, right);
  set(page.marginTop, top);
  set(page.marginBottom, bottom);
  set(page.width, width);
  set(page.height, height);
  m_doc->header().layoutWidthTwips = m_doc->header().usableWidth();
  m_doc->header().layoutWidthPixels = m_screen.measurer().pixelsX(base::Twips{m_doc->header().usableWidth()}).value;
  ReformatAll();
}

}  // namespace velmora::richtext
