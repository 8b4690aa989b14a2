// The date selector on the offscreen platform, with a counting marks callback.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>

#include "calendar/core/month_grid.h"
#include "calendar/ui/date_selector.h"

namespace velmora::calendarui {
namespace {

// Each open builds a fresh dialog, which destroys the previous one, and it fixes Today at 1 March
// 2003.
class DateSelectorTest : public ::testing::Test {
 protected:
  // Days with an entry: 5 and 17 January 2003, 29 February 2004.
  void open(QDate initial) {
    dialog = std::make_unique<TDateSelector>();
    dialog->setInitialDate(initial);
    dialog->setToday([] { return QDate(2003, 3, 1); });
    // Counts every marks request; clearing the list first makes unlisted months empty.
    dialog->setMonthMarksCallback([this](std::vector<std::string>& days, int year, int month) {
      ++asked;
      days.clear();
      if (year == 2003 && month == 1) days = {"5", "17"};
      if (year == 2004 && month == 2) days = {"29"};
    });
    // Keeps the cell rectangles the dialog draws, by day number.
    auto draw = dialog->Calendar->DrawCalendarCellEvent;
    // Wraps the dialog's own hook: each drawn cell's rectangle is kept by its day number before
    // the dialog draws it, so tests can aim clicks and pixel checks.
    dialog->Calendar->DrawCalendarCellEvent = [this, draw](QPainter& canvas, int column, int row, const QRect& rect,
                                                           CellState state, const QString& text) {
      cells[text.toInt()] = rect;
      draw(canvas, column, row, rect, state, text);
    };
    dialog->show();
    // Showing runs the first activation, and processing events lets it settle before the checks.
    QApplication::processEvents();
  }

  QImage picture() {
    // Cleared first so that only this grab's fresh paint fills cells with this picture's
    // rectangles.
    cells.clear();
    return viewport()->grab().toImage();
  }
  // The table view's viewport is where the cells are painted and where the calendar filters mouse
  // events.
  QWidget* viewport() { return dialog->Calendar->findChild<QTableView*>()->viewport(); }

  std::unique_ptr<TDateSelector> dialog;
  int asked = 0;
  std::map<int, QRect> cells;
};

TEST_F(DateSelectorTest, OpensOnTheInitialDayWithItsMonthMarked) {
  open(QDate(2003, 1, 20));
  EXPECT_EQ(dialog->windowTitle(), "Select Date");
  EXPECT_EQ(dialog->date(), QDate(2003, 1, 20));
  EXPECT_EQ(dialog->ShowDatePanel->text(), "Monday, January 20, 2003");
  EXPECT_EQ(asked, 1);  // the selection made while initialising is ignored
  EXPECT_EQ(dialog->marks().days(), (std::vector<std::string>{"5", "17"}));

  const QImage image = picture();
  ASSERT_TRUE(cells.count(5) && cells.count(6));
  const QRect five = cells[5];
  // The square is placed the same way the dialog places it.
  const calendar::CellRect mark = calendar::markRect({five.left(), five.top(), five.right() + 1, five.bottom() + 1});
  EXPECT_EQ(image.pixelColor(mark.left, mark.top), QColor(Qt::red));
  // The square's last pixel is red, and the point one past it on both axes is not.
  EXPECT_EQ(image.pixelColor(mark.right - 1, mark.bottom - 1), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(mark.right, mark.bottom), QColor(Qt::red));
  // The same offset inside day 6, which has no entry, must not be red.
  const QPoint sameSpotOnSix = QPoint(mark.left, mark.top) + (cells[6].topLeft() - five.topLeft());
  EXPECT_NE(image.pixelColor(sameSpotOnSix), QColor(Qt::red));
}

TEST_F(DateSelectorTest, AnEmptyMonthMarksNothing) {
  open(QDate(2003, 2, 10));
  EXPECT_TRUE(dialog->marks().days().empty());
  const QImage image = picture();
  // February 2003 has no marks, so not a single red pixel may appear.
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y) ASSERT_NE(image.pixelColor(x, y), QColor(Qt::red)) << x << "," << y;
}

TEST_F(DateSelectorTest, ButtonsStepMonthsAndYearsAndAskForMarksOncePerMonth) {
  open(QDate(2004, 1, 31));
  // 31 January 2004 clamps to 29 February, a leap day; the second request is for February.
  dialog->NextMonth->click();
  EXPECT_EQ(dialog->date(), QDate(2004, 2, 29));
  EXPECT_EQ(dialog->marks().days(), std::vector<std::string>{"29"});
  EXPECT_EQ(asked, 2);
  dialog->Calendar->setSelectedDate(QDate(2004, 2, 3));  // another day of the same month
  dialog->Calendar->setSelectedDate(QDate(2004, 2, 29));
  EXPECT_EQ(asked, 2);
  dialog->NextYear->click();
  EXPECT_EQ(dialog->date(), QDate(2005, 2, 28));
  // The 29th was already lost on the way to 2005, so coming back gives the 28th.
  dialog->PrevYear->click();
  EXPECT_EQ(dialog->date(), QDate(2004, 2, 28));
  dialog->PrevMonth->click();
  EXPECT_EQ(dialog->date(), QDate(2004, 1, 28));
  // Each of the three steps changed the month or the year, so each one asked once.
  EXPECT_EQ(asked, 5);
  dialog->DoCurrentDate->click();
  EXPECT_EQ(dialog->date(), QDate(2003, 3, 1));
  EXPECT_EQ(asked, 6);
  dialog->DoCurrentDate->click();  // already there: no change, no new marks
  EXPECT_EQ(asked, 6);
}

TEST_F(DateSelectorTest, TheEmptyCellsAroundTheMonthCannotBeSelected) {
  open(QDate(2003, 1, 20));  // 1 January 2003 is a Wednesday
  picture();
  const QRect first = cells[1];
  // One cell left of the 1st is an empty cell before the month; the filter swallows the click, so
  // the date stays.
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, first.center() - QPoint(first.width(), 0));
  EXPECT_EQ(dialog->date(), QDate(2003, 1, 20));
  // 31 January 2003 is a Friday, so the cell to its right is an empty one after the month.
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, cells[31].center() + QPoint(cells[31].width(), 0));
  EXPECT_EQ(dialog->date(), QDate(2003, 1, 20));
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, cells[17].center());
  EXPECT_EQ(dialog->date(), QDate(2003, 1, 17));
}

TEST_F(DateSelectorTest, OkAndDoubleClickAcceptTheDayCancelRejects) {
  open(QDate(2003, 1, 20));
  picture();
  // A double click arrives as a click followed by a double-click event.
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, cells[17].center());
  QTest::mouseDClick(viewport(), Qt::LeftButton, {}, cells[17].center());
  // The activation accepts, and the click before it selected the 17th.
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->date(), QDate(2003, 1, 17));

  // A new dialog each time, so result() reflects only that button.
  open(QDate(2003, 1, 20));
  dialog->CancelButton->click();
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  open(QDate(2003, 1, 20));
  dialog->OKButton->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(DateSelectorTest, NavigationButtonsCarryTheirCaptionsAndHints) {
  open(QDate(2003, 1, 20));
  const std::pair<QToolButton*, const char*> hints[] = {{dialog->PrevYear, "Show the previous year"},
                                                        {dialog->PrevMonth, "Show the previous month"},
                                                        {dialog->DoCurrentDate, "Show today's date"},
                                                        {dialog->NextMonth, "Show the next month"},
                                                        {dialog->NextYear, "Show the next year"}};
  for (auto [button, hint] : hints) EXPECT_EQ(button->toolTip(), hint);
  EXPECT_EQ(dialog->PrevYear->text(), "Year");
  EXPECT_EQ(dialog->NextMonth->text(), "Month");
  EXPECT_EQ(dialog->Calendar->firstDayOfWeek(), Qt::Sunday);
  // The Ok button is neither default nor auto-default, so Return cannot accept the dialog.
  EXPECT_FALSE(dialog->OKButton->isDefault() || dialog->OKButton->autoDefault());
}

}  // namespace
}  // namespace velmora::calendarui
