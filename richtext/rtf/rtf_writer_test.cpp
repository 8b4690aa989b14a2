/*
 * Tests TWPRTFWriter by building small documents in memory with the helpers below, writing them to
 * a StringSink and comparing the bytes with golden files or checking for substrings. Several tests
 * read the written RTF back with TWPRtfReader and require a second save to match the first, so
 * whatever the writer emits must survive a read unchanged. Other tests cover sinks that take fewer
 * bytes than offered (result 7), the dropping of objects no character uses, and escaping in the
 * font table.
 */
#include "richtext/rtf/rtf_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/base/cp1252.h"
#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_text_io.h"

namespace velmora::rtf {
namespace {

using namespace velmora::richtext;
using ::testing::HasSubstr;
using ::testing::Not;

// Needs VELMORA_TESTDATA set to the test data directory; the file is read in binary mode, so line
// ends are compared byte for byte.
std::string golden(const std::string& name) {
  std::ifstream in(std::string(std::getenv("VELMORA_TESTDATA")) + "/golden/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Uses a fresh writer each time; a nonzero result fails the test through EXPECT, but the bytes are
// still returned so the comparison can report what was written.
std::string writeRtf(TWPRTFText& doc) {
  TWPRTFWriter writer;
  StringSink sink;
  EXPECT_EQ(writer.write(sink, doc), 0);
  return sink.bytes;
}

// A size of 0 can be passed to check that the writer writes it as 10 points (\fs20).
TAttr attr(uint32_t style = 0, uint8_t size = 10) {
  TAttr a;
  a.style = style;
  a.size = size;
  return a;
}

// The cp1252 text becomes code points, so a byte such as \xe9 arrives as é; a smaller lineCapacity
// splits the text over several lines of the paragraph.
void add(TWPRTFText& doc, TParagraph* par, const std::string& text, const TAttr& a, int lineCapacity = 200) {
  doc.appendText(*par, base::cp1252ToCodePoints(text), &a, lineCapacity);
}

// The assignment through the TParFormat reference sets only the format part of the paragraph to
// its defaults, whatever NewParagraph gave it.
TParagraph* next(TWPRTFText& doc, TParagraph* after) {
  TParagraph* p = doc.NewParagraph(after, 200);
  static_cast<TParFormat&>(*p) = TParFormat{};
  return p;
}

TEST(RtfWriterGoldenTest, RunsAndTheOrderOfStyleWords) {
  TWPRTFText doc;
  TParagraph* p = doc.firstParagraph();
  add(doc, p, "Hi ", attr());
  TAttr all = attr(kStyleBold | kStyleItalic | kStyleUnderline | kStyleStrikeout | kStyleDoubleUnderline |
                       kStyleSuperscript | kStyleSubscript | kStyleProtected | 0x10000,
                   12);
  all.setTextColour(1);
  all.setBackColour(2);
  add(doc, p, "all", all);
  // Braces and a backslash must come out escaped, and size 0 must still be written as \fs20.
  add(doc, p, "{\\}", attr(0, 0));
  // Tab and line break become \tab and \line; bytes 1 to 3 without the object style leave nothing
  // in the output; é becomes a \' escape.
  add(doc, p, "\t\n\x01\x02\x03\xe9", attr());
  add(doc, next(doc, p), "end", attr());
  EXPECT_EQ(writeRtf(doc), golden("runs.rtf"));
}

TEST(RtfWriterGoldenTest, ParagraphPropertiesAreWrittenWhereTheyChange) {
  TWPRTFText doc;
  TParagraph* p1 = doc.firstParagraph();
  p1->alignment = 2;
  p1->leftIndent = 720;
  p1->firstIndent = 360;
  p1->rightIndent = 100;
  add(doc, p1, "a", attr());
  // Made with NewParagraph and not next, so this paragraph keeps whatever format NewParagraph
  // gives it, and the golden file shows which properties are written again.
  TParagraph* p2 = doc.NewParagraph(p1, 200);
  p2->flags = kParPageBreak | kParKeepNext;
  add(doc, p2, "b", attr(kStyleHidden));
  TParagraph* p3 = next(doc, p2);
  p3->spaceBefore = 120;
  p3->spaceAfter = 240;
  add(doc, p3, "c", attr());
  TParagraph* p4 = doc.NewParagraph(p3, 200);
  p4->lineSpacing = 360;
  add(doc, p4, "d", attr());
  EXPECT_EQ(writeRtf(doc), golden("paragraphs.rtf"));
}

TEST(RtfWriterGoldenTest, BorderAndTabGroups) {
  TWPRTFText doc;
  const uint64_t tabs = doc.header().addTab(1440, tkLeft) | doc.header().addTab(2880, tkRight);
  TParagraph* p1 = doc.firstParagraph();
  p1->border = TBorder{kBorderHas | kBorderBox | kBorderDouble, kBorderDotted, 2, 0x13};
  p1->tabSet = tabs;
  add(doc, p1, "a", attr());
  // Not reset: it checks how border and tab groups are written for a paragraph that keeps what
  // NewParagraph gave it.
  TParagraph* p2 = doc.NewParagraph(p1, 200);
  add(doc, p2, "b", attr());
  TParagraph* p3 = next(doc, p2);
  p3->tabSet = 1;
  add(doc, p3, "c", attr());
  add(doc, next(doc, p3), "d", attr());
  EXPECT_EQ(writeRtf(doc), golden("borders_tabs.rtf"));
}

TEST(RtfWriterGoldenTest, TableRowAndShading) {
  TWPRTFText doc;
  TParagraph* p1 = doc.firstParagraph();
  add(doc, p1, "x", attr());
  const TBorder cellBorder{kBorderHas | kBorderTop | kBorderBottom | kBorderLeft | kBorderRight, 0, 1, 0x20};
  TParagraph* c1 = next(doc, p1);
  // The first cell continues the row and the second is marked as not first, so together they form
  // one table row.
  c1->flags = kParTableCell | kParRowContinues;
  c1->cellShare = 128;
  c1->rightIndent = 2480;
  c1->border = cellBorder;
  c1->shadingColours = 0x41;
  add(doc, c1, "c1", attr());
  TParagraph* c2 = next(doc, c1);
  c2->flags = kParTableCell | kParCellNotFirst;
  c2->cellShare = 127;
  c2->cellOffset = 128;
  c2->rightIndent = 2480;
  c2->border = cellBorder;
  add(doc, c2, "c2", attr());
  TParagraph* s = next(doc, c2);
  s->shadingColours = 0x21;
  s->shading = 30;
  add(doc, s, "s", attr());
  add(doc, next(doc, s), "e", attr());
  EXPECT_EQ(writeRtf(doc), golden("table_shading.rtf"));
}

TEST(RtfWriterGoldenTest, CodeRunsObjectsAndFootnotes) {
  TWPRTFText doc;
  doc.header().title = "T";
  doc.header().subject = "S";
  TParagraph* p1 = doc.firstParagraph();
  add(doc, p1, "a", attr());
  // Text of a code run is written without escaping its braces or backslash, between \wprtf1 and
  // \wprtf0.
  add(doc, p1, "{\\b x}", attr(kStyleRtfCode));
  add(doc, p1, "b", attr());
  TAttr ins = attr(kStyleInsertPoint);
  ins.number = 3;
  // An insertion point is written as \inspnt with the attribute's number, here 3.
  add(doc, p1, "N", ins);
  add(doc, p1, "c", attr(kStyleAutoText));

  // The writer skips the first 22 bytes of metafile data, so only 01 and ab end up in the hex
  // block.
  TPicture wmf{TPictureKind::Metafile, std::vector<uint8_t>(22, 0), 100, 50};
  wmf.bytes.push_back(0x01);
  wmf.bytes.push_back(0xab);
  TWPObject& meta = doc.addObject(wmf, 0);
  meta.width = 1440;
  meta.height = 720;
  TWPObject& ddb = doc.addObject(TPicture{TPictureKind::DeviceBitmap, {0xff, 0, 0xaa, 0x55}, 8, 2, 1, 1, 2}, 0);
  ddb.width = 120;
  ddb.height = 30;
  // For this kind of picture the writer skips 14 leading bytes, leaving the two bytes after them
  // to be written.
  std::vector<uint8_t> bmp(14, 0);
  bmp.push_back(0x28);
  bmp.push_back(0x00);
  TWPObject& dib = doc.addObject(TPicture{TPictureKind::Bitmap, bmp, 2, 1, 8, 1, 0}, 0);
  dib.width = 300;
  dib.height = 150;
  // With no picture, the object is written with \wpobjtag and its size, and it is found by tag 77
  // rather than by serial.
  TWPObject& app = doc.addObject(std::nullopt, 77);
  app.width = 300;
  app.height = 200;
  TParagraph* p2 = doc.NewParagraph(p1, 200);
  for (uint16_t serial : {1, 2, 3}) {
    TAttr o = attr(kStyleObject);
    o.number = serial;
    add(doc, p2, "\x02", o);
  }
  TAttr o = attr(kStyleObject);
  o.number = 77;
  add(doc, p2, "\x01", o);
  o.number = 99;  // no such object: nothing is written
  add(doc, p2, "\x02", o);

  TParagraph* p3 = doc.NewParagraph(p2, 200);
  add(doc, p3, "Note", attr());
  TAttr ref = attr(kStyleFootnote);
  // The number that addFootnote gives links the reference character to its footnote; the braces in
  // its text are escaped when the footnote is written.
  ref.number = static_cast<uint16_t>(doc.addFootnote(0, '*', U"The {note}.").number);
  add(doc, p3, "*", ref);
  add(doc, p3, " end", attr());
  EXPECT_EQ(writeRtf(doc), golden("objects.rtf"));
}

TEST(RtfWriterGoldenTest, PlainMemoryFormatWritesTheInputFontOnly) {
  TWPRTFText doc;
  doc.header().addFont("Courier New");
  doc.inputAttr().font = 1;
  doc.inputAttr().size = 12;
  doc.setMemoryFormat(TWPMemoryFormat::fmPlainText);
  // Text is added with attributes, but in the plain text memory format the golden file expects
  // only the input font to appear.
  add(doc, doc.firstParagraph(), "one", attr());
  add(doc, doc.NewParagraph(doc.firstParagraph(), 200), "two", attr());
  EXPECT_EQ(writeRtf(doc), golden("plain_memory.rtf"));
}

TEST(RtfWriterGoldenTest, EmptyDocumentIsPlainTextUnlessRtfIsForced) {
  TWPRTFText doc;
  // A colour set only at index 15 must not turn the empty document into RTF or show up in its
  // colour table.
  doc.header().colours[15] = TRgb{1, 2, 3};
  TWPRTFTextIo io;
  StringSink automatic;
  EXPECT_EQ(io.save(automatic, doc), 0);
  EXPECT_EQ(automatic.bytes, golden("empty_auto.txt"));
  io.forceRtf = true;
  StringSink forced;
  EXPECT_EQ(io.save(forced, doc), 0);
  EXPECT_EQ(forced.bytes, golden("empty_forced.rtf"));
  EXPECT_THAT(forced.bytes, Not(HasSubstr("\\red1\\green2\\blue3")));  // colour 15 is never written
  StringSink byName;
  // Saving by a file name that ends in .rtf gives the same bytes as forceRtf.
  EXPECT_EQ(TWPRTFTextIo().saveForFileName("/tmp/Eraseme.rtf", byName, doc), 0);
  EXPECT_EQ(byName.bytes, golden("empty_forced.rtf"));
}

// Accepts at most `room` bytes over all calls and then reports short writes, so the writers see
// their output cut off.
class ShortSink : public ByteSink {
 public:
  explicit ShortSink(size_t room) : m_room(room) {}
  size_t write(const char* data, size_t size) override {
    const size_t n = std::min(size, m_room);
    bytes.append(data, n);
    m_room -= n;
    return n;
  }
  std::string bytes;

 private:
  size_t m_room;
};

TEST(RtfWriterTest, ShortWriteGivesResult7) {
  TWPRTFText doc;
  // Two hundred paragraphs make the output longer than the largest room tested, so every room runs
  // out partway through.
  for (int i = 0; i < 200; ++i) {
    add(doc, doc.lastParagraph(), "some text in a paragraph", attr());
    doc.NewParagraph(doc.lastParagraph(), 200);
  }
  for (size_t room : {size_t{10}, size_t{2000}, size_t{9000}}) {
    TWPRTFWriter writer;
    ShortSink sink(room);
    // Each room cuts the output at a different place, and every case must give result 7 with the
    // sink filled exactly to its room.
    EXPECT_EQ(writer.write(sink, doc), 7) << room;
    EXPECT_EQ(sink.bytes.size(), room);
  }
  TWPTextWriter plain;
  ShortSink sink(5);
  EXPECT_EQ(plain.write(sink, doc), 7);
}

TEST(RtfWriterTest, CodeRunAtAParagraphEndIsClosedFirst) {
  TWPRTFText doc;
  add(doc, doc.firstParagraph(), "\\b", attr(kStyleRtfCode));
  add(doc, doc.NewParagraph(doc.firstParagraph(), 200), "x", attr(kStyleRtfCode));
  // The code run is closed with \wprtf0 before \par, and the next paragraph's code run starts from
  // a full \plain header, because runHeader writes one whenever the previous run was not code.
  EXPECT_THAT(writeRtf(doc), HasSubstr("\\wprtf1 \\b\\wprtf0\\par\n\r\\plain\\f0\\fs20\\cf0\\wprtf1 x\\wprtf0}"));
}

// The editor leaves an empty last paragraph with the properties of the one
// before; the reader gives it those in force outside the closing braces. The
// save of what was read must still equal the save before.
TEST(RtfWriterTest, AnEmptyLastParagraphSavesTheSameAfterReading) {
  TWPRTFText doc;
  TParagraph* p1 = doc.firstParagraph();
  p1->alignment = 2;
  p1->leftIndent = p1->firstIndent = 720;
  p1->tabSet = doc.header().addTab(1440, tkRight);
  p1->border = TBorder{kBorderHas | kBorderBox, 0, 1, 0x10};
  p1->shadingColours = 0x21;
  p1->shading = 20;
  add(doc, p1, "centred", attr());
  TParagraph* last = doc.NewParagraph(p1, 200);
  last->flags = kParPageBreak;
  // Byte 3 leaves nothing in the output, so after reading, the paragraph must come back empty and
  // keep the page break.
  add(doc, last, "\x03", attr());  // not written: the paragraph is empty all the same
  const std::string once = writeRtf(doc);
  TWPRTFText read;
  TWPRtfReader reader;
  ASSERT_EQ(reader.read(once, &read, read.firstParagraph()), 0);
  EXPECT_EQ(writeRtf(read), once);
  EXPECT_EQ(read.lastParagraph()->flags, kParPageBreak);
}

// Where lines break and where characters that leave nothing stood does not
// survive reading, so neither starts a run: the next save is the same.
TEST(RtfWriterTest, RunsGoOnAcrossLinesAndCharactersThatLeaveNothing) {
  TWPRTFText doc;
  TParagraph* p = doc.firstParagraph();
  add(doc, p, std::string(150, 'a'), attr(kStyleBold), 60);  // three lines
  // With no object style, byte 2 and the carriage return leave nothing, so the bold run carries on
  // past them to the b.
  add(doc, p, "\x02\r", attr());
  add(doc, p, "b", attr(kStyleBold));
  add(doc, p, "\x03", attr());
  const std::string once = writeRtf(doc);
  // All 150 a's and the b must sit under a single \b header, with no header where a line breaks.
  EXPECT_THAT(once, HasSubstr("\\b " + std::string(150, 'a') + "b}"));
  TWPRTFText read;
  TWPRtfReader reader;
  ASSERT_EQ(reader.read(once, &read, read.firstParagraph()), 0);
  EXPECT_EQ(writeRtf(read), once);
}

// A border bit without a side reads back as no border, and a box reads
// back with 1 mm of spacing unless its spacing is written: borders are
// written so that the next save is the same.
TEST(RtfWriterTest, BordersAreWrittenAsTheyReadBack) {
  TWPRTFText doc;
  TParagraph* p1 = doc.firstParagraph();
  p1->border = TBorder{kBorderHas | kBorderDouble, 0, 1, 0x1f};
  add(doc, p1, "a", attr());
  TParagraph* p2 = next(doc, p1);
  // A box with no spacing must have its spacing written, or it would read back with 1 mm.
  p2->border = TBorder{kBorderHas | kBorderBox, 0, 1, 0x00};  // no spacing: not the reader's 1 mm
  add(doc, p2, "b", attr());
  const std::string once = writeRtf(doc);
  EXPECT_THAT(once, HasSubstr("margb1440{\\plain\\f0\\fs20\\cf0 a\\par"));
  TWPRTFText read;
  TWPRtfReader reader;
  ASSERT_EQ(reader.read(once, &read, read.firstParagraph()), 0);
  EXPECT_EQ(writeRtf(read), once);
  EXPECT_EQ(read.lastParagraph()->border.spacing(), 0);
}

TEST(RtfWriterTest, SavingFreesObjectsNoCharacterUses) {
  TWPRTFText doc;
  // This object is never referenced by any character; the object written for a character is marked
  // used, and after the save only the kept object remains.
  doc.addObject(TPicture{}, 0);
  TWPObject& kept = doc.addObject(TPicture{TPictureKind::Metafile, std::vector<uint8_t>(22, 0), 1, 1}, 0);
  TAttr o = attr(kStyleObject);
  o.number = static_cast<uint16_t>(kept.serial);
  add(doc, doc.firstParagraph(), "\x02", o);
  StringSink sink;
  TWPRTFTextIo().save(sink, doc);
  ASSERT_EQ(doc.objects().size(), 1u);
  EXPECT_EQ(doc.objects()[0].serial, 2);
}

}  // namespace
}  // namespace velmora::rtf

namespace velmora::rtf {
namespace {

TEST(RtfWriterTest, FontNamesAreEscapedAndReadBack) {
  TWPRTFText doc;
  // The backslash and braces in the name must be escaped in the font table and come back unchanged
  // when read; the name gets index 1.
  doc.header().addFont("We{ir}d\\");
  const std::string written = writeRtf(doc);
  EXPECT_THAT(written, HasSubstr("{\\f1\\fnil\\fcharset0 We\\{ir\\}d\\\\;}"));
  TWPRTFText again;
  TWPRtfReader reader;
  EXPECT_EQ(reader.read(written, &again, again.firstParagraph()), 0);
  EXPECT_EQ(again.header().fonts[1].name, "We{ir}d\\");
}

}  // namespace
}  // namespace velmora::rtf
