#pragma once
// TCalendarWithGlyphs: the month calendar whose day cells its owner draws.
// Cells of the shown month carry their day number as text; the cells before
// the 1st and after the last day are empty and cannot be selected.

#include <QCalendarWidget>
#include <functional>

class QTableView;

namespace velmora::calendarui {

struct CellState {
  bool selected = false;
};

class TCalendarWithGlyphs : public QCalendarWidget {
  Q_OBJECT
 public:
  // Draws a day cell instead of the calendar: the canvas comes with the
  // brush and pen the calendar chose for a normal or a selected cell.
  using DrawCellEvent = std::function<void(QPainter& canvas, int column, int row, const QRect& rect, CellState state,
                                           const QString& text)>;

  explicit TCalendarWithGlyphs(QWidget* parent = nullptr);

  DrawCellEvent DrawCalendarCellEvent;

 protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isShownMonth(QDate date) const;
  // True for a point over one of the empty cells around the shown month.
  bool isOutsideMonth(const QPoint& viewportPoint) const;

  QTableView* m_view = nullptr;
};

}  // namespace velmora::calendarui
