#pragma once
// TWPRichText: the rich-text editor widget. It owns one document, lays it out
// with the Qt measurer, paints it with caret and selection, and edits it from
// the keyboard, the mouse and the operations below.
//
// Positions are character positions over the whole document, every paragraph
// end counting as one character. Every operation that changes the text does
// nothing while ReadOnly is set; after a change it calls Changed(), which
// emits OnChange(). Edits are recorded for undo()/redo().
//
// For the toolbar and the ruler (stable interface):
//   signal selectionChanged()   emitted on every caret or selection move and
//                               after every change of the text
//   GetInputAttr/SetInputAttr   the attribute of the next typed character;
//                               setting it also formats the selection
//   applyToSelection(f)         calls f on the attribute of every selected
//                               character (or on the input attribute without
//                               a selection), reformats, calls Changed()
//   currentParagraph()          the caret's paragraph (indents, tab set,
//                               alignment, spacing are its TParFormat fields)
//   SetParIndents/SetParSpacing/setParAlignment/setParTabs  change the
//                               selected paragraphs (or the caret's)
//   Header()                    fonts, colours and the shared tab table

#include <QAbstractScrollArea>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "richtext/core/edit_engine.h"
#include "richtext/core/layout.h"
#include "richtext/core/pagination.h"
#include "richtext/core/view_geometry.h"
#include "richtext/core/word_marks.h"
#include "richtext/core/word_walk.h"
#include "richtext/core/wprtf_text.h"
#include "richtext/render/device_rendering.h"

class QPaintDevice;
class QPrinter;

namespace velmora::richtext {

class FindReplaceDialog;

// PrintBand modes (bits).
inline constexpr int kBandMeasure = 0, kBandPaint = 1, kBandBegin = 2, kBandEnd = 4;

class TWPRichText : public QAbstractScrollArea {
  Q_OBJECT

 public:
  using TBeforePasteEvent = std::function<void(TWPRichText* sender, bool& doIt, TParagraph* par)>;
  using TBeforeCopyEvent = std::function<void(TWPRichText* sender, bool& doIt)>;
  using TWPPrintEvent = std::function<void(TWPRichText* sender, QPainter& canvas, int x, int y, int w, int h,
                                           int pageNumber, int lineNumber)>;
  // Paints a picture object into its box; without one, pictures that are not
  // bitmaps show as a frame.
  using TObjectPainter = ObjectPainter;

  explicit TWPRichText(QWidget* parent = nullptr);
  ~TWPRichText() override;

  // --- the document
  TWPRTFText& Document() { return *m_doc; }
  TTextHeader& Header() { return m_doc->header(); }
  void Clear();
  bool IsEmpty() const { return m_doc->isEmpty(); }
  // File name last loaded or saved.
  const QString& FileName() const { return m_fileName; }
  // Reads a file (RTF, HTML or plain text by its content) into the document:
  // replaces an empty document, else inserts at the caret. False with
  // lastError() when the file cannot be read.
  bool LoadFromFile(const QString& fileName);
  // Writes RTF when the name contains ".RTF", HTML text when ".HTM", else the
  // save format; false with lastError() when the file cannot be written.
  bool SaveToFile(const QString& fileName);
  bool loadFromString(std::string_view bytes);
  std::string saveToString(bool asRtf = true);
  const QString& lastError() const { return m_lastError; }
  // Copies header (fonts, colours, tabs, page, information) from another
  // editor, as FastAppendText from it expects.
  void AssignHeader(const TWPRichText& other);
  // Appends copies of all paragraphs of `other`; throws std::logic_error
  // "Cannot perform FastAppendText(self)" when given itself.
  void FastAppendText(TWPRichText& other);

  // --- caret and selection
  void SetCPPosition(int position);
  void setCPParagraph(int paragraph, int offset);
  // To the start of display line `line` (counted from 0 over the document).
  void setCPLine(int line);
  int CPPosition() const;
  void SelectAll();
  int HasSelection() const;  // length of the selection, 0 without one
  void SetSelection(int start, int length);
  int selStart() const;
  QString selectedText() const;  // paragraph ends as CR LF
  void hideSelection();
  TextPos caret() const { return m_engine.caret(); }
  TParagraph* currentParagraph() const { return m_engine.caret().par; }

  // --- editing
  // Texts are Unicode; a surrogate pair is one character, a CR LF pair or a
  // lone CR one paragraph end.
  void InputString(const QString& text);
  void InputSymbol(const QString& text) { InputString(text); }
  void DeleteSelection();
  void ReplaceSelection(const QString& text);
  TAttr GetInputAttr() const { return m_doc->inputAttr(); }
  void SetInputAttr(const TAttr& attr);
  void applyToSelection(const std::function<void(TAttr&)>& change);
  int AddFont(const std::string& name);
  QColor GetColor(int index) const;
  void InsertGraphic(const QImage& picture, int widthTwips = 0, int heightTwips = 0);
  // Inserts a metafile (the bytes of a metafile file, with or without its
  // placeable header) as a metafile picture at the caret; a display size of
  // 0 takes the size its header gives. Raises "No object was defined" for no
  // bytes; refused when read-only.
  void InsertMetafile(const std::vector<uint8_t>& bytes, int widthTwips = 0, int heightTwips = 0);
  void InsertParagraph(const TParProps& props);
  void SetParIndents(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent);
  void SetParSpacing(int32_t spaceBefore, int32_t spaceAfter, int32_t lineSpacing);
  void setParAlignment(uint8_t alignment);
  void setParTabs(uint64_t tabSet);
  void SetPageLayout(int32_t left, int32_t right, int32_t top, int32_t bottom, int32_t width, int32_t height);
  bool undo();
  bool redo();
  bool canUndo() const { return m_engine.canUndo(); }
  bool canRedo() const { return m_engine.canRedo(); }
  void Changed();

  // --- for the toolbar and the ruler (wp_rich_text_bars.cpp)
  // False while the editor refuses changes to the text.
  bool changesAllowed() const { return canChange(); }
  // While a ruler marker is dragged: sets the indents of the selected
  // paragraphs (or the caret's), reformats and repaints, but records no undo
  // step and raises no OnChange. The first live change of a drag remembers
  // the indents it replaced.
  void setParIndentsLive(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent);
  // The end of a drag: puts the remembered indents back, then applies these
  // through SetParIndents, so the whole drag is one undo step and one OnChange.
  void setParIndentsFinal(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent);
  // Adds the bits of `add` to, and removes those of `remove` from, the tab
  // set of every selected paragraph (or the caret's): one undoable change.
  void changeParTabs(uint64_t add, uint64_t remove);
  // Left edge of the text relative to the widget's left edge, unscrolled.
  int textAreaLeft() const;

  // --- clipboard
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();

  // --- find
  bool FindText(const QString& text, bool backwards = false);
  // Searches from the caret with the options of the find dialog.
  bool findNext(const QString& text, bool down, bool matchCase, bool wholeWord);
  // Replaces every occurrence in the document (one undo step); returns how many.
  int replaceAll(const QString& text, const QString& by, bool matchCase, bool wholeWord);
  void ShowFindDialog();
  void ShowReplaceDialog();

  // --- the word scan of spell checking (wp_rich_text_words.cpp); words as
  // word_scan.h defines them
  // The next NextWord starts at the beginning of the text.
  void restartWordScan();
  // The next word after the last one returned, or after the caret when that
  // word has been marked since (a replacement may have moved the text); empty
  // at the end of the text.
  QString NextWord();
  // Marks the word last returned: selected, the caret behind it; repaints.
  void SelectLastWord();
  // Puts the text in place of the marked word (at the caret when nothing is
  // marked) in the word's attribute, leaving the caret behind it and nothing
  // marked; one undo step. Nothing while ReadOnly.
  void insertAtCursor(const QString& text);
  // Marks the range; length 0 removes the marking and leaves the caret where
  // it stands.
  void setMarkedRange(int start, int length);

  // --- words marked while typing (wp_rich_text_marks.cpp)
  // True when a word (as word_scan.h cuts it) is spelled correctly.
  // With a judge set, the words it rejects get a red wavy underline when
  // painted; the marks live on the screen only, never in the document. An
  // empty judge marks nothing.
  using TWordJudge = std::function<bool(const QString& word)>;
  void setWordJudge(TWordJudge judge);
  // Every paragraph is judged again (the dictionaries changed); repaints.
  void recheckAllWords();
  // The rejected words of a paragraph, in order. A paragraph is judged again
  // only when its text has changed since.
  const std::vector<WordSpan>& markedWords(const TParagraph& par);
  // A right click on a marked word: the word, its range and where the mouse is.
  std::function<void(TWPRichText* sender, const QString& word, int start, int length, const QPoint& globalPos)>
      OnMarkedWordMenu;

  // --- display
  void Refresh();
  void ReformatAll();
  bool WordWrap() const { return m_wordWrap; }
  void setWordWrap(bool on);
  bool ReadOnly() const { return m_engine.readOnly(); }
  void setReadOnly(bool on) { m_engine.setReadOnly(on); }
  bool Inserting() const { return m_doc->insertMode; }
  void setInserting(bool on) { m_doc->insertMode = on; }
  int Zooming() const { return m_zoom; }
  void setZooming(int percent);
  // `Font` and `Color`: the font and colour new documents start with (taken
  // by Clear) and the background of the window.
  void setEditorFont(const QFont& font, const QColor& colour);
  const QFont& editorFont() const { return m_font; }
  void setColor(const QColor& colour);
  const QColor& Color() const { return m_colour; }
  void setPaintingLocked(bool locked);
  void setObjectPainter(TObjectPainter painter);

  // --- printing
  // Prints every page; false with lastError() when the printer failed.
  bool Print(QPrinter& printer);
  // Lays the document out for `device` from line firstLine into the band and
  // returns the first line that did not fit, 0 at the end (see Paginator).
  int PrintBand(QPainter* canvas, int x, int y, int w, int h, int firstLine, int mode);

  // --- events
  TBeforePasteEvent OnBeforePasteEvent;
  TBeforeCopyEvent OnBeforeCopyEvent;
  TWPPrintEvent PrintHeader;
  TWPPrintEvent PrintFooter;
  // Called before a key is handled; setting key to 0 swallows it.
  std::function<void(TWPRichText* sender, int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
  std::function<void()> CtrlTabPressed;
  std::function<void()> ShiftTabPressed;

  // Layout of the screen (tests read lines and caret from it).
  TextLayout& Layout() { return m_screen.layout(); }
  QRect caretRect() const;
  TextPos positionAtPoint(const QPoint& viewportPoint) const;
  // What an input method asks: where the caret is, the text around it.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 signals:
  void OnChange();
  void selectionChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  friend class FindReplaceDialog;

  // geometry (wp_rich_text.cpp)
  // Formats what changed; with `everything` (or after a structural edit)
  // walks the whole paragraph list again.
  void reformat(bool everything = false);
  bool repaintMarked();
  void rebuildBoxes();
  void updateScrollBars();
  void ensureCaretVisible();
  void updateCaretAndSelection();
  int textLeft() const;
  int layoutWidthForView() const;
  void applyZoom();
  void paintObject(QPainter& p, TChar code, uint16_t number, const QRect& box) const;
  ObjectPainter objectPainter();

  // editing (wp_rich_text_edit.cpp): the engine edits, the view follows
  bool canChange() const;
  // After the engine changed the text: reformat, show the caret, tell the owner.
  void afterEdit();
  void afterCaretMove(bool keepInputAttr = false);
  void typeText(TStringView text, bool softBreaks = false);
  void changeParagraphs(const std::function<void(TParagraph&)>& change);
  TextPos selFrom() const { return m_engine.selFrom(); }
  TextPos selTo() const { return m_engine.selTo(); }

  // keyboard and mouse (wp_rich_text_keys.cpp)
  bool handleMovementKey(QKeyEvent* event);
  bool handleEditingKey(QKeyEvent* event);
  TextPos pageMove(int deltaPixels);
  void moveCaret(TextPos to, bool extend);
  void dragScrollStep();

  // clipboard and files (wp_rich_text_io.cpp)
  bool readIntoDocument(std::string_view bytes, bool fromClipboard);
  std::string selectionAsRtf();

  std::unique_ptr<TWPRTFText> m_doc;
  EditEngine m_engine;
  DeviceRendering m_screen;
  ViewGeometry m_view;  // where the paragraphs stand, hit tests, moves by display line
  bool m_caretVisible = true;
  bool m_selectionShown = false;
  QRect m_shownCaret;
  QTimer m_blink;
  bool m_dragging = false;
  QPoint m_dragPoint;   // last mouse position while selecting
  QTimer m_dragScroll;  // scrolls while the mouse is above or below the window

  bool m_wordWrap = true;
  int m_zoom = 100;
  bool m_paintLocked = false;
  QFont m_font;
  QColor m_fontColour = Qt::black;
  QColor m_colour = Qt::white;
  QString m_fileName;
  QString m_lastError;
  TObjectPainter m_objectPainter;
  // Marks of the paragraphs judged so far; those of paragraphs that are gone
  // are dropped when the boxes are rebuilt.
  WordMarks m_wordMarks;
  WordWalk m_wordWalk;  // NextWord and SelectLastWord
  FindReplaceDialog* m_findDialog = nullptr;

  std::unique_ptr<DeviceRendering> m_print;
  std::unique_ptr<Paginator> m_paginator;
};

// The characters of a document as Qt text and back (surrogate pairs join into
// one character; a lone surrogate becomes U+FFFD).
inline QString toQString(TStringView text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}
inline TString toCodePoints(const QString& text) { return text.toStdU32String(); }

}  // namespace velmora::richtext
