/*
 * Tests TWPRtfReader by reading RTF strings into a fresh TWPRTFText and comparing the document's
 * debug dump, header fields, objects and footnotes with what is expected. Most tests go through
 * readRtf, which gives each read its own reader and document, and body, which cuts the dump down
 * to the part from the first paragraph on. A parameterised table covers character and paragraph
 * formatting, tables, borders and brace handling. Single tests cover the font and colour tables,
 * header values, error codes, clamped numbers, nesting depth, pictures, objects, footnotes, the
 * keyword table, format detection in TWPRTFTextIo and heap use per character.
 */
#include "richtext/rtf/rtf_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <type_traits>

#include "richtext/core/wp_errors.h"
#include "richtext/rtf/rtf_keywords.h"
#include "richtext/rtf/rtf_text_io.h"

namespace velmora::rtf {
namespace {

using namespace velmora::richtext;
using ::testing::HasSubstr;

// Holds one read's outcome. The document sits behind a unique_ptr, so returning or move-assigning
// a Read never moves the document itself.
struct Read {
  std::unique_ptr<TWPRTFText> doc = std::make_unique<TWPRTFText>();
  int code = 0;
  std::string error;
};

// A new reader reads into the document's first paragraph. The return code (0 on success in these
// tests) and the error text are copied afterwards, so callers also get what was kept after a
// failed read.
Read readRtf(std::string_view rtf) {
  Read r;
  TWPRtfReader reader;
  r.code = reader.read(rtf, r.doc.get(), r.doc->firstParagraph());
  r.error = reader.errorText();
  return r;
}

// The dump from the first paragraph on (the header lines left out).
std::string body(const TWPRTFText& doc) {
  // Everything before the first "par" is dropped. A dump without "par" is returned whole, so a
  // missing paragraph shows as a mismatch instead of a substr exception.
  const std::string d = doc.debugDump();
  const size_t at = d.find("par");
  return at == std::string::npos ? d : d.substr(at);
}

// One table row: the test name, the RTF input and the dump body it must give.
struct BodyCase {
  const char* name;
  const char* rtf;
  const char* body;  // expected dump from the first paragraph on
};

class ReaderBodyTest : public ::testing::TestWithParam<BodyCase> {};

// The error text is printed only when the code is not 0. Because the dump is compared from the
// first paragraph on, header lines never take part.
TEST_P(ReaderBodyTest, ReadsInto) {
  const Read r = readRtf(GetParam().rtf);
  EXPECT_EQ(r.code, 0) << r.error;
  EXPECT_EQ(body(*r.doc), GetParam().body);
}

// Each expected body has a par line with any non-default paragraph values, then one indented line
// per run of equal attributes (fields such as f, s, c and st). Adjacent text with equal attributes
// joins one run, as "abc" does. Sizes show halved: \fs30 gives s15, and \fs21 gives s10.
const BodyCase kBodyCases[] = {
    {"styles", R"({\rtf1 {\b b}{\i i}{\ul u}{\strike s}{\uldb d}{\shad p}{\v h}{\sub x}{\super y}\b\i0 z})",
     "par\n  \"b\" f0 s10 st1\n  \"i\" f0 s10 st2\n  \"u\" f0 s10 st4\n  \"s\" f0 s10 st8\n"
     "  \"d\" f0 s10 st10\n  \"p\" f0 s10 st200\n  \"h\" f0 s10 st100\n  \"x\" f0 s10 st80\n"
     "  \"y\" f0 s10 st40\n  \"z\" f0 s10 st1\n"},
    {"plain resets and nosupersub", R"({\rtf1\b\fs30\cf2 a\plain b\super\sub c\nosupersub d})",
     "par\n  \"a\" f0 s15 c2 st1\n  \"b\" f0 s10\n  \"c\" f0 s10 stc0\n  \"d\" f0 s10\n"},
    {"fs without number is 50 points, odd halves round down", R"({\rtf1\fs a\fs21 b\fs0 c})",
     "par\n  \"a\" f0 s50\n  \"bc\" f0 s10\n"},
    {"cf16 and negative colours leave the colour", R"({\rtf1\cf3\cb4 a\cf16 b\cf-1\cb16 c\cf15 d})",
     "par\n  \"abc\" f0 s10 c43\n  \"d\" f0 s10 c4f\n"},
    {"escapes and special characters",
     "{\\rtf1 a\\{b\\}c\\\\d\\'e9\\tab e\\line f\\ldblquote g\\rdblquote\\\nh\r\ni\tj}",
     "par\n  \"a{b}c\\\\dé\\x09e\\x0af\\\"g\\\"hij\" f0 s10\n"},
    {"star with an unknown word skips the group, without it keeps the text",
     R"({\rtf1 a{\*\unknownword skipped}b{\unknownword kept}c{\*\b bold}})",
     "par\n  \"abkeptc\" f0 s10\n  \"bold\" f0 s10 st1\n"},
    {"skipped destinations",
     R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s1 Heading;}}{\header H}x{\field{\fldrslt y}}})",
     "par\n  \"xy\" f0 s10\n"},
    {"paragraph properties keep the twips of the file, off the ruler's grid",
     R"({\rtf1\qc\li709\fi-283\ri100\sb120\sa240\sl360 a\par\pard\qj\fi360 b\par\pard c})",
     "par align 2 indent 426/709/100 space 120/240/360\n  \"a\" f0 s10\n"
     "par align 3 indent 360/0/0\n  \"b\" f0 s10\n"
     "par\n  \"c\" f0 s10\n"},
    {"li after fi re-applies fi; negative li is 0", R"({\rtf1\fi288\li-50 a\par\li1440 b})",
     "par indent 288/0/0\n  \"a\" f0 s10\npar indent 1728/1440/0\n  \"b\" f0 s10\n"},
    {"page and keep flags are per paragraph", R"({\rtf1\page\keepn a\par b})",
     "par flags 81\n  \"a\" f0 s10\npar\n  \"b\" f0 s10\n"},
    {"tabs: kinds, and the first tx of a paragraph replaces inherited tabs",
     R"({\rtf1\tqr\tx2880\tx1440 a\par b\par\tqc\tx4320 c})",
     "par tabs 1440/0 2880/1\n  \"a\" f0 s10\npar tabs 1440/0 2880/1\n  \"b\" f0 s10\npar tabs 4320/2\n  \"c\" f0 "
     "s10\n"},
    {"borders: box gets 1 mm spacing; the group ends at pard",
     R"({\rtf1\box\brdrdb\brdrw40\brdrcf3 a\par b\par\pard c\par\brdrt\brsp120\brdrdot d})",
     "par border c1/0/2/13\n  \"a\" f0 s10\npar border c3/0/2/13\n  \"b\" f0 s10\n"
     "par\n  \"c\" f0 s10\npar border 5/1/0/20\n  \"d\" f0 s10\n"},
    {"shading", R"({\rtf1\shading2500\cfpat2\cbpat5 a\par\pard b})",
     "par shading 25/52\n  \"a\" f0 s10\npar\n  \"b\" f0 s10\n"},
    {"a par inside a table cell is a soft line break",
     R"({\rtf1\trowd\cellx3000\cellx6000\intbl a\par b\cell c\cell\row\pard d})",
     "par indent 0/0/2480 flags c cell 0+128\n  \"a\\x0ab\" f0 s10\n"
     "par indent 0/0/2480 flags a cell 128+127\n  \"c\" f0 s10\n"
     "par\n  \"d\" f0 s10\n"},
    {"cell borders and merged cells",
     R"({\rtf1\trowd\trgaph113\clbrdrt\clbrdrl\clbrdrb\clbrdrr\brdrw20\cellx2000\clmrg\cellx4000\intbl a\cell\row})",
     "par indent 0/0/4480 flags 8 border 7f/0/1/20 cell 0+255\n  \"a\" f0 s10\npar\n"},
    {"wprtf code runs are kept verbatim", R"({\rtf1 a\wprtf1 {\b x}\wprt\par\wprtf0 b})",
     "par\n  \"a\" f0 s10\n  \"{\\\\b x}\\\\wprt\\\\par\" f0 s10 st400\n  \" b\" f0 s10\n"},
    {"insertion points and automatic text", R"({\rtf1\inspnt7 n\inaut a\inaut0 b})",
     "par\n  \"n\" f0 s10 st1000 n7\n  \"a\" f0 s10 st2000 n7\n  \"b\" f0 s10 n7\n"},
    {"text after the closing brace is ignored", R"({\rtf1 a}b)", "par\n  \"a\" f0 s10\n"},
    {"an unbalanced closing brace stops reading", R"({\rtf1 a}}b)", "par\n  \"a\" f0 s10\n"},
    {"a missing closing brace keeps what was read", R"({\rtf1 a{\b b)", "par\n  \"a\" f0 s10\n  \"b\" f0 s10 st1\n"},
};

// Builds each gtest parameter name by replacing every character that is not a letter or digit with
// '_'. For example, "shading" stays as it is, and "a par inside a table cell is a soft line break"
// becomes a_par_inside_a_table_cell_is_a_soft_line_break.
INSTANTIATE_TEST_SUITE_P(Table, ReaderBodyTest, ::testing::ValuesIn(kBodyCases), [](const auto& info) {
  std::string n;
  for (const char* c = info.param.name; *c; ++c) n += std::isalnum(*c) ? *c : '_';
  return n;
});

// \f3 Times becomes font 1 and \f7 Courier New font 2, with its leading blanks dropped, while \f0
// Arial stays 0. Both \f9 and the undefined \f42 read as font 0, so c, d and e share one run.
TEST(RtfReaderTest, FontTableMapsNumbersAndLimitsTo99) {
  // Control characters in a name are dropped (the writer never writes them).
  std::string rtf =
      "{\\rtf1{\\fonttbl{\\f3\\fswiss Times;}{\\f0 Arial;}{\\f7   Courier New;}{\\f9 ar\x02ial;}}"
      "\\f3 a\\f7 b\\f9 c\\f0 d\\f42 e}";
  Read r = readRtf(rtf);
  EXPECT_EQ(r.doc->header().fonts[1].name, "Times");
  EXPECT_EQ(r.doc->header().fonts[2].name, "Courier New");
  EXPECT_EQ(r.doc->header().fontCount(), 3);
  EXPECT_EQ(body(*r.doc), "par\n  \"a\" f1 s10\n  \"b\" f2 s10\n  \"cde\" f0 s10\n");
  // A 100th distinct font maps to nothing new: its text uses font 0.
  rtf = R"({\rtf1{\fonttbl)";
  // Defines \f1 to \f99. With Arial at 0, the header is full at 99 entries after Font1 to Font98,
  // so \f98 keeps its number and later definitions add nothing.
  for (int i = 1; i <= 99; ++i) rtf += "{\\f" + std::to_string(i) + " Font" + std::to_string(i) + ";}";
  rtf += R"({\f0 Extra;}}\f98 a\f0 b})";
  r = readRtf(rtf);
  EXPECT_EQ(r.doc->header().fontCount(), 99);  // Arial plus 98 new ones
  EXPECT_EQ(body(*r.doc), "par\n  \"a\" f98 s10\n  \"b\" f0 s10\n");
}

TEST(RtfReaderTest, FontZeroBecomesTheCurrentFont) {
  // Times is not the font already at index 0, so it is added as 1. The text, in \f0 by default,
  // therefore shows f1.
  const Read r = readRtf(R"({\rtf1{\fonttbl{\f0 Times;}}text})");
  EXPECT_EQ(body(*r.doc), "par\n  \"text\" f1 s10\n");
}

TEST(RtfReaderTest, ColourTable) {
  Read r = readRtf(R"({\rtf1{\colortbl;\red1\green2\blue3;\red4\green5\blue6;}})");
  EXPECT_EQ(r.doc->header().colours[0], (TRgb{0, 0, 0}));
  EXPECT_EQ(r.doc->header().colours[1], (TRgb{1, 2, 3}));
  EXPECT_EQ(r.doc->header().colours[2], (TRgb{4, 5, 6}));
  EXPECT_EQ(r.doc->header().colours[3], (TRgb{0, 0, 0}));      // cleared by the last ';'
  EXPECT_EQ(r.doc->header().colours[4], (TRgb{255, 255, 0}));  // untouched default
  r = readRtf(R"({\rtf1{\colortbl\red9\green9\blue9;}})");
  EXPECT_EQ(r.doc->header().colours[0], (TRgb{9, 9, 9}));  // the first colour is index 0
  std::string all = R"({\rtf1{\colortbl)";
  // Sixteen entries fill indices 0 to 15 with the same colour.
  for (int i = 0; i < 16; ++i) all += "\\red7\\green7\\blue7;";
  r = readRtf(all + "}}");
  EXPECT_EQ(r.doc->header().colours[14], (TRgb{7, 7, 7}));
  EXPECT_EQ(r.doc->header().colours[15], (TRgb{7, 7, 7}));  // a 16th entry is the file's too
  EXPECT_EQ(r.doc->header().colours.count, 16);             // all 16 are written
}

TEST(RtfReaderTest, HeaderValues) {
  Read r = readRtf(R"({\rtf1\paperw11906\paperh\margl1134\margr1135\margt1136\margb1137\facingp\landscape)"
                   R"({\title My {day}}{\subject S}{\comment C}{\title second}\pgnstart3\cols2 x})");
  const TTextHeader& h = r.doc->header();
  EXPECT_EQ(h.page.width, 11906);
  EXPECT_EQ(h.page.height, 15480);  // \paperh without a number
  EXPECT_EQ(h.page.marginLeft, 1134);
  EXPECT_EQ(h.page.marginRight, 1135);
  EXPECT_EQ(h.page.marginTop, 1136);
  EXPECT_EQ(h.page.marginBottom, 1137);
  EXPECT_TRUE(h.facingPages);
  EXPECT_TRUE(h.landscape);
  // The braces of the nested group add nothing to the title, and the later {\title second} does
  // not replace the first.
  EXPECT_EQ(h.title, "My day");
  EXPECT_EQ(h.subject, "S");
  EXPECT_EQ(h.comment, "C");
  TWPRTFText doc;
  TWPRtfReader keep;
  // With keepHeader set, the document's own page width 12240 and black colour 0 survive \paperw100
  // and the file's colour table.
  keep.keepHeader = true;
  keep.read(R"({\rtf1\paperw100{\colortbl\red9\green9\blue9;} x})", &doc, doc.firstParagraph());
  EXPECT_EQ(doc.header().page.width, 12240);
  EXPECT_EQ(doc.header().colours[0], (TRgb{0, 0, 0}));
}

TEST(RtfReaderTest, FailuresKeepWhatWasRead) {
  // The length 15 keeps the embedded NUL and the "def}" after it. Without it, the std::string
  // constructor would stop at the NUL.
  Read r = readRtf(std::string("{\\rtf1 abc\0def}", 15));
  EXPECT_EQ(r.code, 0);  // NUL ends the text
  EXPECT_EQ(body(*r.doc), "par\n  \"abc\" f0 s10\n");
  // A \' followed by a non-hex digit returns 2. The text read before it, abc, is kept, and def
  // does not appear.
  r = readRtf(R"({\rtf1 abc\'4x def})");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(body(*r.doc), "par\n  \"abc\" f0 s10\n");
  // The extreme 32-bit values for \li read without error. Only the \fs- at the end fails, with
  // code 7.
  r = readRtf(R"({\rtf1 a\li2147483647 b\li-2147483648 c\fs-})");
  EXPECT_EQ(r.code, 7);  // a lone minus is no number
  EXPECT_EQ(r.error, "'-' is not a valid integer value");
  TWPRtfReader reader;
  // A null document also returns 7, with a text naming the reader. The plain-text reader uses the
  // same code with a shorter text.
  EXPECT_EQ(reader.read("{\\rtf1}", nullptr), 7);
  EXPECT_EQ(reader.errorText(), "Wrong Arguments in\tTWPRTFReader");
  TWPTextReader plain;
  EXPECT_EQ(plain.read("x", nullptr), 7);
  EXPECT_EQ(plain.errorText(), "Wrong Arguments");
}

// A damaged number must not cut off the rest of an entry: the words take the
// nearest 32-bit value and reading goes on.
TEST(RtfReaderTest, NumbersBeyond32BitsAreClampedAndReadingGoesOn) {
  // \fs with twenty nines shows as s255, and later runs and paragraphs keep that size.
  // \sb4294967296 becomes 2147483647 and the huge negative \sa becomes -2147483648. \cf99999999999
  // leaves the colour as it was, so d and e join one run.
  const Read r = readRtf(
      R"({\rtf1 a\fs99999999999999999999 b\par\sb4294967296 c\par\pard\sa-99999999999999999999999999 d\cf99999999999 e})");
  EXPECT_EQ(r.code, 0) << r.error;
  EXPECT_EQ(body(*r.doc),
            "par\n  \"a\" f0 s10\n  \"b\" f0 s255\n"
            "par space 2147483647/0/0\n  \"c\" f0 s255\n"
            "par space 0/-2147483648/0\n  \"de\" f0 s255\n");
  // Clamped numbers meet in sums: a cell's right indent stays 0, not a wrapped value.
  const Read page = readRtf(R"({\rtf1\paperw1000\margl2000\margr1000\trowd\cellx99999999999\intbl a\cell\row})");
  EXPECT_EQ(page.doc->firstParagraph()->rightIndent, 0);
  EXPECT_EQ(page.doc->header().usableWidth(), -2000);
}

TEST(RtfReaderTest, NestingBeyondTheDepthLimitIsSkipped) {
  // 5000 nested groups lie beyond the reader's depth limit, so their text is dropped and reading
  // goes on after the closing braces. 500 levels stay within the limit and keep their text.
  const std::string deep = std::string(5000, '{') + "lost" + std::string(5000, '}');
  const Read r = readRtf("{\\rtf1 a" + deep + "b}");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(body(*r.doc), "par\n  \"ab\" f0 s10\n");
  const Read shallow = readRtf("{\\rtf1 a" + std::string(500, '{') + "kept" + std::string(500, '}') + "b}");
  EXPECT_EQ(body(*shallow.doc), "par\n  \"akeptb\" f0 s10\n");
}

TEST(RtfReaderTest, LongWordsAndTextAreSpreadOverLines) {
  std::string rtf = "{\\rtf1 ";
  // A 40-letter control word with parameter 123 adds no text. The 25000 characters after it must
  // land in one paragraph whose lines each hold at most 57 characters.
  rtf += "\\" + std::string(40, 'b') + "123 ";
  rtf += std::string(25000, 'x') + "}";
  const Read r = readRtf(rtf);
  EXPECT_EQ(r.code, 0);
  const TParagraph& p = *r.doc->firstParagraph();
  EXPECT_EQ(TWPRTFText::paragraphLength(p), 25000);
  for (const TLine* l = p.firstLine.get(); l; l = l->next.get()) EXPECT_LE(l->length, 57);
}

TEST(RtfReaderTest, MetafileGetsAPlaceableHeader) {
  const Read r = readRtf(
      "{\\rtf1 {\\pict\\wmetafile8\\picw100\\pich50\\picwgoal1440\\pichgoal720\\picscalex50 "
      "0102ABcdef}x}");
  ASSERT_EQ(r.doc->objects().size(), 1u);
  const TWPObject& o = r.doc->objects()[0];
  EXPECT_EQ(o.serial, 1);
  EXPECT_EQ(o.width, 720);
  // The width is picwgoal1440 scaled by picscalex50: 1440 * 50 / 100 = 720. The height,
  // pichgoal720, is not scaled.
  EXPECT_EQ(o.height, 720);
  ASSERT_TRUE(o.picture);
  const std::vector<uint8_t>& b = o.picture->bytes;
  // Uppercase hex digits are not picture data: 01 02 cd ef.
  ASSERT_EQ(b.size(), 26u);
  const std::vector<uint8_t> header = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 100, 0, 50, 0, 0xEC, 0x09, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 20), header);
  uint16_t sum = 0;
  // The checksum is the XOR of the header's ten 16-bit little-endian words, stored little-endian
  // in bytes 20 and 21.
  for (int i = 0; i < 20; i += 2) sum ^= static_cast<uint16_t>(b[i] | b[i + 1] << 8);
  EXPECT_EQ(b[20] | b[21] << 8, sum);
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + 22, b.end()), (std::vector<uint8_t>{1, 2, 0xcd, 0xef}));
  // The picture enters the text as one \x02 character whose run carries the object's serial 1.
  EXPECT_EQ(body(*r.doc),
            "par\n  \"\\x02\" f0 s10 st4000 n1\n  \"x\" f0 s10\n"
            "object tag 0 serial 1 size 720x720 picture 0 100x50 bits 0 bytes 26\n");
}

TEST(RtfReaderTest, DibGetsABitmapFileHeader) {
  // A 40-byte info header: 2 x 1 pixels, 8 bits, then a 256-entry palette is assumed.
  std::string info =
      "28000000"
      "02000000"
      "01000000"
      "0100"
      "0800" +
      std::string(48, '0');
  const Read r = readRtf("{\\rtf1{\\pict\\dibitmap0\\picwgoal300\\pichgoal150 " + info + "0102}}");
  ASSERT_EQ(r.doc->objects().size(), 1u);
  const TPicture& p = *r.doc->objects()[0].picture;
  EXPECT_EQ(p.kind, TPictureKind::Bitmap);
  EXPECT_EQ(p.width, 2);
  EXPECT_EQ(p.height, 1);
  EXPECT_EQ(p.bitsPerPixel, 8);
  // The file header takes 14 bytes ahead of the 42 picture bytes: 40 for the info header and the 2
  // pixel bytes 01 02.
  ASSERT_EQ(p.bytes.size(), 14u + 42u);
  EXPECT_EQ(p.bytes[0], 'B');
  EXPECT_EQ(p.bytes[1], 'M');
  // 56 = 14 + 42.
  EXPECT_EQ(p.bytes[2], 56);                                  // file size
  EXPECT_EQ(p.bytes[10] | p.bytes[11] << 8, 14 + 40 + 1024);  // offset of the bits
}

TEST(RtfReaderTest, DeviceBitmapPictureFileAndApplicationObject) {
  const Read r = readRtf(R"({\rtf1{\pict\wbitmap0\wbmbitspixel1\wbmplanes3\wbmwidthbytes2\picw8\pich2 ff00aa55})"
                         R"({\*\picfile\picwgoal100\pichgoal200 "C:\pics\sun.bmp"}{\*\picfile "c:\PICS\SUN.BMP"})"
                         R"(\wpobjtag77\wpobjw300\wpobjh200 \'01})");
  ASSERT_EQ(r.doc->objects().size(), 3u);
  const TPicture& ddb = *r.doc->objects()[0].picture;
  EXPECT_EQ(ddb.kind, TPictureKind::DeviceBitmap);
  EXPECT_EQ(ddb.planes, 1);  // \wbmplanes always gives 1
  EXPECT_EQ(ddb.widthBytes, 2);
  EXPECT_EQ(ddb.bytes, (std::vector<uint8_t>{0xff, 0, 0xaa, 0x55}));
  // The second \picfile names the same path in another case and adds no object, so three objects
  // remain. Its mark joins the first one's run as "\x01\x01" with n2000, and the file object has
  // tag 2000 and no picture.
  const TWPObject& file = r.doc->objects()[1];
  EXPECT_EQ(file.name, "C:\\pics\\sun.bmp");
  EXPECT_EQ(file.tag, 2000);
  EXPECT_FALSE(file.picture);
  // \wpobjtag, \wpobjw and \wpobjh set the tag and size of the object whose mark is the \'01 that
  // follows, shown as n77.
  const TWPObject& app = r.doc->objects()[2];
  EXPECT_EQ(app.tag, 77);
  EXPECT_EQ(app.width, 300);
  EXPECT_EQ(body(*r.doc),
            "par\n  \"\\x02\" f0 s10 st4000 n1\n  \"\\x01\\x01\" f0 s10 st4000 n2000\n"
            "  \"\\x01\" f0 s10 st4000 n77\n"
            "object tag 0 serial 1 size 0x0 picture 2 8x2 bits 1 bytes 4\n"
            "object tag 2000 serial 0 size 0x0 name \"C:\\\\pics\\\\sun.bmp\"\n"
            "object tag 77 serial 0 size 300x200\n");
}

TEST(RtfReaderTest, FootnoteTakesTheCharacterBefore) {
  const Read r = readRtf(
      "{\\rtf1 Note{\\super *{\\*\\footnote \\wpfnnr4 \\pard\\plain \\f4 {\\super\t*} The "
      "note.}} end\\par{\\footnote first}}");
  ASSERT_EQ(r.doc->footnotes().size(), 2u);
  // \wpfnnr4 gives the number 4, and the * before the footnote group becomes its reference, with
  // n4 on that run. The footnote's own {\super *} and leading blank are not part of its text. The
  // second footnote, without \wpfnnr, is numbered 1.
  EXPECT_EQ(r.doc->footnotes()[0].number, 4);
  EXPECT_EQ(r.doc->footnotes()[0].reference, '*');
  EXPECT_EQ(r.doc->footnotes()[0].text, U"The note.");
  EXPECT_EQ(r.doc->footnotes()[1].reference, '?');  // no character before it
  EXPECT_EQ(body(*r.doc),
            "par\n  \"Note\" f0 s10\n  \"*\" f0 s10 st800 n4\n  \" end\" f0 s10\npar\n"
            "footnote 4 ref \"*\" \"The note.\"\nfootnote 1 ref \"?\" \"first\"\n");
}

// Only a style's character words are taken: its tab stops, borders and
// table words change neither the tab table nor the text.
TEST(RtfReaderTest, StyleSheetTakesOnlyCharacterWords) {
  // \s1 applies only \fs24, shown as s12. \tx5000, \box and the table words leave both paragraph
  // lines bare and every header tab position at 0.
  const Read r = readRtf(R"({\rtf1{\stylesheet{\s1\tx5000\box\trowd\cellx900\intbl\fs24 Boxed;}}\s1 a\par b})");
  EXPECT_EQ(body(*r.doc), "par\n  \"a\" f0 s12\npar\n  \"b\" f0 s12\n");
  for (const TTabEntry& tab : r.doc->header().tabs) EXPECT_EQ(tab.position, 0);
}

TEST(RtfReaderTest, KeywordTableHasEveryRowOnce) {
  // The table has 194 rows. \pict has two of them, and findKeyword returns the first. \paperh's
  // row holds the 15480 the header test expects.
  EXPECT_EQ(keywordTable().size(), 194u);
  EXPECT_EQ(findKeyword("pict")->action, Action::DestPicture);  // the first of the two rows
  EXPECT_EQ(findKeyword("paperh")->defaultValue, 15480);
  EXPECT_EQ(findKeyword("PAR"), nullptr);  // case-sensitive
}

TEST(RtfTextIoTest, FormatChoice) {
  // Leading blanks, including \b, are skipped before {\rtf. An uppercase <P> marks HTML while
  // other tags leave plain text, and {\rtx is plain.
  EXPECT_EQ(TWPRTFTextIo::detectFormat(" \r\n\t\b{\\rtf1}"), TWPFormat::fmRtf);
  EXPECT_EQ(TWPRTFTextIo::detectFormat("x <P>para"), TWPFormat::fmHtml);
  EXPECT_EQ(TWPRTFTextIo::detectFormat("a <tag> b <b c>"), TWPFormat::fmPlain);
  EXPECT_EQ(TWPRTFTextIo::detectFormat("{\\rtx"), TWPFormat::fmPlain);
  TWPRTFText doc;
  // Loading HTML sets the format in both the result and the header. &amp; becomes &, each <p>
  // becomes a paragraph, and the <b> text joins the same run with no st field.
  LoadResult r = TWPRTFTextIo().load("<html><body><p>One &amp;<b>two</b></p><p>Three</body>", doc);
  EXPECT_EQ(r.format, TWPFormat::fmHtml);
  EXPECT_EQ(doc.header().format, TWPFormat::fmHtml);
  EXPECT_EQ(body(doc), "par\n  \"One &two\" f0 s10\npar\n  \"Three\" f0 s10\n");
  TWPRTFText text;
  // Plain text is split into paragraphs at \r\n.
  TWPRTFTextIo().load("line one\r\nline two", text);
  EXPECT_EQ(body(text), "par\n  \"line one\" f0 s10\npar\n  \"line two\" f0 s10\n");
  TWPRTFText big;
  // A plain text of 500001 characters is loaded as not rich.
  TWPRTFTextIo().load(std::string(500001, 'x'), big);
  EXPECT_FALSE(big.isRich());
}

// Bytes the C library has handed out and not yet taken back.
long heapInUse() { return static_cast<long>(mallinfo2().uordblks); }

TEST(RtfReaderTest, ReadParagraphsHoldMemoryInProportionToTheirText) {
  // A character costs its text byte and its attribute; the line a paragraph
  // ends in keeps no spare places, so short paragraphs cost little more.
  std::string rtf = "{\\rtf1\\ansi ";
  // 2000 paragraphs of 20 characters, plus the empty one after the last \par, make the 2001
  // paragraphs asserted below.
  for (int i = 0; i < 2000; ++i) rtf += "Twenty characters...\\par\n";
  rtf += "}";
  const long before = heapInUse();
  const Read r = readRtf(rtf);
  ASSERT_EQ(r.code, 0);
  ASSERT_EQ(r.doc->paragraphCount(), 2001);
  // Heap growth is divided by the 40000 characters. r still holds the document here, so its memory
  // is counted.
  const long perCharacter = (heapInUse() - before) / (2000 * 20);
  // One TAttr plus one element of the type that TLine::text points to.
  constexpr long kCharacterBytes = sizeof(TAttr) + sizeof(std::remove_pointer_t<decltype(TLine::text)>);
  // Up to twice that per character is allowed, which leaves room for line and paragraph overhead.
  EXPECT_LE(perCharacter, 2 * kCharacterBytes);
}

}  // namespace
}  // namespace velmora::rtf
