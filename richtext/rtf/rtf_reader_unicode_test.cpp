// Reading characters beyond the Western code page: \u words and their
// fallbacks, and bytes in the code page of the document or of the font.
#include <gtest/gtest.h>

#include <cctype>

#include "richtext/rtf/rtf_reader.h"

namespace velmora::rtf {
namespace {

using namespace velmora::richtext;

// One table row: the test name, the RTF input and the expected dump from the first paragraph on.
struct UnicodeCase {
  const char* name;
  const char* rtf;
  const char* body;  // expected dump from the first paragraph on
};

class ReaderUnicodeTest : public ::testing::TestWithParam<UnicodeCase> {};

// Each case gets a fresh reader and document. A non-zero code stops the case with the reader's
// error text, and the dump is compared from its first "par" on.
TEST_P(ReaderUnicodeTest, ReadsTheCharacters) {
  TWPRTFText doc;
  TWPRtfReader reader;
  ASSERT_EQ(reader.read(GetParam().rtf, &doc, doc.firstParagraph()), 0) << reader.errorText();
  const std::string dump = doc.debugDump();
  EXPECT_EQ(dump.substr(dump.find("par")), GetParam().body);
}

// Font 0 sets no charset, and fonts 1 to 4 set 238, 128, 2 and 0. Charset 2 is the one the reader
// keeps byte for byte as code points.
constexpr const char* kFonts =
    R"({\fonttbl{\f0\fswiss Arial;}{\f1\fswiss\fcharset238 Arial CE;}{\f2\fnil\fcharset128 MS Mincho;})"
    R"({\f3\ftech\fcharset2 Symbol;}{\f4\fswiss\fcharset0 Tahoma;}})";

// Puts the font table right after \rtf1\ansi so that the \f words in the body refer to it.
std::string withFonts(const char* body) { return std::string(R"({\rtf1\ansi)") + kFonts + body + "}"; }

const UnicodeCase kCases[] = {
    {"one fallback character by default", R"({\rtf1 caf\u233?, na\u239?ve})", "par\n  \"café, naïve\" f0 s10\n"},
    {"uc0: no fallback", R"({\rtf1\uc0 a\u322 b})", "par\n  \"ałb\" f0 s10\n"},
    {"uc2: a hex byte counts as one character", R"({\rtf1\uc2 a\u26481\'93\'8cb})", "par\n  \"a東b\" f0 s10\n"},
    {"negative values count from 65536", R"({\rtf1 \u-21504?\u-1?})", "par\n  \"가\xEF\xBF\xBF\" f0 s10\n"},
    {"a surrogate pair is one character", R"({\rtf1 a\u-10179?\u-8704?b})", "par\n  \"a😀b\" f0 s10\n"},
    {"a lone low surrogate is replaced", R"({\rtf1 a\u-8704?b})",
     "par\n  \"a\xEF\xBF\xBD"
     "b\" f0 s10\n"},
    {"a hex fallback is skipped", R"({\rtf1 \u321\'a3\u243\'f3d\u378\'9f})", "par\n  \"Łódź\" f0 s10\n"},
    {"a control word in the fallback's place is skipped", R"({\rtf1 a\u8212\emdash b})", "par\n  \"a—b\" f0 s10\n"},
    {"words other writers use for typographic characters",
     R"({\rtf1 a\~b\endash c\emdash d\lquote e\rquote f\bullet g\_h\enspace i\emspace j\qmspace k})",
     "par\n  \"a\u00a0b–c—d‘e’f•g‑h\u2002i\u2003j\u2005k\" f0 s10\n"},
    {"groups restore uc and end a fallback", R"({\rtf1{\uc0 \u322}\u322?{\uc3\u322 ?}z})", "par\n  \"łłłz\" f0 s10\n"},
    {"ansicpg1251 decodes hex and plain bytes", "{\\rtf1\\ansi\\ansicpg1251 \\'cc\\'ee\\'f1\xea\xe2\xe0}",
     "par\n  \"Москва\" f0 s10\n"},
    {"an unknown code page reads as the Western one", R"({\rtf1\ansicpg99999 caf\'e9 \'80})",
     "par\n  \"café €\" f0 s10\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, ReaderUnicodeTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n;
  for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return n;
});

// The code page of the font in force wins over the document's.
TEST(ReaderCharsetTest, FontCharsetsDecodeTheirBytes) {
  // Each case pairs a body with the run lines expected after the paragraph line. In the second
  // case, fonts 4 and 1 both read \'e9 as é under \ansicpg1251, so the font's code page wins over
  // the document's.
  const struct {
    const char* body;
    const char* text;
  } cases[] = {
      {R"(\f0 caf\'e9 {\f1 \'b3\'f3d\'9f})", "  \"café \" f0 s10\n  \"łódź\" f1 s10\n"},
      {R"(\ansicpg1251{\f4 \'e9}{\f1 \'e9})", "  \"é\" f4 s10\n  \"é\" f1 s10\n"},
      {R"({\f2 \'93\'8c\'8b\'9e\'82})", "  \"東京\xEF\xBF\xBD\" f2 s10\n"},      // a lead byte without its trail
      {R"({\f3 \'b7\'80}{\f0 \'80})", "  \"·\\x80\" f3 s10\n  \"€\" f0 s10\n"},  // symbol bytes stay as they are
  };
  // A new reader and document for each case keep font and code page state from carrying over.
  for (const auto& c : cases) {
    TWPRTFText doc;
    TWPRtfReader reader;
    ASSERT_EQ(reader.read(withFonts(c.body), &doc, doc.firstParagraph()), 0) << reader.errorText();
    const std::string dump = doc.debugDump();
    // Skipping "par\n" leaves only the run lines to compare, and the case's body is printed on
    // failure.
    EXPECT_EQ(dump.substr(dump.find("par\n") + 4), c.text) << c.body;
  }
}

}  // namespace
}  // namespace velmora::rtf
