// Words marked while typing: which words, on which lines, judged how often,
// and never part of the document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <set>

#include "platform/base/cp1252.h"
#include "richtext/core/edit_ops.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::richtext {
namespace {

// Each test runs on a 400 by 200 editor. Its judge accepts only the words in known, compared as
// typed or in lower case, and records every word it is asked about in judged.
class MarkedWordsTest : public ::testing::Test {
 protected:
  TWPRichText w;
  std::set<std::string> known = {"the", "cat", "sat", "on", "a", "mat", "John's"};
  std::vector<std::string> judged;

  void SetUp() override {
    w.resize(400, 200);
    w.setWordJudge([this](const QString& text) {
      const std::string word = text.toStdString();
      judged.push_back(word);
      std::string lower = word;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // Returning true means the word is known and stays unmarked, so "The" passes through its
      // lower-case form while "Teh" is marked.
      return known.count(word) || known.count(lower);
    });
  }
  std::vector<std::string> marked(int paragraph = 0) {
    TParagraph* par = w.Document().paragraphAt(paragraph);
    // The paragraph's code points become one byte each, so the spans' start and end offsets index
    // this string directly.
    const std::string text = base::codePointsToCp1252(TWPRTFText::paragraphText(*par));
    std::vector<std::string> words;
    for (const WordSpan& s : w.markedWords(*par)) words.push_back(text.substr(s.start, s.end - s.start));
    return words;
  }
  // Rows of the viewport that hold red pixels of the wavy underline.
  std::set<int> redRows() {
    QImage image(w.viewport()->size(), QImage::Format_RGB32);
    w.viewport()->render(&image);
    std::set<int> rows;
    // Only pixels of exactly the underline's colour count; every pixel of the rendered viewport is
    // checked.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == qRgb(220, 0, 0)) rows.insert(y);
    return rows;
  }
};

TEST_F(MarkedWordsTest, RejectedWordsOfAParagraph) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  // In the third case the apostrophe keeps "John's" one known word, "42" is not marked, and "cats"
  // is marked because only "cat" is known.
  const Case cases[] = {
      {"The cat sat on a mat.", {}},
      {"Teh cat sta", {"Teh", "sta"}},
      {"John's dgo, 42 cats", {"dgo", "cats"}},  // digits are no word
      {"catsat", {"catsat"}},
  };
  for (const Case& c : cases) {
    // Clear empties the document, so each case is judged alone in paragraph 0.
    w.Clear();
    w.InputString(c.text);
    EXPECT_EQ(marked(), c.expected) << c.text;
  }
}

TEST_F(MarkedWordsTest, WordSplitByFormattingIsOneWord) {
  w.InputString("the ca");
  // Selects "ca" at offsets 4 and 5 and makes it bold, so the word being typed spans two runs of
  // attributes.
  w.SetSelection(4, 2);
  w.applyToSelection([](TAttr& a) { a.style |= kStyleBold; });
  w.SetCPPosition(6);
  TAttr italic = w.GetInputAttr();
  italic.style = kStyleItalic;
  w.SetInputAttr(italic);
  w.InputString("ts");  // "cats": bold "ca", italic "ts"
  EXPECT_EQ(marked(), (std::vector<std::string>{"cats"}));
}

TEST_F(MarkedWordsTest, WavyLineIsPaintedUnderTheWordOnTheLineItWrappedTo) {
  w.show();
  w.InputString("the cat sat on the mat");
  QApplication::processEvents();
  // Every word of the first text is known, so nothing red is painted.
  EXPECT_TRUE(redRows().empty());
  // Repeating " the cat" past 80 characters is more than the 400-pixel line holds, which pushes
  // the unknown "xqzv" onto a second line.
  std::string line;
  while (line.size() < 80) line += " the cat";
  line += " ";
  w.InputString(QString::fromStdString(line + "xqzv"));  // wraps onto the second line
  QApplication::processEvents();
  const TLine* first = w.Document().firstParagraph()->firstLine.get();
  ASSERT_TRUE(first->next) << "the text should wrap";
  const std::set<int> rows = redRows();
  ASSERT_FALSE(rows.empty());
  // The topmost red row lies below the first line's height, so the wavy line follows the word to
  // the line it wrapped to.
  EXPECT_GT(*rows.begin(), first->height);  // below the first line, under the wrapped word
  w.setWordJudge({});
  // Taking the judge away drops every mark; redRows renders anew, so no event processing is needed
  // first.
  EXPECT_TRUE(redRows().empty());
}

TEST_F(MarkedWordsTest, OnlyTheChangedParagraphIsJudgedAgain) {
  w.show();
  w.InputString("the cat\r\nsat on\r\na mat");
  QApplication::processEvents();
  redRows();  // everything painted and judged once
  judged.clear();
  // Puts the caret in the second paragraph after "sat", so the typed x changes only that
  // paragraph.
  w.setCPParagraph(1, 3);
  w.InputString("x");  // "satx on"
  redRows();
  // Only the words of the edited paragraph reach the judge again; the other two paragraphs keep
  // their earlier judgements.
  EXPECT_EQ(judged, (std::vector<std::string>{"satx", "on"}));
  judged.clear();
  w.recheckAllWords();
  redRows();
  // recheckAllWords forgets every judgement, so on the next paint all six words of the three
  // paragraphs are judged once more.
  EXPECT_EQ(judged.size(), 6u);
}

TEST_F(MarkedWordsTest, MarksAreNeverPartOfTheDocument) {
  w.InputString("Teh cat");
  const std::string withMarks = w.saveToString();
  w.setWordJudge({});
  EXPECT_EQ(w.saveToString(), withMarks);
  // The saved text is the same with and without the judge and holds no underline control word, so
  // marks exist only on screen.
  EXPECT_EQ(withMarks.find("\\ul"), std::string::npos);
}

TEST_F(MarkedWordsTest, RightClickOnAMarkedWordAsksForItsMenu) {
  w.show();
  w.InputString("the dgo sat");
  QApplication::processEvents();
  std::vector<std::tuple<std::string, int, int>> asked;
  w.OnMarkedWordMenu = [&](TWPRichText*, const QString& word, int start, int length, const QPoint&) {
    asked.emplace_back(word.toStdString(), start, length);
  };
  auto rightClickAt = [&](int position) {
    w.SetCPPosition(position);
    // One pixel right of the caret's centre falls inside the character after the caret, so the
    // right-click hits that position.
    const QPoint point = w.caretRect().center() + QPoint(1, 0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, w.viewport()->mapToGlobal(point));
    QApplication::sendEvent(w.viewport(), &event);
  };
  rightClickAt(5);  // inside "dgo"
  rightClickAt(1);  // inside "the": known, no menu
  // Only the click in "dgo" calls the handler, with the word, its start 4 and its length 3; the
  // click in the known "the" falls back to the scroll area's own handling.
  EXPECT_EQ(asked, (std::vector<std::tuple<std::string, int, int>>{{"dgo", 4, 3}}));
}

}  // namespace
}  // namespace velmora::richtext
