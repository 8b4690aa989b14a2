#include "store/core/old_format_conversion.h"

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

struct OldRecord {
  std::string dateKey;
  std::string entry;
};

// Reads every live, dated record with its memo before anything is written, so
// a malformed table or memo file fails the conversion with no entry written.
Result<std::vector<OldRecord>> readOldDiary(fs::FileSystem& files, const std::string& programDir) {
  Result<xbase::XbaseTable> table = xbase::loadXbaseTable(files, fs::joinPath(programDir, kOldTableName));
  if (!table) return table.status();
  const xbase::DbfTable& dbf = table->table();
  const xbase::FieldDescriptor* date = dbf.findField("DATE");
  const xbase::FieldDescriptor* entry = dbf.findField("ENTRY");
  if (!date || !entry || entry->type != 'M' || date->type == 'M') {
    return Status(ErrorCode::InvalidInput, "The table has no DATE field and ENTRY memo field.");
  }
  std::vector<OldRecord> records;
  for (std::size_t i = 0; i < dbf.recordCount(); ++i) {
    const xbase::DbfRecord record = dbf.record(i);
    if (record.isDeleted()) continue;
    std::string key = record.characterText(*date);
    if (key.empty()) continue;
    Result<std::string> memo = table->memoText(record, *entry);
    if (!memo) return Status(memo.status().code(), "Record " + std::to_string(i + 1) + ": " + memo.status().message());
    records.push_back({std::move(key), std::move(*memo)});
  }
  return records;
}

// Messages are joined into one text for the error box.
std::string asSentence(std::string text) {
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

// The key becomes a file name inside Entries; a separator would let a table
// place files elsewhere.
bool isSafeFileStem(const std::string& key) {
  for (unsigned char c : key) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

Status writeEntries(const std::vector<OldRecord>& records, EntrySink& entries,
                    const ConversionCallbacks& callbacks, ConversionResult& result) {
  for (const OldRecord& record : records) {
    if (!isSafeFileStem(record.dateKey)) {
      result.unsafeKeys.push_back(record.dateKey);
      continue;
    }
    const std::string day = callbacks.formatDate(STOD(record.dateKey, callbacks.today()));
    callbacks.showProgress(kConvertingText, std::string(kProcessingEntryFor) + day);
    if (entries.enciphers()) callbacks.showProgress(kConvertingText, std::string(kEncryptingEntryFor) + day);
    if (Status written = entries.writeEntry(record.dateKey, record.entry); !written) {
      return Status(written.code(),
                    asSentence("The entry for " + record.dateKey + " could not be written: " + written.message()));
    }
    result.writtenKeys.push_back(record.dateKey);
  }
  return Status::ok();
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
    if (m_files.exists(m_temporaryFile)) m_files.removeFile(m_temporaryFile);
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

  Result<std::vector<OldRecord>> records = readOldDiary(files, programDir);
  if (!records) {
    result.failure = Status(records.status().code(), "The old diary " + std::string(kOldTableName) +
                                                         " cannot be converted. " + records.status().message());
    return result;
  }
  const std::string entriesDir = fs::joinPath(programDir, kEntryFolderName);
  const bool entriesExisted = files.exists(entriesDir);
  if (Status created = files.createFolders(entriesDir); !created) {
    result.failure = created;
    return result;
  }
  result.failure = writeEntries(*records, entries, callbacks, result);
  if (!result.failure && !entriesExisted) result.failure = setAsideIncompleteEntries(files, programDir, result.failure);
  result.entriesReady = result.failure.isOk() && files.exists(entriesDir);
  return result;
}

}  // namespace velmora::store
