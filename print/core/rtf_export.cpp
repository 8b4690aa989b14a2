/*
 * Writes each day of a range that has an entry as its own RTF file. exportDays walks the days that
 * have entry files. exportDay reads each one through the store and replaces the target file, and
 * one syncAll of the folder follows. The counts and messages gathered on the way become the
 * ExportResult, which exportSummary turns into the text shown to the user.
 */
#include "print/core/rtf_export.h"

#include "platform/fs/atomic_file.h"

namespace velmora::print {

// For example, March 3, 2003 gives "20030303.RTF".
std::string exportFileName(store::Date day) { return store::DateKey(day) + ".RTF"; }

std::string withTrailingSeparator(std::string folder) {
  // An empty folder becomes "/", and a folder that already ends in '/' is left as it is.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

namespace {

// Exports one day; the error of a failure, Ok otherwise. A file that vanished
// since the walk saw it is a day without an entry, not a failure.
base::Status exportDay(fs::FileSystem& fs, const store::EntryStore& entries, store::Date day, const std::string& folder,
                       bool& exported) {
  // Cleared first, so that a read failure or a vanished file leaves the caller's flag false.
  exported = false;
  auto plain = entries.readEntry(day);
  // NotFound gives Ok with exported false, so the caller counts the day neither as saved nor as
  // failed.
  if (!plain) return plain.status().code() == base::ErrorCode::NotFound ? base::Status::ok() : plain.status();
  base::Status written =
      fs::replaceFile(fs, folder + exportFileName(day), *plain, fs::kPrivateFilePermissions, fs::Durability::Batched);
  exported = written.isOk();
  return written;
}

}  // namespace

ExportResult exportDays(fs::FileSystem& fs, const store::EntryStore& entries, store::DayRange range,
                        const std::string& targetFolder, const std::function<void(store::Date)>& beforeDay) {
  const std::string folder = withTrailingSeparator(targetFolder);
  ExportResult result;
  // The callback returns true for every day, so one failed day never ends the walk.
  entries.files().walkDays(range.first, range.last, [&](store::Date day) {
    if (beforeDay) beforeDay(day);
    bool exported = false;
    const base::Status status = exportDay(fs, entries, day, folder, exported);
    if (exported) {
      ++result.saved;
    } else if (!status.isOk()) {
      // The post-increment is zero only on the first failure, so only that failure's message is
      // kept.
      if (result.failed++ == 0) result.firstFailure = status.message();
    }
    return true;
  });
  // One flush for the whole export instead of one per file.
  if (result.saved > 0) {
    if (const base::Status flushed = fs.syncAll(folder); !flushed.isOk()) result.notFlushed = flushed.message();
  }
  return result;
}

std::string exportSummary(const ExportResult& result, const std::string& targetFolder) {
  // The folder is shown with its trailing '/', so "/out" reads as "/out/".
  std::string text = "Saved " + std::to_string(result.saved) +
                     " file(s) as Rich Text Format (RTF)\nto directory: " + withTrailingSeparator(targetFolder);
  if (result.failed > 0) {
    text += "\n\n" + std::to_string(result.failed) + " file(s) could not be saved. The first failure:\n" +
            result.firstFailure;
  }
  if (!result.notFlushed.empty()) text += "\n\nThe files may not have reached the disk: " + result.notFlushed;
  return text;
}

}  // namespace velmora::print
