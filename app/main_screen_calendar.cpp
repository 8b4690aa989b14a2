// The calendar button: the date selector opens on the day shown and moves the
// diary to the day chosen.

#include "app/date_bridge.h"
#include "app/main_screen.h"
#include "calendar/ui/date_selector.h"
#include "platform/widgets/message_boxes.h"

namespace velmora::app {

void TMainScreen::CalendarButtonClick() {
  if (!SaveButtonClick()) return;
  calendarui::TDateSelector selector(this);
  selector.setInitialDate(CurrentDate);
  selector.setToday([this] { return toQDate(m_setting.today()); });
  selector.setMonthMarksCallback([this](std::vector<std::string>& days, int year, int month) {
    m_store.files().MarkDaysWithEntries(days, year, month);
  });
  selector.adjustSize();
  platformui::CenterForm(selector);
  if (selector.exec() != QDialog::Accepted) return;
  CurrentDate = selector.date();
  FindDateRecord();
  LoadRichText();
}

}  // namespace velmora::app
