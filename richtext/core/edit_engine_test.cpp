/*
 * Tests EditEngine by building small documents from a text sketch, pressing keys through the
 * engine's own entry points, and comparing the document dump plus the caret and anchor global
 * positions with expected text. Sketch owns the document and the engine, and also a fixed-width
 * layout and view that are rebuilt before each movement key, so line and vertical moves see the
 * current text. Shared loops run the table-driven key and move cases, and the editing cases are
 * also replayed through undo and redo. The remaining tests cover find, indent drags, typing runs,
 * structure-change reports, word moves, paragraph insertion, protection, read-only, replace-all,
 * pictures and revalidation.
 */
#include "richtext/core/edit_engine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/cp1252.h"
#include "richtext/core/layout.h"
#include "richtext/core/view_geometry.h"

namespace velmora::richtext {
namespace {

// A document written as text: '\r' ends a paragraph, a paragraph starting
// with '@' is a table cell, '|' is the caret and '^' the selection's anchor.
struct Sketch {
  // Members are constructed in declaration order, so the document exists before the engine that
  // takes it.
  TWPRTFText doc;
  EditEngine engine{doc};
  // Every character 10 pixels wide, lines 16 high, wrapped at 20 characters.
  FixedWidthMeasurer measurer;
  // The layout needs the document's header and the measurer, which is why both are declared above
  // it.
  TextLayout layout{doc.header(), measurer};
  ViewGeometry view{layout};

  // Worked example: "a^bcd|ef" gives the body "abcdef", anchor 1 and caret 4. Marks are dropped
  // from the body, so positions count only real characters, and each '\r' counts as one, as it
  // does in global positions.
  explicit Sketch(std::string_view text) {
    std::string body;
    std::vector<int> cells;
    int caret = -1, anchor = -1;
    for (size_t i = 0; i < text.size(); ++i) {
      // '@' marks a cell only at a paragraph start and is plain text elsewhere. The recorded index
      // is the number of '\r' already in the body, which is the index of the paragraph being
      // built.
      const bool paragraphStart = i == 0 || text[i - 1] == '\r';
      if (paragraphStart && text[i] == '@')
        cells.push_back(std::count(body.begin(), body.end(), '\r'));
      else if (text[i] == '|')
        caret = static_cast<int>(body.size());
      else if (text[i] == '^')
        anchor = static_cast<int>(body.size());
      else
        body += text[i];
    }
    // The whole body goes in with one insertText, which splits paragraphs at each '\r'. Cell flags
    // are set afterwards because the paragraphs exist only from this point.
    insertText(doc, documentStart(doc), base::cp1252ToCodePoints(body), doc.inputAttr());
    for (int n : cells) doc.paragraphAt(n)->flags |= kParTableCell;
    // With no '|' the caret goes to the end, and with no '^' the anchor equals the caret, so
    // nothing is selected.
    if (caret < 0) caret = static_cast<int>(body.size());
    engine.selectGlobal(anchor < 0 ? caret : anchor, caret);
    // Clearing undo keeps the setup itself from being undoable, which the undo test relies on when
    // it undoes everything.
    engine.clearUndo();
  }

  // Keys: a character types itself; <Enter> <ShiftEnter> <CtrlEnter> <BS>
  // <Del> and <Ins> (insert/overwrite) are the editing keys, and the caret
  // moves with <Left> <Right> <Home> <End> <Up> <Down> and <Esc> (drops the
  // selection), with the prefixes Shift (extends the selection) and Ctrl.
  void press(std::string_view keys) {
    // Characters outside angle brackets are typed one at a time, each in its own typeText call.
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != '<') {
        engine.typeText(base::cp1252ToCodePoints(keys.substr(i, 1)));
        continue;
      }
      const size_t end = keys.find('>', i);
      const std::string_view name = keys.substr(i + 1, end - i - 1);
      // i moves to the '>', so the loop's ++i continues just after the key name.
      i = end;
      // Editing keys are tried first. A name that neither function knows is reported as a test
      // failure rather than ignored.
      if (!editingKey(name) && !movementKey(name)) ADD_FAILURE() << "unknown key " << name;
    }
  }

  // <Ins> flips the document's insert mode directly, without going through the engine.
  bool editingKey(std::string_view name) {
    if (name == "Enter")
      engine.pressEnter(false);
    else if (name == "CtrlEnter")
      engine.pressEnter(true);
    else if (name == "ShiftEnter")
      engine.typeText(TString(1, kSoftLineBreak), true);
    else if (name == "BS")
      engine.pressBackspace();
    else if (name == "Del")
      engine.pressDelete();
    else if (name == "Ins")
      doc.insertMode = !doc.insertMode;
    else
      return false;
    return true;
  }

  bool movementKey(std::string_view name) {
    // Shift has to come before Ctrl in a name: "ShiftCtrlRight" is parsed, but "CtrlShiftRight" is
    // not.
    const bool shift = name.starts_with("Shift");
    if (shift) name.remove_prefix(5);
    const bool ctrl = name.starts_with("Ctrl");
    if (ctrl) name.remove_prefix(4);
    // Every move except Up and Down forgets the remembered column, so only consecutive vertical
    // moves keep it.
    if (name != "Up" && name != "Down") view.forgetColumn();
    // At 200 pixels with 10-pixel characters, lines wrap at 20 characters. The layout is formatted
    // and the view rebuilt before every move, so the moves see text changed by earlier keys.
    layout.setLayoutWidth(200);
    layout.formatDocument(doc.firstParagraph(), true);
    view.rebuild(doc.firstParagraph());
    // The caret is read once, before the move. Esc sets it back as the caret, which drops the
    // anchor.
    const TextPos caret = engine.caret();
    if (name == "Left")
      engine.moveCaret(engine.leftTarget(ctrl, shift), shift);
    else if (name == "Right")
      engine.moveCaret(engine.rightTarget(ctrl, shift), shift);
    else if (name == "Home")
      engine.moveCaret(ctrl ? documentStart(doc) : displayLineStart(caret), shift);
    else if (name == "End")
      engine.moveCaret(ctrl ? documentEnd(doc) : displayLineEnd(caret), shift);
    else if (name == "Up" || name == "Down")
      engine.moveCaret(view.verticalMove(caret, name == "Down"), shift);
    else if (name == "Esc")
      engine.setCaret(caret);
    else
      return false;
    return true;
  }

  // The paragraphs of debugDump() and the caret (and anchor) as global positions.
  std::string state() const {
    const std::string dump = doc.debugDump();
    // Everything before the first "par" in the dump is cut off, so the expected strings hold only
    // paragraphs.
    std::string out = dump.substr(dump.find("par"));
    out += "caret " + std::to_string(engine.caretPosition());
    // The anchor is printed only while there is a selection, so a collapsed caret prints just
    // "caret N".
    if (engine.hasSelection()) out += " anchor " + std::to_string(globalPosition(doc, engine.anchor()));
    return out;
  }
};

// One table row: the sketched document, the keys to press, and the expected state().
struct KeyCase {
  const char* name;
  const char* before;
  const char* keys;
  const char* after;
};

// Worked examples: in overwrite mode from caret 1 in "abcd", XYZ replace bcd and W is appended
// instead of replacing the paragraph end, giving "aXYZW" with caret 5. A second ctrl+enter at the
// new paragraph's start clears the page flag it set. Enter in a cell adds a line break character
// ("\x0a") instead of splitting the paragraph.
const KeyCase kKeyCases[] = {
    {"typing", "ab|", "cd", "par\n  \"abcd\" f0 s10\ncaret 4"},
    {"typing replaces the selection", "a^bcd|ef", "X", "par\n  \"aXef\" f0 s10\ncaret 2"},
    {"overwrite up to the paragraph end", "a|bcd\rnext", "<Ins>XYZW",
     "par\n  \"aXYZW\" f0 s10\npar\n  \"next\" f0 s10\ncaret 5"},
    {"enter splits", "Hello |world", "<Enter>", "par\n  \"Hello \" f0 s10\npar\n  \"world\" f0 s10\ncaret 7"},
    {"enter replaces the selection", "a^bc|d", "<Enter>", "par\n  \"a\" f0 s10\npar\n  \"d\" f0 s10\ncaret 2"},
    {"shift+enter breaks the line", "ab|cd", "<ShiftEnter>", "par\n  \"ab\\x0acd\" f0 s10\ncaret 3"},
    {"ctrl+enter starts a page", "ab|cd", "<CtrlEnter>", "par\n  \"ab\" f0 s10\npar flags 1\n  \"cd\" f0 s10\ncaret 3"},
    {"ctrl+enter at a paragraph start toggles", "ab|cd", "<CtrlEnter><CtrlEnter>",
     "par\n  \"ab\" f0 s10\npar\n  \"cd\" f0 s10\ncaret 3"},
    {"backspace joins paragraphs", "Hello \r|world", "<BS>", "par\n  \"Hello world\" f0 s10\ncaret 6"},
    {"backspace deletes a character", "ab|c", "<BS>", "par\n  \"ac\" f0 s10\ncaret 1"},
    {"backspace at the start does nothing", "|ab", "<BS>", "par\n  \"ab\" f0 s10\ncaret 0"},
    {"delete deletes a character", "a|bc", "<Del>", "par\n  \"ac\" f0 s10\ncaret 1"},
    {"delete joins paragraphs", "ab|\rcd", "<Del>", "par\n  \"abcd\" f0 s10\ncaret 2"},
    {"delete at the end does nothing", "ab|", "<Del>", "par\n  \"ab\" f0 s10\ncaret 2"},
    {"delete removes the selection across paragraphs", "a^b\rc|d", "<Del>", "par\n  \"ad\" f0 s10\ncaret 1"},
    {"backspace stays out of a cell", "@cell\r|after", "<BS>",
     "par flags 8 cell 0+0\n  \"cell\" f0 s10\npar\n  \"after\" f0 s10\ncaret 5"},
    {"delete stays in a cell", "@cell|\rafter", "<Del>",
     "par flags 8 cell 0+0\n  \"cell\" f0 s10\npar\n  \"after\" f0 s10\ncaret 4"},
    {"delete does not join a cell", "before|\r@cell", "<Del>",
     "par\n  \"before\" f0 s10\npar flags 8 cell 0+0\n  \"cell\" f0 s10\ncaret 6"},
    {"enter in a cell is a new line", "@cell|\rafter", "<Enter>",
     "par flags 8 cell 0+0\n  \"cell\\x0a\" f0 s10\npar\n  \"after\" f0 s10\ncaret 5"},
    {"a line end typed in a cell is a new line", "@a|b", "x\ry",
     "par flags 8 cell 0+0\n  \"ax\\x0ayb\" f0 s10\ncaret 4"},
};

// Each case gets a fresh Sketch, and the case name labels any failure.
TEST(EditEngineTest, KeysEditTheDocument) {
  for (const KeyCase& c : kKeyCases) {
    Sketch s(c.before);
    s.press(c.keys);
    EXPECT_EQ(s.state(), c.after) << c.name;
  }
}

// Undo takes every key edit back exactly, caret and selection included, and
// redo does them again.
TEST(EditEngineTest, EveryKeyEditUndoesAndRedoes) {
  for (const KeyCase& c : kKeyCases) {
    Sketch s(c.before);
    const std::string before = s.state();
    s.press(c.keys);
    const std::string after = s.state();
    // canUndo must be true exactly when the keys changed the state, so a key that does nothing,
    // such as backspace at the start, leaves no undo step.
    EXPECT_EQ(s.engine.canUndo(), after != before) << c.name;
    // Undo and redo run until they report nothing left. Because the Sketch cleared undo, every
    // step undone here comes from the keys.
    while (s.engine.undo()) {
    }
    EXPECT_EQ(s.state(), before) << c.name;
    while (s.engine.redo()) {
    }
    EXPECT_EQ(s.state(), after) << c.name;
  }
}

// Moves leave the text alone; the caret and the anchor say where they went.
const KeyCase kMoveCases[] = {
    {"shift+arrows select", "abcdef|", "<Home><ShiftRight><ShiftRight>", "par\n  \"abcdef\" f0 s10\ncaret 2 anchor 0"},
    {"ctrl+shift+right extends to the next word", "^ab|cd ef", "<ShiftCtrlRight>",
     "par\n  \"abcd ef\" f0 s10\ncaret 5 anchor 0"},
    {"escape drops the selection", "a^bc|d", "<Esc>", "par\n  \"abcd\" f0 s10\ncaret 3"},
    {"left collapses a selection to its start", "a^bc|d", "<Left>", "par\n  \"abcd\" f0 s10\ncaret 1"},
    {"right collapses a selection to its end", "a|bc^d", "<Right>", "par\n  \"abcd\" f0 s10\ncaret 3"},
    {"arrows pass paragraph ends", "ab|\rcd", "<Right><Right><Left><Left><Left>",
     "par\n  \"ab\" f0 s10\npar\n  \"cd\" f0 s10\ncaret 1"},
    {"ctrl+left goes to the word start", "one two|", "<CtrlLeft>", "par\n  \"one two\" f0 s10\ncaret 4"},
    {"down to a shorter line stops at its end", "abcd|ef\rxy\rlonger line", "<Down>",
     "par\n  \"abcdef\" f0 s10\npar\n  \"xy\" f0 s10\npar\n  \"longer line\" f0 s10\ncaret 9"},
    {"down and down again keeps the column", "abcd|ef\rxy\rlonger line", "<Down><Down>",
     "par\n  \"abcdef\" f0 s10\npar\n  \"xy\" f0 s10\npar\n  \"longer line\" f0 s10\ncaret 14"},
    {"shift+up selects back", "abcd|ef\rxy\rlonger line", "<Down><Down><ShiftUp>",
     "par\n  \"abcdef\" f0 s10\npar\n  \"xy\" f0 s10\npar\n  \"longer line\" f0 s10\ncaret 9 anchor 14"},
    {"up on the first line goes to its start", "ab|cd", "<Up>", "par\n  \"abcd\" f0 s10\ncaret 0"},
    {"down on the last line stays on it", "ab|cd", "<Down>", "par\n  \"abcd\" f0 s10\ncaret 2"},
    {"down into a wrapped line", "one |two three four five six", "<Down>",
     "par\n  \"one two three four five six\" f0 s10\ncaret 23"},
    {"home goes to the start of the display line", "one two three four fi|ve six", "<Home>",
     "par\n  \"one two three four five six\" f0 s10\ncaret 19"},
    {"end stops before the blank the line wraps at", "on|e two three four five six", "<End>",
     "par\n  \"one two three four five six\" f0 s10\ncaret 18"},
    {"ctrl+home and ctrl+end", "ab\rc|d", "<CtrlHome><ShiftCtrlEnd>",
     "par\n  \"ab\" f0 s10\npar\n  \"cd\" f0 s10\ncaret 5 anchor 0"},
};

// Worked examples: in "abcd|ef\rxy\rlonger line" the caret is at column 4. Down clamps to the end
// of "xy" at 9, and a second Down goes back to column 4 of the paragraph starting at 10, giving
// 14. With 20-character lines, "one two three four " wraps after 19, so Down from 4 lands on 23
// and End from 2 stops at 18, before the blank.
TEST(EditEngineTest, KeysMoveTheCaret) {
  for (const KeyCase& c : kMoveCases) {
    Sketch s(c.before);
    s.press(c.keys);
    EXPECT_EQ(s.state(), c.after) << c.name;
    // Moving the caret alone must never create an undo step.
    EXPECT_FALSE(s.engine.canUndo()) << c.name;
  }
}

TEST(EditEngineTest, FindSelectsTheMatchTowardsTheSearch) {
  Sketch s("|cat dog cat");
  // Match case off, whole word on, in the field order replaceAll uses for FindOptions{matchCase,
  // wholeWord}.
  const FindOptions options{false, true};
  // Searching forward from the caret selects the match with the anchor at its start and the caret
  // at its end.
  ASSERT_TRUE(s.engine.findNext(U"cat", true, options));
  EXPECT_EQ(s.state(), "par\n  \"cat dog cat\" f0 s10\ncaret 3 anchor 0");
  ASSERT_TRUE(s.engine.findNext(U"cat", true, options));
  EXPECT_EQ(s.state(), "par\n  \"cat dog cat\" f0 s10\ncaret 11 anchor 8");
  // No match follows the last one, so false is returned and the current selection is kept.
  EXPECT_FALSE(s.engine.findNext(U"cat", true, options));  // the selection stays
  EXPECT_EQ(s.state(), "par\n  \"cat dog cat\" f0 s10\ncaret 11 anchor 8");
  // Searching backwards from 11 finds the first "cat" without regard to case and selects it with
  // the caret at 0 and the anchor at 3.
  ASSERT_TRUE(s.engine.findNext(U"CAT", false, options));  // upwards: the caret at the start
  EXPECT_EQ(s.state(), "par\n  \"cat dog cat\" f0 s10\ncaret 0 anchor 3");
  // With match case on, "CAT" matches nothing in the lower-case text.
  EXPECT_FALSE(s.engine.findNext(U"CAT", true, FindOptions{true, false}));
}

// A ruler drag changes the indents at every step but is one undo step, from
// the indents before the drag, once it ends.
TEST(EditEngineTest, IndentDragIsOneStepFromTheIndentsBeforeIt) {
  // The selection covers "one" and "two" and leaves out "three". changeParagraphs gives both
  // selected paragraphs a left indent of 100, the value the restore must return to.
  Sketch s("^one\rtwo|\rthree");
  s.engine.changeParagraphs([](TParagraph& p) { p.leftIndent = 100; });
  const std::string before = s.doc.debugDump();
  ASSERT_TRUE(s.engine.dragIndents(0, 200, 0));
  // The first step remembered 100; this second step must not overwrite that with the 200 set in
  // between.
  ASSERT_TRUE(s.engine.dragIndents(0, 300, 0));
  EXPECT_EQ(s.doc.paragraphAt(1)->leftIndent, 300);
  EXPECT_EQ(s.doc.paragraphAt(2)->leftIndent, 0);  // not selected
  // The restore puts back 100, not 200, so the dump equals the one taken before the drag.
  EXPECT_TRUE(s.engine.restoreDraggedIndents());
  EXPECT_EQ(s.doc.debugDump(), before);
  // The drag's final indents then go through changeParagraphs, and a single undo returns to the
  // pre-drag dump.
  s.engine.changeParagraphs([](TParagraph& p) { p.leftIndent = 400; });
  s.engine.undo();
  EXPECT_EQ(s.doc.debugDump(), before);

  // Indents remembered for other paragraphs are not put back.
  ASSERT_TRUE(s.engine.dragIndents(0, 500, 0));
  // Global 10 lies in "three", so the selected paragraphs no longer match the remembered ones. The
  // restore refuses and drops them, and "one" keeps 500.
  s.engine.selectGlobal(10, 10);
  EXPECT_FALSE(s.engine.restoreDraggedIndents());
  EXPECT_EQ(s.doc.firstParagraph()->leftIndent, 500);
  s.engine.setReadOnly(true);
  // dragIndents checks read-only before it changes anything.
  EXPECT_FALSE(s.engine.dragIndents(0, 600, 0));
}

TEST(EditEngineTest, TypingInARowIsOneStepUntilTheCaretMoves) {
  Sketch s("ab|");
  s.press("cd");
  // Moving the caret ends the typing run, so "cd" is one step and "x" another. The first undo
  // removes "x" and puts the caret back at 0; the second removes "cd" with the caret at 2.
  s.engine.selectGlobal(0, 0);
  s.press("x");
  s.engine.undo();
  EXPECT_EQ(s.state(), "par\n  \"abcd\" f0 s10\ncaret 0");
  s.engine.undo();
  EXPECT_EQ(s.state(), "par\n  \"ab\" f0 s10\ncaret 2");
  EXPECT_FALSE(s.engine.canUndo());
}

TEST(EditEngineTest, EditsReportWhetherTheParagraphListChanged) {
  Sketch s("ab|cd");
  // The first call drops whatever the setup left pending, so later results come only from the
  // edits that follow.
  s.engine.takeStructureChange();
  s.press("x");
  EXPECT_FALSE(s.engine.takeStructureChange()) << "typing";
  s.press("<Enter>");
  EXPECT_TRUE(s.engine.takeStructureChange()) << "enter";
  // A reported change is reset once it has been read. Indent changes and undo are reported as
  // well.
  EXPECT_FALSE(s.engine.takeStructureChange()) << "told once";
  s.press("<BS>");
  EXPECT_TRUE(s.engine.takeStructureChange()) << "join";
  s.engine.changeParagraphs([](TParagraph& p) { p.leftIndent = 720; });
  EXPECT_TRUE(s.engine.takeStructureChange()) << "indents";
  s.engine.undo();
  EXPECT_TRUE(s.engine.takeStructureChange()) << "undo";
}

TEST(EditEngineTest, WordMovesStopAtWordStartsAndPassParagraphEnds) {
  // "one, " spans 0 to 4. The escaped character counts as a letter of the word starting at 5,
  // "three" starts at 11, the paragraph ends at 16, and "next" starts at 17.
  Sketch s("one, tw\xe9o  three\rnext");
  TWPRTFText& d = s.doc;
  struct Move {
    int from;
    bool right;
    int to;
  } const moves[] = {
      {0, true, 5},    {5, true, 11},   {11, true, 16}, {16, true, 17},  // a paragraph's end goes on to the next
      {17, false, 16}, {16, false, 11}, {10, false, 5}, {3, false, 0},  {0, false, 0},
  };
  // A right move from 16, a paragraph end, goes to 17, the next paragraph's start, while a left
  // move from 17 stops at 16 first. A left move from 0 stays at 0.
  for (const Move& m : moves) {
    const TextPos from = positionAt(d, m.from);
    const TextPos to = m.right ? EditEngine::wordRight(from) : EditEngine::wordLeft(from);
    EXPECT_EQ(globalPosition(d, to), m.to) << m.from << (m.right ? " right" : " left");
  }
  // Offset 7 lies inside the second word, and the whole word is selected, escaped letter included.
  s.engine.selectWordAt(positionAt(d, 7));
  EXPECT_EQ(rangeText(s.engine.selFrom(), s.engine.selTo()), U"tw\xe9o");
}

TEST(EditEngineTest, InsertParagraphFillsAnEmptyDocumentThenGoesAfterTheCaretsRow) {
  Sketch s("");
  TParProps props;
  props.text = U"first";
  props.leftIndent = 360;
  // The first paragraph fills the empty document and gets no page break even though one is asked
  // for. The second goes after it with both props, and the caret ends at its start, 6, which is
  // five characters plus one paragraph end.
  props.pageBreakBefore = 1;  // not before the first paragraph
  ASSERT_TRUE(s.engine.insertParagraph(props));
  props.text = U"second";
  ASSERT_TRUE(s.engine.insertParagraph(props));
  EXPECT_EQ(s.state(),
            "par indent 0/360/0\n  \"first\" f0 s10\npar indent 0/360/0 flags 1\n  \"second\" f0 s10\ncaret 6");
  s.engine.undo();
  s.engine.undo();
  // Two undos return the document to empty.
  EXPECT_TRUE(s.doc.isEmpty());
}

TEST(EditEngineTest, ProtectedTextRefusesChangesAndTellsTheOwner) {
  Sketch s("free |");
  TAttr locked = s.doc.inputAttr();
  // Text typed with the protected style is guarded once the document's protection includes
  // ppProtected. Protection is switched on only after the typing, so the typing itself succeeds.
  locked.style |= kStyleProtected;
  s.engine.setInputAttr(locked);
  s.press("locked");
  s.doc.protection = ppProtected;
  TString told;
  s.doc.onProtectedChange = [&](const TString& run) { told = run; };
  // Global 7 lies inside "locked" (5 to 10), so typing, backspace and delete there are all
  // refused.
  s.engine.selectGlobal(7, 7);
  s.press("x<BS><Del>");
  // Deleting 2..7 touches "locked", so nothing is deleted. The callback receives the run of
  // same-format text that starts at the first protected character, here "locked".
  s.engine.selectGlobal(2, 7);
  s.press("<Del>");
  EXPECT_EQ(rangeText(documentStart(s.doc), documentEnd(s.doc)), U"free locked");
  EXPECT_EQ(told, U"locked");
  // A one-character delete at 2 checks only the 'e' at 2, which is free, so the result is "fre
  // locked".
  s.engine.selectGlobal(2, 2);
  s.press("<Del>");  // free text stays free
  EXPECT_EQ(rangeText(documentStart(s.doc), documentEnd(s.doc)), U"fre locked");
}

TEST(EditEngineTest, ReadOnlyRefusesChanges) {
  Sketch s("ke|ep");
  s.engine.setReadOnly(true);
  const std::string before = s.state();
  // Every edit entry point is refused: the keys leave the state unchanged, and the direct calls
  // return false.
  s.press("x<BS><Del><Enter>");
  EXPECT_FALSE(s.engine.changeParagraphs([](TParagraph& p) { p.leftIndent = 2; }));
  EXPECT_FALSE(s.engine.replaceSelection(U"y"));
  EXPECT_EQ(s.state(), before);
}

TEST(EditEngineTest, ReplaceAllIsOneStepWithTheCaretAfterTheLastReplacement) {
  Sketch s("one cat\rtwo cat\rcat three");
  // "dog\rx" counts as 5 positions because its '\r' becomes one paragraph end. The last match
  // starts at 16, so the caret lands at 16 + 5, plus 2 for each of the two earlier matches that
  // grew from 3 to 5: 25.
  EXPECT_EQ(s.engine.replaceAll(U"cat", U"dog\rx", true, true), 3);
  // rangeText joins paragraphs with "\r\n", so each replacement shows up as "dog\r\nx".
  EXPECT_EQ(rangeText(documentStart(s.doc), documentEnd(s.doc)), U"one dog\r\nx\r\ntwo dog\r\nx\r\ndog\r\nx three");
  EXPECT_EQ(s.engine.caretPosition(), 25);  // after "dog\rx" of "cat three"
  const std::string after = s.state();
  // One undo restores all three matches and leaves nothing further to undo.
  s.engine.undo();
  EXPECT_EQ(rangeText(documentStart(s.doc), documentEnd(s.doc)), U"one cat\r\ntwo cat\r\ncat three");
  EXPECT_FALSE(s.engine.canUndo());
  s.engine.redo();
  EXPECT_EQ(s.state(), after);
}

TEST(EditEngineTest, PicturesAreObjectsOfTheDocument) {
  Sketch s("a|b");
  TPicture picture;
  picture.kind = TPictureKind::Bitmap;
  picture.bytes = {1, 2, 3};
  // The picture goes in at the caret, offset 1, as an object character whose object records the
  // given width.
  ASSERT_TRUE(s.engine.insertPicture(picture, 300, 200));
  ASSERT_EQ(s.doc.objects().size(), 1u);
  EXPECT_EQ(s.doc.objects()[0].width, 300);
  EXPECT_EQ(charAt({s.doc.firstParagraph(), 1}), kObjectBySerial);
  // An empty selection has no selected picture; only a selection of exactly the object character
  // has one.
  EXPECT_EQ(s.engine.selectedPicture(), nullptr);
  s.engine.selectGlobal(1, 2);
  ASSERT_NE(s.engine.selectedPicture(), nullptr);
  EXPECT_EQ(s.engine.selectedPicture()->picture->bytes, picture.bytes);
  s.engine.selectGlobal(1, 3);  // the picture and a letter
  EXPECT_EQ(s.engine.selectedPicture(), nullptr);
  // Undo removes the object character, and the object count checked below is still one after the
  // refused read-only insert.
  s.engine.undo();
  EXPECT_EQ(rangeText(documentStart(s.doc), documentEnd(s.doc)), U"ab");
  s.engine.setReadOnly(true);
  EXPECT_FALSE(s.engine.insertPicture(picture, 300, 200));
  EXPECT_EQ(s.doc.objects().size(), 1u);
}

// The owner deleted paragraphs itself: positions in them are not followed.
TEST(EditEngineTest, RevalidateMovesPositionsOutOfParagraphsThatAreGone) {
  // The body is "one\rtwo\rthree": anchor 5 is offset 1 of "two", and caret 11 is in "three".
  Sketch s("one\rt^wo\rthr|ee");
  TParagraph* gone = s.doc.paragraphAt(2);
  s.doc.deleteParagraph(gone);
  // The caret's paragraph fails the test, so revalidate moves the caret to 0, the document start.
  // The anchor's paragraph passes, and the anchor stays at 5.
  s.engine.revalidate([&](const TParagraph* p) { return p != gone; });
  EXPECT_EQ(s.engine.caretPosition(), 0);
  EXPECT_EQ(globalPosition(s.doc, s.engine.anchor()), 5);
  // Emptying "two" leaves the anchor's offset 1 beyond the paragraph's length of 0. revalidate
  // pulls it back to the paragraph's end, global 4.
  deleteRange(s.doc, {s.doc.paragraphAt(1), 0}, {s.doc.paragraphAt(1), 3});
  s.engine.revalidate([](const TParagraph*) { return true; });
  EXPECT_EQ(globalPosition(s.doc, s.engine.anchor()), 4);  // past the end of the shortened paragraph
}

}  // namespace
}  // namespace velmora::richtext
