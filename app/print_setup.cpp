#include "app/print_setup.h"

#include <QPrintDialog>
#include <QPrinter>

#include "platform/widgets/message_boxes.h"
#include "platform/qt/printers.h"

namespace velmora::app {

void ShowPrinterSetup(QWidget* parent) {
  if (platformqt::ProgramPrinters().isEmpty()) {
    platformui::InfoBox("No printers installed");
    return;
  }
  QPrintDialog dialog(&platformqt::ProgramPrinter(), parent);
  dialog.setWindowTitle("Print Setup");
  dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
  platformui::CenterForm(dialog);
  dialog.exec();  // on OK the dialog has already set the printer's settings
}

}  // namespace velmora::app
