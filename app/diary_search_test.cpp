// Search across entries in the diary window.
#include <QAction>
#include <QLineEdit>

#include "app/diary_test_support.h"
#include "app/look_for_all.h"
#include "platform/widgets/modal_answerer.h"
#include "search/core/entry_search.h"
#include "store/core/entry_cipher.h"

namespace velmora::app {
namespace {

using platformui::ModalAnswerer;

// Answers "Find text from any entry" with a text (OK) or with Cancel.
ModalAnswerer::Answer lookFor(const QString& text, bool ok = true) {
  // The answer runs later, when the dialog opens, so text and ok are captured by value.
  return [text, ok](QWidget* w) {
    auto* dialog = qobject_cast<TLookForAll*>(w);
    ASSERT_TRUE(dialog);
    // The field must start empty at each opening; an earlier search's text is never prefilled.
    EXPECT_TRUE(dialog->LookForText->text().isEmpty());  // empty at each opening
    dialog->LookForText->setText(text);
    (ok ? dialog->OKButton : dialog->CancelButton)->click();
  };
}

// Each helper creates its own ModalAnswerer, so an unused answer never carries over to the next
// command. Each helper returns only the titles and messages that the command itself showed.
class SearchTest : public DiaryWindowTest {
 protected:
  // What the search commands showed, in order.
  QStringList findAny(const QString& text, bool ok = true) {
    ModalAnswerer answers;
    answers.then(lookFor(text, ok));
    window->mnuFindentrycontainingClick();
    return answers.seen();
  }
  QStringList findNext() {
    // No answers are queued: any message box, such as "No matches", is recorded and dismissed the
    // default way.
    ModalAnswerer answers;
    window->mnuFindNextBigClick();
    return answers.seen();
  }
  bool nextEnabled() { return window->menuAction("mnuFindNextBigClick")->isEnabled(); }
};

// A search that finds a day shows only the question; one that finds nothing adds the "No matches"
// message.
const QStringList kAsked = {"Find text from any entry"};
const QStringList kAskedNoMatches = {"Find text from any entry", "No matches"};

// "rain" is in 5 January and 10 February but not 20 January. The first search starts at the
// earliest entry and finds 5 January. Find Next goes to 10 February. The third step finds nothing,
// stays put, disables Find Next and leaves no unsaved change behind.
TEST_F(SearchTest, FindsEachDayInTurnThenSaysNoMatchesAndStaysOnTheLastFound) {
  writeFile("Entries/20030105.VME", "{\\rtf1\\ansi Cold, then rain in the evening.\\par}");
  writeFile("Entries/20030120.VME", "{\\rtf1\\ansi Sunny.\\par}");
  writeFile("Entries/20030210.VME", "{\\rtf1\\ansi More rain.}");
  auto& w = open(QDate(2003, 3, 1));
  EXPECT_FALSE(nextEnabled());

  EXPECT_EQ(findAny("rain"), kAsked);
  EXPECT_EQ(w.CurrentDate, QDate(2003, 1, 5));
  EXPECT_EQ(w.DateLabel->text(), "Sunday, January 5, 2003");
  EXPECT_EQ(selectedText(), "rain");
  EXPECT_TRUE(nextEnabled());

  EXPECT_TRUE(findNext().isEmpty());
  EXPECT_EQ(w.CurrentDate, QDate(2003, 2, 10));
  EXPECT_EQ(selectedText(), "rain");

  EXPECT_EQ(findNext(), QStringList{"No matches"});
  EXPECT_EQ(w.CurrentDate, QDate(2003, 2, 10));
  // After "No matches" the entry shows its text unchanged, with no extra paragraphs.
  EXPECT_EQ(shownText(), "More rain.");
  EXPECT_FALSE(nextEnabled());
  EXPECT_FALSE(pending());
}

// Next moves the view to 2 March, yet "RAIN" still finds 5 January: the walk begins at the
// earliest entry, not at the day shown. 1 January 2004 is after the fixed today of 1 March 2003
// and is still found.
TEST_F(SearchTest, LetterCaseIsIgnoredTheWalkStartsAtTheEarliestEntryAndReachesPastToday) {
  writeFile("Entries/20030105.VME", "{\\rtf1\\ansi rain\\par}");
  writeFile("Entries/20040101.VME", "{\\rtf1\\ansi snow\\par}");
  auto& w = open(QDate(2003, 3, 1));
  w.NextButtonClick();  // the day shown is later than the first match
  EXPECT_EQ(findAny("RAIN"), kAsked);
  EXPECT_EQ(w.CurrentDate, QDate(2003, 1, 5));
  EXPECT_EQ(findAny("Snow"), kAsked);
  EXPECT_EQ(w.CurrentDate, QDate(2004, 1, 1));
}

// In "rai{\b n}y" the bold group splits the word, yet it is found and selected whole. The {\v ...}
// hidden group's outcome is not fixed. The window must simply agree with findInEntryBytes on the
// same bytes.
TEST_F(SearchTest, AWordSplitByFormattingOrHiddenIsFoundAndSelectedAlike) {
  writeFile("Entries/20030105.VME", "{\\rtf1\\ansi It was rai{\\b n}y.\\par}");
  writeFile("Entries/20030106.VME", "{\\rtf1\\ansi secret {\\v storm} note\\par}");
  auto& w = open(QDate(2003, 3, 1));
  EXPECT_EQ(findAny("rainy"), kAsked);
  EXPECT_EQ(w.CurrentDate, QDate(2003, 1, 5));
  EXPECT_EQ(selectedText(), "rainy");
  // Hidden text: what the search finds is what the editor's own find selects.
  const bool editorFinds = search::findInEntryBytes("{\\rtf1\\ansi secret {\\v storm} note\\par}", "storm").has_value();
  findAny("storm");
  EXPECT_EQ(w.CurrentDate == QDate(2003, 1, 6), editorFinds);
  if (editorFinds) {
    EXPECT_EQ(selectedText(), "storm");
  }
}

// The entry is stored enciphered under "Secret". The search must decipher it to match and must not
// leave Eraseme.rtf in the folder.
TEST_F(SearchTest, EncipheredEntriesAreFoundAndNoPlainFileIsLeft) {
  setPassword("Secret");
  writeFile("Entries/20030105.VME",
            QByteArray::fromStdString(store::encipherBytes("{\\rtf1\\ansi a rainy day\\par}", "Secret")));
  auto& w = open(QDate(2003, 3, 1));
  EXPECT_EQ(findAny("rain"), kAsked);
  EXPECT_EQ(w.CurrentDate, QDate(2003, 1, 5));
  EXPECT_EQ(selectedText(), "rain");
  EXPECT_FALSE(exists("Eraseme.rtf"));
}

// The typed "typed rain" on 1 March is saved before the search reads entries, so the search lands
// on 1 March itself. Typing "more" over the selection makes a new change, and Find Next saves it
// before reporting "No matches".
TEST_F(SearchTest, PendingChangesAreSavedBeforeEitherSearch) {
  writeFile("Entries/20030105.VME", "{\\rtf1\\ansi rain\\par}");
  auto& w = open(QDate(2003, 3, 1));
  type("typed rain");
  findAny("typed");
  EXPECT_TRUE(readFile("Entries/20030301.VME").contains("typed rain"));
  EXPECT_EQ(w.CurrentDate, QDate(2003, 3, 1));
  EXPECT_TRUE(nextEnabled());
  type("more");  // replaces the selected "typed"
  EXPECT_EQ(findNext(), QStringList{"No matches"});
  EXPECT_TRUE(readFile("Entries/20030301.VME").contains("more rain"));
}

// Empty text before any successful search reports "No matches" and stays. After "rain" has been
// found, empty text keeps "rain" as the search text and re-enables Find Next without moving from 6
// January. Cancel keeps "rain" too. A failed "hail" search disables Find Next.
TEST_F(SearchTest, EmptyTextFollowsThePreviousSearchAndCancelChangesNothing) {
  writeFile("Entries/20030105.VME", "{\\rtf1\\ansi rain\\par}");
  writeFile("Entries/20030210.VME", "{\\rtf1\\ansi more rain\\par}");
  auto& w = open(QDate(2003, 3, 1));
  EXPECT_EQ(findAny(""), kAskedNoMatches);  // no search has found a day yet
  EXPECT_EQ(w.CurrentDate, QDate(2003, 3, 1));
  EXPECT_FALSE(nextEnabled());

  findAny("rain");
  w.NextButtonClick();  // 6 January
  EXPECT_EQ(findAny(""), kAsked);
  EXPECT_EQ(w.CurrentDate, QDate(2003, 1, 6));
  EXPECT_TRUE(nextEnabled());
  EXPECT_EQ(w.SearchText, "rain");
  EXPECT_EQ(findAny("sun", false), kAsked);  // Cancel
  EXPECT_EQ(w.CurrentDate, QDate(2003, 1, 6));
  EXPECT_EQ(w.SearchText, "rain");
  findNext();
  EXPECT_EQ(w.CurrentDate, QDate(2003, 2, 10));

  EXPECT_EQ(findAny("hail"), kAskedNoMatches);
  EXPECT_EQ(w.CurrentDate, QDate(2003, 2, 10));
  EXPECT_FALSE(nextEnabled());
}

}  // namespace
}  // namespace velmora::app
