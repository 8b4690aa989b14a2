// The range dialogs on the offscreen platform, through the export dialog
// (the print dialog shares every rule but adds its layout choice).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "platform/fs/test_folder.h"
#include "platform/widgets/modal_answerer.h"
#include "print/ui/save_options.h"

namespace velmora::printui {
namespace {

// A fixed today keeps the default years and the example in the refusal message independent of the
// clock.
const QDate kToday(2026, 12, 12);

class RangeOptionsTest : public ::testing::Test {
 protected:
  // Showing the dialog and processing events lets showEvent run FormActivate, so every test starts
  // with the given dates in the fields.
  void SetUp() override {
    dialog.setShortDateFormat("M/d/yyyy");
    dialog.setToday([] { return kToday; });
    dialog.setFromDate(QDate(2003, 3, 3));
    dialog.setToDate(kToday);
    dialog.show();
    QApplication::processEvents();
  }
  TSaveOptions dialog;
};

TEST_F(RangeOptionsTest, OpensWithTheDatesItWasGivenAndItsTexts) {
  EXPECT_EQ(dialog.windowTitle(), "Export Options (Export to RTF Format)");
  EXPECT_EQ(dialog.DateEditFrom->text(), "3/3/2003");
  EXPECT_EQ(dialog.DateEditTo->text(), "12/12/2026");
  EXPECT_EQ(dialog.DateFormat->text(), "(use: M/d/yyyy)");
  EXPECT_EQ(dialog.PrintCurrentOnly->text(), "Export current entry only");
  EXPECT_EQ(dialog.PrintCurrentOnly->toolTip(), "Print only the currntly showing entry");
  EXPECT_TRUE(dialog.PrintCurrentOnly->isChecked());
  EXPECT_EQ(dialog.OKButton->text(), "Ok");
  EXPECT_TRUE(dialog.OKButton->isDefault());
}

TEST_F(RangeOptionsTest, SetButtonsEnablesTheDatesForARangeAndOkForValidDates) {
  // Each case clicks a choice and then sets both texts. The textChanged signals rerun SetButtons,
  // so the checks see the final state. "3/3/2003 10:15" and "4/4" still count as dates; an empty
  // field, February 30 and dotted text do not.
  struct Case {
    QRadioButton* choice;
    QString from, to;
    bool datesEnabled, okEnabled;
  } cases[] = {
      {dialog.PrintCurrentOnly, "3/3/2003", "4/4/2003", false, true},
      {dialog.PrintCurrentOnly, "", "nonsense", false, true},
      {dialog.PrintAll, "", "nonsense", false, true},
      {dialog.PrintRangeOfDates, "3/3/2003", "4/4/2003", true, true},
      {dialog.PrintRangeOfDates, "3/3/2003 10:15", "4/4", true, true},
      {dialog.PrintRangeOfDates, "", "4/4/2003", true, false},
      {dialog.PrintRangeOfDates, "3/3/2003", "2/30/2003", true, false},
      {dialog.PrintRangeOfDates, "3.3.2003", "4/4/2003", true, false},
  };
  for (const auto& c : cases) {
    c.choice->click();
    dialog.DateEditFrom->setText(c.from);
    dialog.DateEditTo->setText(c.to);
    const QString what = c.choice->text() + " " + c.from + " - " + c.to;
    EXPECT_EQ(dialog.DateEditFrom->isEnabled(), c.datesEnabled) << what.toStdString();
    EXPECT_EQ(dialog.CalendarTo->isEnabled(), c.datesEnabled) << what.toStdString();
    EXPECT_EQ(dialog.OKButton->isEnabled(), c.okEnabled) << what.toStdString();
  }
}

TEST_F(RangeOptionsTest, LeavingAFieldNormalisesATypedDate) {
  dialog.PrintRangeOfDates->click();
  // "05/06/03" expands its year to 2003, a bare month and day take the year of kToday, and an
  // empty text stays empty.
  for (const auto& [typed, normal] : std::vector<std::pair<QString, QString>>{
           {"5/6", "5/6/2026"}, {"05/06/03", "5/6/2003"}, {"10/15/1998 14:30", "10/15/1998"}, {"", ""}}) {
    dialog.DateEditTo->setText(typed);
    dialog.DateEditFromExit(dialog.DateEditTo);
    EXPECT_EQ(dialog.DateEditTo->text(), normal) << typed.toStdString();
  }
}

// A text that is no date is refused with the format and an example, and the
// date the dialog opened with comes back; the other field is left alone.
TEST_F(RangeOptionsTest, AnInvalidDateIsRestoredWithTheMessage) {
  dialog.PrintRangeOfDates->click();
  dialog.DateEditFrom->setFocus();
  dialog.DateEditFrom->setText("31/12/2003");
  // "31/12/2003" has month 31, so it does not parse and OK is disabled before the field is left.
  EXPECT_FALSE(dialog.OKButton->isEnabled());
  // From here on, answers collects the texts of the message boxes shown, so the refusal's wording
  // can be compared.
  platformui::ModalAnswerer answers;
  QTest::keyClick(dialog.DateEditFrom, Qt::Key_Tab);  // leaves the field as a user does
  EXPECT_EQ(answers.seen(), QStringList{"Please use the date format M/d/yyyy\n   Example: 12/12/2026"});
  EXPECT_EQ(dialog.DateEditFrom->text(), "3/3/2003");
  EXPECT_EQ(dialog.DateEditTo->text(), "12/12/2026");
  // OK is enabled again because the restored text "3/3/2003" parses.
  EXPECT_TRUE(dialog.OKButton->isEnabled());
}

// A format that names the month reads back what the dialog writes.
TEST(RangeOptionsFormat, AFormatWithMonthNamesKeepsItsOwnDatesValid) {
  // Built without the fixture so the month-name format is set before the first show fills the
  // fields.
  TSaveOptions dialog;
  dialog.setShortDateFormat("d MMM yyyy");
  dialog.setToday([] { return kToday; });
  dialog.setFromDate(QDate(2003, 3, 3));
  dialog.setToDate(kToday);
  dialog.show();
  dialog.PrintRangeOfDates->click();
  EXPECT_EQ(dialog.DateEditFrom->text(), "3 Mar 2003");
  EXPECT_TRUE(dialog.OKButton->isEnabled());
  // "5/6" does not match "d MMM yyyy", so the fallback reads the numbers in the pattern's
  // day-first order: day 5, month 6, year 2026 from kToday.
  dialog.DateEditTo->setText("5/6");
  dialog.DateEditFromExit(dialog.DateEditTo);
  EXPECT_EQ(dialog.DateEditTo->text(), "5 Jun 2026");
  dialog.OKButton->click();
  EXPECT_EQ(dialog.toDate(), QDate(2026, 6, 5));
}

TEST_F(RangeOptionsTest, TheCalendarButtonFillsItsOwnField) {
  QDate asked;
  dialog.setPickDate([&](QDate initial) -> std::optional<QDate> {
    asked = initial;
    return QDate(2003, 1, 5);
  });
  dialog.PrintRangeOfDates->click();
  dialog.CalendarFrom->click();
  // The picker is asked with the field's parsed date, 3/3/2003, and its answer goes only into the
  // From field.
  EXPECT_EQ(asked, QDate(2003, 3, 3));
  EXPECT_EQ(dialog.DateEditFrom->text(), "1/5/2003");
  EXPECT_EQ(dialog.DateEditTo->text(), "12/12/2026");

  dialog.DateEditTo->setText("no date");
  dialog.setPickDate([&](QDate initial) -> std::optional<QDate> {
    asked = initial;
    return std::nullopt;  // Cancel
  });
  dialog.CalendarTo->click();
  // The text "no date" does not parse, so the picker opens on kToday; its Cancel answer leaves the
  // field untouched.
  EXPECT_EQ(asked, kToday);
  EXPECT_EQ(dialog.DateEditTo->text(), "no date");
}

TEST_F(RangeOptionsTest, OkGivesTheRangeAndTheFlags) {
  dialog.PrintRangeOfDates->click();
  dialog.DateEditFrom->setText("2/1/2003");
  dialog.DateEditTo->setText("2/28/2003 23:59");
  dialog.OKButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.fromDate(), QDate(2003, 2, 1));
  // The time typed after the To date is dropped, leaving only the day.
  EXPECT_EQ(dialog.toDate(), QDate(2003, 2, 28));
  EXPECT_FALSE(dialog.currentOnly() || dialog.all());
}

TEST_F(RangeOptionsTest, OkWithAllEntriesGivesTheFromDateTwice) {
  dialog.PrintAll->click();
  dialog.OKButton->click();
  EXPECT_TRUE(dialog.all());
  EXPECT_FALSE(dialog.currentOnly());
  // All entries stores the from date given in SetUp as both dates.
  EXPECT_EQ(dialog.toDate(), QDate(2003, 3, 3));
}

TEST_F(RangeOptionsTest, TheChosenFolderEndsInASeparator) {
  fs::TestFolder folder;
  dialog.setDirectory(QString::fromStdString(folder.path()));
  // directory() adds the trailing separator to the test folder, and the first place offered is the
  // root "/".
  EXPECT_EQ(dialog.directory(), QString::fromStdString(folder.path()) + "/");
  EXPECT_EQ(dialog.DriveComboBox1->itemData(0).toString(), "/");
  dialog.setDirectory("/");
  // The root already ends in a separator and gets no second one.
  EXPECT_EQ(dialog.directory(), "/");
}

}  // namespace
}  // namespace velmora::printui
