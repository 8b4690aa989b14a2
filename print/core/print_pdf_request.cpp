/*
 * Turns the arguments of a PDF print into a request, or into the first reason they are wrong. For
 * example, "--from 20030301 --to 20030305 out.pdf" gives both days and the file, with merge off.
 */
#include "print/core/print_pdf_request.h"

#include <optional>

namespace velmora::print {

std::variant<PrintPdfRequest, std::string> parsePrintPdfRequest(const std::vector<std::string>& args) {
  PrintPdfRequest request;
  std::optional<store::Date> from, to;
  std::optional<std::string> pdfFile;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--merge") {
      request.merge = true;
    } else if (arg == "--from" || arg == "--to") {
      // A flag at the end of the list has no date after it.
      if (i + 1 >= args.size()) return arg + " needs a date key";
      const auto day = store::parseDateKey(args[++i]);
      if (!day) return "not a date key (yyyymmdd): " + args[i];
      (arg == "--from" ? from : to) = day;
    } else if (arg.starts_with("-") || pdfFile) {
      return "unknown argument " + arg;
    } else {
      pdfFile = arg;
    }
  }
  // A repeated --from or --to is not refused; the later one wins.
  if (!from || !to) return "give both --from and --to";
  if (!pdfFile || pdfFile->empty()) return "name the PDF file to write";
  request.from = *from;
  request.to = *to;
  request.pdfFile = *pdfFile;
  return request;
}

}  // namespace velmora::print
