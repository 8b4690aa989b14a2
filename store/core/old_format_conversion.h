#pragma once
// Conversion of a diary kept in the old single-table format (VELMORA.DBF with
// its memo file VELMORA.FPT beside the program) into one entry file per day.
//
// Plain C++: the question, the progress window and the entry writing reach the
// caller through `ConversionCallbacks` and `EntrySink`, so the diary window
// plugs in ConfirmBox, TConvertNotify and the store's entry service.

#include <cstddef>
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

// A live record the conversion left in the old table.
struct SkippedRecord {
  std::size_t recordNumber = 0;  // from 1, in physical order
  std::string dateText;          // as stored, without its blank padding
};

// A date text names the file Entries/<text>.VME; longer ones are skipped, so
// the name and the temporary name it is written under stay within the file
// system's 255 bytes.
inline constexpr std::size_t kMaxDateTextBytes = 128;
// Skipped records the end message names; it counts the others.
inline constexpr std::size_t kSkippedRecordsNamed = 5;

struct ConversionResult {
  // PerformConversion's answer: the Entries folder exists at the end. False
  // when the user declined or the conversion failed.
  bool entriesReady = false;
  bool declined = false;
  // Why the conversion failed; ok when it succeeded or was declined.
  base::Status status;
  // Entries written, a repeated date counted each time.
  std::size_t writtenCount = 0;
  // Live records whose date text cannot name a file inside Entries (a path
  // separator, a control character, over kMaxDateTextBytes bytes); they are
  // left unconverted. The first kSkippedRecordsNamed of them, in table order.
  std::size_t skippedCount = 0;
  std::vector<SkippedRecord> firstSkipped;
};

// The start-up test: the Entries folder is missing and both old table files
// exist in programDir.
bool needsConversion(fs::FileSystem& files, const std::string& programDir);

// Asks the question, then reads the old table and checks every record and memo
// before it creates Entries and writes each live record's memo, unchanged, as
// the entry of its date, one record at a time (memory holds the two old files
// and one entry, never every memo); a later record of the same date replaces
// an earlier one; records with an empty date are skipped, and those whose date
// text cannot name a file are counted in the result. The old files are only
// read. A malformed, truncated or enciphered table fails before anything is
// written. A failed entry write fails the conversion; an Entries folder the
// run created is then renamed to Entries.incomplete, keeping what was written,
// so that the next start offers the conversion again.
ConversionResult PerformConversion(fs::FileSystem& files, const std::string& programDir, EntrySink& entries,
                                   const ConversionCallbacks& callbacks);

// The message shown after a conversion that skipped records (UTF-8): how many,
// the first few by record number and date text, and that the old files keep
// them. Empty when none was skipped.
std::string skippedRecordsMessage(const ConversionResult& result);

}  // namespace velmora::store
