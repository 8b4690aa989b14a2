/*
 * Keeps the printer list and the high-resolution printer as function-local statics, built on first
 * use, and replaces the list with the filtered installed printers.
 */
#include "platform/qt/printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace velmora::platformqt {

QStringList& programPrinters() {
  static QStringList printers;
  return printers;
}

QPrinter& programPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

QStringList fixedPrinterList(QStringList installed) {
  if (installed.size() == 1 && installed.front().contains("Rendering")) installed.clear();
  return installed;
}

void fixPrinterList() { programPrinters() = fixedPrinterList(QPrinterInfo::availablePrinterNames()); }

}  // namespace velmora::platformqt
