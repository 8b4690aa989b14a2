/*
 * Checks that QtTextMeasurer resolves font names to real faces and fills per-code width tables,
 * and that TextPainter draws a formatted line where layout placed it. The measurer tests query
 * QFont, QFontInfo and QFontMetricsF directly and compare them with the measurer's tables. The
 * painter tests follow a fixed order: build a TWPRTFText, append text, format it with a TextLayout
 * that measures through the same QtTextMeasurer, then paint the first line into a white QImage.
 * They then count non-white or dark pixels between the charX boundaries of characters.
 */
#include "richtext/render/qt_text_measurer.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <cmath>

#include "richtext/core/wprtf_text.h"
#include "richtext/render/text_painter.h"

namespace velmora::richtext {
namespace {

// Passes only where font matching maps both names to a Liberation family; the failure message
// shows the family actually chosen.
TEST(QtTextMeasurerTest, ArialAndTimesResolveToMetricCompatibleFaces) {
  QtTextMeasurer m(96, 96);
  for (const char* name : {"Arial", "Times New Roman"}) {
    // QFontInfo reports the face that was matched, not the family that was requested, which is
    // what this check needs.
    const QFontInfo info(m.font(FontKey{name, 10, 0}));
    EXPECT_TRUE(info.family().startsWith("Liberation")) << name << " -> " << info.family().toStdString();
  }
  // Arial 10 pt at 96 dpi is 13 px; its "W" is about 12 px, "i" about 3.
  const FontMetrics& arial = m.metrics(FontKey{"Arial", 10, 0});
  // The tolerance of 1 lets the rounded table width differ by one pixel from the estimate above.
  EXPECT_NEAR(arial.widths['W'], 12, 1);
  EXPECT_NEAR(arial.widths['i'], 3, 1);
  EXPECT_GT(arial.widths[0x80], 0);  // the euro sign of cp1252
  // Code 1 is a control code and must take no width in the table.
  EXPECT_EQ(arial.widths[1], 0);
  EXPECT_GT(arial.ascent, 0);
  // Height must exceed ascent, so the part below the baseline is counted.
  EXPECT_GT(arial.height, arial.ascent);
}

// Symbol fonts map the codes 0x80-0x9F themselves, not the characters that
// code page 1252 puts there.
TEST(QtTextMeasurerTest, SymbolFontsMeasureTheirOwnGlyphsForTheCodes128To159) {
  const int id = QFontDatabase::addApplicationFont("/usr/share/wine/fonts/wingding.ttf");
  // Without this face the test is skipped rather than failed.
  if (id < 0) GTEST_SKIP() << "no Wingdings-compatible face installed";
  QtTextMeasurer m(96, 96);
  const QFontMetricsF wingdings(m.font(FontKey{"Wingdings", 20, 0}));
  // Without a glyph at code 0x9E the width comparison below would not measure the symbol face's
  // own glyph, so the test stops here.
  ASSERT_TRUE(wingdings.inFontUcs4(0x9E));  // a glyph of that face at 0xF09E
  // The table width must equal Qt's advance for the raw code, rounded with lround (an advance of
  // 15.4 gives 15).
  EXPECT_EQ(m.metrics(FontKey{"Wingdings", 20, 0}).widths[0x9E], std::lround(wingdings.horizontalAdvance(QChar(0x9E))));
  // Text fonts keep code page 1252: 0x9E is the z with caron.
  const QFontMetricsF arial(m.font(FontKey{"Arial", 20, 0}));
  // The same code 0x9E is compared with the advance of U+017E, so for a text font the table goes
  // through the code page.
  EXPECT_EQ(m.metrics(FontKey{"Arial", 20, 0}).widths[0x9E], std::lround(arial.horizontalAdvance(QChar(0x17E))));
}

TEST(QtTextMeasurerTest, StylesAndResolutionChangeTheMetrics) {
  QtTextMeasurer m(96, 96);
  // The reference width: plain 'm' at 20 pt and 96 dpi.
  const int plain = m.metrics(FontKey{"Arial", 20, 0}).widths['m'];
  // Greater than plain - 1 means at least plain, so bold may equal plain width but never be
  // narrower.
  EXPECT_GT(m.metrics(FontKey{"Arial", 20, kStyleBold}).widths['m'], plain - 1);
  // Superscript must measure strictly narrower than plain.
  EXPECT_LT(m.metrics(FontKey{"Arial", 20, kStyleSuperscript}).widths['m'], plain);
  // The same key is asked for again after this call; a table kept from 96 dpi would fail the next
  // check.
  m.setResolution(192, 192);
  // Doubling the dpi doubles the pixels, and the tolerance of 2 absorbs rounding (17 px becomes 34
  // ± 2).
  EXPECT_NEAR(m.metrics(FontKey{"Arial", 20, 0}).widths['m'], 2 * plain, 2);
}

// Characters the entry's font lacks come from a font that has them, and are
// measured in that same font, so each stands in the box layout gave it.
TEST(TextPainterTest, CharactersTheFontLacksAreMeasuredAndDrawnFromAFallbackFont) {
  TWPRTFText doc;
  QtTextMeasurer m(96, 96);
  // The layout measures with m, so the widths in line.attrs come from the same measurer the checks
  // below query.
  TextLayout layout(doc.header(), m);
  // At 400 px the five characters fit on one line, so firstLine holds all of them.
  layout.setLayoutWidth(400);
  TAttr attr;
  attr.size = 20;
  // Each UTF-32 code is one character of the line: index 0 '?', 1 and 2 the CJK pair, 3 the
  // Cyrillic letter, 4 the emoji beyond the first plane.
  doc.appendText(*doc.firstParagraph(), U"?東京Ж😀", &attr);
  layout.formatDocument(doc.firstParagraph());
  const TLine& line = *doc.firstParagraph()->firstLine;
  // Rebuilds the QFont of header font 0 at 20 pt with no style bits, to measure exactly as the
  // layout did.
  const QFont font = m.font(FontKey{doc.header().fonts[0].name, 20, 0});
  const QFontMetricsF fm(font);
  const QRawFont raw = QRawFont::fromFont(font);
  // If this face covered CJK, no fallback would be exercised, so the test stops.
  ASSERT_FALSE(raw.supportsCharacter(U'東')) << "the test wants a font without CJK";
  // QFontMetricsF takes a missing character from a fallback font, and layout must use that advance
  // rounded with lround.
  EXPECT_EQ(line.attrs[1].width, std::lround(fm.horizontalAdvance(QString::fromUcs4(U"東", 1))));
  // Had the character been measured as the '?' it would become in a single-byte code page, it
  // would match index 0's width.
  EXPECT_GT(line.attrs[1].width, line.attrs[0].width) << "measured as '?', not as the character";
  // The character beyond the first plane must still get a width.
  EXPECT_GT(line.attrs[4].width, 0);
  TextPainter painter(doc.header(), m, layout);
  QImage image(400, line.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The QPainter is scoped so its destructor ends painting before the pixels are read.
    QPainter p(&image);
    painter.paintLine(p, *doc.firstParagraph(), line, 0, 0);
  }
  // Counts non-white pixels in the box layout gave character i, from charX(i) up to charX(i+1).
  auto inkIn = [&](int i) {
    int ink = 0;
    for (int x = charX(line, i); x < charX(line, i + 1); ++x)
      for (int y = 0; y < line.height; ++y) ink += image.pixel(x, y) != qRgb(255, 255, 255);
    return ink;
  };
  // More than 5 pixels in every box means each glyph, whether from the font or a fallback, landed
  // in its own box.
  for (int i = 0; i < 5; ++i) EXPECT_GT(inkIn(i), 5) << "nothing drawn for character " << i;
}

TEST(TextPainterTest, PaintsTextAndInvertsTheSelection) {
  TWPRTFText doc;
  QtTextMeasurer m(96, 96);
  TextLayout layout(doc.header(), m);
  layout.setLayoutWidth(300);
  // A null attribute pointer gives the text default formatting.
  doc.appendText(*doc.firstParagraph(), U"HHHH", nullptr);
  layout.formatDocument(doc.firstParagraph());
  TextPainter painter(doc.header(), m, layout);
  QImage image(300, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  const TLine& line = *doc.firstParagraph()->firstLine;
  {
    QPainter p(&image);
    // selFrom 2 and selTo 4 invert characters 2 and 3.
    painter.paintLine(p, *doc.firstParagraph(), line, 0, 0, 2, 4);
  }
  // Counts pixels whose grey value is below 128 over the full line height.
  auto darkIn = [&](int x1, int x2) {
    int dark = 0;
    for (int x = x1; x < x2; ++x)
      for (int y = 0; y < line.height; ++y) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
  };
  // These are the left edges of characters 2 and 4, the bounds of the selection.
  const int mid = charX(line, 2), end = charX(line, 4);
  EXPECT_GT(darkIn(0, mid), 10);                               // black text on white
  // The white background inverts to black, so more than half the box must be dark; a box 20 px
  // wide and 16 high needs more than 160.
  EXPECT_GT(darkIn(mid, end), (end - mid) * line.height / 2);  // inverted: mostly dark
  // Everything from two pixels past the selection to the right edge must stay light, so the
  // inversion does not run on.
  EXPECT_EQ(darkIn(end + 2, 300), 0);
}

// A run's underline and strike-through stand under and through that run, also
// when the painter is translated (as the editor translates to its page).
TEST(TextPainterTest, UnderlineAndStrikeOutStandUnderAndThroughTheirRun) {
  // The translation makes the checks work in device coordinates, where a decoration shifted by the
  // translation would miss its run.
  const QPoint offset(70, 30);
  // Each pass builds its own document, layout and image, so the two styles cannot affect each
  // other.
  for (const uint32_t style : {kStyleUnderline, kStyleStrikeout}) {
    SCOPED_TRACE(style == kStyleUnderline ? "underline" : "strike-through");
    TWPRTFText doc;
    QtTextMeasurer m(96, 96);
    TextLayout layout(doc.header(), m);
    layout.setLayoutWidth(300);
    TAttr attr;
    attr.size = 20;
    attr.style = style;
    doc.appendText(*doc.firstParagraph(), U"llllllll", &attr);  // stems only: no row of their own is dark
    attr.style = 0;
    // Unstyled blanks end the line; paintLine drops trailing blanks from runs, and the checks
    // below confirm nothing is drawn under them.
    doc.appendText(*doc.firstParagraph(), U"    ", &attr);
    layout.formatDocument(doc.firstParagraph());
    TextPainter painter(doc.header(), m, layout);
    QImage image(400, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    const TLine& line = *doc.firstParagraph()->firstLine;
    {
      QPainter p(&image);
      p.translate(offset);
      painter.paintLine(p, *doc.firstParagraph(), line, 0, 0);
    }
    // x1 and x2 bound the eight styled characters in image coordinates.
    const int x1 = offset.x() + charX(line, 0), x2 = offset.x() + charX(line, 8);
    auto darkInRow = [&](int y, int from, int to) {
      int dark = 0;
      for (int x = from; x < to; ++x) dark += qGray(image.pixel(x, y)) < 128;
      return dark;
    };
    // Takes the first row from the top whose dark pixels cover at least 90% of the run; a run 64
    // px wide needs 57.
    int lineRow = -1;
    for (int y = 0; y < image.height() && lineRow < 0; ++y)
      if (darkInRow(y, x1, x2) >= (x2 - x1) * 9 / 10) lineRow = y;
    // The baseline in image coordinates: the offset plus the line's ascent.
    const int baseline = offset.y() + line.ascent;
    ASSERT_GE(lineRow, 0) << "no line drawn across the run";
    if (style == kStyleUnderline) {
      // An underline must lie at or below one pixel above the baseline and inside the line's box.
      EXPECT_GE(lineRow, baseline - 1);
      EXPECT_LT(lineRow, offset.y() + line.height);
    } else {
      // A strike-through must lie above that row and below the top of the ascent.
      EXPECT_LT(lineRow, baseline - 1);
      EXPECT_GT(lineRow, baseline - line.ascent);
    }
    // Starting two pixels past the run, the row must hold no dark pixel.
    EXPECT_EQ(darkInRow(lineRow, x2 + 2, image.width()), 0) << "the line runs on past its text";
    EXPECT_EQ(darkInRow(lineRow, 0, x1 - 1), 0) << "the line starts before its text";
  }
}

}  // namespace
}  // namespace velmora::richtext
