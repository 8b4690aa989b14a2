/*
 * Builds the range dialog that the print and export dialogs share, and keeps its controls
 * consistent. Each radio click and each text change in a date field runs SetButtons. SetButtons
 * enables the date controls only for a range, and enables OK only when both fields read as dates.
 * The fields are filled from the stored dates on the first show, normalised when focus moves to
 * another control, and read again by OKButtonClick, which stores dates and flags before accepting.
 * Text is read with Qt's pattern of the short date format first, then by print::parseShortDate
 * with the derived pattern and today's date.
 */
#include "print/ui/range_options.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/widgets/message_boxes.h"

namespace velmora::printui {

namespace {

// The conversions go field by field in both directions; month and day pass through unsigned
// because the chrono types take unsigned values.
store::Date toCoreDate(QDate day) {
  return store::Date{std::chrono::year{day.year()}, std::chrono::month{static_cast<unsigned>(day.month())},
                     std::chrono::day{static_cast<unsigned>(day.day())}};
}

QDate toQDate(store::Date day) {
  return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
               static_cast<int>(static_cast<unsigned>(day.day())));
}

// A small leaf of a wall calendar for the calendar buttons.
QIcon calendarIcon() {
  // A 16 by 16 picture: a white frame with a red band along the top, then three rows of four grey
  // day marks at x = 3, 6, 9, 12 and y = 7, 9, 11.
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawRect(1, 2, 13, 12);
  painter.fillRect(2, 3, 12, 3, QColor(0xB0, 0x20, 0x20));
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) painter.fillRect(3 + column * 3, 7 + row * 2, 2, 1, Qt::darkGray);
  }
  return QIcon(picture);
}

QRadioButton* radio(const QString& name, const QString& text, const QString& hint, QWidget* parent) {
  auto* button = new QRadioButton(text, parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  return button;
}

}  // namespace

// The order matters: radio buttons, then the date panel, then the OK/Cancel row last. addPanel
// relies on that row being the final layout item.
TRangeOptions::TRangeOptions(const RangeTexts& texts, QWidget* parent) : QDialog(parent) {
  // No close box: the dialog ends with its buttons (or Escape).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(texts.caption);
  m_layout = new QVBoxLayout(this);
  PrintCurrentOnly = radio("PrintCurrentOnly", texts.currentOnly, "Print only the currntly showing entry", this);
  PrintAll = radio("PrintAll", texts.all, "Print all diary entries", this);
  PrintRangeOfDates = radio("PrintRangeOfDates", texts.range,
                            "Print diary entries that fall between a starting\nand ending date", this);
  PrintCurrentOnly->setChecked(true);
  // One choice always stands: clicking the chosen button again keeps it.
  auto* group = new QButtonGroup(this);
  for (QRadioButton* button : {PrintCurrentOnly, PrintAll, PrintRangeOfDates}) {
    group->addButton(button);
    m_layout->addWidget(button);
    connect(button, &QRadioButton::clicked, this, [this] { SetButtons(); });
  }
  m_layout->addWidget(createDatePanel());

  auto* buttons = new QHBoxLayout;
  OKButton = new QPushButton("Ok", this);
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  m_layout->addLayout(buttons);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
  // This applies the default format so m_pattern matches m_shortDateFormat even if the caller
  // never sets one; DateFormat must already exist, which createDatePanel ensures.
  setShortDateFormat(m_shortDateFormat);
}

QWidget* TRangeOptions::createDatePanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("DatePanel");
  auto* grid = new QGridLayout(panel);
  DateEditLabel = new QLabel("Starting Date", panel);
  Label1 = new QLabel("Ending Date", panel);
  DateEditFrom = new QLineEdit(panel);
  DateEditFrom->setObjectName("DateEditFrom");
  DateEditFrom->setToolTip("Print diary entries starting with this date");
  DateEditTo = new QLineEdit(panel);
  DateEditTo->setObjectName("DateEditTo");
  DateEditTo->setToolTip("Print diary entries up to and including this date");
  CalendarFrom = new QToolButton(panel);
  CalendarFrom->setObjectName("CalendarFrom");
  CalendarFrom->setToolTip("Select the starting date from a calendar");
  CalendarTo = new QToolButton(panel);
  CalendarTo->setObjectName("CalendarTo");
  CalendarTo->setToolTip("Select the ending date from a calendar");
  DateFormat = new QLabel(panel);
  DateFormat->setObjectName("DateFormat");
  DateFormat->setAlignment(Qt::AlignHCenter);
  grid->addWidget(DateEditLabel, 0, 0);
  grid->addWidget(DateEditFrom, 0, 1);
  grid->addWidget(CalendarFrom, 0, 2);
  grid->addWidget(Label1, 1, 0);
  grid->addWidget(DateEditTo, 1, 1);
  grid->addWidget(CalendarTo, 1, 2);
  grid->addWidget(DateFormat, 2, 0, 1, 3);
  // Both pairs get the same wiring. The dialog filters each field's events so a focus loss reaches
  // DateEditFromExit, and each calendar button captures its own field by value, so it fills only
  // that field.
  for (auto [field, button] : {std::pair{DateEditFrom, CalendarFrom}, std::pair{DateEditTo, CalendarTo}}) {
    button->setIcon(calendarIcon());
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, [this] { SetButtons(); });
    connect(button, &QToolButton::clicked, this, [this, field = field] { CalendarFromClick(field); });
  }
  return panel;
}

void TRangeOptions::setShortDateFormat(const QString& format) {
  m_shortDateFormat = format;
  // The pattern is derived once here, so typedDate and the shown format stay in step; fields
  // already filled by FormActivate are not rewritten in the new format.
  m_pattern = print::patternOf(format.toStdString());
  DateFormat->setText("(use: " + format + ")");
}

// count() - 1 is the index of the OK/Cancel row, so each panel lands just above the buttons and
// below any panel added before it.
void TRangeOptions::addPanel(QWidget* panel) { m_layout->insertWidget(m_layout->count() - 1, panel); }

void TRangeOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The fields are filled only on the first show, so dates set before showing appear, and a later
  // hide and show keeps what the user typed.
  if (m_initialising) FormActivate();
}

void TRangeOptions::FormActivate() {
  DateEditFrom->setText(formatted(m_fromDate));
  DateEditTo->setText(formatted(m_toDate));
  SetButtons();
  m_initialising = false;
}

bool TRangeOptions::eventFilter(QObject* watched, QEvent* event) {
  // Only a move to another control of the dialog leaves the field; switching
  // windows (or the message box of a refusal) does not.
  if (event->type() == QEvent::FocusOut && isVisible()) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == DateEditFrom || watched == DateEditTo) DateEditFromExit(static_cast<QLineEdit*>(watched));
    }
  }
  // The filter never swallows the event itself; the field still gets its own focus-out handling.
  return QDialog::eventFilter(watched, event);
}

std::optional<print::TypedDate> TRangeOptions::typedDate(const QString& text) const {
  // A format may name the month ("d MMM yyyy"): what the dialog writes itself
  // is read back as it stands; numbers are read in the format's order.
  if (const QDate written = QDate::fromString(text.trimmed(), m_shortDateFormat); written.isValid()) {
    return print::TypedDate{toCoreDate(written), false};
  }
  // Example: "5/6" fails QDate::fromString with "M/d/yyyy", and the fallback takes the missing
  // year from today, giving 5/6/2026 when today is 12/12/2026.
  return print::parseShortDate(text.toUpper().toStdString(), m_pattern, toCoreDate(m_today()));
}

void TRangeOptions::SetButtons() {
  const bool range = PrintRangeOfDates->isChecked();
  for (QWidget* control : {static_cast<QWidget*>(DateEditFrom), static_cast<QWidget*>(DateEditTo),
                           static_cast<QWidget*>(CalendarFrom), static_cast<QWidget*>(CalendarTo)}) {
    control->setEnabled(range);
  }
  // For current only and all, OK stays enabled whatever the fields hold; for a range, an empty
  // field or "2/30/2003" disables it.
  OKButton->setEnabled(!range || (typedDate(DateEditFrom->text()) && typedDate(DateEditTo->text())));
}

void TRangeOptions::DateEditFromExit(QLineEdit* field) {
  const QString text = field->text().toUpper();
  // Empty text is left as it is and only affects the OK state.
  if (!text.isEmpty()) {
    if (const auto typed = typedDate(text)) {
      // A time after the date is dropped: the dialog deals in days.
      field->setText(formatted(toQDate(typed->day)));
    } else {
      platformui::InfoBox("Please use the date format " + m_shortDateFormat + "\n   Example: " + formatted(m_today()));
      // The field gets back the stored date (as given, or as saved by an earlier OK), not the last
      // valid text; focus then returns to the field.
      field->setText(formatted(field == DateEditFrom ? m_fromDate : m_toDate));
      field->setFocus(Qt::OtherFocusReason);
    }
  }
  SetButtons();
}

void TRangeOptions::CalendarFromClick(QLineEdit* field) {
  // With no picker set, the button does nothing.
  if (!m_pickDate) return;
  const auto typed = typedDate(field->text());
  // The picker opens on the field's own date when it parses, otherwise on today.
  const QDate initial = typed ? toQDate(typed->day) : m_today();
  if (const auto chosen = m_pickDate(initial)) field->setText(formatted(*chosen));
}

void TRangeOptions::OKButtonClick() {
  m_currentOnly = PrintCurrentOnly->isChecked();
  m_all = PrintAll->isChecked();
  if (m_currentOnly || m_all) {
    // Neither field is read here, so typed text is ignored and both results equal the stored from
    // date.
    m_toDate = m_fromDate;
  } else {
    const auto from = typedDate(DateEditFrom->text()), to = typedDate(DateEditTo->text());
    if (!from || !to) return;  // OK is disabled then
    m_fromDate = toQDate(from->day);
    // Only the day is kept, so a time typed after either date is dropped.
    m_toDate = toQDate(to->day);
  }
  accept();
}

}  // namespace velmora::printui
