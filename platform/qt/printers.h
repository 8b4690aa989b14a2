#pragma once
#include <QStringList>

class QPrinter;

namespace velmora::platformqt {

// The printers the program offers. At start the list is fixed once: a machine
// whose only printer is a rendering pseudo-printer (its name contains
// "Rendering") counts as a machine without printers.
QStringList& programPrinters();
void fixPrinterList();

// The program's printers out of the installed ones: an only printer whose name
// contains "Rendering" is dropped.
QStringList fixedPrinterList(QStringList installed);

// The printer that "Print Setup" configures and printing uses.
QPrinter& programPrinter();

}  // namespace velmora::platformqt
