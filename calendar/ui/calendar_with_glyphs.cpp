#include "calendar/ui/calendar_with_glyphs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>

#include "calendar/core/month_grid.h"
#include "calendar/ui/date_bridge.h"

namespace velmora::calendarui {

TCalendarWithGlyphs::TCalendarWithGlyphs(QWidget* parent) : QCalendarWidget(parent) {
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
  setGridVisible(true);
  // Red belongs to the marks of days with entries, not to weekends.
  for (Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) setWeekdayTextFormat(day, weekdayTextFormat(Qt::Monday));
  m_view = findChild<QTableView*>();
  if (m_view) m_view->viewport()->installEventFilter(this);
}

bool TCalendarWithGlyphs::isShownMonth(QDate date) const {
  return date.month() == monthShown() && date.year() == yearShown();
}

void TCalendarWithGlyphs::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
  if (!isShownMonth(date)) {
    painter->fillRect(rect, palette().base());
    return;
  }
  const QString text = QString::number(date.day());
  if (!DrawCalendarCellEvent) {
    QCalendarWidget::paintCell(painter, rect, date);
    return;
  }
  const CellState state{date == selectedDate()};
  const calendar::GridCell cell = calendar::cellOfDay(toCoreDate(date));
  painter->save();
  painter->setBrush(state.selected ? palette().highlight() : palette().base());
  painter->setPen(state.selected ? palette().highlightedText().color() : palette().text().color());
  DrawCalendarCellEvent(*painter, cell.column, cell.row, rect, state, text);
  painter->restore();
}

bool TCalendarWithGlyphs::isOutsideMonth(const QPoint& viewportPoint) const {
  const QModelIndex index = m_view->indexAt(viewportPoint);
  if (!index.isValid() || index.row() == 0) return false;  // row 0 holds the day names
  // Days of the month before can only stand in the first week row, and they
  // are numbered from 22 on; days of the month after stand in the last two
  // rows and are numbered up to 14.
  const int day = index.data().toInt();
  const int week = index.row() - 1;
  return (week == 0 && day > 7) || (week >= 4 && day < 15);
}

bool TCalendarWithGlyphs::eventFilter(QObject* watched, QEvent* event) {
  if (m_view && watched == m_view->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        if (isOutsideMonth(static_cast<QMouseEvent*>(event)->position().toPoint())) return true;
        break;
      default: break;
    }
  }
  return QCalendarWidget::eventFilter(watched, event);
}

}  // namespace velmora::calendarui
