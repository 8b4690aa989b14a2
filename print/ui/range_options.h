#pragma once
// The common part of the two range dialogs (print and export): which days to
// take, the entry shown, all entries or a range of dates typed in the short
// date format or picked from the date selector. The caller sets the dates
// the dialog opens with, the short date format and the date picker, shows the
// dialog modally and, after OK, reads the dates and the flags.

#include <QDate>
#include <QDialog>
#include <functional>
#include <optional>

#include "print/core/short_date.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace velmora::printui {

// The texts that differ between the two dialogs.
struct RangeTexts {
  QString caption;
  QString currentOnly;  // "Print current entry only" ...
  QString all;
  QString range;
};

class TRangeOptions : public QDialog {
  Q_OBJECT
 public:
  // Opens the date selector on a day; the day chosen, or nullopt on Cancel.
  using PickDate = std::function<std::optional<QDate>(QDate initial)>;

  TRangeOptions(const RangeTexts& texts, QWidget* parent);

  // Qt's pattern of the short date format with a four-digit year ("M/d/yyyy").
  void setShortDateFormat(const QString& format);
  void setFromDate(QDate day) { m_fromDate = day; }
  void setToDate(QDate day) { m_toDate = day; }
  void setToday(std::function<QDate()> today) { m_today = std::move(today); }
  void setPickDate(PickDate pick) { m_pickDate = std::move(pick); }

  // After OK: the dates typed (both the from date when current only or all
  // is chosen, which the caller replaces) and the flags.
  QDate fromDate() const { return m_fromDate; }
  QDate toDate() const { return m_toDate; }
  bool currentOnly() const { return m_currentOnly; }
  bool all() const { return m_all; }

  QRadioButton *PrintCurrentOnly = nullptr, *PrintAll = nullptr, *PrintRangeOfDates = nullptr;
  QLabel *DateEditLabel = nullptr, *Label1 = nullptr, *DateFormat = nullptr;
  QLineEdit *DateEditFrom = nullptr, *DateEditTo = nullptr;
  QToolButton *CalendarFrom = nullptr, *CalendarTo = nullptr;
  QPushButton *OKButton = nullptr, *CancelButton = nullptr;

  virtual void SetButtons();
  // Leaving a date field: a typed date is normalised; any other text is
  // refused with a message and the date the dialog opened with comes back.
  void DateEditFromExit(QLineEdit* field);
  void CalendarFromClick(QLineEdit* field);
  void OKButtonClick();
  void CancelButtonClick() { reject(); }

 protected:
  // Adds a dialog's own panel below the date fields.
  void addPanel(QWidget* panel);
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormActivate();
  QWidget* createDatePanel();
  std::optional<print::TypedDate> typedDate(const QString& text) const;
  QString formatted(QDate day) const { return day.toString(m_shortDateFormat); }

  QVBoxLayout* m_layout = nullptr;
  bool m_initialising = true;
  QString m_shortDateFormat = "M/d/yyyy";
  print::ShortDatePattern m_pattern;
  QDate m_fromDate, m_toDate;
  bool m_currentOnly = false, m_all = false;
  std::function<QDate()> m_today = [] { return QDate::currentDate(); };
  PickDate m_pickDate;
};

}  // namespace velmora::printui
