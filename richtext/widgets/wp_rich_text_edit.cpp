// TWPRichText: caret, selection and the operations that change the text.
#include <QBuffer>
#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <stdexcept>

#include "platform/base/cp1252.h"
#include "platform/base/units.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {

namespace {

// Index of a colour in the document's table, 0 when absent. Entry 15 of a
// new document repeats black, so the first match is taken.
uint8_t colourIndex(const TTextHeader& header, const QColor& c) {
  // Compares only red, green and blue, so alpha in the QColor is ignored.
  for (int i = 0; i < header.colours.count; ++i) {
    const TRgb& e = header.colours[i];
    if (e.r == c.red() && e.g == c.green() && e.b == c.blue()) return static_cast<uint8_t>(i);
  }
  // A colour missing from the table falls back to index 0, so it takes whatever entry 0 holds.
  return 0;
}

}  // namespace

// Font 0 of the header takes the editor font's family, converted to cp1252 and cut to
// kFontNameMax, before the document is cleared. The input attribute is rebuilt from m_font,
// m_fontColour and m_colour after the clear.
void TWPRichText::Clear() {
  m_doc->inputAttr().font = 0;
  m_doc->header().fonts[0].name = base::utf8ToCp1252(m_font.family().toStdString()).substr(0, kFontNameMax);
  m_doc->clear();
  TAttr& a = m_doc->inputAttr();
  // pointSize() is -1 for a font sized in pixels, so 10 is used then. The clamp keeps the value
  // within uint8_t: a 300 pt font is stored as 255.
  a.size = static_cast<uint8_t>(std::clamp(m_font.pointSize() > 0 ? m_font.pointSize() : 10, 1, 255));
  // Only bold, italic and underline are carried into the style bits.
  a.style = (m_font.bold() ? kStyleBold : 0) | (m_font.italic() ? kStyleItalic : 0) |
            (m_font.underline() ? kStyleUnderline : 0);
  // Both colours go through colourIndex, so a colour absent from the table becomes index 0.
  a.setTextColour(colourIndex(m_doc->header(), m_fontColour));
  a.setBackColour(colourIndex(m_doc->header(), m_colour));
  m_fileName.clear();
  // The engine, the word walk and the scroll position all start over before the full reformat, and
  // selectionChanged lets listeners reread the new input attribute.
  m_engine.reset();
  m_wordWalk.restart();
  verticalScrollBar()->setValue(0);
  reformat(true);
  emit selectionChanged();
}

// Only stored here. Clear reads them to build the input attribute, and inputMethodQuery reports
// m_font. Nothing is reformatted.
void TWPRichText::setEditorFont(const QFont& font, const QColor& colour) {
  m_font = font;
  m_fontColour = colour;
}

// Clear uses this as the background colour of the input attribute. The viewport is repainted at
// once.
void TWPRichText::setColor(const QColor& colour) {
  m_colour = colour;
  viewport()->update();
}

// --- caret and selection

int TWPRichText::CPPosition() const { return m_engine.caretPosition(); }
int TWPRichText::selStart() const { return m_engine.selectionStart(); }

// Returns the selection length, so any nonzero value means a selection exists.
int TWPRichText::HasSelection() const { return m_engine.selectionLength(); }

QString TWPRichText::selectedText() const { return toQString(rangeText(selFrom(), selTo())); }

// The input attribute follows the text before the caret, as the toolbar shows it.
void TWPRichText::afterCaretMove(bool keepInputAttr) {
  // When keepInputAttr is true, an attribute set before typing survives the move. Edits and
  // selections pass true.
  if (!keepInputAttr) m_engine.takeInputAttrFromCaret();
  m_caretVisible = true;
  // The caret is scrolled into view before caret and selection are redrawn.
  ensureCaretVisible();
  updateCaretAndSelection();
  emit selectionChanged();
}

void TWPRichText::SetCPPosition(int position) {
  // The global position is mapped to a paragraph and offset. The remembered column is dropped, so
  // the next Up or Down starts from the new x.
  m_engine.setCaret(positionAt(*m_doc, position));
  m_view.forgetColumn();
  afterCaretMove();
}

void TWPRichText::setCPParagraph(int paragraph, int offset) {
  // A negative paragraph becomes 0 and one past the end falls back to the last paragraph. The
  // offset is clamped to the paragraph length: setCPParagraph(99, -5) in a three-paragraph text
  // puts the caret at offset 0 of the third paragraph.
  TParagraph* p = m_doc->paragraphAt(std::max(0, paragraph));
  if (!p) p = m_doc->lastParagraph();
  m_engine.setCaret({p, std::clamp(offset, 0, TWPRTFText::paragraphLength(*p))});
  afterCaretMove();
}

void TWPRichText::setCPLine(int line) {
  m_engine.setCaret(startOfDisplayLine(*m_doc, line));
  afterCaretMove();
}

void TWPRichText::SelectAll() { SetSelection(0, 268435455); }

void TWPRichText::SetSelection(int start, int length) {
  // A negative length counts as 0, so the selection collapses to start. The input attribute is
  // kept.
  m_engine.selectGlobal(start, start + std::max(0, length));
  afterCaretMove(true);
}

void TWPRichText::hideSelection() {
  // Sets the caret to its own position without ensureCaretVisible and without taking the input
  // attribute from the text.
  m_engine.setCaret(m_engine.caret());
  updateCaretAndSelection();
  emit selectionChanged();
}

// --- changes: the engine edits, the view follows

bool TWPRichText::canChange() const { return !m_engine.readOnly(); }

void TWPRichText::afterEdit() {
  // The order matters: the layout is rebuilt before afterCaretMove, so the caret is scrolled to
  // its place in the new layout. OnChange comes last.
  m_view.forgetColumn();
  reformat();
  afterCaretMove(true);
  Changed();
}

void TWPRichText::Changed() { emit OnChange(); }

void TWPRichText::DeleteSelection() {
  // The engine returns true only when the text changed; otherwise nothing is reformatted and
  // OnChange stays silent.
  if (m_engine.deleteSelection()) afterEdit();
}

void TWPRichText::typeText(TStringView text, bool softBreaks) {
  if (m_engine.typeText(text, softBreaks)) afterEdit();
}

void TWPRichText::InputString(const QString& text) { typeText(toCodePoints(text)); }

void TWPRichText::ReplaceSelection(const QString& text) {
  if (m_engine.replaceSelection(toCodePoints(text))) afterEdit();
}

// --- attributes and paragraph properties

void TWPRichText::applyToSelection(const std::function<void(TAttr&)>& change) {
  // Read-only: returns without any signal. When the engine reports no change, selectionChanged
  // still fires so listeners refresh.
  if (!canChange()) return;
  if (m_engine.applyToSelection(change))
    afterEdit();
  else
    emit selectionChanged();
}

void TWPRichText::SetInputAttr(const TAttr& attr) {
  if (!canChange()) return;
  if (m_engine.setInputAttr(attr)) afterEdit();
  // Runs even when the engine reports no change. After a change, OnChange fires twice: once in
  // afterEdit and once here.
  Changed();
}

int TWPRichText::AddFont(const std::string& name) { return m_doc->header().addFont(name); }

QColor TWPRichText::GetColor(int index) const {
  // An index outside the colour table gives black.
  if (index < 0 || index >= m_doc->header().colours.count) return Qt::black;
  const TRgb& c = m_doc->header().colours[index];
  return QColor(c.r, c.g, c.b);
}

void TWPRichText::changeParagraphs(const std::function<void(TParagraph&)>& change) {
  // The engine decides which paragraphs get the change. The view is updated only when it reports
  // one.
  if (m_engine.changeParagraphs(change)) afterEdit();
}

void TWPRichText::SetParIndents(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent) {
  // All three indents are replaced together; there is no way to keep one of them.
  changeParagraphs([&](TParagraph& p) {
    p.firstIndent = firstIndent;
    p.leftIndent = leftIndent;
    p.rightIndent = rightIndent;
  });
}

void TWPRichText::SetParSpacing(int32_t spaceBefore, int32_t spaceAfter, int32_t lineSpacing) {
  changeParagraphs([&](TParagraph& p) {
    p.spaceBefore = spaceBefore;
    p.spaceAfter = spaceAfter;
    p.lineSpacing = lineSpacing;
  });
}

void TWPRichText::setParAlignment(uint8_t alignment) {
  changeParagraphs([&](TParagraph& p) { p.alignment = alignment; });
}

void TWPRichText::setParTabs(uint64_t tabSet) {
  // Replaces the whole tab bit set, where changeParTabs only adds and removes bits.
  changeParagraphs([&](TParagraph& p) { p.tabSet = tabSet; });
}

void TWPRichText::InsertParagraph(const TParProps& props) {
  if (m_engine.insertParagraph(props)) afterEdit();
}

void TWPRichText::InsertGraphic(const QImage& picture, int widthTwips, int heightTwips) {
  // A null image throws even in a read-only editor, since this check comes first.
  if (picture.isNull()) throw std::invalid_argument("No object was defined");
  if (!canChange()) return;
  QByteArray bmp;
  {
    // The buffer lives in its own block, so it is closed before the bytes are copied.
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
  }
  TPicture pic;
  pic.kind = TPictureKind::Bitmap;
  pic.bytes.assign(bmp.begin(), bmp.end());
  pic.width = picture.width();
  pic.height = picture.height();
  pic.bitsPerPixel = picture.depth();
  // A zero size in twips is derived from the pixel size at 96 per inch. With 1440 twips to the
  // inch that is 15 twips per pixel, so a 96-pixel-wide image becomes 1440 twips.
  if (m_engine.insertPicture(std::move(pic),
                             widthTwips ? widthTwips : base::toTwips(base::Pixels{picture.width()}, 96).value,
                             heightTwips ? heightTwips : base::toTwips(base::Pixels{picture.height()}, 96).value))
    afterEdit();
}

bool TWPRichText::undo() {
  // With nothing to undo, returns false and leaves the view alone. On success the input attribute
  // is kept, as after any edit.
  if (!m_engine.undo()) return false;
  reformat();
  afterCaretMove(true);
  Changed();
  return true;
}

bool TWPRichText::redo() {
  if (!m_engine.redo()) return false;
  reformat();
  afterCaretMove(true);
  Changed();
  return true;
}

}  // namespace velmora::richtext
