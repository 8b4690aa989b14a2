/*
 * Readies a diary folder before use. An interrupted password walk is recovered first, and only
 * then are leftover temporary files removed from the entry folder and from programDir. Each folder
 * has its own test of which target names belong to the program. A failed recovery returns before
 * anything is removed.
 */
#include "store/core/diary_start.h"

#include <array>
#include <string_view>

#include "platform/fs/atomic_file.h"
#include "store/core/entry_files.h"
#include "store/core/key_file_store.h"
#include "store/core/password_scramble.h"
#include "store/core/password_walk.h"

namespace velmora::store {
namespace {

bool isEntryName(std::string_view name) {
  const std::string extension = kEntryExtension;
  // Covers an entry, the new form that a password change writes beside it, and the key file.
  return name.ends_with(extension) || name.ends_with(extension + ".new") || name == kKeyFileName;
}

bool isProgramFileName(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kNames = {kPreferencesFileName, kPasswordJournalName, "velmora.dct",
                                                             "velmorau.dct"};
  for (std::string_view known : kNames) {
    if (name == known) return true;
  }
  return false;
}

// Removes the temporary files in folder whose target passes isOurs. A folder
// that does not exist has none.
base::Status removeTemporaryFiles(fs::FileSystem& fs, const std::string& folder, bool (*isOurs)(std::string_view)) {
  auto listing = fs.listFolder(folder);
  // A missing folder is not an error, since it holds nothing to remove.
  if (!listing) return listing.status().code() == base::ErrorCode::NotFound ? base::Status::ok() : listing.status();
  for (const auto& entry : *listing) {
    const auto target = fs::targetOfTemporaryName(entry.name);
    // Skipped: folders, names that are not temporary names, and temporary names whose target the
    // program does not own.
    if (entry.isFolder || !target || !isOurs(*target)) continue;
    const base::Status removed = fs.removeFile(fs::joinPath(folder, entry.name));
    // A file that is already gone counts as removed; any other failure stops the loop and is
    // returned.
    if (!removed.isOk() && removed.code() != base::ErrorCode::NotFound) return removed;
  }
  return base::Status::ok();
}

}  // namespace

base::Status prepareDiary(fs::FileSystem& fs, const std::string& programDir) {
  // Recovery first: it decides which new forms become entries.
  if (base::Status recovered = recoverPasswordWalk(fs, programDir); !recovered.isOk()) return recovered;
  const std::string entryFolder = fs::joinPath(programDir, kEntryFolderName);
  if (base::Status cleaned = removeTemporaryFiles(fs, entryFolder, isEntryName); !cleaned.isOk()) return cleaned;
  return removeTemporaryFiles(fs, programDir, isProgramFileName);
}

}  // namespace velmora::store
