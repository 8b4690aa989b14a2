/*
 * Checks the caching of WordMarks: each word is judged once, and a typed letter makes only its
 * paragraph be judged again. It also checks that at() finds a word whose end touches the offset,
 * that forgetAll forces judging again, and that an empty judge marks nothing.
 */
#include "richtext/core/word_marks.h"
#include "platform/base/unicode_text.h"

#include <gtest/gtest.h>

#include "richtext/core/edit_ops.h"

namespace velmora::richtext {
namespace {

TEST(WordMarksTest, AParagraphIsJudgedAgainOnlyWhenItsTextChanged) {
  TWPRTFText doc;
  insertText(doc, documentStart(doc), U"teh cat\rsat on", doc.inputAttr());
  std::vector<std::string> judged;
  WordMarks marks;
  marks.setJudge([&](TStringView word) {
    judged.push_back(base::codePointsToUtf8(word));
    return word != U"teh";
  });
  TParagraph& first = *doc.firstParagraph();
  EXPECT_EQ(marks.of(first), (std::vector<WordSpan>{{0, 3}}));
  marks.of(first);
  marks.of(*doc.paragraphAt(1));
  EXPECT_EQ(judged, (std::vector<std::string>{"teh", "cat", "sat", "on"}));
  judged.clear();
  // Offset 7 is the end of "teh cat", so the first word stays "teh" and the second becomes "cats";
  // the second paragraph keeps its text and its hash.
  insertText(doc, {&first, 7}, U"s", doc.inputAttr());
  marks.of(first);
  marks.of(*doc.paragraphAt(1));
  EXPECT_EQ(judged, (std::vector<std::string>{"teh", "cats"}));
  EXPECT_EQ(marks.at(first, 3), (WordSpan{0, 3}));  // the end of a word still touches it
  EXPECT_FALSE(marks.at(first, 5));
  judged.clear();
  marks.forgetAll();
  marks.of(first);
  // Both words of the first paragraph, "teh" and "cats", are judged again.
  EXPECT_EQ(judged.size(), 2u);
  marks.setJudge({});
  EXPECT_TRUE(marks.of(first).empty());
}

}  // namespace
}  // namespace velmora::richtext
