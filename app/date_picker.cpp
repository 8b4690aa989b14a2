#include "app/date_picker.h"

#include "app/date_bridge.h"
#include "calendar/ui/date_selector.h"
#include "platform/widgets/message_boxes.h"

namespace velmora::app {

printui::TRangeOptions::PickDate DatePicker(QWidget* parent, const store::EntryFiles& entries) {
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

}  // namespace velmora::app
