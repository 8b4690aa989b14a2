#include "platform/qt/printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace velmora::platformqt {

QStringList& ProgramPrinters() {
  static QStringList printers;
  return printers;
}

QPrinter& ProgramPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

void FixPrinterList() {
  auto& printers = ProgramPrinters();
  printers = QPrinterInfo::availablePrinterNames();
  if (printers.size() == 1 && printers.front().contains("Rendering")) printers.clear();
}

}  // namespace velmora::platformqt
