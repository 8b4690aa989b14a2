#pragma once
// velmora-cli export --from yyyymmdd --to yyyymmdd --out FOLDER (or --all):
// the window's export of a range of days, the same yyyymmdd.RTF files.

#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "platform/fs/file_system.h"
#include "store/core/entry_store.h"

namespace velmora::cli {

struct ExportRangeRequest {
  bool all = false;  // every day from the first entry (or today) to the last (or today)
  store::Date from{}, to{};
  std::string folder;
};

// True when the arguments are the range form (they start with an option).
bool isExportRangeForm(const std::vector<std::string>& args);
// The request of the range form; nullopt, with the reason on ctx.err, when the
// arguments are wrong.
std::optional<ExportRangeRequest> parseExportRange(Context& ctx);
// Exports into the folder (created when missing) and prints the summary.
// kExitError when any day failed.
int exportRange(Context& ctx, fs::FileSystem& fs, const store::EntryStore& entries, const ExportRangeRequest& request);

}  // namespace velmora::cli
