#pragma once
// The printers of the printing system (CUPS), for the configuration report.

#include <vector>

#include "sysinfo/core/configuration_report.h"

namespace velmora::sysinfo {

// Every printer queue the print server knows: its name, its make and model as
// the driver, and its device URI as the port. Empty when there is no server.
std::vector<PrinterEntry> installedPrinters();

}  // namespace velmora::sysinfo
