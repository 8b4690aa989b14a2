#include "richtext/widgets/rich_text_binding.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>

#include "platform/base/cp1252.h"
#include "platform/base/units.h"
#include "richtext/widgets/colour_box.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

namespace {

// The toolbar's palette is its own 16 colours; a document read from another
// program may hold others at the same indices, so colours go by value.
int paletteIndex(const TTextHeader& header, uint8_t documentIndex) {
  const TRgb& c = header.colours[documentIndex];
  const auto& palette = toolbarColours();
  if (documentIndex < palette.size() && palette[documentIndex] == QColor(c.r, c.g, c.b)) return documentIndex;
  for (size_t i = 0; i < palette.size(); ++i)
    if (palette[i] == QColor(c.r, c.g, c.b)) return static_cast<int>(i);
  return -1;  // not one of the palette's: no swatch is marked
}

// The document's index of a palette colour, added to its table when absent.
uint8_t documentColour(TTextHeader& header, int paletteIndex) {
  const size_t index = static_cast<size_t>(paletteIndex & 0x0F);
  const QColor& c = toolbarColours()[index];
  const TRgb& same = header.colours[index];
  if (static_cast<int>(index) < std::max(header.colours.count, kColourCount) && QColor(same.r, same.g, same.b) == c)
    return static_cast<uint8_t>(index);  // the document's table is the palette's here
  return header.colourIndex(
      TRgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue())});
}

}  // namespace

RichTextBinding::RichTextBinding(TWPRichText& editor) : m_editor(&editor) {
  connect(&editor, &TWPRichText::selectionChanged, this, [this] { notifyStateChanged(); });
  connect(&editor, &TWPRichText::OnChange, this, [this] { notifyStateChanged(); });
  connect(editor.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { notifyStateChanged(); });
  connect(&editor, &QObject::destroyed, this, [this] { notifyEditorGone(); });
  editor.installEventFilter(this);
  editor.viewport()->installEventFilter(this);
}

RichTextBinding::~RichTextBinding() {
  if (!m_editor) return;
  m_editor->removeEventFilter(this);
  m_editor->viewport()->removeEventFilter(this);
}

bool RichTextBinding::eventFilter(QObject* watched, QEvent* event) {
  if (!m_editor) return false;
  // A resize changes the wrap width the ruler shows; focus gain is when the
  // bars take over this editor's formatting.
  if (watched == m_editor && (event->type() == QEvent::Resize || event->type() == QEvent::FocusIn))
    notifyStateChanged();
  // Zoom and word wrap change the scale without any signal; the text is
  // repainted after either, so the ruler catches up then.
  if (watched == m_editor->viewport() && event->type() == QEvent::Paint) {
    TextLayout& layout = m_editor->Layout();
    const std::pair<int, int> scale{layout.measurer().resolutionX(), layout.layoutWidth()};
    if (scale != m_paintedScale) {
      m_paintedScale = scale;
      notifyStateChanged();
    }
  }
  return false;
}

// --- state

CaretFormat RichTextBinding::caretFormat() const {
  CaretFormat format;
  if (!m_editor) return format;
  TWPRichText& e = *m_editor;
  TAttr attr = e.GetInputAttr();
  if (e.HasSelection() > 0) {
    // The first selected character: attrAt names the one before a position.
    TextPos start = positionAt(e.Document(), e.selStart());
    if (start.offset < TWPRTFText::paragraphLength(*start.par)) ++start.offset;
    if (const TAttr* first = attrAt(start)) attr = *first;
  }
  const TTextHeader& header = e.Header();
  if (attr.font < kFontCount)
    format.fontName = QString::fromStdString(base::cp1252ToUtf8(header.fonts[attr.font].name));
  format.sizePoints = attr.size ? attr.size : 10;
  format.style = attr.style;
  format.textColour = paletteIndex(header, attr.textColour());
  format.backColour = attr.backColour() == 0 ? 0 : paletteIndex(header, attr.backColour());
  if (const TParagraph* par = e.currentParagraph()) format.alignment = static_cast<ParAlignment>(par->alignment & 3);
  return format;
}

bool RichTextBinding::isReadOnly() const { return !m_editor || m_editor->ReadOnly(); }

bool RichTextBinding::canChange() const { return m_editor && m_editor->changesAllowed(); }

bool RichTextBinding::hasSelection() const { return m_editor && m_editor->HasSelection() > 0; }

bool RichTextBinding::allSelected() const {
  if (!m_editor || m_editor->HasSelection() == 0) return false;
  TWPRTFText& doc = m_editor->Document();
  return m_editor->selStart() == 0 && m_editor->HasSelection() == globalPosition(doc, documentEnd(doc));
}

RulerState RichTextBinding::rulerState() const {
  RulerState s;
  if (!m_editor) return s;
  TWPRichText& e = *m_editor;
  TextLayout& layout = e.Layout();
  // The editor lays text out at the screen's resolution times the zoom; the
  // markers use the same so they sit on the text's edges.
  s.resolution = std::max(1, layout.measurer().resolutionX());
  s.layoutWidthPixels = layout.layoutWidth();
  s.layoutWidthTwips =
      e.WordWrap() ? base::toTwips(base::Pixels{s.layoutWidthPixels}, s.resolution).value : e.Header().usableWidth();
  s.textOffset = e.textAreaLeft();
  s.horizontalScroll = e.horizontalScrollBar()->value();
  const TParagraph* par = e.currentParagraph();
  if (!par) return s;
  s.firstIndent = par->firstIndent;
  s.leftIndent = par->leftIndent;
  s.rightIndent = par->rightIndent;
  const TTextHeader& header = e.Header();
  for (uint8_t entry : header.tabOrder) {
    const TTabEntry& tab = header.tabs[entry];
    if (tab.position <= 0) break;  // free entries sort last
    if (par->tabSet & (uint64_t{1} << entry)) s.tabs.push_back({tab.position, static_cast<TabStopKind>(tab.kind & 3)});
  }
  if (par->isCell()) {
    // Stops in a cell count from the cell's left edge, as the layout places them.
    s.inCell = true;
    s.cellLeft = layout.leftOffset(*par, false);
    s.cellRight = layout.layoutWidth() - layout.rightOffset(*par);
  }
  return s;
}

// --- character and paragraph formatting

void RichTextBinding::applyToTarget(const std::function<void(TAttr&)>& change) {
  if (!canChange()) return;
  const bool selection = m_editor->HasSelection() > 0;
  m_editor->applyToSelection(change);
  // The editor raises its change notification for a changed selection only;
  // a changed input attribute counts as a change of the entry as well.
  if (!selection) m_editor->Changed();
}

void RichTextBinding::changeStyle(uint32_t set, uint32_t clear) {
  // Super- and subscript exclude each other, whoever asks.
  if (set & kStyleSuperscript) {
    set &= ~kStyleSubscript;
    clear |= kStyleSubscript;
  } else if (set & kStyleSubscript) {
    clear |= kStyleSuperscript;
  }
  applyToTarget([=](TAttr& a) { a.style = (a.style & ~clear) | set; });
}

void RichTextBinding::applyFontName(const QString& name) {
  if (!canChange()) return;
  const int font = m_editor->AddFont(base::utf8ToCp1252(name.toStdString()));
  if (font < 0) return;  // the font table is full
  applyToTarget([=](TAttr& a) { a.font = static_cast<uint8_t>(font); });
}

void RichTextBinding::applyFontSize(int points) {
  if (points < 1 || points > 255) return;
  applyToTarget([=](TAttr& a) { a.size = static_cast<uint8_t>(points); });
}

void RichTextBinding::applyTextColour(int index) {
  if (!canChange()) return;
  const uint8_t colour = documentColour(m_editor->Header(), index);
  applyToTarget([=](TAttr& a) { a.setTextColour(colour); });
}

void RichTextBinding::applyBackColour(int index) {
  if (!canChange()) return;
  // The palette's first entry means "no background" for the background box.
  const uint8_t colour = index == 0 ? 0 : documentColour(m_editor->Header(), index);
  applyToTarget([=](TAttr& a) { a.setBackColour(colour); });
}

void RichTextBinding::setAlignment(ParAlignment alignment) {
  if (canChange()) m_editor->setParAlignment(static_cast<uint8_t>(alignment));
}

// --- clipboard, selection, dialogs

void RichTextBinding::copy() {
  if (m_editor) m_editor->CopyToClipboard();  // allowed when read-only
}

void RichTextBinding::cut() {
  if (canChange()) m_editor->CutToClipboard();
}

void RichTextBinding::paste() {
  if (canChange()) m_editor->PasteFromClipboard();
}

void RichTextBinding::selectAll() {
  if (m_editor) m_editor->SelectAll();
}

void RichTextBinding::hideSelection() {
  if (m_editor) m_editor->hideSelection();
}

void RichTextBinding::showFindDialog() {
  if (m_editor) m_editor->ShowFindDialog();
}

void RichTextBinding::showReplaceDialog() {
  if (m_editor && !m_editor->ReadOnly()) m_editor->ShowReplaceDialog();
}

void RichTextBinding::takeFocus() {
  if (m_editor) m_editor->setFocus();
}

// --- ruler

void RichTextBinding::setIndents(int32_t first, int32_t left, int32_t right, bool live) {
  if (!m_editor) return;
  if (live)
    m_editor->setParIndentsLive(first, left, right);
  else
    m_editor->setParIndentsFinal(first, left, right);
}

void RichTextBinding::addTab(int32_t twips, TabStopKind kind) {
  if (!canChange()) return;
  const TParagraph* par = m_editor->currentParagraph();
  const uint64_t bit = m_editor->Header().addTab(twips, static_cast<uint8_t>(kind));
  if (bit == 0 || !par) return;  // not a positive place, or the table stayed full
  if (par->tabSet & bit)
    m_editor->changeParTabs(0, bit);
  else
    m_editor->changeParTabs(bit, 0);
}

void RichTextBinding::removeTab(const TabStop& stop) {
  if (!canChange()) return;
  const TParagraph* par = m_editor->currentParagraph();
  if (!par) return;
  const TTextHeader& header = m_editor->Header();
  for (int i = 0; i < kTabCount; ++i) {
    const uint64_t bit = uint64_t{1} << i;
    const TTabEntry& tab = header.tabs[i];
    if ((par->tabSet & bit) && tab.position == stop.twips && (tab.kind & 3) == static_cast<int>(stop.kind)) {
      m_editor->changeParTabs(0, bit);
      return;
    }
  }
}

void RichTextBinding::setGridInches(bool inches) {
  if (!m_editor || m_editor->Header().measureInches == inches) return;
  m_editor->Header().measureInches = inches;
  m_editor->ReformatAll();  // the default tab interval follows the unit
}

}  // namespace velmora::richtext
