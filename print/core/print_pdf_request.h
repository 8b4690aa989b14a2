#pragma once
// The command line of printing a range of days into a PDF file without a
// display: "--from yyyymmdd --to yyyymmdd [--merge] OUT.pdf". velmora-cli
// print-pdf and the printing program it runs read it alike.

#include <string>
#include <variant>
#include <vector>

#include "store/core/date_key.h"

namespace velmora::print {

struct PrintPdfRequest {
  store::Date from{}, to{};  // both included; nothing is printed when from is after to
  bool merge = false;        // the days one after another in one document, not each on its own pages
  std::string pdfFile;
};

inline constexpr char kPrintPdfUsage[] = "--from DATEKEY --to DATEKEY [--merge] OUT.pdf";

// The request, or the reason the arguments are wrong.
std::variant<PrintPdfRequest, std::string> parsePrintPdfRequest(const std::vector<std::string>& args);

}  // namespace velmora::print
