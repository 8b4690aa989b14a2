// The word scan the spell check dialog drives: next word, mark, replace at the
// cursor, and the marking removed.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/base/cp1252.h"
#include "richtext/core/edit_ops.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {
namespace {

// Counts OnChange signals in changes, so a test can check that a replacement raises exactly one,
// or none when it is refused.
class WordScanTest : public ::testing::Test {
 protected:
  TWPRichText w;
  int changes = 0;

  void SetUp() override {
    w.resize(300, 200);
    QObject::connect(&w, &TWPRichText::OnChange, [this] { ++changes; });
  }
  // Reads the document from its start to its end and turns the code points into cp1252, so the
  // expectations can be plain strings.
  std::string text() {
    return base::codePointsToCp1252(rangeText(documentStart(w.Document()), documentEnd(w.Document())));
  }
  // Calls NextWord until it returns the empty string that ends the scan.
  std::vector<std::string> allWords() {
    std::vector<std::string> words;
    for (QString word = w.NextWord(); !word.isEmpty(); word = w.NextWord()) words.push_back(word.toStdString());
    return words;
  }
};

TEST_F(WordScanTest, WordsRunOverParagraphsAndFormatting) {
  // Paragraphs are split by CR LF, and the empty third paragraph yields no word; the expected
  // words show that digits give no word, the apostrophe stays inside It's and the hyphen splits
  // well-done in two.
  w.InputString("It's 42 apples,\r\nok\r\n\r\nwell-done");
  w.SetSelection(5, 2);  // "42" in bold splits no word: formatting is not a boundary
  w.applyToSelection([](TAttr& a) { a.style |= kStyleBold; });
  w.SetSelection(10, 3);  // "ple" of apples
  w.applyToSelection([](TAttr& a) { a.style |= kStyleItalic; });
  w.restartWordScan();
  EXPECT_EQ(allWords(), (std::vector<std::string>{"It's", "apples", "ok", "well", "done"}));
  EXPECT_EQ(w.NextWord(), "");  // stays at the end
  w.restartWordScan();
  EXPECT_EQ(w.NextWord(), "It's");
}

TEST_F(WordScanTest, MarkedWordIsReplacedAndTheScanGoesOnBehindTheReplacement) {
  w.InputString("Teh cat saw teh dog");
  w.restartWordScan();
  ASSERT_EQ(w.NextWord(), "Teh");
  w.SelectLastWord();
  EXPECT_EQ(w.selStart(), 0);
  // HasSelection is compared with the selection's length, here 3 for "Teh".
  EXPECT_EQ(w.HasSelection(), 3);
  EXPECT_EQ(w.CPPosition(), 3);  // behind the word
  w.insertAtCursor("The");
  EXPECT_EQ(w.HasSelection(), 0);
  ASSERT_EQ(w.NextWord(), "cat");
  ASSERT_EQ(w.NextWord(), "saw");
  ASSERT_EQ(w.NextWord(), "teh");
  w.SelectLastWord();
  changes = 0;
  w.insertAtCursor("these many");  // longer: the positions after it move
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(w.NextWord(), "dog");
  EXPECT_EQ(text(), "The cat saw these many dog");
  // A single undo takes back the whole replacement.
  EXPECT_TRUE(w.undo());
  EXPECT_EQ(text(), "The cat saw teh dog");
}

TEST_F(WordScanTest, ReplacementKeepsTheAttributeOfTheWord) {
  w.InputString("a wrod here");
  w.SetSelection(2, 4);
  w.applyToSelection([](TAttr& a) { a.style |= kStyleBold; });
  w.restartWordScan();
  w.NextWord();
  ASSERT_EQ(w.NextWord(), "wrod");
  w.SelectLastWord();
  w.insertAtCursor("word");
  EXPECT_EQ(text(), "a word here");
  for (int at : {3, 6}) {  // the first and the last letter of the replacement
    const TAttr* a = attrAt({w.Document().firstParagraph(), at});
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->style & kStyleBold) << at;
  }
}

// On a read-only editor insertAtCursor changes nothing and raises no OnChange, yet the scan still
// goes on to the next word.
TEST_F(WordScanTest, ReadOnlyEditorIsLeftAloneAndTheScanMovesOn) {
  w.InputString("bda cat");
  w.setReadOnly(true);
  w.restartWordScan();
  ASSERT_EQ(w.NextWord(), "bda");
  w.SelectLastWord();
  changes = 0;
  w.insertAtCursor("bad");
  EXPECT_EQ(text(), "bda cat");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(w.NextWord(), "cat");
}

TEST_F(WordScanTest, RemovingTheMarkingKeepsTheCaret) {
  w.InputString("one two three");
  w.restartWordScan();
  w.NextWord();
  w.NextWord();
  w.SelectLastWord();
  w.setMarkedRange(0, 0);
  EXPECT_EQ(w.HasSelection(), 0);
  // The caret stays at 7, the end of "two", where SelectLastWord put it.
  EXPECT_EQ(w.CPPosition(), 7);
  w.setMarkedRange(4, 3);
  EXPECT_EQ(w.selStart(), 4);
  EXPECT_EQ(w.HasSelection(), 3);
}

}  // namespace
}  // namespace velmora::richtext
