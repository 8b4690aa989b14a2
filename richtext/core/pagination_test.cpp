/*
 * Lays out ten one-line paragraphs at 16 px each and checks where printBand ends bands. It covers
 * plain stacking, lines taller than the band, page breaks, keep-with-next, paint positions and
 * table rows. bands() formats the document, builds a fresh Paginator and collects each returned
 * start line until 0.
 */
#include "richtext/core/pagination.h"

#include <gtest/gtest.h>

#include "platform/base/cp1252.h"
#include "richtext/core/layout.h"
#include "richtext/core/wprtf_text.h"

namespace velmora::richtext {
namespace {

// Ten one-line paragraphs "p0".."p9" of 16 px each.
class PaginationTest : public ::testing::Test {
 protected:
  TWPRTFText doc;
  FixedWidthMeasurer measurer;
  TextLayout layout{doc.header(), measurer};

  void SetUp() override {
    layout.setLayoutWidth(400);
    TParagraph* p = doc.firstParagraph();
    for (int i = 0; i < 10; ++i) {
      if (i > 0) p = doc.NewParagraph(p, 40);
      const std::string text = "p" + std::to_string(i);
      doc.appendText(*p, base::cp1252ToCodePoints(text), nullptr);
    }
  }
  std::vector<int> bands(int height) {
    layout.formatDocument(doc.firstParagraph());
    Paginator pages(doc.firstParagraph());
    std::vector<int> starts;
    int line = 0;
    do {
      line = pages.printBand(line, height);
      starts.push_back(line);
    } while (line != 0 && starts.size() < 50);
    return starts;
  }
};

TEST_F(PaginationTest, BandsAdvanceAndEndWithZero) {
  // In a 50 px band, three lines fill 48 px and a fourth would need 64 px.
  EXPECT_EQ(bands(50), (std::vector<int>{3, 6, 9, 0}));
  EXPECT_EQ(bands(1000), (std::vector<int>{0}));
  // Lines taller than the band are placed anyway, one per band.
  EXPECT_EQ(bands(5), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
}

TEST_F(PaginationTest, PageBreakBeforeAndKeepWithNextEndTheBand) {
  doc.paragraphAt(2)->flags |= kParPageBreak;
  doc.paragraphAt(4)->flags |= kParKeepNext;  // p4 and p5 do not fit together after p2, p3
  // p0 and p1 fill the first band, then p2's page break ends it at 2. p2 and p3 take 32 px, and p4
  // plus p5 would reach 64 > 56, so that band ends at 4. p4 to p6 fill 48 px and end at 7, and p7
  // to p9 end the document.
  EXPECT_EQ(bands(56), (std::vector<int>{2, 4, 7, 0}));
  // A page break on the first line of a band changes nothing.
  doc.paragraphAt(0)->flags |= kParPageBreak;
  EXPECT_EQ(bands(56).front(), 2);
}

TEST_F(PaginationTest, PaintModeGivesTheSameLinesAndTheirPositions) {
  doc.paragraphAt(3)->lineSpacing = 480;  // 32 px
  layout.formatDocument(doc.firstParagraph());
  Paginator pages(doc.firstParagraph());
  std::vector<std::pair<TString, int>> painted;
  const Paginator::PaintLine paint = [&](const TParagraph&, const TLine& line, int top) {
    painted.emplace_back(TString(line.text, line.length), top);
  };
  EXPECT_EQ(pages.printBand(2, 64), 5);
  EXPECT_EQ(pages.printBand(2, 64, &paint), 5);
  EXPECT_EQ(painted, (std::vector<std::pair<TString, int>>{{U"p2", 0}, {U"p3", 16}, {U"p4", 48}}));
  EXPECT_EQ(pages.countBands(64), 3);
}

TEST_F(PaginationTest, TableRowIsOneBlock) {
  for (int i : {1, 2}) {
    TParagraph* cell = doc.paragraphAt(i);
    // p1 continues the row and p2 ends it, so together they form one block.
    cell->flags = kParTableCell | (i == 1 ? kParRowContinues : kParCellNotFirst);
    cell->cellShare = 127;
    cell->cellOffset = i == 1 ? 0 : 128;
  }
  layout.formatDocument(doc.firstParagraph(), true);
  Paginator pages(doc.firstParagraph());
  EXPECT_EQ(pages.lineCount(), 10);
  std::vector<int> tops;
  const Paginator::PaintLine paint = [&](const TParagraph&, const TLine&, int top) { tops.push_back(top); };
  // p0 takes 0 to 16 and the 16 px row takes 16 to 32; p3 would end at 48 > 40.
  EXPECT_EQ(pages.printBand(0, 40, &paint), 3);  // p0 and the row (p1 beside p2)
  // Both cells are painted at the row's top, 16, because they stand side by side.
  EXPECT_EQ(tops, (std::vector<int>{0, 16, 16}));
}

}  // namespace
}  // namespace velmora::richtext
