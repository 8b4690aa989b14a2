#pragma once
// Conversion of a diary kept in the old single-table format (VELMORA.DBF with
// its memo file VELMORA.FPT beside the program) into one entry file per day.
//
// Plain C++: the question, the progress window and the entry writing reach the
// caller through `ConversionCallbacks` and `EntrySink`, so the diary window
// plugs in ConfirmBox, TConvertNotify and the store's entry service.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/fs/file_system.h"
#include "store/core/date_key.h"

namespace velmora::store {

// Each "\n" is a line break of the question box.
inline constexpr std::string_view kConversionQuestion =
    "Old file format detected. Would you like to\nconvert to the new file format now? (Press No\n"
    "if you wish to make backups of your datafiles\nfirst)";
inline constexpr std::string_view kConvertingText = "Converting to new Velmora! file format....";
inline constexpr std::string_view kWorkingText = "Working...";
inline constexpr std::string_view kProcessingEntryFor = "Processing entry for ";
inline constexpr std::string_view kEncryptingEntryFor = "Encrypting entry for ";
// Shown by the start-up when PerformConversion returns false.
inline constexpr std::string_view kTerminatingText = "Terminating Velmora!";

inline constexpr std::string_view kOldTableName = "VELMORA.DBF";
inline constexpr std::string_view kOldMemoName = "VELMORA.FPT";
// Where a conversion that stopped part-way leaves what it wrote.
inline constexpr std::string_view kIncompleteEntriesFolderName = "Entries.incomplete";

// Where converted entries go: the diary's entry service.
class EntrySink {
 public:
  virtual ~EntrySink() = default;
  // True when a password is stored, so entries are written enciphered with it.
  virtual bool enciphers() const = 0;
  // Writes `bytes` as the whole entry of the day named `dateKey` (normally
  // yyyymmdd, but any text a table holds), replacing an earlier one. The write
  // is atomic and, when `enciphers()`, enciphered without plaintext on disk.
  virtual base::Status writeEntry(const std::string& dateKey, std::string_view bytes) = 0;
};

struct ConversionCallbacks {
  // The question box; true on Yes.
  std::function<bool(std::string_view question)> confirm;
  // The progress window's two labels. The first call shows the window (not
  // modal); each later call updates it and is the place to let pending window
  // messages be processed.
  std::function<void(std::string_view whatAmIdoing, std::string_view status)> showProgress;
  // Frees the progress window; called once after every showProgress run,
  // whether the conversion succeeded or not.
  std::function<void()> closeProgress;
  // A day in the diary's short date format.
  std::function<std::string(Date)> formatDate;
  // Today, shown for a record whose date text is not a valid day.
  TodayClock today = systemToday;
};

struct ConversionResult {
  // PerformConversion's answer: the Entries folder exists at the end. False
  // when the user declined or the conversion failed.
  bool entriesReady = false;
  bool declined = false;
  // Why the conversion failed; ok when it succeeded or was declined.
  base::Status failure;
  // Date keys written, in table order (a repeated date appears twice).
  std::vector<std::string> writtenKeys;
  // Date texts that cannot name a file inside Entries (a path separator or a
  // control character); their records are left unconverted.
  std::vector<std::string> unsafeKeys;
};

// The start-up test: the Entries folder is missing and both old table files
// exist in programDir.
bool needsConversion(fs::FileSystem& files, const std::string& programDir);

// Asks the question, then reads the whole old table and checks every record and
// memo before it creates Entries and writes each live record's memo, unchanged,
// as the entry of its date; a later record of the same date replaces an
// earlier one; records with an empty date are skipped. The old files are only
// read. A malformed, truncated or enciphered table fails before anything is
// written. A failed entry write fails the conversion; an Entries folder the
// run created is then renamed to Entries.incomplete, keeping what was written,
// so that the next start offers the conversion again.
ConversionResult PerformConversion(fs::FileSystem& files, const std::string& programDir, EntrySink& entries,
                                   const ConversionCallbacks& callbacks);

}  // namespace velmora::store
