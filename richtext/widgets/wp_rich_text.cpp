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
// Used in both directions: text x and y are kPad minus the scroll value, and hit tests subtract it
// again.
constexpr int kPad = 4;  // pixels between the widget's edge and the text
}

// m_engine, m_screen and m_view bind to *m_doc and m_screen's layout; members are initialised in
// declaration order, so the header must keep m_doc before them.
TWPRichText::TWPRichText(QWidget* parent)
    : QAbstractScrollArea(parent),
      m_doc(std::make_unique<TWPRTFText>()),
      m_engine(*m_doc),
      m_screen(*m_doc, logicalDpiX(), logicalDpiY(), objectPainter()),
      m_view(m_screen.layout()),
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
  // Only the caret's rectangle, grown by a pixel on each side, is repainted on each tick.
  connect(&m_blink, &QTimer::timeout, this, [this] {
    m_caretVisible = !m_caretVisible;
    viewport()->update(caretRect().adjusted(-1, -1, 1, 1));
  });
  // Runs after the callbacks and timers are wired, so the empty document starts with everything in
  // place.
  Clear();
}

TWPRichText::~TWPRichText() = default;

// With a horizontal scroll of 30, the text starts at 4 - 30 = -26.
int TWPRichText::textLeft() const { return kPad - horizontalScrollBar()->value(); }

int TWPRichText::layoutWidthForView() const {
  // A viewport 10 pixels wide still lays out 16 pixels; without wrapping the page's usable width
  // is used, converted from twips.
  if (m_wordWrap) return std::max(16, viewport()->width() - 2 * kPad);
  return m_screen.measurer().pixelsX(base::Twips{m_doc->header().usableWidth()}).value;
}

void TWPRichText::applyZoom() {
  // Zoom scales the resolution: 96 dpi at 150 percent measures at 144. Every paragraph is marked
  // because all measurements change.
  m_screen.measurer().setResolution(logicalDpiX() * m_zoom / 100, logicalDpiY() * m_zoom / 100);
  TextLayout::markAll(m_doc->firstParagraph());
}

// Formats the paragraphs marked for it. Typing changes one paragraph: when
// its height stays and no paragraph came or went, nothing else moves.
void TWPRichText::reformat(bool everything) {
  bool rebuild = m_engine.takeStructureChange() || everything;
  // A change of the display styles changes what is laid out, so it forces the full path.
  if (takeDisplayStyles(m_screen.layout().options(), *m_doc)) {
    TextLayout::markAll(m_doc->firstParagraph());
    rebuild = true;
  }
  const int width = layoutWidthForView();
  if (width != m_screen.layout().layoutWidth()) {
    m_screen.layout().setLayoutWidth(width);
    TextLayout::markAll(m_doc->firstParagraph());
    rebuild = true;
  }
  // The quick path is tried only when nothing forces a rebuild; when it reports failure the full
  // format below runs.
  if (!rebuild && repaintMarked()) return;
  m_screen.layout().formatDocument(m_doc->firstParagraph());
  rebuildBoxes();
  updateScrollBars();
  viewport()->update();
}

// Formats the marked paragraphs in place. Only they are repainted, and what
// lies below one whose height changed.
bool TWPRichText::repaintMarked() {
  const int heightBefore = m_view.height();
  std::vector<ViewGeometry::Band> bands;
  if (!m_view.reformatMarked(bands)) return false;
  const int origin = kPad - verticalScrollBar()->value();
  QRegion dirty;
  for (const ViewGeometry::Band& band : bands) {
    // A band with toEnd is repainted down to the viewport's bottom. A band from 100 to 120 at
    // scroll 50 repaints y 54 with height 21, the +1 including the bottom row.
    const int bottom = band.toEnd ? viewport()->height() : origin + band.bottom;
    dirty += QRect(0, origin + band.top, viewport()->width(), bottom - origin - band.top + 1);
  }
  if (m_view.height() != heightBefore) updateScrollBars();
  viewport()->update(dirty);
  return true;
}

void TWPRichText::rebuildBoxes() {
  m_view.rebuild(m_doc->firstParagraph());
  const auto gone = [this](const TParagraph* par) { return !m_view.boxOf(par); };
  // Marks and engine positions in paragraphs that lost their box are dropped, so neither keeps a
  // pointer into a deleted paragraph.
  m_wordMarks.dropIf(gone);
  m_engine.revalidate([&](const TParagraph* par) { return !gone(par); });
}

void TWPRichText::updateScrollBars() {
  const int pageHeight = viewport()->height();
  verticalScrollBar()->setPageStep(pageHeight);
  verticalScrollBar()->setSingleStep(16);
  // A 1000-pixel view in a 400-pixel viewport scrolls 1000 + 8 - 400 = 608.
  verticalScrollBar()->setRange(0, std::max(0, m_view.height() + 2 * kPad - pageHeight));
  const int contentWidth = m_screen.layout().layoutWidth() + 2 * kPad;
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
}

QRect TWPRichText::caretRect() const {
  const auto caret = m_view.caretBox(m_engine.caret());
  if (!caret) return {};
  // The caret is 2 pixels wide; without a caret box the rectangle is empty, which callers test
  // with isNull.
  return QRect(textLeft() + caret->x, kPad - verticalScrollBar()->value() + caret->y, 2, caret->height);
}

void TWPRichText::ensureCaretVisible() {
  const QRect caret = caretRect();
  if (caret.isNull()) return;
  QScrollBar* v = verticalScrollBar();
  // Scrolls just far enough that the caret stands kPad inside the edge it crossed.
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
  // A point over no text keeps the caret where it is.
  return m_view.positionAt(point.x() - textLeft(), y).value_or(m_engine.caret());
}

void TWPRichText::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  // The background is filled before the lock check, so a locked editor shows an empty page.
  p.fillRect(event->rect(), m_colour);
  if (m_paintLocked) return;
  const int scrollY = verticalScrollBar()->value();
  const int x0 = textLeft();
  const int top = event->rect().top() + scrollY - kPad, bottom = event->rect().bottom() + scrollY - kPad;
  const TextPos from = selFrom(), to = selTo();
  const bool hasSel = from != to;
  bool inSelection = false;
  for (const ViewGeometry::Box& box : m_view.boxes()) {
    // The selection flag switches on at the first selected paragraph and off after the last, so
    // boxes in between paint their selected ranges.
    if (box.par == from.par) inSelection = hasSel;
    if (box.top + box.height >= top && box.top <= bottom) {
      const int y = kPad - scrollY + box.top;
      m_screen.painter().paintFrame(p, *box.par, x0, y, box.height);
      if ((box.par->flags & kParPageBreak) && box.par->prev) {  // where a new page starts when printed
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        p.drawLine(x0, y, x0 + m_screen.layout().layoutWidth(), y);
      }
      const std::vector<WordSpan>* marks = m_wordMarks.hasJudge() ? &markedWords(*box.par) : nullptr;
      int start = 0;
      for (const TLine* line = box.par->firstLine.get(); line; start += line->length, line = line->next.get()) {
        // Lines outside the dirty band are skipped, but start still advances so later lines keep
        // their character offsets.
        if (box.top + line->offset + line->height < top || box.top + line->offset > bottom) continue;
        const auto [selA, selB] =
            inSelection ? selectedInLine(*box.par, *line, start, from, to) : std::pair<int, int>{-1, -1};
        m_screen.painter().paintLine(p, *box.par, *line, x0, y + line->offset, selA, selB,
                                     marks ? spansInLine(*marks, start, line->length) : std::vector<WordSpan>{});
      }
    }
    if (box.par == to.par) inSelection = false;
    // Boxes below the band end the loop, except cell boxes, which do not stop it.
    if (box.top > bottom && !box.par->isCell()) break;
  }
  // A selection hides the caret.
  if (hasFocus() && m_caretVisible && !hasSel) p.fillRect(caretRect(), Qt::black);
}

ObjectPainter TWPRichText::objectPainter() {
  // Captures this, so a painter set later through setObjectPainter still takes effect: paintObject
  // checks it at each paint.
  return [this](QPainter& p, TChar code, uint16_t number, const QRect& box) { paintObject(p, code, number, box); };
}

void TWPRichText::paintObject(QPainter& p, TChar code, uint16_t number, const QRect& box) const {
  if (m_objectPainter) {
    m_objectPainter(p, code, number, box);
    return;
  }
  const TWPObject* obj = m_doc->objectForCharacter(code, number);
  // With no object or no picture, a null picture is handed on.
  paintPicture(p, obj && obj->picture ? &*obj->picture : nullptr, box);
}

// The line being written stays where it stood in the view when the lines are
// wrapped again for the new width.
void TWPRichText::resizeEvent(QResizeEvent* event) {
  const QRect before = caretRect();  // still in the old layout
  // Only a caret that stood inside the old viewport is held in place.
  const bool caretShown = !before.isNull() && before.bottom() >= 0 && before.top() < event->oldSize().height();
  QAbstractScrollArea::resizeEvent(event);
  reformat();
  updateScrollBars();  // a new height alone changes how far the view can scroll
  if (!caretShown) return;
  QScrollBar* v = verticalScrollBar();
  // If the caret's line stood at 200 before and formats to 260 after, the view scrolls 60 further
  // so it stays put.
  v->setValue(v->value() + caretRect().top() - before.top());
  ensureCaretVisible();
}

void TWPRichText::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  m_caretVisible = true;
  // The caret shows at once on focus and then blinks every 500 ms.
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
  // A selection now or before repaints the whole viewport; otherwise only the old and new caret
  // rectangles, each grown by 2.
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
  // 700 becomes 500 and 5 becomes 10.
  m_zoom = std::clamp(percent, 10, 500);
  applyZoom();
  reformat(true);
  ensureCaretVisible();
}

void TWPRichText::setPaintingLocked(bool locked) {
  m_paintLocked = locked;
  // Unlocking repaints at once, since painting while locked drew only the background.
  if (!locked) viewport()->update();
}

void TWPRichText::setObjectPainter(TObjectPainter painter) {
  m_objectPainter = std::move(painter);
  viewport()->update();
}

void TWPRichText::SetPageLayout(int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t width,
                                int32_t height) {
  m_doc->header().setPage(left, right, top, bottom, width, height);
  // Stores the usable width in pixels at the current resolution, before the full reformat.
  m_doc->header().layoutWidthPixels = m_screen.measurer().pixelsX(base::Twips{m_doc->header().usableWidth()}).value;
  ReformatAll();
}

}  // namespace velmora::richtext
