#pragma once
// The calendar buttons of the range dialogs: the date selector with the days
// that have entries marked.
#include <QApplication>

#include "print/ui/range_options.h"
#include "store/core/entry_files.h"

namespace velmora::app {

printui::TRangeOptions::PickDate DatePicker(QWidget* parent, const store::EntryFiles& entries);

// The hourglass while a walk over the entries runs.
struct BusyCursor {
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace velmora::app
