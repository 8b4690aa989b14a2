/*
 * Turns the range form of the export command into a request and carries it out. parseExportRange
 * walks ctx.args once, taking --all as a flag and --from, --to and --out each with the value after
 * it. Every problem goes through usageError, which writes the reason and the usage to ctx.err.
 * exportRange then creates the folder and resolves the days: every entry's days for --all, else
 * from..to as given. It hands them to print::exportDays and prints the summary.
 */
#include "cli/export_range.h"

#include <ostream>

#include "print/core/rtf_export.h"

namespace velmora::cli {

namespace {

constexpr char kUsage[] =
    "usage: velmora-cli export --from DATEKEY --to DATEKEY --out FOLDER\n"
    "       velmora-cli export --all --out FOLDER\n";

// An empty reason prints only the usage; returning nullopt lets a parse step report and give up in
// one return.
std::optional<ExportRangeRequest> usageError(Context& ctx, const std::string& reason) {
  if (!reason.empty()) ctx.err << "velmora-cli: " << reason << "\n";
  ctx.err << kUsage;
  return std::nullopt;
}

}  // namespace

// Only the first argument decides: "--all ..." or "--from ..." is the range form, while an empty
// list or one starting with a plain word is not.
bool isExportRangeForm(const std::vector<std::string>& args) { return !args.empty() && args[0].starts_with("--"); }

std::optional<ExportRangeRequest> parseExportRange(Context& ctx) {
  ExportRangeRequest request;
  std::optional<store::Date> from, to;
  std::optional<std::string> folder;
  const auto& args = ctx.args;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--all") {
      request.all = true;
      continue;
    }
    if (option != "--from" && option != "--to" && option != "--out")
      return usageError(ctx, "unknown argument " + option);
    // A value option at the end, such as a lone "--out", is an error rather than a read past args.
    if (i + 1 >= args.size()) return usageError(ctx, option + " needs a value");
    const std::string& value = args[++i];
    if (option == "--out") {
      folder = value;
      continue;
    }
    // A repeated --from or --to keeps only the last date given.
    const auto day = store::parseDateKey(value);
    if (!day) return usageError(ctx, "not a date key (yyyymmdd): " + value);
    (option == "--from" ? from : to) = day;
  }
  if (!folder || folder->empty()) return usageError(ctx, "--out FOLDER is needed");
  // With --all, any --from or --to is refused; without it both are needed, so "--from 20030301
  // --out d" fails here.
  if (request.all ? (from || to) : !(from && to)) return usageError(ctx, "give either --all or both --from and --to");
  request.folder = *folder;
  if (!request.all) {
    request.from = *from;
    request.to = *to;
  }
  return request;
}

int exportRange(Context& ctx, fs::FileSystem& fs, const store::EntryStore& entries, const ExportRangeRequest& request) {
  if (const base::Status made = fs.createFolders(request.folder); !made.isOk()) {
    ctx.err << "velmora-cli: " << made.message() << "\n";
    return kExitError;
  }
  const store::DayRange range =
      request.all ? store::allEntries(entries.files()) : store::DayRange{request.from, request.to};
  const print::ExportResult result = print::exportDays(fs, entries, range, request.folder);
  ctx.out << print::exportSummary(result, request.folder) << "\n";
  ctx.out.flush();
  // An error exit when any day failed or when the output stream went bad, which the flush above
  // brings to light.
  return result.failed == 0 && ctx.out ? kExitOk : kExitError;
}

}  // namespace velmora::cli
