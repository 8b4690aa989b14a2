/*
 * Lists the CUPS destinations as report printer entries. Driver and device come from each
 * destination's options, and either is left empty when its option is absent.
 */
#include "sysinfo/core/printer_probe.h"

#include <cups/cups.h>

namespace velmora::sysinfo {

std::vector<PrinterEntry> installedPrinters() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<PrinterEntry> printers;
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& dest = dests[i];
    if (dest.instance) continue;  // an instance is a set of options of a queue listed already
    auto option = [&dest](const char* name) {
      const char* value = cupsGetOption(name, dest.num_options, dest.options);
      return std::string(value ? value : "");
    };
    printers.push_back({dest.name, option("printer-make-and-model"), option("device-uri")});
  }
  // The destination array is freed only after every name and option value has been copied into
  // std::string entries.
  cupsFreeDests(count, dests);
  return printers;
}

}  // namespace velmora::sysinfo
