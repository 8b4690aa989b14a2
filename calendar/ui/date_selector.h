#pragma once
// TDateSelector ("Select Date"): a month calendar in which every day with an
// entry carries a small red square. The caller sets the day to show first and
// the callback that lists the marked days of a month, shows the dialog
// modally and, after OK, reads date().

#include <QDate>
#include <QDialog>
#include <functional>

#include "calendar/core/month_grid.h"
#include "calendar/core/month_marks.h"
#include "calendar/ui/calendar_with_glyphs.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace velmora::calendarui {

class TDateSelector : public QDialog {
  Q_OBJECT
 public:
  explicit TDateSelector(QWidget* parent = nullptr);

  void setInitialDate(QDate day) { m_initialDate = day; }
  void setMonthMarksCallback(calendar::MonthMarksCallback callback) { m_marks.setCallback(std::move(callback)); }
  // The clock of the "Today" button (tests fix it).
  void setToday(std::function<QDate()> today) { m_today = std::move(today); }

  // The calendar's date at its last change.
  QDate date() const { return m_selectedDate; }
  const calendar::MonthMarks& marks() const { return m_marks; }

  QLabel* ShowDatePanel = nullptr;
  TCalendarWithGlyphs* Calendar = nullptr;
  QToolButton *PrevYear = nullptr, *PrevMonth = nullptr, *DoCurrentDate = nullptr, *NextMonth = nullptr,
              *NextYear = nullptr;
  QPushButton *OKButton = nullptr, *CancelButton = nullptr;

  void CalendarChange();
  void CalendarDrawCalendarCellEvent(QPainter& canvas, int column, int row, const QRect& rect, CellState state,
                                     const QString& text);
  void PrevYearClick();
  void PrevMonthClick();
  void TodayClick();
  void NextMonthClick();
  void NextYearClick();
  void OKButtonClick() { accept(); }
  void CancelButtonClick() { reject(); }
  void CalendarDblClick() { OKButtonClick(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormActivate();
  void createButtons();
  calendar::Date gridDate() const;
  void moveTo(calendar::Date day);

  bool m_initialising = true;  // until the first activation calendar changes are ignored
  calendar::MonthMarks m_marks;
  QDate m_initialDate = QDate::currentDate();
  QDate m_selectedDate;
  std::function<QDate()> m_today = [] { return QDate::currentDate(); };
};

}  // namespace velmora::calendarui
