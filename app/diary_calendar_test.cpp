// The calendar button of the diary window.
#include "app/diary_test_support.h"
#include "calendar/ui/date_selector.h"
#include "platform/widgets/modal_answerer.h"

namespace velmora::app {
namespace {

using platformui::ModalAnswerer;

// Answers the date selector: picks a day, then Ok or Cancel.
ModalAnswerer::Answer pick(QDate day, bool ok) {
  // The answer runs on whatever modal widget opens; the assert fails the test if it is not the
  // date selector.
  return [day, ok](QWidget* w) {
    auto* selector = qobject_cast<calendarui::TDateSelector*>(w);
    ASSERT_TRUE(selector);
    selector->Calendar->setSelectedDate(day);
    (ok ? selector->OKButton : selector->CancelButton)->click();
  };
}

using CalendarTest = DiaryWindowTest;

TEST_F(CalendarTest, OkMovesTheDiaryToTheChosenDayAndCancelStays) {
  writeFile("Entries/20030110.VME", "{\\rtf1\\ansi ten days in\\par}");
  auto& w = open(QDate(2003, 3, 3));
  ASSERT_TRUE(w.CalendarButton->isEnabled());
  EXPECT_EQ(w.CalendarButton->toolTip(), "Select a date");
  {
    ModalAnswerer answers;
    answers.then(pick(QDate(2003, 1, 10), false));
    // The handler is called directly here and the button is clicked below; both must open the
    // selector.
    w.CalendarButtonClick();
    EXPECT_EQ(answers.seen(), QStringList{"Select Date"});
  }
  // Cancel leaves the diary on the day it showed.
  EXPECT_EQ(w.CurrentDate, QDate(2003, 3, 3));
  {
    ModalAnswerer answers;
    answers.then(pick(QDate(2003, 1, 10), true));
    w.CalendarButton->click();
  }
  // Ok moves to the chosen day and loads its stored entry, so the caption and the text both
  // change.
  EXPECT_EQ(w.CurrentDate, QDate(2003, 1, 10));
  EXPECT_EQ(w.DateLabel->text(), "Friday, January 10, 2003");
  EXPECT_TRUE(w.EntryExists);
  EXPECT_NE(shownText().find("ten days in"), std::string::npos);
}

TEST_F(CalendarTest, PendingChangesAreSavedAndTheSelectorMarksTheMonthsEntries) {
  writeFile("Entries/20030305.VME", "{\\rtf1\\ansi five\\par}");
  auto& w = open(QDate(2003, 3, 3));
  type("written today");
  std::vector<std::string> marked;
  QDate shownFirst;
  ModalAnswerer answers;
  answers.then([&](QWidget* dialog) {
    auto* selector = qobject_cast<calendarui::TDateSelector*>(dialog);
    marked = selector->marks().days();
    shownFirst = selector->date();
    selector->CancelButton->click();
  });
  w.CalendarButtonClick();
  EXPECT_TRUE(readFile("Entries/20030303.VME").contains("written today"));
  EXPECT_FALSE(pending());
  EXPECT_EQ(shownFirst, QDate(2003, 3, 3));
  // Day 3 is marked only because the pending text was written before the selector asked for the
  // month's marks. Day 5 comes from the file made at the start.
  EXPECT_EQ(marked, (std::vector<std::string>{"3", "5"}));
}

}  // namespace
}  // namespace velmora::app
