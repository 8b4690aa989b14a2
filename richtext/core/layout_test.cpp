#include "richtext/core/layout.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <type_traits>

#include "platform/base/cp1252.h"
#include "richtext/core/wprtf_text.h"

namespace velmora::richtext {
namespace {

// Characters are 10 px wide, fonts 16 px high with ascent 12, at 96 dpi:
// 1440 twips are 96 px, 15 twips one pixel.
class LayoutTest : public ::testing::Test {
 protected:
  TWPRTFText doc;
  FixedWidthMeasurer measurer;
  TextLayout layout{doc.header(), measurer};

  TParagraph& par(const std::string& text, int width) {
    TParagraph* p = doc.firstParagraph();
    doc.appendText(*p, base::cp1252ToCodePoints(text), nullptr, 8);  // many short lines: layout must join them
    layout.setLayoutWidth(width);
    return *p;
  }
  TParagraph& addParagraph(const std::string& text) {
    TParagraph* p = doc.NewParagraph(doc.lastParagraph(), 40);
    doc.appendText(*p, base::cp1252ToCodePoints(text), nullptr);
    return *p;
  }
  static std::vector<std::string> lines(const TParagraph& p) {
    std::vector<std::string> out;
    for (const TLine* l = p.firstLine.get(); l; l = l->next.get())
      out.push_back(base::codePointsToCp1252(TStringView(l->text, l->length)));
    return out;
  }
  static const TLine& lineAt(const TParagraph& p, int n) {
    const TLine* l = p.firstLine.get();
    while (n-- > 0) l = l->next.get();
    return *l;
  }
};

struct BreakCase {
  const char* text;
  int width;
  std::vector<std::string> expected;
};

TEST_F(LayoutTest, BreaksAtBlanksCutsLongWordsAndHonoursSoftBreaks) {
  const BreakCase cases[] = {
      {"aaa bbb ccc", 200, {"aaa bbb ccc"}},
      {"aaa bbb ccc", 100, {"aaa bbb ", "ccc"}},  // reaching the width is already too far
      {"aaa bbb ccc", 111, {"aaa bbb ccc"}},
      {"abcdefghij", 50, {"abcd", "efgh", "ij"}},    // a word longer than the line is cut
      {"abcd      efg", 50, {"abcd      ", "efg"}},  // blanks hang past the edge
      {"ab\ncd", 200, {"ab\n", "cd"}},
      {"ab\n", 200, {"ab\n", ""}},  // the caret needs a line after a final soft break
      {"", 200, {""}},
      {"x", 5, {"x"}},  // a line holds at least one character
  };
  for (const BreakCase& c : cases) {
    doc.clear();
    TParagraph& p = par(c.text, c.width);
    layout.formatParagraph(p);
    EXPECT_EQ(lines(p), c.expected) << c.text << " at " << c.width;
  }
}

TEST_F(LayoutTest, IndentsAndFirstLineIndentNarrowTheLines) {
  TParagraph& p = par(std::string(50, 'x'), 300);
  p.firstIndent = 1440;  // 96 px
  p.leftIndent = 720;    // 48 px
  p.rightIndent = 0;
  layout.formatParagraph(p);
  EXPECT_EQ(layout.availableWidth(p, true), 204);
  EXPECT_EQ(layout.availableWidth(p, false), 252);
  const auto l = lines(p);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].size(), 20u);
  EXPECT_EQ(l[1].size(), 25u);
  EXPECT_EQ(layout.lineLeft(p, lineAt(p, 0)), 96);
  EXPECT_EQ(layout.lineLeft(p, lineAt(p, 1)), 48);
  p.rightIndent = 4000 * 15;  // wider than the window: 16 px remain
  EXPECT_EQ(layout.availableWidth(p, false), 16);
}

struct AlignCase {
  uint8_t alignment;
  int left;
};

TEST_F(LayoutTest, RightAndCentredLinesShiftByTheirFreeSpace) {
  for (const AlignCase c : {AlignCase{0, 0}, AlignCase{1, 80}, AlignCase{2, 40}}) {
    doc.clear();
    TParagraph& p = par("ab", 100);
    p.alignment = c.alignment;
    layout.formatParagraph(p);
    EXPECT_EQ(layout.lineLeft(p, *p.firstLine), c.left) << int(c.alignment);
  }
}

struct TabCase {
  int32_t stopTwips;  // 0: no stop, the default interval applies
  TTabKind kind;
  const char* text;
  int32_t firstIndent;
  int index;  // character whose x is checked
  int x;
};

TEST_F(LayoutTest, TabsAdvanceToTheNextStopOfEachKind) {
  const TabCase cases[] = {
      {0, tkLeft, "a\tb", 0, 2, 32},  // a third of an inch at 96 dpi
      {0, tkLeft, "abcd\tb", 0, 5, 64},       {1440, tkLeft, "a\tb", 0, 2, 96},
      {1440, tkRight, "a\tbc", 0, 2, 76},      // "bc" ends at the stop
      {1440, tkCenter, "a\tbc", 0, 2, 86},     // "bc" is centred on it
      {1440, tkDecimal, "a\t12.5", 0, 4, 96},  // the decimal point stands at the stop
      {1440, tkLeft, "a\tb", 480, 2, 64},      // stops count from the margin, not the indent
      {150, tkLeft, "abcd\tb", 0, 5, 64},      // a stop already passed is skipped
  };
  for (const TabCase& c : cases) {
    doc.clear();
    TParagraph& p = par(c.text, 600);
    p.firstIndent = c.firstIndent;
    if (c.stopTwips) p.tabSet = doc.header().addTab(c.stopTwips, c.kind);
    layout.formatParagraph(p);
    EXPECT_EQ(charX(*p.firstLine, c.index), c.x) << c.text << " stop " << c.stopTwips << " kind " << int(c.kind);
    doc.header().tabs = {};
    doc.header().rebuildTabOrder();
  }
}

TEST_F(LayoutTest, TabsCountAsBlanksInCentredParagraphs) {
  TParagraph& p = par("a\tb", 600);
  p.alignment = 2;
  layout.formatParagraph(p);
  EXPECT_EQ(charX(*p.firstLine, 2), 20);
}

TEST_F(LayoutTest, JustifiedLinesSpreadTheFreeSpaceOverInnerBlanks) {
  TParagraph& p = par("aa bb cc dd ee", 101);
  p.alignment = 3;
  layout.formatParagraph(p);
  ASSERT_EQ(lines(p), (std::vector<std::string>{"aa bb cc ", "dd ee"}));
  const TLine& first = *p.firstLine;
  // free = 101 - 80 used - 6 = 15 over two inner blanks: 7 each, one left over.
  EXPECT_EQ(first.justifyCount, 7);
  EXPECT_EQ(first.justifyExtra, 1);
  EXPECT_EQ(charX(first, 3), 30 + 8);
  EXPECT_EQ(charX(first, 6), 60 + 15);
  const TLine& last = lineAt(p, 1);  // the paragraph's last line stays ragged
  EXPECT_EQ(last.justifyCount, 0);
  EXPECT_EQ(charX(last, 3), 30);
}

struct HeightCase {
  int32_t lineSpacing, spaceBefore, spaceAfter;
  int firstHeight, firstAscent, lastHeight;
};

TEST_F(LayoutTest, LineHeightRuleWithSpacingBeforeAndAfter) {
  const HeightCase cases[] = {
      {0, 0, 0, 16, 12, 16},     {480, 0, 0, 32, 20, 32},  // positive and larger: the ascent grows by half
      {120, 0, 0, 16, 12, 16},                             // positive and smaller: no change
      {-240, 0, 0, 16, 12, 16},                            // negative: exactly
      {-150, 0, 0, 10, 9, 10},                             // negative and smaller: the ascent shrinks by half
      {0, 150, 300, 26, 22, 36},                           // 10 px before the first line, 20 after the last
      {0, -300, 0, 16, 12, 16},                            // nothing falls below 0
  };
  for (const HeightCase& c : cases) {
    doc.clear();
    TParagraph& p = par("aaaa bbbb", 60);  // two lines
    p.lineSpacing = c.lineSpacing;
    p.spaceBefore = c.spaceBefore;
    p.spaceAfter = c.spaceAfter;
    layout.formatParagraph(p);
    ASSERT_EQ(lines(p).size(), 2u);
    EXPECT_EQ(p.firstLine->height, c.firstHeight) << c.lineSpacing << "/" << c.spaceBefore;
    EXPECT_EQ(p.firstLine->ascent, c.firstAscent) << c.lineSpacing << "/" << c.spaceBefore;
    EXPECT_EQ(lineAt(p, 1).height, c.lastHeight) << c.lineSpacing << "/" << c.spaceAfter;
    EXPECT_EQ(lineAt(p, 1).offset, c.firstHeight);
    EXPECT_EQ(paragraphHeight(p), c.firstHeight + c.lastHeight);
  }
}

TEST_F(LayoutTest, BorderLinesGetRoomAboveAndBelowTheText) {
  TParagraph& p = par("aaaa bbbb", 60);  // two lines
  p.border.flags = kBorderHas | kBorderBox;
  p.border.width = 3;  // 3 pt are 4 px at 96 dpi, and one for the line
  p.spaceBefore = 150;
  layout.formatParagraph(p);
  EXPECT_EQ(p.firstLine->height, 10 + 5 + 16);
  EXPECT_EQ(p.firstLine->ascent, 10 + 5 + 12);
  EXPECT_EQ(lineAt(p, 1).height, 16 + 5);
  p.border.flags = kBorderHas | kBorderBottom;
  p.markChanged();
  layout.formatParagraph(p);
  EXPECT_EQ(p.firstLine->height, 10 + 16);
}

TEST_F(LayoutTest, TableCellsTakeTheirShareOfTheRow) {
  TParagraph& p = par("abc", 510);
  p.flags = kParTableCell | kParCellNotFirst;
  p.cellOffset = 128;
  p.cellShare = 127;
  EXPECT_EQ(layout.leftOffset(p, true), 256);
  EXPECT_EQ(layout.rightOffset(p), 0);
  EXPECT_EQ(layout.availableWidth(p, true), 254);
  p.border.flags = kBorderHas | kBorderBox;
  p.border.setSpacing(1);  // 1 mm is 57 twips: 4 px, and one for the line
  EXPECT_EQ(layout.leftOffset(p, true), 261);
}

TEST_F(LayoutTest, HiddenAndSuppressedTextTakesNoRoom) {
  TParagraph& p = par("ab", 600);
  TAttr hidden = doc.inputAttr();
  hidden.style = kStyleHidden;
  doc.appendText(p, U"cd", &hidden);
  TAttr insertPoint = doc.inputAttr();
  insertPoint.style = kStyleInsertPoint;
  doc.appendText(p, U"ef", &insertPoint);
  layout.options().hideInsertPoints = true;
  layout.formatParagraph(p);
  EXPECT_EQ(charX(*p.firstLine, 6), 20);
  layout.options().showHidden = true;
  layout.options().hideInsertPoints = false;
  p.markChanged();
  layout.formatParagraph(p);
  EXPECT_EQ(charX(*p.firstLine, 6), 60);
}

TEST_F(LayoutTest, InvisibleTextNeverMakesAnOverlongLine) {
  TParagraph& p = par("ab", 600);
  TAttr hidden = doc.inputAttr();
  hidden.style = kStyleHidden;
  const std::string lots(20000, 'h');
  doc.appendText(p, base::cp1252ToCodePoints(lots), &hidden, 4000);
  layout.formatParagraph(p);
  int total = 0;
  for (const TLine* l = p.firstLine.get(); l; l = l->next.get()) {
    EXPECT_LE(l->length, 8000);
    total += l->length;
  }
  EXPECT_EQ(total, 20002);
}

TEST_F(LayoutTest, ObjectsTakeTheirDisplaySizeAndVerticalMode) {
  TParagraph& p = par("a", 600);
  TAttr object = doc.inputAttr();
  object.style = kStyleObject;
  object.number = 7;
  doc.appendText(p, U"\x01", &object);
  uint8_t mode = 0;
  layout.setObjectLookup([&](char code, uint16_t number) {
    return ObjectExtent{code == kObjectByTag && number == 7, 1440, 720, mode};
  });
  const std::pair<uint8_t, int> ascents[] = {{1, 46}, {2, 12}, {3, 24}, {0, 48}};
  for (const auto& [m, ascent] : ascents) {
    mode = m;
    p.markChanged();
    layout.formatParagraph(p);
    const TAttr& a = p.firstLine->attrs[1];
    EXPECT_EQ(a.width, 96);
    EXPECT_EQ(a.ascent, ascent) << int(m);
    EXPECT_EQ(a.height, m == 0 ? 48 + 4 : 48) << int(m);  // the full height adds the font's descent
  }
}

TEST_F(LayoutTest, CaretOffsetsMapToTheSameCharacterAfterAReformat) {
  TParagraph& p = par("aaa bbb ccc ddd", 100);
  layout.formatParagraph(p);
  int inLine = 0;
  const TLine* line = lineOfOffset(p, 12, inLine);
  EXPECT_EQ(lineStart(p, line), 8);
  EXPECT_EQ(inLine, 4);
  EXPECT_EQ(line->text[inLine], 'd');
  layout.setLayoutWidth(400);
  p.markChanged();
  layout.formatParagraph(p);
  line = lineOfOffset(p, 12, inLine);
  EXPECT_EQ(line, p.firstLine.get());
  EXPECT_EQ(inLine, 12);
  EXPECT_EQ(line->text[inLine], 'd');
  // At a wrap the caret may stand at the end of the upper line or the start of the lower one.
  layout.setLayoutWidth(100);
  p.markChanged();
  layout.formatParagraph(p);
  EXPECT_EQ(lineOfOffset(p, 8, inLine), &lineAt(p, 1));
  EXPECT_EQ(lineOfOffset(p, 8, inLine, true), p.firstLine.get());
  EXPECT_EQ(inLine, 8);
  EXPECT_EQ(indexAtX(*p.firstLine, 500), 7);  // not after the blank that wraps
}

TEST_F(LayoutTest, OnlyMarkedParagraphsAreFormattedAgain) {
  par("one", 200);
  TParagraph& second = addParagraph("two");
  addParagraph("three");
  EXPECT_EQ(layout.formatDocument(doc.firstParagraph()), 3);
  EXPECT_EQ(layout.formatDocument(doc.firstParagraph()), 0);
  const TLine* untouched = doc.firstParagraph()->firstLine.get();
  doc.appendText(second, U"!", nullptr);
  EXPECT_EQ(layout.formatDocument(doc.firstParagraph()), 1);
  EXPECT_EQ(doc.firstParagraph()->firstLine.get(), untouched);
  EXPECT_EQ(lines(second), std::vector<std::string>{"two!"});
  EXPECT_EQ(layout.formatDocument(doc.firstParagraph(), true), 3);
}

TEST_F(LayoutTest, EmptyParagraphTakesTheHeightOfThePreviousOne) {
  FixedWidthMeasurer tall(10, 30, 24);
  TextLayout big(doc.header(), tall);
  big.setLayoutWidth(200);
  par("abc", 200);
  addParagraph("");
  big.formatDocument(doc.firstParagraph());
  EXPECT_EQ(doc.lastParagraph()->firstLine->height, 30);
  EXPECT_EQ(doc.lastParagraph()->firstLine->ascent, 24);
  // A change of the paragraph before reaches the empty one.
  doc.appendText(*doc.firstParagraph(), U"d", nullptr);
  EXPECT_EQ(big.formatDocument(doc.firstParagraph()), 2);
}

// Bytes the C library has handed out and not yet taken back.
long heapInUse() { return static_cast<long>(mallinfo2().uordblks); }

TEST_F(LayoutTest, DisplayLinesHoldMemoryInProportionToTheirText) {
  // A character costs its text byte and its attribute; a narrow window lays
  // out many short lines, which must not each cost much more than that.
  TString text;
  for (int i = 0; i < 400; ++i) text += U"abcd efgh abcd efgh ";
  const long before = heapInUse();
  doc.setParagraphText(0, text, doc.inputAttr());
  layout.setLayoutWidth(210);
  layout.formatDocument(doc.firstParagraph());
  ASSERT_EQ(lines(*doc.firstParagraph()).size(), 400u);
  const long perCharacter = (heapInUse() - before) / static_cast<long>(text.size());
  constexpr long kCharacterBytes = sizeof(TAttr) + sizeof(std::remove_pointer_t<decltype(TLine::text)>);
  EXPECT_LE(perCharacter, 2 * kCharacterBytes);
}

}  // namespace
}  // namespace velmora::richtext
