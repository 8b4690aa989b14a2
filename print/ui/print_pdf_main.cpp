// velmora-print-pdf: prints a range of days into a PDF file as File > Print
// does, without a display. velmora-cli print-pdf runs it and hands it the
// days' plain entries on standard input (print/core/entry_stream.h), so this
// program never opens the diary nor sees its password.
//
//   velmora-print-pdf --from yyyymmdd --to yyyymmdd [--merge] OUT.pdf
//
// The file appears only once it is complete: the PDF is written beside it
// under a temporary name and renamed over it at the end.

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <iostream>

#include "platform/fs/atomic_file.h"
#include "platform/fs/real_file_system.h"
#include "print/core/entry_stream.h"
#include "print/core/print_pdf_request.h"
#include "print/ui/entry_printing.h"
#include "print/ui/print_target.h"
#include "richtext/widgets/wp_rich_text.h"

namespace velmora::printui {
namespace {

constexpr int kExitOk = 0, kExitError = 1, kExitUsage = 2;
constexpr char kName[] = "velmora-print-pdf: ";

QDate toQDate(store::Date day) { return QDate::fromString(QString::fromStdString(store::DateKey(day)), "yyyyMMdd"); }

PrintOutcome printInto(QPrinter& printer, const print::PrintPdfRequest& request, print::EntryStreamReader& entries,
                       bool& printedAny) {
  PrintDays days{
      toQDate(request.from),
      toQDate(request.to),
      [&entries](QDate day) { return entries.entryFor(*store::parseDateKey(day.toString("yyyyMMdd").toStdString())); },
      {}};
  QPrinterTarget target(printer);
  richtext::TWPRichText document, loader;
  const PrintOutcome outcome =
      request.merge ? PrintEntriesMerged(target, document, loader, days) : PrintEntriesSeperate(target, document, days);
  const bool finished = target.finish();
  printedAny = target.jobCount() > 0;
  return finished ? outcome : PrintOutcome::Failed;
}

// The file the PDF is written into before it takes its name: private, as the
// entries it holds, and created new (never a file or link planted there).
base::Status createPrivateFile(fs::FileSystem& fs, const std::string& path) {
  auto created = fs.createFile(path, fs::kPrivateFilePermissions);
  return created ? (*created)->close() : created.status();
}

int printPdf(const print::PrintPdfRequest& request) {
  fs::RealFileSystem fs;
  const std::string temporary = fs::temporaryPathFor(request.pdfFile);
  if (const base::Status created = createPrivateFile(fs, temporary); !created.isOk()) {
    std::cerr << kName << "cannot write " << request.pdfFile << " (" << created.message() << ")\n";
    return kExitError;
  }
  print::EntryStreamReader entries(std::cin);
  bool printedAny = false;
  PrintOutcome outcome;
  {
    const auto printer = makePdfPrinter(QFile::decodeName(temporary.c_str()));
    outcome = printInto(*printer, request, entries, printedAny);
  }
  base::Status status = entries.status();
  if (status.isOk() && outcome != PrintOutcome::Completed) {
    status = base::Status::ioError("the PDF file could not be written: " + request.pdfFile);
  }
  if (status.isOk() && printedAny) status = fs.rename(temporary, request.pdfFile);
  // What is left of a failed run goes; its removal failing changes nothing for the user.
  if (fs.exists(temporary)) fs.removeFile(temporary).ignoreError();
  if (!status.isOk()) {
    std::cerr << kName << status.message() << "\n";
    return kExitError;
  }
  if (!printedAny) std::cout << "No entry to print in the range; " << request.pdfFile << " was not written.\n";
  return kExitOk;
}

}  // namespace
}  // namespace velmora::printui

namespace {

// Qt's notes on the desktop it runs in (no runtime folder, no session) are
// noise for a program without a window; its own messages say what failed.
void keepSeriousQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::cerr << velmora::printui::kName << message.toStdString() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");  // it never shows a window, and needs no display
  qInstallMessageHandler(keepSeriousQtMessages);
  QApplication app(argc, argv);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto request = velmora::print::parsePrintPdfRequest(args);
  if (const auto* wrong = std::get_if<std::string>(&request)) {
    std::cerr << velmora::printui::kName << *wrong << "\nusage: velmora-print-pdf " << velmora::print::kPrintPdfUsage
              << " < entries\n";
    return velmora::printui::kExitUsage;
  }
  return velmora::printui::printPdf(std::get<velmora::print::PrintPdfRequest>(request));
}
