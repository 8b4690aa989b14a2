#include <gtest/gtest.h>

#include "platform/base/code_page.h"
#include "platform/base/unicode_text.h"

namespace velmora::base {
namespace {

TEST(UnicodeText, MultilingualTextRoundTripsThroughCodePoints) {
  const std::string sample = "Łódź Dvořák Ελλάδα Москва 東京 İstanbul 😀👍🏽";
  const std::u32string points = utf8ToCodePoints(sample);
  EXPECT_EQ(points.substr(0, 4), U"Łódź");
  EXPECT_EQ(points.substr(points.size() - 3), U"😀👍🏽");
  EXPECT_EQ(codePointsToUtf8(points), sample);
}

TEST(UnicodeText, MalformedUtf8BecomesOneReplacementPerBadSequence) {
  const struct {
    std::string bytes;
    std::u32string expected;
  } cases[] = {
      {"a\x80z", U"a\uFFFDz"},          // stray continuation byte
      {"\xC0\xAF", U"\uFFFD\uFFFD"},    // overlong slash: C0 never starts a sequence
      {"\xE0\x80\xAF", U"\uFFFD"},      // overlong three-byte form
      {"\xED\xA0\x80", U"\uFFFD"},      // a surrogate written as UTF-8
      {"\xF4\x90\x80\x80", U"\uFFFD"},  // past U+10FFFF
      {"\xE6\x9D", U"\uFFFD"},          // cut short at the end
      {"\xE6\x9Dx", U"\uFFFDx"},        // cut short before an ASCII byte
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToCodePoints(c.bytes), c.expected) << c.bytes;
  EXPECT_EQ(codePointsToUtf8(U"\xD800\x110000"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(UnicodeText, SimpleCaseFoldingCoversEveryScript) {
  const struct {
    char32_t from, to;
  } cases[] = {
      {U'A', U'a'},
      {U'z', U'z'},
      {U'Ł', U'ł'},
      {U'Ř', U'ř'},
      {U'Σ', U'σ'},
      {U'ς', U'σ'},
      {U'Д', U'д'},
      {U'Ա', U'ա'},
      {U'Ａ', U'ａ'},
      {U'ẞ', U'ß'},
      {U'\U00010400', U'\U00010428'},
      {U'İ', U'İ'},  // dotted I folds only in full or Turkish folding
      {U'東', U'東'},
      {U'7', U'7'},
      {U'\U0001F600', U'\U0001F600'},
  };
  for (const auto& c : cases) EXPECT_EQ(simpleCaseFold(c.from), c.to) << static_cast<uint32_t>(c.from);
}

TEST(UnicodeText, LettersAndCombiningMarksOfEveryScriptMakeWords) {
  for (char32_t c : {U'a', U'Z', U'ł', U'Ω', U'ж', U'東', U'あ', U'한', U'\u0301', U'\U00020000', U'ª'})
    EXPECT_TRUE(isLetterOrMark(c)) << static_cast<uint32_t>(c);
  for (char32_t c : {U'7', U' ', U'-', U'\'', U'×', U'€', U'\U0001F600', U'\u3000', U'\U0010FFFF'})
    EXPECT_FALSE(isLetterOrMark(c)) << static_cast<uint32_t>(c);
}

TEST(CodePage, DecodesTheCodePagesRtfFilesName) {
  const struct {
    int codePage;
    std::string bytes;
    std::u32string expected;
  } cases[] = {
      {1252, "caf\xE9 \x80", U"café €"},
      {1250,
       "\xA3\xF3"
       "d\x9F",
       U"Łódź"},
      {1251, "\xCC\xEE\xF1\xEA\xE2\xE0", U"Москва"},
      {1253, "\xC5\xEB\xEB\xDC\xE4\xE1", U"Ελλάδα"},
      {1254, "\xDDstanbul \xFE", U"İstanbul ş"},
      {1258, "xin ch\xE0o", U"xin chào"},  // the converter holds the last letter for a mark
      {932, "\x93\x8C\x8B\x9E", U"東京"},
      {932, "a\x93", U"a\uFFFD"},  // a lead byte without its trail byte
      {936, "\xD6\xD0\xCE\xC4", U"中文"},
      {949, "\xC7\xD1\xB1\xB9", U"한국"},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeCodePage(c.codePage, c.bytes), c.expected) << c.codePage;
}

TEST(CodePage, CharsetsMapToCodePagesAndSymbolFontsAreNotTranslated) {
  EXPECT_EQ(codePageOfCharset(0), 1252);
  EXPECT_EQ(codePageOfCharset(238), 1250);
  EXPECT_EQ(codePageOfCharset(204), 1251);
  EXPECT_EQ(codePageOfCharset(128), 932);
  EXPECT_EQ(codePageOfCharset(2), 0);
  EXPECT_EQ(codePageOfCharset(99), 0);
  CodePageDecoder unknown(12345);
  EXPECT_FALSE(unknown.usable());
  std::u32string out;
  unknown.feed('a', out);
  EXPECT_EQ(out, U"\uFFFD");
}

TEST(CodePage, AByteThatCannotStartACharacterDoesNotSwallowTheNext) {
  // 0x80 is undefined in Shift-JIS; the 'b' after it must survive.
  EXPECT_EQ(decodeCodePage(932,
                           "a\x80"
                           "b"),
            U"a\uFFFDb");
}

}  // namespace
}  // namespace velmora::base
