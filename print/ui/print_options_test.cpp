// The print dialog's own part: the layout choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "print/ui/print_options.h"

namespace velmora::printui {
namespace {

TEST(PrintOptions, TheLayoutChoiceIsForSeveralDaysAndGivesTheMergeFlag) {
  TPrintOptions dialog;
  // The format and both dates are set before the dialog is shown, and processEvents lets the show
  // settle before any click.
  dialog.setShortDateFormat("M/d/yyyy");
  dialog.setFromDate(QDate(2003, 3, 3));
  dialog.setToDate(QDate(2003, 3, 31));
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.windowTitle(), "Print Options");
  EXPECT_EQ(dialog.PrintRangeOfDates->text(), "Print range of dates");
  EXPECT_EQ(dialog.MergePages->text(), "Merge pages ");
  EXPECT_TRUE(dialog.EachPageSeparate->isChecked());
  EXPECT_TRUE(dialog.PrintCurrentOnly->isChecked());
  // Each range button is clicked in turn: the current entry alone disables the layout pair, while
  // all entries and a range enable it.
  struct Case {
    QRadioButton* choice;
    bool layoutEnabled;
  } cases[] = {{dialog.PrintCurrentOnly, false}, {dialog.PrintAll, true}, {dialog.PrintRangeOfDates, true}};
  for (const auto& c : cases) {
    c.choice->click();
    EXPECT_EQ(dialog.MergePages->isEnabled(), c.layoutEnabled) << c.choice->text().toStdString();
    EXPECT_EQ(dialog.EachPageSeparate->isEnabled(), c.layoutEnabled) << c.choice->text().toStdString();
    EXPECT_TRUE(c.choice->isChecked()) << c.choice->text().toStdString();  // the two groups do not exclude each other
  }
  // The range choice stays on PrintRangeOfDates, the last one clicked, because the layout buttons
  // have a group of their own.
  dialog.MergePages->click();
  EXPECT_TRUE(dialog.PrintRangeOfDates->isChecked());
  // Only the accept path runs done() with Accepted, which is where merge() picks up MergePages;
  // the dates set before showing survive it.
  dialog.OKButton->click();
  EXPECT_TRUE(dialog.merge());
  EXPECT_EQ(dialog.fromDate(), QDate(2003, 3, 3));
  EXPECT_EQ(dialog.toDate(), QDate(2003, 3, 31));
}

}  // namespace
}  // namespace velmora::printui
