#pragma once
// EditEngine: the editing rules of the diary's text, without any window. It
// holds the caret and the selection over one document and changes the
// document only through edit transactions, so every change is one undo step
// and the engine knows whether the layout's paragraph list went stale.
//
// Positions are (paragraph, offset) pairs; "global" positions count every
// paragraph end as one character. Every command does nothing while the engine
// is read-only, and nothing where the document's protection forbids it (the
// document's onProtectedChange is told the protected text). Commands return
// true when they changed the document.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "richtext/core/edit_ops.h"
#include "richtext/core/edit_transaction.h"
#include "richtext/core/text_finder.h"
#include "richtext/core/undo.h"

namespace velmora::richtext {

// A paragraph described in one piece, for InsertParagraph.
struct TParProps {
  uint8_t alignment = 0;
  int32_t firstIndent = 0, leftIndent = 0, rightIndent = 0;
  int32_t spaceBefore = 0, spaceAfter = 0, lineSpacing = 0;
  TAttr attr;
  TString text;
  const TChar* buffer = nullptr;  // used instead of text when set
  TBorder border;
  uint64_t tabSet = 0;
  uint8_t pageBreakBefore = 0;
  uint8_t shadingColours = 0;
  uint8_t shading = 0;
};

class EditEngine {
 public:
  explicit EditEngine(TWPRTFText& doc) : m_doc(doc), m_caret(documentStart(doc)), m_anchor(m_caret) {}
  EditEngine(const EditEngine&) = delete;
  EditEngine& operator=(const EditEngine&) = delete;

  TWPRTFText& document() { return m_doc; }
  const TWPRTFText& document() const { return m_doc; }
  bool readOnly() const { return m_readOnly; }
  void setReadOnly(bool on) { m_readOnly = on; }

  // --- caret and selection
  TextPos caret() const { return m_caret; }
  TextPos anchor() const { return m_anchor; }
  TextPos selFrom() const { return isBefore(m_anchor, m_caret) ? m_anchor : m_caret; }
  TextPos selTo() const { return isBefore(m_anchor, m_caret) ? m_caret : m_anchor; }
  bool hasSelection() const { return m_anchor != m_caret; }
  void select(TextPos anchor, TextPos caret) {
    m_anchor = anchor;
    m_caret = caret;
  }
  void setCaret(TextPos pos) { m_anchor = m_caret = pos; }
  // Global positions; setting them clamps to the end of the text.
  int caretPosition() const { return globalPosition(m_doc, m_caret); }
  int selectionStart() const { return globalPosition(m_doc, selFrom()); }
  // Characters selected (a paragraph end counts as one), 0 without a selection.
  int selectionLength() const;
  void selectGlobal(int anchor, int caret);
  // Ctrl+Left and Ctrl+Right: to the start of the word before pos, or of the
  // word after it, passing paragraph ends.
  static TextPos wordLeft(TextPos pos);
  static TextPos wordRight(TextPos pos);
  // Where Left and Right take the caret: a character (a word with `word`)
  // back or on, passing paragraph ends; without `extend` a selection
  // collapses to its start or end instead.
  TextPos leftTarget(bool word, bool extend) const;
  TextPos rightTarget(bool word, bool extend) const;
  // Moves the caret; with `extend` the anchor stays and the selection grows.
  void moveCaret(TextPos to, bool extend) { select(extend ? m_anchor : to, to); }
  // A double click: selects the word around pos (nothing else when pos is not in a word).
  void selectWordAt(TextPos pos);
  // The input attribute becomes the one of the character before the caret,
  // without object or formatter bits.
  void takeInputAttrFromCaret();
  // The document was replaced or cleared behind the engine's back: the caret
  // goes to the start and the undo history is forgotten.
  void reset();
  // The owner changed the paragraphs behind the engine's back: a caret or
  // anchor in a paragraph that no longer `exists` goes to the start of the
  // document, an offset past its paragraph's end to that end.
  void revalidate(const std::function<bool(const TParagraph*)>& exists);

  // --- the editing rules
  // Types text at the caret in place of the selection, in the input
  // attribute. In overwrite mode it replaces characters up to the paragraph
  // end. Line ends start paragraphs unless softBreaks (or the caret is in a
  // table cell), where they become soft line breaks.
  bool typeText(TStringView text, bool softBreaks = false);
  // Enter: splits the paragraph (a soft line break inside a table cell).
  // With pageBreak the new paragraph starts a page; at a paragraph start
  // with nothing selected it turns the paragraph's page break on or off.
  bool pressEnter(bool pageBreak);
  // Backspace and Delete remove the selection, else the character before or
  // after the caret; at a paragraph's edge they join it with its neighbour,
  // never across the edge of a table cell.
  bool pressBackspace();
  bool pressDelete();
  bool deleteSelection();
  // Puts the text in place of the selection in the attribute of its first
  // character and selects the inserted text.
  bool replaceSelection(TStringView text);
  // Puts the text in place of the selection in the given attribute, caret behind it.
  bool insertWithAttr(TStringView text, const TAttr& attr, UndoKind kind = UndoKind::Paste);
  // Inserts a whole document at the caret in place of the selection (paste).
  // Refused in a table cell and in a protected paragraph.
  bool canPasteHere() const;
  bool pasteDocument(const TWPRTFText& part);
  // Puts a paragraph after the caret's (after the whole row in a table),
  // or fills an empty document with it; the caret goes to its start.
  bool insertParagraph(const TParProps& props);
  // Puts a picture object of this display size in place of the selection,
  // in the input attribute.
  bool insertPicture(TPicture picture, int32_t widthTwips, int32_t heightTwips);
  // The same for the bytes of a metafile file (with or without a placeable
  // header); a size of 0 takes the one its header gives.
  bool insertMetafile(const std::vector<uint8_t>& bytes, int32_t widthTwips, int32_t heightTwips);
  // The picture when the selection is exactly one picture object, else null.
  const TWPObject* selectedPicture() const;
  // Calls change on the input attribute and on every selected character.
  bool applyToSelection(const std::function<void(TAttr&)>& change);
  // The attribute of the next typed character; the selected characters take
  // it too (without its metrics), objects staying objects.
  bool setInputAttr(const TAttr& attr);
  // Calls change on every selected paragraph (the caret's without a selection).
  bool changeParagraphs(const std::function<void(TParagraph&)>& change);
  // Replaces every match of text by `by`: one undo step, the caret after the
  // last replacement. Nothing when a match is protected. Returns the count.
  int replaceAll(TStringView text, TStringView by, bool matchCase, bool wholeWord);

  // --- finding (the patterns and options of text_finder.h)
  // Selects the first match at or after `from` (the last one before it when
  // backwards), the caret at the end the search went towards. False when
  // there is none; the selection stays.
  bool selectMatch(TextPos from, TStringView pattern, bool backwards, const FindOptions& options);
  // The find dialog's next match: downwards from the end of the selection,
  // upwards from its start.
  bool findNext(TStringView pattern, bool down, const FindOptions& options) {
    return selectMatch(down ? selTo() : selFrom(), pattern, !down, options);
  }

  // --- a ruler marker dragged over the indents of the selected paragraphs
  // (the caret's without a selection)
  // A step of the drag: sets the indents without an undo step. The first
  // step of a drag remembers the indents it replaced. False while read-only.
  bool dragIndents(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent);
  // The end of a drag: puts the remembered indents back, so that the final
  // change is one undo step from the indents before the drag. True when it
  // put any back (the selection still names the dragged paragraphs).
  bool restoreDraggedIndents();

  // Runs an edit of the caller's own in one transaction (one undo step).
  template <class Edit>
  bool transact(UndoKind kind, Edit&& edit);

  bool undo();
  bool redo();
  bool canUndo() const { return m_undo.canUndo(); }
  bool canRedo() const { return m_undo.canRedo(); }
  void clearUndo() { m_undo.clear(); }

  // True once after edits that added or removed paragraphs or changed their
  // properties, undo and redo: the layout must walk the paragraph list again.
  bool takeStructureChange() { return std::exchange(m_paragraphListChanged, false); }

 private:
  bool refusedByProtection(TextPos from, TextPos to);
  void deleteSelectionInEdit();
  bool joinAtCaret(TParagraph& first);

  // Indents a live drag replaced; the pointers only name paragraphs and are
  // compared with the selection, never followed.
  struct ReplacedIndents {
    const TParagraph* par;
    int32_t first, left, right;
  };

  TWPRTFText& m_doc;
  UndoStack m_undo;
  std::vector<ReplacedIndents> m_dragIndents;
  TextPos m_caret, m_anchor;
  bool m_readOnly = false;
  bool m_paragraphListChanged = true;
};

template <class Edit>
bool EditEngine::transact(UndoKind kind, Edit&& edit) {
  EditTransaction transaction(m_doc, m_undo, kind, m_caret, m_anchor);
  try {
    edit();
  } catch (...) {
    m_paragraphListChanged = true;
    throw;
  }
  transaction.commit();
  if (transaction.structureChanged()) m_paragraphListChanged = true;
  return transaction.changed();
}

}  // namespace velmora::richtext
