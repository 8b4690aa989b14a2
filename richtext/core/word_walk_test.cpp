#include "richtext/core/word_walk.h"
#include "platform/base/unicode_text.h"

#include <gtest/gtest.h>

#include "richtext/core/edit_engine.h"

namespace velmora::richtext {
namespace {

struct Walk {
  TWPRTFText doc;
  EditEngine engine{doc};
  WordWalk walk;

  explicit Walk(TStringView text) { engine.typeText(text); }
  std::string next() { return base::codePointsToUtf8(walk.next(doc, engine.caret())); }
  std::vector<std::string> rest() {
    std::vector<std::string> words;
    for (std::string word = next(); !word.empty(); word = next()) words.push_back(word);
    return words;
  }
};

TEST(WordWalkTest, WordsRunOverParagraphsAndFormatting) {
  EXPECT_EQ(Walk(U"It's 42 apples, ok").rest(), (std::vector<std::string>{"It's", "apples", "ok"}));
  Walk w(U"It's 42 apples,\r\nok\r\n\r\nwell-done");
  w.engine.selectGlobal(5, 7);  // "42" in bold splits no word: formatting is not a boundary
  ASSERT_TRUE(w.engine.applyToSelection([](TAttr& a) { a.style |= kStyleBold; }));
  w.engine.selectGlobal(10, 13);  // "ple" of apples
  ASSERT_TRUE(w.engine.applyToSelection([](TAttr& a) { a.style |= kStyleItalic; }));
  EXPECT_EQ(w.rest(), (std::vector<std::string>{"It's", "apples", "ok", "well", "done"}));
  EXPECT_EQ(w.next(), "");  // stays at the end
  EXPECT_FALSE(w.walk.lastWord());
  w.walk.restart();
  EXPECT_EQ(w.next(), "It's");
}

// A marked word may be replaced by text of another length: the walk goes on
// from the caret, behind the replacement, not from where the word ended.
TEST(WordWalkTest, AfterAMarkedWordTheWalkGoesOnFromTheCaret) {
  Walk w(U"Teh cat saw teh dog");
  w.walk.restart();
  ASSERT_EQ(w.next(), "Teh");
  ASSERT_EQ(w.next(), "cat");
  const auto cat = w.walk.lastWord();
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->start, 4);
  EXPECT_EQ(cat->length, 3);
  w.engine.selectGlobal(4, 7);
  w.walk.markLast();
  ASSERT_TRUE(w.engine.replaceSelection(U"big dog and a"));
  w.engine.setCaret(w.engine.selTo());
  EXPECT_EQ(w.rest(), (std::vector<std::string>{"saw", "teh", "dog"}));
}

}  // namespace
}  // namespace velmora::richtext
