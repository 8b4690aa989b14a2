// File > Export to RTF: the days chosen in the export dialog written as
// yyyymmdd.RTF files into the folder chosen, with a progress window and a
// summary that names what failed.

#include "app/date_bridge.h"
#include "app/date_format.h"
#include "app/date_picker.h"
#include "app/main_screen.h"
#include "platform/widgets/convert_notify.h"
#include "platform/widgets/message_boxes.h"
#include "print/core/rtf_export.h"
#include "print/ui/save_options.h"

namespace velmora::app {

void TMainScreen::Export1Click() {
  if (!SaveButtonClick()) return;
  printui::TSaveOptions options(this);
  options.setShortDateFormat(shortDateFormat());
  options.setFromDate(CurrentDate);
  options.setToDate(toQDate(m_setting.today()));
  options.setToday([this] { return toQDate(m_setting.today()); });
  options.setPickDate(datePicker(this, m_store.files()));
  options.setDirectory(m_setting.programDir);
  options.adjustSize();
  platformui::CenterForm(options);
  if (options.exec() != QDialog::Accepted) return;

  const std::string folder = options.directory().toStdString();
  const store::DayRange range = ChosenDays(options, CurrentDate, m_store.files());
  print::ExportResult result;
  {
    BusyCursor busy;
    platformui::TConvertNotify notify;
    notify.report("Exporting...", "");
    result = print::exportDays(m_fs, m_store, range, folder, [&notify](store::Date day) {
      notify.report("Exporting...", "Processing entry for " + toQDate(day).toString(shortDateFormat()));
    });
  }
  platformui::InfoBox(QString::fromStdString(print::exportSummary(result, folder)));
  FindDateRecord();
  LoadRichText();
}

}  // namespace velmora::app
