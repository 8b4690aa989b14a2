/*
 * Tests the editing operations on a real document: global positions, inserting across every kind
 * of line end and beyond one line's capacity, deleting ranges with and without table cells,
 * applying attributes, and undo and redo of edits run inside transactions. A global position
 * counts each paragraph end as one character, so in "ab\rcd" the c sits at 3. The fixture inserts
 * cp1252 text at the document start. allText reads the whole text back, with paragraph ends as CR
 * LF, for comparison with narrow string literals.
 */
#include "richtext/core/edit_ops.h"

#include <gtest/gtest.h>

#include "platform/base/cp1252.h"
#include "richtext/core/edit_transaction.h"

namespace velmora::richtext {
namespace {

std::string allText(TWPRTFText& doc) {
  return base::codePointsToCp1252(rangeText(documentStart(doc), documentEnd(doc)));
}

class EditOpsTest : public ::testing::Test {
 protected:
  TWPRTFText doc;
  TAttr attr = doc.inputAttr();
  TextPos put(const std::string& text) {
    return insertText(doc, documentStart(doc), base::cp1252ToCodePoints(text), attr);
  }
};

TEST_F(EditOpsTest, InsertTextSplitsParagraphsAtEveryKindOfLineEnd) {
  const TextPos end = put("one\r\ntwo\nthree\rfour");
  EXPECT_EQ(doc.paragraphCount(), 4);
  EXPECT_EQ(allText(doc), "one\r\ntwo\r\nthree\r\nfour");
  // The end lies after "four": "one", "two" and "three" each count one more for their paragraph
  // end, so 4 + 4 + 6 + 4 = 18.
  EXPECT_EQ(globalPosition(doc, end), 4 + 4 + 6 + 4);
  // Global 9: "one" and its end take 0..3 and "two" and its end take 4..7, so 8 starts "three" and
  // 9 is its offset 1.
  EXPECT_EQ(positionAt(doc, 9), (TextPos{doc.paragraphAt(2), 1}));
  EXPECT_EQ(positionAt(doc, 999), documentEnd(doc));
}

TEST_F(EditOpsTest, InsertsTextLongerThanALine) {
  const std::string longText(25000, 'x');
  const TextPos end = put("ab");
  insertText(doc, {end.par, 1}, base::cp1252ToCodePoints(longText), attr);
  EXPECT_EQ(TWPRTFText::paragraphLength(*doc.firstParagraph()), 25002);
  // Each line of the paragraph must keep a slot beyond its length, where the primitives write a
  // terminating zero.
  for (const TLine* l = doc.firstParagraph()->firstLine.get(); l; l = l->next.get()) EXPECT_LT(l->length, l->capacity);
  EXPECT_EQ(allText(doc), "a" + longText + "b");
}

TEST_F(EditOpsTest, DeleteRangeJoinsParagraphsButNotTableCells) {
  put("alpha\rbeta\rgamma");
  deleteRange(doc, positionAt(doc, 3), positionAt(doc, 13));  // "alp|ha beta ga|mma"
  // Global 3..13 covers "ha", alpha's end, "beta", its end and "ga", so the two remaining pieces
  // end up in one paragraph.
  EXPECT_EQ(allText(doc), "alpmma");
  doc.clear();
  put("cell\rnext");
  doc.firstParagraph()->flags = kParTableCell;
  EXPECT_FALSE(joinWithNext(doc, *doc.firstParagraph()));
  // Global 2..7 spans "ll", the cell's end and "ne": the characters go, but the two paragraphs
  // stay apart.
  deleteRange(doc, positionAt(doc, 2), positionAt(doc, 7));
  EXPECT_EQ(allText(doc), "ce\r\nxt");  // the cell keeps its end
}

TEST_F(EditOpsTest, SplitStartsTheNewParagraphWithoutPageBreak) {
  put("abcd");
  doc.firstParagraph()->flags |= kParPageBreak;
  const TextPos fresh = splitAt(doc, {doc.firstParagraph(), 2});
  EXPECT_EQ(fresh.par->flags & kParPageBreak, 0);
  EXPECT_EQ(allText(doc), "ab\r\ncd");
}

TEST_F(EditOpsTest, ApplyToRangeChangesOnlyTheRange) {
  put("abcd\refgh");
  applyToRange(doc, positionAt(doc, 2), positionAt(doc, 7), [](TAttr& a) { a.style |= kStyleBold; });
  std::string marks;
  // g runs over the characters' global positions and skips 4, the paragraph end. Each mark reads
  // attrAt one place after character g, and the expected marks tie that to character g itself: c,
  // d, e and f are bold, and the range 2..7 does not include its end.
  for (int g : {0, 1, 2, 3, 5, 6, 7, 8}) marks += (attrAt(positionAt(doc, g + 1))->style & kStyleBold) ? 'B' : '-';
  EXPECT_EQ(marks, "--BBBB--");
}

// One edit for the undo test. It opens its own transactions on the given stack and returns the
// global caret that redo must report.
struct UndoCase {
  const char* name;
  std::function<int(TWPRTFText&, UndoStack&)> edit;  // returns the caret after
};

// Each edit runs in a transaction that names no paragraphs; it is undone to
// the exact text and properties, and redone again.
TEST_F(EditOpsTest, UndoAndRedoRestoreEveryKindOfEdit) {
  const UndoCase cases[] = {
      {"typing",
       [](TWPRTFText& d, UndoStack& u) {
         TextPos p = positionAt(d, 3);
         // Three transactions type at the same place; each one resumes the previous typing step,
         // so the stack ends up holding one step from the first keystroke.
         for (TChar c : TString(U"xyz")) {
           // The transaction keeps a reference to p and reads it again when it closes at the end
           // of each iteration, so it records the caret after the character.
           EditTransaction edit(d, u, UndoKind::Typing, p, p);
           p = insertText(d, p, TString(1, c), d.inputAttr());
         }
         return globalPosition(d, p);
       }},
      {"split",
       [](TWPRTFText& d, UndoStack& u) {
         TextPos p = positionAt(d, 2);
         EditTransaction edit(d, u, UndoKind::Structure, p, p);
         p = splitAt(d, p);
         edit.commit();
         return globalPosition(d, p);
       }},
      {"delete across paragraphs",
       [](TWPRTFText& d, UndoStack& u) {
         TextPos a = positionAt(d, 2), b = positionAt(d, 9);
         // The caret and anchor are b and a. b is assigned the start before the destructor
         // commits, so the recorded caret is 2.
         EditTransaction edit(d, u, UndoKind::Deletion, b, a);
         b = a = deleteRange(d, a, b);
         return 2;
       }},
      {"paste",
       [](TWPRTFText& d, UndoStack& u) {
         TextPos p = positionAt(d, 1);
         EditTransaction edit(d, u, UndoKind::Paste, p, p);
         // The two CR characters add two paragraphs, which the transaction sees as inserted.
         p = insertText(d, p, U"P\rQ\rR", d.inputAttr());
         edit.commit();
         return globalPosition(d, p);
       }},
      {"formatting",
       [](TWPRTFText& d, UndoStack& u) {
         const TextPos a = positionAt(d, 0), b = positionAt(d, 7);
         EditTransaction edit(d, u, UndoKind::Formatting, b, a);
         applyToRange(d, a, b, [](TAttr& x) { x.style |= kStyleItalic; });
         // This is called before the indent is written, so that the copy kept for undo still holds
         // the old indent.
         d.beforeFormatChange(*b.par);
         b.par->leftIndent = 720;
         return 7;
       }},
      {"replace in two places, the later first",
       [](TWPRTFText& d, UndoStack& u) {
         TextPos p = positionAt(d, 14);
         EditTransaction edit(d, u, UndoKind::Paste, p, p);
         // The edit first touches "third" and then reaches "first", so the run grows backward, and
         // "second" joins it unchanged between the two.
         deleteRange(d, positionAt(d, 14), positionAt(d, 16));
         deleteRange(d, positionAt(d, 0), positionAt(d, 2));
         // After both deletions the text is "rst", "second", "trd"; global 12 is offset 1 in
         // "trd".
         p = positionAt(d, 12);
         edit.commit();
         return 12;
       }},
  };
  for (const UndoCase& c : cases) {
    TWPRTFText d;
    // Layout for every case: "first" is 0..4 with its end at 5, "second" is 6..11 with its end at
    // 12, and "third" is 13..17.
    insertText(d, documentStart(d), U"first\rsecond\rthird", d.inputAttr());
    const std::string before = d.debugDump();
    UndoStack undo;
    const int caretAfter = c.edit(d, undo);
    const std::string after = d.debugDump();
    ASSERT_NE(before, after) << c.name;
    int caret = -1, anchor = -1;
    ASSERT_TRUE(undo.undo(d, caret, anchor)) << c.name;
    EXPECT_EQ(d.debugDump(), before) << c.name;
    // Every case, not only typing, must leave exactly one step on the stack.
    EXPECT_FALSE(undo.undo(d, caret, anchor)) << c.name << ": typing is one step";
    ASSERT_TRUE(undo.redo(d, caret, anchor)) << c.name;
    EXPECT_EQ(d.debugDump(), after) << c.name;
    // Redo reports the caret that was recorded when the transaction closed.
    EXPECT_EQ(caret, caretAfter) << c.name;
  }
}

}  // namespace
}  // namespace velmora::richtext
