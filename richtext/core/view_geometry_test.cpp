#include "richtext/core/view_geometry.h"

#include <gtest/gtest.h>

namespace velmora::richtext {
namespace {

// Lines of 16 pixels, characters 10 wide.
struct View {
  TWPRTFText doc;
  FixedWidthMeasurer measurer;
  TextLayout layout{doc.header(), measurer};
  ViewGeometry view{layout};

  explicit View(TStringView text) {
    insertText(doc, documentStart(doc), text, doc.inputAttr());
    layout.formatDocument(doc.firstParagraph(), true);
    view.rebuild(doc.firstParagraph());
  }
  int at(int x, int y) { return globalPosition(doc, view.positionAt(x, y).value()); }
};

TEST(ViewGeometryTest, ParagraphsStackAndPointsFindTheirCharacters) {
  View v(U"first\rsecond\rthird");
  EXPECT_EQ(v.view.height(), 48);
  EXPECT_EQ(v.at(0, 0), 0);
  EXPECT_EQ(v.at(14, 3), 1);  // the nearer edge of the cell wins
  EXPECT_EQ(v.at(16, 3), 2);
  EXPECT_EQ(v.at(500, 20), 12);   // right of a line: its end
  EXPECT_EQ(v.at(20, 1000), 15);  // below the text: the last line
  const auto caret = v.view.caretBox(positionAt(v.doc, 8));
  ASSERT_TRUE(caret);
  EXPECT_EQ(caret->x, 20);
  EXPECT_EQ(caret->y, 16);
  EXPECT_EQ(caret->height, 16);
}

TEST(ViewGeometryTest, CellsOfARowStandSideBySide) {
  View v(U"left\rright\rbelow");
  TParagraph* left = v.doc.paragraphAt(0);
  TParagraph* right = v.doc.paragraphAt(1);
  left->flags |= kParTableCell;
  right->flags |= kParTableCell | kParCellNotFirst;
  left->cellShare = 127;  // the left half of the 600 pixels wide row
  right->cellOffset = 128;
  right->cellShare = 127;
  TextLayout::markAll(v.doc.firstParagraph());
  v.layout.formatDocument(v.doc.firstParagraph(), true);
  v.view.rebuild(v.doc.firstParagraph());
  EXPECT_EQ(v.view.boxOf(right)->top, 0);
  EXPECT_EQ(v.view.boxOf(v.doc.paragraphAt(2))->top, 16);
  EXPECT_EQ(v.at(10, 5), 1);
  EXPECT_EQ(v.at(321, 5), 7);  // in the right cell, which starts at 301
}

TEST(ViewGeometryTest, ReformatMarkedRepaintsWhatMoved) {
  View v(U"one\rtwo\rthree");
  TParagraph* two = v.doc.paragraphAt(1);
  insertText(v.doc, {two, 3}, U" more", v.doc.inputAttr());
  std::vector<ViewGeometry::Band> dirty;
  ASSERT_TRUE(v.view.reformatMarked(dirty));
  ASSERT_EQ(dirty.size(), 1u);
  EXPECT_EQ(dirty[0].top, 16);
  EXPECT_EQ(dirty[0].bottom, 32);
  EXPECT_FALSE(dirty[0].toEnd);  // the height stayed

  v.layout.setLayoutWidth(60);  // "two more" wraps after "two "
  two->markChanged();
  dirty.clear();
  ASSERT_TRUE(v.view.reformatMarked(dirty));
  ASSERT_EQ(dirty.size(), 1u);
  EXPECT_TRUE(dirty[0].toEnd);
  EXPECT_EQ(v.view.height(), 64);
  EXPECT_EQ(v.view.boxOf(v.doc.paragraphAt(2))->top, 48);
}

TEST(ViewGeometryTest, PageMovesKeepTheCaretsPlaceInTheView) {
  TString text = U"line";
  for (int i = 1; i < 30; ++i) text += U"\rline";
  View v(text);
  const TextPos caret = positionAt(v.doc, 2);
  const TextPos down = v.view.pageMove(v.doc, caret, 160, false);  // ten lines
  EXPECT_EQ(globalPosition(v.doc, down), 10 * 5 + 2);
  // The view could not scroll further: to the end or the start of the text.
  EXPECT_EQ(v.view.pageMove(v.doc, caret, 0, false), documentEnd(v.doc));
  EXPECT_EQ(v.view.pageMove(v.doc, caret, 0, true), documentStart(v.doc));
}

TEST(ViewGeometryTest, DisplayLinesAndTheSelectionInALine) {
  View v(U"one two three four five six\rnext");
  v.layout.setLayoutWidth(100);  // "one two " "three " "four five " "six"
  TextLayout::markAll(v.doc.firstParagraph());
  v.layout.formatDocument(v.doc.firstParagraph(), true);
  EXPECT_EQ(globalPosition(v.doc, startOfDisplayLine(v.doc, 2)), 14);
  EXPECT_EQ(globalPosition(v.doc, startOfDisplayLine(v.doc, 4)), 28);  // "next"
  EXPECT_EQ(startOfDisplayLine(v.doc, 99), documentEnd(v.doc));
  const TParagraph& par = *v.doc.firstParagraph();
  const TLine& second = *par.firstLine->next;
  const TextPos from{v.doc.firstParagraph(), 10}, to{v.doc.paragraphAt(1), 2};
  EXPECT_EQ(selectedInLine(par, *par.firstLine, 0, from, to), (std::pair<int, int>{-1, -1}));
  EXPECT_EQ(selectedInLine(par, second, 8, from, to), (std::pair<int, int>{2, 6}));
}

}  // namespace
}  // namespace velmora::richtext
