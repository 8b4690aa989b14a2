#include "store/core/old_format_conversion.h"

#include "platform/base/cp1252.h"
#include "platform/xbase/xbase_table.h"
#include "store/core/entry_files.h"

namespace velmora::store {

using base::ErrorCode;
using base::Result;
using base::Status;

namespace {

// The plain file older versions passed entries through; one left by a crash
// is removed when the conversion ends, as the old program did.
constexpr char kLeftoverPlainFileName[] = "Eraseme.rtf";

// The old table with the two fields the conversion reads.
struct OldDiary {
  xbase::XbaseTable table;
  xbase::FieldDescriptor date;
  xbase::FieldDescriptor entry;
};

Result<OldDiary> openOldDiary(fs::FileSystem& files, const std::string& programDir) {
  Result<xbase::XbaseTable> table = xbase::loadXbaseTable(files, fs::joinPath(programDir, kOldTableName));
  if (!table) return table.status();
  const xbase::FieldDescriptor* date = table->table().findField("DATE");
  const xbase::FieldDescriptor* entry = table->table().findField("ENTRY");
  if (!date || !entry || entry->type != 'M' || date->type == 'M') {
    return Status::invalidInput("The table has no DATE field and ENTRY memo field.");
  }
  return OldDiary{std::move(*table), *date, *entry};
}

// Calls visit(recordNumber, dateText, record) for each live record with a
// date, in physical order, until a visit fails.
template <typename Visit>
Status forEachDatedRecord(const OldDiary& diary, Visit visit) {
  const xbase::DbfTable& dbf = diary.table.table();
  for (std::size_t i = 0; i < dbf.recordCount(); ++i) {
    const xbase::DbfRecord record = dbf.record(i);
    if (record.isDeleted()) continue;
    const std::string key = record.characterText(diary.date);
    if (key.empty()) continue;
    if (Status visited = visit(i + 1, key, record); !visited.isOk()) return visited;
  }
  return Status::ok();
}

// The key becomes a file name inside Entries; a separator would let a table
// place files elsewhere, and an over-long one cannot be created at all.
bool namesAnEntryFile(const std::string& key) {
  if (key.size() > kMaxDateTextBytes) return false;
  for (unsigned char c : key) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// Checks every memo the conversion will copy, so a damaged memo file fails it
// before anything is written, and notes the records it will skip.
Status checkOldDiary(const OldDiary& diary, ConversionResult& result) {
  return forEachDatedRecord(diary, [&](std::size_t number, const std::string& key, const xbase::DbfRecord& record) {
    if (!namesAnEntryFile(key)) {
      if (result.firstSkipped.size() < kSkippedRecordsNamed) result.firstSkipped.push_back({number, key});
      ++result.skippedCount;
      return Status::ok();
    }
    Result<std::string_view> memo = diary.table.memoText(record, diary.entry);
    if (!memo) return Status(memo.status().code(), "Record " + std::to_string(number) + ": " + memo.status().message());
    return Status::ok();
  });
}

// Messages are joined into one text for the error box.
std::string asSentence(std::string text) {
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

Status writeEntries(const OldDiary& diary, EntrySink& entries, const ConversionCallbacks& callbacks,
                    ConversionResult& result) {
  return forEachDatedRecord(diary, [&](std::size_t, const std::string& key, const xbase::DbfRecord& record) {
    if (!namesAnEntryFile(key)) return Status::ok();
    Result<std::string_view> memo = diary.table.memoText(record, diary.entry);
    if (!memo) return memo.status();  // checked before the first write
    const std::string day = callbacks.formatDate(STOD(key, callbacks.today()));
    callbacks.showProgress(kConvertingText, std::string(kProcessingEntryFor) + day);
    if (entries.enciphers()) callbacks.showProgress(kConvertingText, std::string(kEncryptingEntryFor) + day);
    if (Status written = entries.writeEntry(key, *memo); !written.isOk()) {
      return Status(written.code(), asSentence("The entry for " + key + " could not be written: " + written.message()));
    }
    ++result.writtenCount;
    return Status::ok();
  });
}

// A date text quoted in a message: control characters as "?", cut after
// kQuotedDateBytes bytes, cp1252 shown as UTF-8.
std::string quotedDateText(const std::string& text) {
  constexpr std::size_t kQuotedDateBytes = 40;
  std::string shown = text.substr(0, kQuotedDateBytes);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  if (text.size() > kQuotedDateBytes) shown += "...";
  return "\"" + base::cp1252ToUtf8(shown) + "\"";
}

// An Entries folder tells the next start that the diary is converted, so one
// holding only part of the diary is moved aside, with what it holds.
Status setAsideIncompleteEntries(fs::FileSystem& files, const std::string& programDir, const Status& cause) {
  const std::string entriesDir = fs::joinPath(programDir, kEntryFolderName);
  const std::string aside = fs::joinPath(programDir, kIncompleteEntriesFolderName);
  if (!files.exists(aside) && files.rename(entriesDir, aside).isOk()) {
    return Status(cause.code(), cause.message() + " The entries converted so far are in " +
                                    std::string(kIncompleteEntriesFolderName) + ".");
  }
  return Status(cause.code(), cause.message() + " The folder " + std::string(kEntryFolderName) +
                                  " is incomplete; remove it to convert again.");
}

// Closes the progress window and removes any temporary plain file however the
// conversion ends.
class ProgressCleanup {
 public:
  ProgressCleanup(const ConversionCallbacks& callbacks, fs::FileSystem& files, std::string temporaryFile)
      : m_callbacks(callbacks), m_files(files), m_temporaryFile(std::move(temporaryFile)) {}
  ~ProgressCleanup() {
    m_callbacks.closeProgress();
    // Clean-up after the conversion's own result, which is what the user is told.
    if (m_files.exists(m_temporaryFile)) m_files.removeFile(m_temporaryFile).ignoreError();
  }

 private:
  const ConversionCallbacks& m_callbacks;
  fs::FileSystem& m_files;
  std::string m_temporaryFile;
};

}  // namespace

bool needsConversion(fs::FileSystem& files, const std::string& programDir) {
  return !files.exists(fs::joinPath(programDir, kEntryFolderName)) &&
         files.exists(fs::joinPath(programDir, kOldTableName)) && files.exists(fs::joinPath(programDir, kOldMemoName));
}

ConversionResult PerformConversion(fs::FileSystem& files, const std::string& programDir, EntrySink& entries,
                                   const ConversionCallbacks& callbacks) {
  ConversionResult result;
  if (!callbacks.confirm(kConversionQuestion)) {
    result.declined = true;
    return result;
  }
  callbacks.showProgress(kConvertingText, kWorkingText);
  ProgressCleanup cleanup(callbacks, files, fs::joinPath(programDir, kLeftoverPlainFileName));

  Result<OldDiary> diary = openOldDiary(files, programDir);
  Status checked = diary ? checkOldDiary(*diary, result) : diary.status();
  if (!checked.isOk()) {
    result.status = Status(
        checked.code(), "The old diary " + std::string(kOldTableName) + " cannot be converted. " + checked.message());
    return result;
  }
  const std::string entriesDir = fs::joinPath(programDir, kEntryFolderName);
  const bool entriesExisted = files.exists(entriesDir);
  if (Status created = files.createFolders(entriesDir); !created.isOk()) {
    result.status = created;
    return result;
  }
  result.status = writeEntries(*diary, entries, callbacks, result);
  if (!result.status.isOk() && !entriesExisted)
    result.status = setAsideIncompleteEntries(files, programDir, result.status);
  result.entriesReady = result.status.isOk() && files.exists(entriesDir);
  return result;
}

std::string skippedRecordsMessage(const ConversionResult& result) {
  if (result.skippedCount == 0) return {};
  const bool one = result.skippedCount == 1;
  std::string text = std::to_string(result.skippedCount) + (one ? " record of " : " records of ") +
                     std::string(kOldTableName) +
                     (one ? " was not converted because its date" : " were not converted because their dates") +
                     " cannot name an entry file:";
  for (std::size_t i = 0; i < result.firstSkipped.size(); ++i) {
    const SkippedRecord& skipped = result.firstSkipped[i];
    text += (i == 0 ? " record " : ", record ") + std::to_string(skipped.recordNumber) + " " +
            quotedDateText(skipped.dateText);
  }
  if (result.skippedCount > result.firstSkipped.size()) {
    text += " and " + std::to_string(result.skippedCount - result.firstSkipped.size()) + " more";
  }
  return text + ". " + std::string(kOldTableName) + " still holds " + (one ? "it" : "them") + " unchanged.";
}

}  // namespace velmora::store
