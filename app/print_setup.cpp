#include "app/print_setup.h"

#include <QPrintDialog>
#include <QPrinter>

#include "platform/qt/printers.h"
#include "platform/widgets/message_boxes.h"

namespace velmora::app {

void showPrinterSetup(QWidget* parent) {
  if (platformqt::programPrinters().isEmpty()) {
    platformui::InfoBox("No printers installed");
    return;
  }
  QPrintDialog dialog(&platformqt::programPrinter(), parent);
  dialog.setWindowTitle("Print Setup");
  dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
  platformui::CenterForm(dialog);
  dialog.exec();  // on OK the dialog has already set the printer's settings
}

}  // namespace velmora::app
