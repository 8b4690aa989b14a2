/*
 * Tests entryRtfFromFile over a table of plain text, UTF-8, code page, HTML and RTF inputs. Each
 * result is read back with TWPRtfReader and compared through debugDump from the first paragraph
 * on. Further tests check that RTF comes out byte for byte as the writer writes it, that textless
 * files give an empty entry, and that unreadable bytes are refused with an exact message.
 */
#include "richtext/rtf/entry_import.h"

#include <gtest/gtest.h>

#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_writer.h"

namespace velmora::rtf {
namespace {

using namespace velmora::richtext;

// The paragraphs and runs of an entry's RTF, as the diary reads it back.
std::string bodyOf(const std::string& rtf) {
  TWPRTFText doc;
  TWPRtfReader reader;
  EXPECT_EQ(reader.read(rtf, &doc, doc.firstParagraph()), 0) << reader.errorText();
  const std::string dump = doc.debugDump();
  // Cuts the document header from the dump, so the expected bodies hold only paragraphs and runs.
  return dump.substr(dump.find("par"));
}

struct ImportCase {
  const char* name;
  std::string bytes;
  const char* body;  // the stored entry read back, from the first paragraph on
};

class EntryImportTest : public ::testing::TestWithParam<ImportCase> {};

TEST_P(EntryImportTest, StoresTheRtfTheEditorWouldWrite) {
  const auto rtf = entryRtfFromFile(GetParam().bytes);
  ASSERT_TRUE(rtf) << rtf.status().message();
  // Every stored entry, whatever its source, must start with the writer's RTF header.
  ASSERT_TRUE(rtf->starts_with("{\\rtf1\\ansi")) << *rtf;
  EXPECT_EQ(bodyOf(*rtf), GetParam().body);
}

const ImportCase kImportCases[] = {
    {"lines ending in LF are paragraphs", "first line\nsecond\n\nlast",
     "par\n  \"first line\" f0 s10\npar\n  \"second\" f0 s10\npar\npar\n  \"last\" f0 s10\n"},
    {"CR LF and CR end paragraphs once", "a\r\nb\rc",
     "par\n  \"a\" f0 s10\npar\n  \"b\" f0 s10\npar\n  \"c\" f0 s10\n"},
    {"UTF-8 text keeps every character",
     "caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD \xC5\x81\xC3\xB3"
     "d\xC5\xBA \xF0\x9F\x98\x80",
     "par\n  \"café € 中 Łódź 😀\" f0 s10\n"},
    {"a replacement character in UTF-8 stays one",
     "a\xEF\xBF\xBD"
     "b \xC3\xA9",
     "par\n  \"a\xEF\xBF\xBD"
     "b é\" f0 s10\n"},
    {"a UTF-8 byte order mark is dropped", "\xEF\xBB\xBFplain", "par\n  \"plain\" f0 s10\n"},
    {"code page 1252 text stays as it is", "caf\xE9 \x80", "par\n  \"café €\" f0 s10\n"},
    {"HTML is read as its text, in UTF-8 too",
     "<html><head><title>Title</title><style>p { color: red }</style>\n<body><h1>Day</h1>"
     "<p>Fish &amp; chips,\ncaf\xC3\xA9 &#233; &#x20AC; &#x4E2D; &lt;b&gt; &bogus; & "
     "more</p><script>x()</script></body></html>",
     "par\n  \"Day\" f0 s10\npar\n  \"Fish & chips, café é € 中 <b> &bogus; & more\" f0 s10\n"},
    {"HTML table cells are parted by tabs",
     "<body><table><tr><td>a</td><td>b</td></tr><tr><th>c</th><td></td><td>d</td></tr></table>",
     "par\n  \"a\\x09b\" f0 s10\npar\n  \"c\\x09\\x09d\" f0 s10\n"},
    {"RTF is read and written again", "{\\rtf1 {\\b bold} and \\i italic\\par next}",
     "par\n  \"bold\" f0 s10 st1\n  \" and \" f0 s10\n  \"italic\" f0 s10 st2\npar\n  \"next\" f0 s10 st2\n"},
};

// Test names may hold only letters, digits and underscores, so every other character becomes '_'
// ("CR LF and CR" becomes "CR_LF_and_CR").
INSTANTIATE_TEST_SUITE_P(Table, EntryImportTest, ::testing::ValuesIn(kImportCases), [](const auto& info) {
  std::string n;
  for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return n;
});

// The source is read and written once directly, and the import must give exactly those bytes.
TEST(EntryImportTest, RtfIsStoredExactlyAsTheWriterWritesIt) {
  const std::string source = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\qc\\fs28 Centred\\par}";
  TWPRTFText doc;
  TWPRtfReader reader;
  reader.read(source, &doc, doc.firstParagraph());
  TWPRTFWriter writer;
  StringSink written;
  writer.write(written, doc);
  EXPECT_EQ(*entryRtfFromFile(source), written.bytes);
}

TEST(EntryImportTest, AFileWithoutTextGivesAnEmptyEntry) {
  // Empty bytes, HTML whose only text is a title, and RTF without text each give "".
  for (const std::string bytes : {"", "<html><head><title>only a title</title></head></html>", "{\\rtf1}"}) {
    const auto rtf = entryRtfFromFile(bytes);
    ASSERT_TRUE(rtf) << bytes;
    EXPECT_EQ(*rtf, "") << bytes;
  }
}

TEST(EntryImportTest, WhatCannotBeReadIsRefusedWithAReason) {
  // An RTF refusal carries the reader's own error after the fixed prefix.
  const std::pair<std::string, const char*> kRefused[] = {
      {std::string("\x7F"
                   "ELF\x02\x01\x01\x00\x00",
                   9),
       "not an RTF, HTML or text file"},
      {std::string("\xFF\xFEh\0i\0", 6), "not an RTF, HTML or text file"},  // UTF-16
      {"{\\rtf1 abc\\'zz}", "the RTF cannot be read: Invalid hex character after \\' in RTF"},
  };
  // Each input must fail with InvalidInput and exactly the listed message.
  for (const auto& [bytes, message] : kRefused) {
    const auto rtf = entryRtfFromFile(bytes);
    ASSERT_FALSE(rtf) << bytes;
    EXPECT_EQ(rtf.status().code(), base::ErrorCode::InvalidInput);
    EXPECT_EQ(rtf.status().message(), message);
  }
}

}  // namespace
}  // namespace velmora::rtf
