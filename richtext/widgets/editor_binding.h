#pragma once
// EditorBinding: what the formatting toolbar and the ruler need from the editor
// they sit above. RichTextBinding implements it over a TWPRichText; the bars
// hold a pointer to it and never see the document itself. Tests drive the bars
// with a fake (fake_editor.h).
//
// Direction editor -> bars: after every caret or selection move, change of the
// text or its format, focus gain, resize, horizontal scroll or zoom of the editor the
// binding calls notifyStateChanged(); the attached bars then read the state
// back through the getters below. When the editor or the binding goes away the
// bars are told (editorGone).
// Direction bars -> editor: the command methods. Each modifying command is
// applied to every selected character or paragraph, or to the input attribute
// or caret paragraph when nothing is selected; it reformats, repaints and
// raises the editor's change notification unless stated otherwise.

#include <QString>

#include <cstdint>
#include <vector>

#include "richtext/core/attr.h"

namespace velmora::richtext {

// The style bits (of the document's attribute record) that the toolbar shows
// as buttons; with none of them set the text counts as normal.
inline constexpr uint32_t kToolbarShownStyles = kStyleBold | kStyleItalic | kStyleUnderline | kStyleStrikeout |
                                                kStyleDoubleUnderline | kStyleSuperscript | kStyleSubscript |
                                                kStyleHidden;
// The bits the Normal button clears.
inline constexpr uint32_t kNormalClearsStyles = kToolbarShownStyles | kStyleRtfCode;

// Paragraph alignment as the document stores it.
enum class ParAlignment : uint8_t { Left = 0, Right = 1, Centred = 2, Justified = 3 };

// Kind of a tab stop, with the document's numbering.
enum class TabStopKind : uint8_t { Left = 0, Right = 1, Centre = 2, Decimal = 3 };

// The character attribute in force at the caret (the selection's first
// character, or the input attribute), as the toolbar shows it.
struct CaretFormat {
  QString fontName;
  int sizePoints = 10;
  uint32_t style = 0;
  int textColour = 0;  // 0..15 into the toolbar's palette; -1 a colour it lacks
  int backColour = 0;
  ParAlignment alignment = ParAlignment::Left;
};

struct TabStop {
  int32_t twips = 0;
  TabStopKind kind = TabStopKind::Left;
  friend bool operator==(const TabStop&, const TabStop&) = default;
};

// What the ruler shows. Pixels are screen pixels at the editor's zoom.
struct RulerState {
  int resolution = 96;        // pixels per inch of the document header (the screen's if none)
  int layoutWidthPixels = 0;  // width the text is wrapped to
  int32_t layoutWidthTwips = 0;
  int textOffset = 0;        // left edge of the text area relative to the ruler's left edge
  int horizontalScroll = 0;  // pixels the editor is scrolled to the right
  int32_t firstIndent = 0;   // absolute twips from the left margin
  int32_t leftIndent = 0;
  int32_t rightIndent = 0;
  std::vector<TabStop> tabs;  // the caret paragraph's stops
  bool inCell = false;        // caret paragraph is a table cell
  int cellLeft = 0;           // cell edges in pixels relative to the text area's left edge
  int cellRight = 0;
};

class EditorBinding {
 public:
  // Told about every state change, and once when the editor goes away.
  class Observer {
   public:
    virtual void editorStateChanged() = 0;
    virtual void editorGone() = 0;

   protected:
    ~Observer() = default;
  };

  EditorBinding() = default;
  EditorBinding(const EditorBinding&) = delete;
  EditorBinding& operator=(const EditorBinding&) = delete;
  // Tells every attached bar that the editor is gone, so none keeps a
  // dangling reference.
  virtual ~EditorBinding();

  void attach(Observer* observer);
  void detach(Observer* observer);

  // --- state ---
  virtual CaretFormat caretFormat() const = 0;
  virtual bool isReadOnly() const = 0;
  // False while the editor refuses changes to the text (it is read-only).
  virtual bool canChange() const = 0;
  virtual bool hasSelection() const = 0;
  virtual bool allSelected() const = 0;
  virtual RulerState rulerState() const = 0;

  // --- character and paragraph formatting (refused by the editor when it cannot change) ---
  // Sets `set` and clears `clear` in the style of the selection or the input
  // attribute. A character never ends up with both super- and subscript.
  virtual void changeStyle(uint32_t set, uint32_t clear) = 0;
  virtual void applyFontName(const QString& name) = 0;  // adds the font to the table when missing
  virtual void applyFontSize(int points) = 0;
  virtual void applyTextColour(int index) = 0;
  virtual void applyBackColour(int index) = 0;
  virtual void setAlignment(ParAlignment alignment) = 0;

  // --- clipboard, selection, dialogs ---
  virtual void copy() = 0;
  virtual void cut() = 0;
  virtual void paste() = 0;
  virtual void selectAll() = 0;
  virtual void hideSelection() = 0;
  virtual void showFindDialog() = 0;
  virtual void showReplaceDialog() = 0;
  virtual void startSpellCheck() {}  // the editor's own event; unassigned in the diary
  virtual void print() {}
  virtual void printSetup() {}
  virtual void openFile() {}
  virtual void saveFile() {}
  virtual void closeFile() {}
  virtual void takeFocus() {}

  // --- ruler ---
  // live: true while a marker is being dragged (reformat and repaint only, no
  // change notification); false for the final change on release.
  virtual void setIndents(int32_t first, int32_t left, int32_t right, bool live) = 0;
  // Adds a stop of this kind at this position to the selected paragraphs (the
  // editor finds or makes the entry in the document's tab table).
  virtual void addTab(int32_t twips, TabStopKind kind) = 0;
  // Removes this stop from the selected paragraphs.
  virtual void removeTab(const TabStop& stop) = 0;
  // The ruler's unit also picks the document's grid: 0.1 inch (144 twips)
  // when true, 0.25 cm (141 twips) when false.
  virtual void setGridInches(bool inches) {}

 protected:
  // Called by the implementation after every change the bars show.
  void notifyStateChanged();
  // The editor went away before its binding: every attached bar lets go of it.
  void notifyEditorGone();

 private:
  std::vector<Observer*> m_observers;
};

}  // namespace velmora::richtext
