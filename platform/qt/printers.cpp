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

QStringList FixedPrinterList(QStringList installed) {
  if (installed.size() == 1 && installed.front().contains("Rendering")) installed.clear();
  return installed;
}

void FixPrinterList() { ProgramPrinters() = FixedPrinterList(QPrinterInfo::availablePrinterNames()); }

}  // namespace velmora::platformqt
