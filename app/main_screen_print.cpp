// File > Print: the days chosen in the print dialog, each on its own pages or
// merged, on the printer of "Print Setup" or, without a printer, into a PDF
// file the user names.

#include <QFileDialog>
#include <QPrinter>
#include <memory>

#include "app/date_bridge.h"
#include "app/date_format.h"
#include "app/date_picker.h"
#include "app/main_screen.h"
#include "platform/qt/printers.h"
#include "platform/widgets/message_boxes.h"
#include "print/ui/print_options.h"
#include "print/ui/print_status_form.h"
#include "print/ui/print_target.h"

namespace velmora::app {

namespace {

// Without a printer the entries may still go to paper later: a PDF file with
// the same page rules. nullptr when the user declines.
std::unique_ptr<QPrinter> pdfPrinter(QWidget* parent, const QString& programDir) {
  if (!platformui::ConfirmBox("Print to a PDF file instead?")) return nullptr;
  QFileDialog dialog(parent, "Print to PDF File", programDir + "Velmora.pdf", "PDF files (*.pdf)");
  dialog.setObjectName("PdfFileDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("pdf");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return nullptr;
  return printui::makePdfPrinter(dialog.selectedFiles().first());
}

}  // namespace

void TMainScreen::PrintNowClick() {
  if (!SaveButtonClick()) return;
  std::unique_ptr<QPrinter> pdf;
  if (platformqt::programPrinters().isEmpty()) {
    platformui::InfoBox("No printers installed");
    pdf = pdfPrinter(this, m_setting.programDir);
    if (!pdf) return;
  }
  printui::TPrintOptions options(this);
  options.setShortDateFormat(shortDateFormat());
  options.setFromDate(CurrentDate);
  options.setToDate(toQDate(m_setting.today()));
  options.setToday([this] { return toQDate(m_setting.today()); });
  options.setPickDate(datePicker(this, m_store.files()));
  options.adjustSize();
  platformui::CenterForm(options);
  if (options.exec() != QDialog::Accepted) return;

  const store::DayRange range = ChosenDays(options, CurrentDate, m_store.files());
  printui::PrintDays days{toQDate(range.first),
                          toQDate(range.last),
                          [this](QDate day) -> std::optional<std::string> {
                            auto plain = m_store.readEntry(toDate(day));
                            return plain ? std::optional<std::string>(plain->view()) : std::nullopt;
                          },
                          {}};
  printui::QPrinterTarget target(pdf ? *pdf : platformqt::programPrinter());
  {
    printui::TPrintStatusForm status(target, std::move(days), options.merge(), shortDateFormat(), this);
    platformui::CenterForm(status);
    status.exec();
  }
  if (!target.finish()) platformui::ErrorBox("The printed file could not be completed.");
  FindDateRecord();
  LoadRichText();
}

}  // namespace velmora::app
