#pragma once
// What the diary window hands the range dialogs (print and export) and reads
// from them.
#include <QApplication>

#include "print/ui/range_options.h"
#include "store/core/entry_files.h"

namespace velmora::app {

// The calendar buttons: the date selector with the days that have entries marked.
printui::TRangeOptions::PickDate datePicker(QWidget* parent, const store::EntryFiles& entries);

// The days a range dialog chose: the day shown, all entries, or the range typed.
store::DayRange ChosenDays(const printui::TRangeOptions& options, QDate currentDate, const store::EntryFiles& entries);

// The hourglass while a walk over the entries runs.
struct BusyCursor {
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace velmora::app
