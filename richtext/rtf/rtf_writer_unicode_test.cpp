// Writing characters beyond the Western code page, and reading them back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/unicode_text.h"
#include "richtext/rtf/rtf_reader.h"
#include "richtext/rtf/rtf_writer.h"

namespace velmora::rtf {
namespace {

using namespace velmora::richtext;
using ::testing::HasSubstr;

// Same helper as in the writer tests: fresh writer, result 0 expected, bytes returned.
std::string writeRtf(TWPRTFText& doc) {
  TWPRTFWriter writer;
  StringSink sink;
  EXPECT_EQ(writer.write(sink, doc), 0);
  return sink.bytes;
}

const std::u32string kMultilingual[] = {
    U"Zażółć gęślą jaźń, Łódź",
    U"Příliš žluťoučký kůň, Dvořák",
    U"Iğdır, Şişli, İstanbul, ığ",
    U"Ελλάδα, Αθήνα",
    U"Москва, Ёлка",
    U"東京の朝、日本語",
    U"emoji 😀👍🏽 and café €",
};

TEST(RtfWriterUnicodeTest, MultilingualDocumentSurvivesWriteAndRead) {
  TWPRTFText doc;
  TParagraph* p = doc.firstParagraph();
  for (const std::u32string& text : kMultilingual) {
    // The first text goes into the empty first paragraph and each later one into a new paragraph.
    if (p->firstLine->length > 0 || p != doc.firstParagraph()) p = doc.NewParagraph(p, 60);
    doc.appendText(*p, text, nullptr);
  }
  TAttr mark = doc.inputAttr();
  mark.style |= kStyleFootnote;
  mark.number = static_cast<uint16_t>(doc.addFootnote(0, U'*', U"Fußnote: żółw").number);
  doc.appendText(*p, U"*", &mark);

  const std::string rtf = writeRtf(doc);
  for (const char byte : rtf) ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "RTF is 7-bit text";

  TWPRTFText back;
  TWPRtfReader reader;
  ASSERT_EQ(reader.read(rtf, &back, back.firstParagraph()), 0) << reader.errorText();
  const TParagraph* q = back.firstParagraph();
  for (const std::u32string& text : kMultilingual) {
    ASSERT_NE(q, nullptr);
    // Only a prefix is compared, because the last paragraph also holds the footnote mark after its
    // text.
    EXPECT_EQ(base::codePointsToUtf8(TWPRTFText::paragraphText(*q).substr(0, text.size())),
              base::codePointsToUtf8(text));
    q = q->next.get();
  }
  ASSERT_EQ(back.footnotes().size(), 1u);
  EXPECT_EQ(base::codePointsToUtf8(back.footnotes()[0].text), "Fußnote: żółw");
  // The save of what was read must match the first save byte for byte.
  EXPECT_EQ(writeRtf(back), rtf);
}

TEST(RtfWriterUnicodeTest, EachCharacterIsWrittenInItsForm) {
  const struct {
    std::u32string text;
    const char* written;
  } cases[] = {
      {U"caf\u00e9 \u20ac", "caf\\'e9 \\'80"},          // the Western code page as before
      {U"\u0142", "\\u322?"},                           // a character beyond it
      {U"\uac00", "\\u-21504?"},                        // above 32767: negative
      {U"\U0001F600", "\\u-10179?\\u-8704?"},           // beyond U+FFFF: a surrogate pair
      {std::u32string(1, char32_t{0x80}), "\\'80"},     // a symbol font's byte, kept
      {std::u32string(1, char32_t{0xD800}), "\\u-3?"},  // no lone surrogate is written
  };
  for (const auto& c : cases) {
    TWPRTFText doc;
    doc.appendText(*doc.firstParagraph(), c.text, nullptr);
    EXPECT_THAT(writeRtf(doc), HasSubstr(std::string("\\cf0 ") + c.written + "}")) << c.written;
  }
}

}  // namespace
}  // namespace velmora::rtf
