/*
 * Builds the date dialog: a label naming the chosen day, the owner-drawn month calendar, a row of
 * month, year and Today buttons, then Ok and Cancel. Each selection change runs CalendarChange,
 * which records the date, rewrites the label and, when the month or year differs, fetches the
 * marks again and repaints. Painted day cells arrive in CalendarDrawCalendarCellEvent, which draws
 * the number and, on marked days, the red square from markRect. Selection changes are ignored
 * until the first show runs FormActivate.
 */
#include "calendar/ui/date_selector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "calendar/core/month_grid.h"
#include "calendar/ui/date_bridge.h"

namespace velmora::calendarui {
namespace {

// One triangle for a month, two for a year, pointing the way the step goes.
QIcon arrowIcon(bool back, int triangles) {
  // Each triangle takes an 8 by 12 cell, so two triangles make a 16 by 12 picture.
  QPixmap picture(8 * triangles, 12);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 40, 90));
  for (int i = 0; i < triangles; ++i) {
    const qreal x = 8 * i;
    // A back triangle has its tip at the left edge at mid-height and its base on the right; a
    // forward one is mirrored.
    const QPointF tip = back ? QPointF(x, 6) : QPointF(x + 8, 6);
    const qreal base = back ? x + 8 : x;
    p.drawPolygon(QPolygonF({tip, QPointF(base, 0), QPointF(base, 12)}));
  }
  return QIcon(picture);
}

}  // namespace

TDateSelector::TDateSelector(QWidget* parent) : QDialog(parent) {
  setObjectName("DateSelector");
  setWindowTitle("Select Date");
  // No close box: the dialog ends through Ok or Cancel.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ShowDatePanel = new QLabel(this);
  ShowDatePanel->setObjectName("ShowDatePanel");
  ShowDatePanel->setAlignment(Qt::AlignCenter);
  ShowDatePanel->setFrameShape(QFrame::Panel);
  ShowDatePanel->setFrameShadow(QFrame::Raised);
  ShowDatePanel->setMinimumHeight(24);
  layout->addWidget(ShowDatePanel);
  Calendar = new TCalendarWithGlyphs(this);
  Calendar->setObjectName("Calendar");
  Calendar->setFirstDayOfWeek(Qt::Sunday);
  Calendar->setNavigationBarVisible(false);  // the buttons below move the calendar
  Calendar->setMinimumSize(300, 190);
  // Routes each painted day cell to the dialog's own drawing, where the marks are known.
  Calendar->DrawCalendarCellEvent = [this](QPainter& canvas, int column, int row, const QRect& rect, CellState state,
                                           const QString& text) {
    CalendarDrawCalendarCellEvent(canvas, column, row, rect, state, text);
  };
  layout->addWidget(Calendar, 1);
  connect(Calendar, &QCalendarWidget::selectionChanged, this, &TDateSelector::CalendarChange);
  // activated comes from a double click or Return on a day, and it accepts the dialog.
  connect(Calendar, &QCalendarWidget::activated, this, &TDateSelector::CalendarDblClick);
  createButtons();
}

void TDateSelector::createButtons() {
  auto* row = new QHBoxLayout;
  row->setSpacing(20);
  // triangles: 0 for none; back: the picture points left and stands left of the caption.
  auto tool = [&](QToolButton*& b, const char* name, const char* caption, const char* hint, int triangles, bool back) {
    b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    if (triangles > 0) {
      b->setIcon(arrowIcon(back, triangles));
      b->setIconSize(QSize(8 * triangles, 12));
      b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // Right-to-left puts a forward button's arrow on the right of its caption.
    if (!back) b->setLayoutDirection(Qt::RightToLeft);
    row->addWidget(b);
  };
  row->addStretch(1);
  tool(PrevYear, "PrevYear", "Year", "Show the previous year", 2, true);
  tool(PrevMonth, "PrevMonth", "Month", "Show the previous month", 1, true);
  tool(DoCurrentDate, "DoCurrentDate", "Today", "Show today's date", 0, true);
  tool(NextMonth, "NextMonth", "Month", "Show the next month", 1, false);
  tool(NextYear, "NextYear", "Year", "Show the next year", 2, false);
  row->addStretch(1);
  connect(PrevYear, &QToolButton::clicked, this, &TDateSelector::PrevYearClick);
  connect(PrevMonth, &QToolButton::clicked, this, &TDateSelector::PrevMonthClick);
  connect(DoCurrentDate, &QToolButton::clicked, this, &TDateSelector::TodayClick);
  connect(NextMonth, &QToolButton::clicked, this, &TDateSelector::NextMonthClick);
  connect(NextYear, &QToolButton::clicked, this, &TDateSelector::NextYearClick);
  // layout() is the vertical layout made in the constructor, so this row lands below the calendar;
  // createButtons must run after that layout exists.
  layout()->addItem(row);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  for (auto [button, name, caption] :
       {std::tuple{&OKButton, "OKButton", "Ok"}, {&CancelButton, "CancelButton", "Cancel"}}) {
    *button = new QPushButton(caption, this);
    (*button)->setObjectName(name);
    (*button)->setAutoDefault(false);
    (*button)->setFocusPolicy(Qt::ClickFocus);  // not reachable by Tab
    bottom->addWidget(*button);
  }
  connect(OKButton, &QPushButton::clicked, this, &TDateSelector::OKButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TDateSelector::CancelButtonClick);
  layout()->addItem(bottom);
}

void TDateSelector::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show initialises; showing the dialog again keeps the day the user reached.
  if (m_initialising) FormActivate();
}

void TDateSelector::FormActivate() {
  Calendar->setSelectedDate(m_initialDate);  // ignored: still initialising
  m_initialising = false;
  // Called directly because the selection above was ignored; this sets date() and the label and
  // makes the first marks request.
  CalendarChange();
}

void TDateSelector::CalendarChange() {
  if (m_initialising) return;
  m_selectedDate = Calendar->selectedDate();
  // Day and month names come from the default locale; in English, 20 January 2003 reads Monday,
  // January 20, 2003.
  ShowDatePanel->setText(QLocale().toString(m_selectedDate, "dddd, MMMM d, yyyy"));
  // Marks are asked for only when the month or the year changes.
  if (m_marks.showMonth(m_selectedDate.year(), m_selectedDate.month())) Calendar->update();
}

void TDateSelector::CalendarDrawCalendarCellEvent(QPainter& canvas, int, int, const QRect& rect, CellState,
                                                  const QString& text) {
  // Only day numbers of one or two digits are drawn; longer text leaves the cell untouched.
  if (text.size() > 2) return;
  // The day number in the top right corner, on the cell's colour.
  canvas.fillRect(rect, canvas.brush());
  const QFontMetrics metrics = canvas.fontMetrics();
  canvas.save();
  canvas.setClipRect(rect);
  // right() is the last pixel, so the text ends one past it: for right() 45 and a 14 pixel wide
  // number, x is 32. A baseline at top plus ascent puts the glyph tops on the cell's top edge.
  canvas.drawText(rect.right() + 1 - metrics.horizontalAdvance(text), rect.top() + metrics.ascent(), text);
  canvas.restore();
  // Cell text has no leading zero, which matches the callback's "1" to "31".
  if (m_marks.isMarked(text.toStdString())) {
    // QRect's right and bottom are the last pixel, so one is added to make them one past, as
    // markRect expects; the width and height below subtract them back.
    const calendar::CellRect mark = calendar::markRect({rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
    canvas.fillRect(QRect(mark.left, mark.top, mark.right - mark.left, mark.bottom - mark.top), Qt::red);
    canvas.setBrush(Qt::white);
  }
}

calendar::Date TDateSelector::gridDate() const { return toCoreDate(Calendar->selectedDate()); }
void TDateSelector::moveTo(calendar::Date day) { Calendar->setSelectedDate(toQDate(day)); }

void TDateSelector::PrevYearClick() { moveTo(calendar::addYears(gridDate(), -1)); }
// Steps go through the core arithmetic, so month ends clamp: 31 January 2004 steps forward to 29
// February. The resulting selection change then runs CalendarChange.
void TDateSelector::PrevMonthClick() { moveTo(calendar::addMonths(gridDate(), -1)); }
void TDateSelector::TodayClick() { Calendar->setSelectedDate(m_today()); }
void TDateSelector::NextMonthClick() { moveTo(calendar::addMonths(gridDate(), 1)); }
void TDateSelector::NextYearClick() { moveTo(calendar::addYears(gridDate(), 1)); }

}  // namespace velmora::calendarui
