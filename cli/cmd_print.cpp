// velmora-cli print-pdf: the days of a range printed into a PDF file exactly
// as the diary window prints them. The printing needs the window's text
// rendering, which this program (free of any window toolkit) does not have:
// velmora-print-pdf, installed beside it, renders. This command opens the
// diary as the other commands do (asking for the password when there is one),
// deciphers the entries in memory and hands them to it through a pipe, so the
// plain text never touches the disk and the password never leaves this process.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/diary_access.h"
#include "platform/base/program_dir.h"
#include "platform/fs/real_file_system.h"
#include "print/core/entry_stream.h"
#include "print/core/print_pdf_request.h"
#include "store/core/entry_store.h"

extern char** environ;

namespace velmora::cli {
namespace {

constexpr char kPrinterProgram[] = "velmora-print-pdf";

// Writes all of data; false when the reader has gone (or another error).
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Starts the printing program with the command's arguments and a pipe as its
// standard input; its output and errors go where this program's go. Returns
// its process id (and the pipe's end to write in toPrinter), or -1.
pid_t startPrinter(Context& ctx, const std::string& program, int& toPrinter) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
  std::vector<std::string> args{program};
  args.insert(args.end(), ctx.args.begin(), ctx.args.end());
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ctx.out.flush();  // what this program wrote comes before the printer's lines
  pid_t child = -1;
  const int error = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (error != 0) {
    ::close(ends[1]);
    return -1;
  }
  toPrinter = ends[1];
  return child;
}

// Hands every day of the range that has an entry to the printer. An entry
// that cannot be read is reported and left out; the count of those is
// returned. Stops early when the printer has stopped reading.
int sendEntries(Context& ctx, const store::EntryStore& entries, const print::PrintPdfRequest& request, int toPrinter) {
  int unreadable = 0;
  entries.files().walkDays(request.from, request.to, [&](store::Date day) {
    auto plain = entries.readEntry(day);
    if (!plain) {
      if (plain.status().code() == base::ErrorCode::NotFound) return true;  // removed since the walk saw it
      ctx.err << "velmora-cli: " << store::DateKey(day) << ": " << plain.status().message() << "; not printed\n";
      ++unreadable;
      return true;
    }
    return writeAll(toPrinter, print::entryRecordHeader(day, plain->size())) && writeAll(toPrinter, *plain);
  });
  return unreadable;
}

// The printer's exit status, or kExitError when it did not end normally.
int waitForPrinter(Context& ctx, pid_t printer) {
  int status = 0;
  while (::waitpid(printer, &status, 0) < 0) {
    if (errno != EINTR) return kExitError;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  ctx.err << "velmora-cli: " << kPrinterProgram << " ended by signal " << WTERMSIG(status) << "\n";
  return kExitError;
}

int printPdfCommand(Context& ctx) {
  const auto parsed = print::parsePrintPdfRequest(ctx.args);
  if (const auto* wrong = std::get_if<std::string>(&parsed)) {
    ctx.err << "velmora-cli: " << *wrong << "\nusage: velmora-cli print-pdf " << print::kPrintPdfUsage << "\n";
    return kExitUsage;
  }
  const auto& request = std::get<print::PrintPdfRequest>(parsed);
  const std::string program = base::programDir() + kPrinterProgram;
  if (::access(program.c_str(), X_OK) != 0) {
    ctx.err << "velmora-cli: print-pdf needs " << program << ", which is not there\n";
    return kExitError;
  }
  fs::RealFileSystem fs;
  store::EntryStore entries(fs, ctx.programDir);
  if (int refused = openDiaryForReading(ctx, fs, entries)) return refused;
  int toPrinter = -1;
  const pid_t printer = startPrinter(ctx, program, toPrinter);
  if (printer < 0) {
    ctx.err << "velmora-cli: could not start " << program << "\n";
    return kExitError;
  }
  std::signal(SIGPIPE, SIG_IGN);  // a printer that stopped early is told by its exit status
  const int unreadable = sendEntries(ctx, entries, request, toPrinter);
  ::close(toPrinter);
  const int printed = waitForPrinter(ctx, printer);
  return printed == kExitOk && unreadable > 0 ? kExitError : printed;
}

const CommandRegistration kPrintPdf("print-pdf",
                                    "--from D --to D [--merge] OUT.pdf  print the days into a PDF file as the "
                                    "window prints them",
                                    printPdfCommand);

}  // namespace
}  // namespace velmora::cli
