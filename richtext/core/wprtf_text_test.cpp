/*
 * Tests TWPRTFText through its public calls: the state of a new document, the line and tab table
 * limits, ruler rounding, how new and joined paragraphs take properties, the edit primitives,
 * object and footnote numbering and switching memory formats. Error cases compare the exact
 * EWPError texts, which errorText collects. Each test builds its own documents, so no state passes
 * between tests.
 */
#include "richtext/core/wprtf_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "richtext/core/wp_errors.h"

namespace velmora::richtext {
namespace {

using ::testing::HasSubstr;

// Returns the message of the EWPError that f throws, or an empty string when f returns normally;
// any other exception passes through and fails the test.
std::string errorText(const std::function<void()>& f) {
  try {
    f();
  } catch (const EWPError& e) {
    return e.what();
  }
  return "";
}

TEST(TWPRTFTextTest, NewDocumentHasDefaultsAndOneEmptyParagraph) {
  TWPRTFText doc;
  EXPECT_TRUE(doc.isEmpty());
  // A document that is one empty paragraph counts as 0 paragraphs; the remaining checks pin the
  // page, colour and attribute defaults the constructor sets.
  EXPECT_EQ(doc.paragraphCount(), 0);
  EXPECT_EQ(doc.header().fonts[0].name, "Arial");
  EXPECT_EQ(doc.firstParagraph()->firstLine->capacity, 40);
  EXPECT_EQ(doc.inputAttr().size, 10);
  const TPage& page = doc.header().page;
  EXPECT_EQ(page.width, 12240);
  EXPECT_EQ(page.height, 15840);
  EXPECT_EQ(page.marginLeft, 1880);
  EXPECT_EQ(page.marginRight, 1880);
  EXPECT_EQ(page.marginTop, 1440);
  EXPECT_EQ(page.marginBottom, 1440);
  EXPECT_EQ(doc.header().colours[2], (TRgb{0, 128, 0}));
  EXPECT_EQ(doc.header().colours[15], (TRgb{0, 0, 0}));
  EXPECT_EQ(doc.header().colours[13], (TRgb{192, 192, 192}));
}

TEST(TWPRTFTextTest, GrowingALineBeyond10000RaisesAndLeavesItUnchanged) {
  TWPRTFText doc;
  TLine& line = *doc.firstParagraph()->firstLine;
  doc.appendText(*doc.firstParagraph(), U"abc", nullptr);
  // The text is compared character for character, tab included, because it is the engine's fixed
  // message.
  EXPECT_EQ(errorText([&] { doc.growLine(line, 10001); }), "Line longer then\t10000 character!");
  EXPECT_EQ(line.capacity, 40);
  EXPECT_EQ(line.length, 3);
  // Requests round up to an even capacity, so 9999 becomes 10000, the largest allowed, and 3
  // becomes 4.
  doc.growLine(line, 9999);  // rounds up to even: exactly 10000 is allowed
  EXPECT_EQ(line.capacity, 10000);
  doc.growLine(line, 3);
  EXPECT_EQ(line.capacity, 4);
  EXPECT_EQ(line.length, 3);
  doc.growLine(line, 2);  // a length beyond the capacity is cut to capacity - 1
  EXPECT_EQ(line.length, 1);
}

TEST(TWPRTFTextTest, ParagraphWithoutLinesRaisesInGetLastLine) {
  TWPRTFText doc;
  TParagraph bare;
  EXPECT_EQ(errorText([&] { doc.Get_LastLine(bare); }), "l=nil in Get_LastLine");
}

TEST(TWPRTFTextTest, TabTableFullFreesUnusedEntriesOrRefuses) {
  TWPRTFText doc;
  TTextHeader& h = doc.header();
  TParagraph* par = doc.firstParagraph();
  // Each addTab returns the bit of the entry it used; OR-ing them into tabSet marks all 64 entries
  // as selected, so none can be freed.
  for (int i = 1; i <= 64; ++i) par->tabSet |= h.addTab(i * 144, tkLeft);
  EXPECT_EQ(par->tabSet, ~uint64_t{0});
  int overflow = 0;
  doc.onTabOverflow = [&](int code) { overflow = code; };
  EXPECT_EQ(h.addTab(65 * 144, tkLeft), 0u);  // every entry is selected: not set
  EXPECT_EQ(overflow, 2);
  // Clearing bit 5 leaves entry 5 unselected, so the next addTab can free and reuse it.
  par->tabSet &= ~(uint64_t{1} << 5);
  const uint64_t set = h.addTab(65 * 144, tkLeft);
  EXPECT_EQ(set, uint64_t{1} << 5);
  EXPECT_EQ(h.tabs[5].position, 65 * 144);
  EXPECT_EQ(h.tabOrder[63], 5);  // the order table follows positions
}

TEST(TWPRTFTextTest, AddTabFindsRoundsAndSorts) {
  TWPRTFText doc;
  TTextHeader& h = doc.header();
  // Position 0 is the margin, so no stop is made and 0 is returned.
  EXPECT_EQ(h.addTab(0, tkLeft), 0u);
  EXPECT_EQ(h.addTab(2, tkLeft), 0u);          // rounds to the margin: no stop, and no free entry taken
  // 1000 / 144 is about 6.94, so the stop goes to 7 * 144 = 1008, which is 67.2 pixels at 96 per
  // inch and is stored as 67.
  const uint64_t a = h.addTab(1000, tkRight);  // rounds to the 0.1 inch grid
  EXPECT_EQ(h.tabs[0].position, 1008);
  EXPECT_EQ(h.tabs[0].pixels, 67);
  // The rounded position with kTabAny, or the unrounded one with the same kind, finds the existing
  // entry instead of adding one.
  EXPECT_EQ(h.addTab(1008, kTabAny), a);
  EXPECT_EQ(h.addTab(1000, tkRight), a);
  EXPECT_NE(h.addTab(1008, tkLeft), a);  // same position, other kind
  // 500 rounds to 432; it takes entry 2, after the two stops at 1008, and comes first in tabOrder
  // because that table is sorted by position.
  h.addTab(500, tkLeft);
  EXPECT_EQ(h.tabOrder[0], 2);
}

TEST(TWPRTFTextTest, RulerGridRounding) {
  TWPRTFText doc;
  const TTextHeader& h = doc.header();
  EXPECT_EQ(h.roundToGrid(0), 0);
  // 360 is 2.5 grid steps of 144 and rounds up to 432.
  EXPECT_EQ(h.roundToGrid(720), 720);
  EXPECT_EQ(h.roundToGrid(360), 432);
  EXPECT_EQ(h.roundToGrid(-288), -288);  // negatives are stable under rounding
  EXPECT_EQ(h.roundToGrid(h.roundToGrid(-300)), h.roundToGrid(-300));
  // The extremes round to the nearest grid point inside the range, not to a wrapped value.
  EXPECT_EQ(h.roundToGrid(INT32_MAX), INT32_MAX / 144 * 144);
  EXPECT_EQ(h.roundToGrid(INT32_MIN + 1), -(INT32_MAX / 144 * 144));
  // A document made with 0 pixels per inch does no grid rounding.
  TWPRTFText unknown(0);
  EXPECT_EQ(unknown.header().roundToGrid(360), 360);
  // With measureInches off another grid applies, and 300 becomes 282.
  doc.header().measureInches = false;
  EXPECT_EQ(doc.header().roundToGrid(300), 282);
}

TEST(TWPRTFTextTest, NewParagraphInheritsBoxUnlessTheGroupEnded) {
  TWPRTFText doc;
  TParagraph* first = doc.firstParagraph();
  first->border.flags = kBorderHas | kBorderBox;
  first->leftIndent = 720;
  // Marking the first paragraph as a table cell keeps its tab set from being copied, while the
  // border and indent still are.
  first->flags = kParTableCell;
  first->tabSet = 1;
  TParagraph* second = doc.NewParagraph(first, 60);
  EXPECT_EQ(second->border.flags, kBorderHas | kBorderBox);
  EXPECT_EQ(second->leftIndent, 720);
  EXPECT_EQ(second->tabSet, 0u);  // not copied from a table cell
  // kBorderGroupEnds closes the box, so the paragraph made after second starts with no border.
  second->border.flags |= kBorderGroupEnds;
  TParagraph* third = doc.NewParagraph(second, 60);
  EXPECT_EQ(third->border.flags, 0);
  EXPECT_EQ(doc.paragraphCount(), 3);
}

TEST(TWPRTFTextTest, DeleteAtEndOfTableCellDoesNotJoin) {
  TWPRTFText doc;
  TParagraph* cell = doc.firstParagraph();
  doc.appendText(*cell, U"ab", nullptr);
  cell->flags = kParTableCell;
  TParagraph* next = doc.NewParagraph(cell, 60);
  doc.appendText(*next, U"cd", nullptr);
  // Position 2 is the end of the cell's text, where a delete would join the next paragraph; in a
  // table cell it is refused.
  EXPECT_FALSE(doc.deleteChar(*cell, *cell->firstLine, 2));
  EXPECT_EQ(doc.paragraphCount(), 2);
  cell->flags = 0;
  // Outside a cell the same delete joins the two paragraphs into one.
  EXPECT_TRUE(doc.deleteChar(*cell, *cell->firstLine, 2));
  EXPECT_EQ(doc.paragraphCount(), 1);
  EXPECT_EQ(TWPRTFText::paragraphText(*cell), U"abcd");
}

TEST(TWPRTFTextTest, JoiningAParagraphBeforeACellTakesTheCellsProperties) {
  TWPRTFText doc;
  TParagraph* par = doc.firstParagraph();
  par->leftIndent = 100;
  TParagraph* cell = doc.NewParagraph(par, 60);
  cell->flags = kParTableCell;
  cell->alignment = 2;
  cell->leftIndent = 500;
  doc.appendText(*cell, U"x", nullptr);
  // Deleting at position 0 of the empty first paragraph joins the cell into it, and the result
  // takes the cell's alignment, indent and cell flag.
  ASSERT_TRUE(doc.deleteChar(*par, *par->firstLine, 0));  // at position 0: indents too
  EXPECT_EQ(par->alignment, 2);
  EXPECT_EQ(par->leftIndent, 500);
  EXPECT_TRUE(par->isCell());
}

TEST(TWPRTFTextTest, InsertingTextLongerThanALineSplitsItIntoLines) {
  TWPRTFText doc;
  TParagraph* par = doc.firstParagraph();
  doc.appendText(*par, U"ab", nullptr);
  // 25000 characters exceed the 10000-character line limit, so insertText must spread them over
  // several lines.
  const TString longText(25000, 'x');
  doc.insertText(*par, 1, longText, nullptr);
  EXPECT_EQ(TWPRTFText::paragraphText(*par), U"a" + longText + U"b");
  for (TLine* l = par->firstLine.get(); l; l = l->next.get()) EXPECT_LE(l->length, 10000);
}

TEST(TWPRTFTextTest, EditPrimitivesKeepTextAndAttributes) {
  TWPRTFText doc;
  TParagraph* par = doc.firstParagraph();
  TAttr bold;
  bold.style = kStyleBold;
  doc.appendText(*par, U"hello world", nullptr);
  // Only the comma gets the bold attribute, which debugDump later shows as a run of its own.
  doc.insertText(*par, 5, U",", &bold);
  EXPECT_EQ(TWPRTFText::paragraphText(*par), U"hello, world");
  TLine* line = par->firstLine.get();
  EXPECT_TRUE(doc.insertChar(*par, *line, 'H', 0));
  doc.deleteText(*par, 1, 1);
  EXPECT_EQ(TWPRTFText::paragraphText(*par), U"Hello, world");
  // insertText left the text on more than one line; offset 1 of the second line lies just after
  // the comma.
  TParagraph* tail = doc.splitParagraph(*par, *par->firstLine->next, 1);
  EXPECT_EQ(TWPRTFText::paragraphText(*par), U"Hello,");
  EXPECT_EQ(TWPRTFText::paragraphText(*tail), U" world");
  EXPECT_THAT(doc.debugDump(), HasSubstr("\",\" f0 s10 st1"));
  doc.protection = ppProtected;
  TAttr prot;
  prot.style = kStyleProtected;
  // Paragraph 0 becomes protected text, so position 2 lies inside it and both edits return false.
  doc.setParagraphText(0, U"locked", prot);
  EXPECT_FALSE(doc.insertChar(*par, *par->firstLine, 'x', 2));
  EXPECT_FALSE(doc.deleteChar(*par, *par->firstLine, 2));
}

TEST(TWPRTFTextTest, InsertParagraphsRefusedInCellAndJoinsTail) {
  TWPRTFText doc;
  TParagraph* par = doc.firstParagraph();
  doc.appendText(*par, U"AD", nullptr);
  // The chain is built after a placeholder paragraph in a second document and detached with
  // unlinkAfter, so it holds only "B" and "C".
  TWPRTFText other;
  TParagraph* holder = other.firstParagraph();
  TParagraph* b = other.NewParagraph(holder, 60);
  other.appendText(*b, U"B", nullptr);
  TParagraph* c = other.NewParagraph(b, 60);
  other.appendText(*c, U"C", nullptr);
  // Inserting at index 1 splits "AD": "A" joins the chain's first paragraph and "D" its last,
  // leaving two paragraphs.
  EXPECT_TRUE(doc.insertParagraphs(*par, 1, other.unlinkAfter(*holder)));
  EXPECT_EQ(TWPRTFText::paragraphText(*par), U"AB");
  EXPECT_EQ(TWPRTFText::paragraphText(*par->next), U"CD");
  EXPECT_EQ(doc.paragraphCount(), 2);
  par->flags = kParTableCell;
  EXPECT_FALSE(doc.insertParagraphs(*par, 0, std::make_unique<TParagraph>()));
}

TEST(TWPRTFTextTest, ObjectsAndFootnotesAreNumbered) {
  TWPRTFText doc;
  // Number -1 hands out tags counting up from 2000; number 0 gives serial numbers from 1 instead.
  EXPECT_EQ(doc.addObject(TPicture{}, -1).tag, 2000);
  EXPECT_EQ(doc.addObject(TPicture{}, -1).tag, 2001);
  EXPECT_EQ(doc.addObject(TPicture{}, 0).serial, 1);
  int requested = 0;
  doc.onObjectRequest = [&](TWPObject& o) { requested = o.tag; };
  // An object added without a picture is passed to onObjectRequest to supply one.
  doc.addObject(std::nullopt, 77);
  EXPECT_EQ(requested, 77);
  doc.objects().back().name = "Pic.BMP";
  // The name lookup ignores case.
  EXPECT_NE(doc.findObjectByName("pic.bmp"), nullptr);
  EXPECT_EQ(doc.addFootnote(0, '*', U"a").number, 1);
  EXPECT_EQ(doc.addFootnote(0, '*', U"b").number, 2);
}

TEST(TWPRTFTextTest, MemoryFormatSwitchKeepsText) {
  TWPRTFText doc;
  doc.appendText(*doc.firstParagraph(), U"text", nullptr);
  // Plain format drops per-character attributes and takes the line height from plainLineHeight, 16
  // by default.
  doc.setMemoryFormat(TWPMemoryFormat::fmPlainText);
  EXPECT_EQ(doc.firstParagraph()->firstLine->attrs, nullptr);
  EXPECT_EQ(doc.firstParagraph()->firstLine->height, 16);
  // Back in rich format every character gets an attribute again, with the input size 10 and the
  // plain width 16.
  doc.setMemoryFormat(TWPMemoryFormat::fmRichText);
  EXPECT_EQ(doc.firstParagraph()->firstLine->attrs[0].size, 10);
  EXPECT_EQ(doc.firstParagraph()->firstLine->attrs[0].width, 16);
}

TEST(TWPRTFTextTest, ClearWithEmptyFontTableGivesArial) {
  TWPRTFText doc;
  // With an empty font name and size 0, clear() falls back to Arial and size 10.
  doc.header().fonts[0].name.clear();
  doc.inputAttr().size = 0;
  doc.clear();
  EXPECT_EQ(doc.header().fonts[0].name, "Arial");
  EXPECT_EQ(doc.inputAttr().size, 10);
}

}  // namespace
}  // namespace velmora::richtext
