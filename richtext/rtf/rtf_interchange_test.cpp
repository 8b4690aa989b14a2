// What other word processors write survives reading, a save and reading the
// save again: colour tables beyond 16 entries, the default font, borders
// given side by side, table cells and pictures the engine cannot draw.
#include <gtest/gtest.h>

#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_test_support.h"
#include "richtext/rtf/rtf_writer.h"

namespace velmora::rtf {
namespace {

using namespace velmora::richtext;

using testing::readRtf;
using testing::writeRtf;

// A colour table of `n` entries after the bare first one; entry i is i,i,i.
std::string colourTable(int n) {
  // colourTable(2) gives "{\colortbl;\red1\green1\blue1;\red2\green2\blue2;}": the bare ';' is
  // entry 0, so n colours make n + 1 entries.
  std::string t = "{\\colortbl;";
  for (int i = 1; i <= n; ++i) {
    const std::string v = std::to_string(i);
    t += "\\red" + v + "\\green" + v + "\\blue" + v + ";";
  }
  return t + "}";
}

// Each hex body becomes half as many bytes: 32 characters give the 16 bytes, 28 the 14 and 16 the
// 8 that the picture cases expect in the dump.
constexpr char kPngHex[] = "89504e470d0a1a0a0000000d49484452";
constexpr char kJpegHex[] = "ffd8ffe000104a46494600010100";
constexpr char kEmfHex[] = "0100000058000000";

// One case: the name shown by SCOPED_TRACE, the input RTF, lines that must appear in the first
// read's dump, and pieces that must appear in the save.
struct Loss {
  const char* name;
  std::string rtf;
  std::vector<std::string> dumpHolds;  // lines of the first read's debugDump()
  std::vector<std::string> saveHolds;  // pieces of the save
};

// A function-local static is built on first call; INSTANTIATE_TEST_SUITE_P below calls
// losses().size() during static initialisation, before a namespace-scope vector might exist.
const std::vector<Loss>& losses() {
  static const std::vector<Loss> kLosses = {
      {"colours past the sixteenth",
       "{\\rtf1" + colourTable(20) + "\\cf20\\cb17 a\\cf3 b}",
       {"colours 21", "colour 20 20,20,20", "  \"a\" f0 s10 c20/17", "  \"b\" f0 s10 c3/17"},
       {"\\red20\\green20\\blue20;}", "\\cf20\\cb17 a"}},
      {"entry 15 is a real colour when the file defines it",
       "{\\rtf1" + colourTable(15) + "\\cf15 a}",
       {"colour 15 15,15,15", "  \"a\" f0 s10 cf"},
       {"\\red15\\green15\\blue15;}"}},
      {"deff names the font of plain text",
       R"({\rtf1\deff1{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times;}}a\f0 b\plain c})",
       {"default font 1", "  \"a\" f1 s10", "  \"b\" f0 s10", "  \"c\" f1 s10"},
       {"{\\rtf1\\ansi\\deff1\\deftab720"}},
      {"a rule below stays a rule below",
       R"({\rtf1\pard\brdrt\brdrnone\brdrl\brdrnone\brdrb\brdrs\brdrw20\brsp20\brdrr\brdrnone rule\par next})",
       {"par border 9/0/1/10"},
       {"{\\brdrb\\brdrs\\brdrw20"}},
      {"every side named none is no border", R"({\rtf1\pard\brdrt\brdrnone\brdrb\brdrnone a})", {"par\n"}, {}},
      {"hairline, half points (named at each side) and a colour past the sixteenth",
       "{\\rtf1" + colourTable(18) + "\\pard\\brdrb\\brdrhair\\brdrw10\\brdrcf18 a}",
       {"par border 9/2/0/2 border twips 10 border colour 18"},
       {"\\brdrb\\brdrs\\brdrw10\\brdrw10\\brsp0\\brdrcf18\\brdrhair"}},
      {"a double rule keeps its width in twips",
       R"({\rtf1\pard\brdrt\brdrdb\brdrw13\brdrcf1\brsp28\brdrl\brdrnone\brdrb\brdrnone\brdrr\brdrnone a})",
       {"border twips 13"},
       {"\\brdrt\\brdrdb\\brdrw13"}},
      {"a thick line stays thick",
       R"({\rtf1\pard\box\brdrth\brdrw30\brsp40\brdrcf6 a})",
       {"par border 41/10/1/6 border twips 30"},
       {"\\box\\brdrth\\brdrw30"}},
      {"hairline cells keep their width of one twip",
       R"({\rtf1\trowd\clbrdrt\brdrhair\brdrw1\brdrcf1\clbrdrl\brdrhair\brdrw1\brdrcf1)"
       R"(\clbrdrb\brdrhair\brdrw1\brdrcf1\clbrdrr\brdrhair\brdrw1\brdrcf1\cellx2000\pard\intbl a\cell\row})",
       {"border twips 1"},
       {"\\clbrdrt\\brdrs\\brdrw1\\clbrdrb\\brdrs\\brdrw1", "\\brdrhair"}},
      {"table cells keep single lines, their font and size",
       R"({\rtf1\deff0{\fonttbl{\f0\froman Times;}{\f1\fswiss Arial;}})"
       R"(\trowd\trgaph108\trbrdrt\brdrs\brdrw10 \clbrdrt\brdrw10\brdrs\clbrdrl\brdrw10\brdrs)"
       R"(\clbrdrb\brdrw10\brdrs\clbrdrr\brdrw10\brdrs\cellx4320)"
       R"(\pard\intbl\plain\fs24 Date\cell\row})",
       {"border 7f/0/0/10 border twips 10", "  \"Date\" f1 s12"},
       {"\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"}},
      {"indents off the ruler's grid keep their twips",
       R"({\rtf1\li709\ri567\fi-283 a\par\pard\li1134 b})",
       {"par indent 426/709/567", "par indent 1134/1134/0"},
       {"\\li709\\fi-283\\ri567", "\\li1134\\fi0\\ri0"}},
      {"shading colours past the sixteenth: paragraph, cell and character backgrounds",
       "{\\rtf1" + colourTable(24) +
           R"(\pard\cbpat23 a\par\pard\trowd\clcbpat17\cellx2000\pard\intbl b\cell\row\pard\chcbpat20 c\highlight7 d})",
       {"par shading colours 0/23\n", "shading colours 0/17 cell", "  \"c\" f0 s10 c0/20", "  \"d\" f0 s10 c70"},
       {"\\cbpat23", "\\clcbpat17", "\\cb20 c"}},
      {"the first section's page is the document's; a section ends its paragraph on a new page",
       R"({\rtf1\paperw12240\paperh15840\margl1800\sectd\pgwsxn11906\pghsxn16838\marglsxn1134\margrsxn567 a)"
       R"(\sect\sectd\pgwsxn5000 b\sect\sectd\sbknone c})",
       {"page 11906x16838 margins 1134/567/1440/1440", "par\n  \"a\"", "par flags 1\n  \"b\"", "par\n  \"c\""},
       {"\\paperw11906\\paperh16838\\margl1134\\margr567", "\\page"}},
      {"paragraph styles give their text its font, size, colour and style, after their base style's",
       R"({\rtf1{\fonttbl{\f0\froman Times;}{\f1\fswiss Arial;}}{\stylesheet{\f1\fs24 Normal;})"
       R"({\s16\sbasedon0\fs28\b\cf2 Heading;}{\s17\i\sbasedon16 Sub;}{\*\cs18\ul Emphasis;}})"
       R"(\pard\plain\s16 Title\par\pard\plain\s17 Sub\par\pard\plain\s0 Body {\i more}\par\pard\plain\s9 plain})",
       {"  \"Title\" f0 s14 c2 st1\n", "  \"Sub\" f0 s14 c2 st3\n", "  \"Body \" f0 s12\n  \"more\" f0 s12 st2\n",
        "  \"plain\" f1 s10\n"},
       {"\\plain\\f0\\fs28\\cf2\\b Title"}},
      {"tab stops off the ruler's grid stay where they are",
       R"({\rtf1\tx709\tqr\tx4253 a})",
       {"par tabs 709/0 4253/1"},
       {"\\tx709\\tqr\\tx4253"}},
      {"multiple line spacing",
       R"({\rtf1\sl276\slmult1 a\par\sl240 b})",
       {"par space 0/0/276x", "par space 0/0/240\n"},
       {"\\sl276\\slmult1"}},
      {"png, jpeg and emf pictures are kept as they came",
       std::string(R"({\rtf1 a{\pict\pngblip\picw16\pich12\picwgoal240\pichgoal180 )") + kPngHex +
           R"(}{\pict\jpegblip\picw8\pich8 )" + kJpegHex + R"(}{\pict\emfblip\picw4\pich3\picwgoal60\pichgoal45 )" +
           kEmfHex + "}}",
       {"picture 3 16x12 bits 0 bytes 16", "picture 4 8x8 bits 0 bytes 14",
        "picture 5 4x3 bits 0 bytes 8 format emfblip"},
       {std::string("{\\pict\\pngblip\\picw16\\pich12\\picwgoal240\\pichgoal180\r\n") + kPngHex + "}",
        std::string("{\\pict\\jpegblip\\picw8\\pich8\\picwgoal0\\pichgoal0\r\n") + kJpegHex + "}",
        std::string("{\\pict\\emfblip\\picw4\\pich3\\picwgoal60\\pichgoal45\r\n") + kEmfHex + "}"}},
      {"a picture of no known kind is kept",
       std::string(R"({\rtf1{\pict\picw2\pich2 0a0b}})"),
       {"picture 5 2x2 bits 0 bytes 2"},
       {"{\\pict\\picw2\\pich2\\picwgoal0\\pichgoal0\r\n0a0b}"}},
  };
  return kLosses;
}

class InterchangeTest : public ::testing::TestWithParam<size_t> {};

TEST_P(InterchangeTest, SurvivesASave) {
  const Loss& loss = losses()[GetParam()];
  SCOPED_TRACE(loss.name);
  auto first = readRtf(loss.rtf);
  const std::string dump = first->debugDump();
  // Each expected line need only occur as a substring, so one dump may satisfy several of them.
  for (const std::string& line : loss.dumpHolds) EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
  const std::string saved = writeRtf(*first);
  for (const std::string& piece : loss.saveHolds)
    EXPECT_NE(saved.find(piece), std::string::npos) << piece << "\n" << saved;
  // Reading the save must give the same dump as the first read, so everything the first read kept
  // survives the write.
  EXPECT_EQ(readRtf(saved)->debugDump(), dump);
}

// One test per index from 0 to size - 1; on failure the case is named through SCOPED_TRACE.
INSTANTIATE_TEST_SUITE_P(Losses, InterchangeTest, ::testing::Range<size_t>(0, losses().size()));

// A document of the first 15 colours (the editor's own) writes the table of
// 15 entries it always had, also when its text uses the black of entry 15.
TEST(InterchangeTest, FifteenColoursAreWrittenAsBefore) {
  // No colour table is given, so cf14 and cf15 refer to the editor's own colours.
  auto doc = readRtf(R"({\rtf1\cf14 a\cf15 b})");
  const std::string saved = writeRtf(*doc);
  // If no table were written, both searches would give npos and the ASSERT would stop the test.
  const size_t table = saved.find("{\\colortbl");
  const size_t end = saved.find('}', table);
  ASSERT_NE(end, std::string::npos);
  int entries = 0;
  // Each entry, the bare first one included, ends in ';', so 15 semicolons mean 15 entries.
  for (size_t i = table; i < end; ++i) entries += saved[i] == ';';
  EXPECT_EQ(entries, 15);
}

// Writers that give a picture twice (for newer and for older readers) get
// it read once, in the newer form.
TEST(InterchangeTest, APictureGivenTwiceIsReadOnce) {
  // The shppict group holds a PNG and the nonshppict group a metafile; only the first may become
  // an object.
  auto doc = readRtf(std::string(R"({\rtf1{\*\shppict{\pict\pngblip )") + kPngHex +
                     R"(}}{\nonshppict{\pict\wmetafile8 0100090000}}})");
  // Exactly one object, and of PNG kind, shows the metafile copy was skipped.
  ASSERT_EQ(doc->objects().size(), 1u);
  ASSERT_TRUE(doc->objects().front().picture);
  EXPECT_EQ(doc->objects().front().picture->kind, TPictureKind::Png);
}

}  // namespace
}  // namespace velmora::rtf
