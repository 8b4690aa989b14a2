#pragma once
// Export of a range of days as plain RTF files, one "yyyymmdd.RTF" per day
// with an entry, into a folder the user chose. Entries are read through the
// entry store, so protected ones are deciphered in memory straight into the
// export file; nothing plain is written anywhere else. Each export file is
// written atomically: a failure leaves the file that was there before.

#include <functional>
#include <string>

#include "platform/fs/file_system.h"
#include "store/core/entry_files.h"
#include "store/core/entry_store.h"

namespace velmora::print {

// "yyyymmdd.RTF": the date key of the day with the export extension.
std::string exportFileName(store::Date day);

// The folder with a trailing '/', which is appended only when missing.
std::string withTrailingSeparator(std::string folder);

struct ExportResult {
  int saved = 0;             // export files written
  int failed = 0;            // days whose entry could not be read or written
  std::string firstFailure;  // the error of the first failed day, empty when none failed
  std::string notFlushed;    // the error of the final flush to the disk, empty when it succeeded
};

// Writes every day of range that has an entry file into targetFolder (which
// must exist), overwriting a file of the same name. Each file is replaced
// atomically; the files are flushed to the disk once, at the end. beforeDay is called with
// each such day before it is exported (for a progress display). A day that
// fails is counted and the walk goes on with the next one. Nothing is
// exported when range.first is after range.last.
ExportResult exportDays(fs::FileSystem& fs, const store::EntryStore& entries, store::DayRange range,
                        const std::string& targetFolder, const std::function<void(store::Date)>& beforeDay = {});

// "Saved N file(s) as Rich Text Format (RTF)" + "\n" + "to directory: " +
// folder; when some days failed, a further paragraph says how many and names
// the first failure, and another one says when the final flush failed.
std::string exportSummary(const ExportResult& result, const std::string& targetFolder);

}  // namespace velmora::print
