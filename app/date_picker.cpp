/*
 * Connects the print and export range dialogs to the diary's entries. datePicker returns a
 * callback that builds a fresh date selector on each call. ChosenDays turns the dialog's choice
 * into a store day range.
 */
#include "app/date_picker.h"

#include "app/date_bridge.h"
#include "calendar/ui/date_selector.h"
#include "platform/widgets/message_boxes.h"

namespace velmora::app {

printui::TRangeOptions::PickDate datePicker(QWidget* parent, const store::EntryFiles& entries) {
  // entries is captured by reference, so the EntryFiles object must outlive every call of the
  // returned picker. Each call seeds the selector with the day given and takes today and the
  // month's marked days from the entries. It returns the chosen day, or nullopt when the selector
  // is not accepted.
  return [parent, &entries](QDate initial) -> std::optional<QDate> {
    calendarui::TDateSelector selector(parent);
    selector.setInitialDate(initial);
    selector.setToday([&entries] { return toQDate(entries.today()); });
    selector.setMonthMarksCallback([&entries](std::vector<std::string>& days, int year, int month) {
      entries.MarkDaysWithEntries(days, year, month);
    });
    selector.adjustSize();
    platformui::CenterForm(selector);
    if (selector.exec() != QDialog::Accepted) return std::nullopt;
    return selector.date();
  };
}

store::DayRange ChosenDays(const printui::TRangeOptions& options, QDate currentDate, const store::EntryFiles& entries) {
  // currentOnly is tested before all, so it wins if both are set.
  if (options.currentOnly()) return store::currentEntryOnly(toDate(currentDate));
  if (options.all()) return store::allEntries(entries);
  return {toDate(options.fromDate()), toDate(options.toDate())};
}

}  // namespace velmora::app
