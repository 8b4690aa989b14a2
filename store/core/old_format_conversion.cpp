#include "store/core/old_format_conversion.h"

#include <optional>
#include <system_error>

#include "platform/xbase/xbase_table.h"

namespace velmora::store {

namespace fs = std::filesystem;
using base::ErrorCode;
using base::Result;
using base::Status;

namespace {

struct OldRecord {
  std::string dateKey;
  std::string entry;
};

// Reads every live, dated record with its memo before anything is written, so
// a malformed table or memo file fails the conversion with no entry written.
Result<std::vector<OldRecord>> readOldDiary(const fs::path& programDir) {
  Result<xbase::XbaseTable> table = xbase::loadXbaseTable(programDir / kOldTableName);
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

// The key becomes a file name inside Entries; a separator would let a table
// place files elsewhere.
bool isSafeFileStem(const std::string& key) {
  for (unsigned char c : key) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// The day a date key names; today when the key is not a valid yyyymmdd day.
std::chrono::year_month_day dayOfKey(const std::string& key, const ConversionCallbacks& callbacks) {
  bool digits = key.size() == 8;
  for (char c : key) digits = digits && c >= '0' && c <= '9';
  if (digits) {
    const std::chrono::year_month_day day{std::chrono::year(std::stoi(key.substr(0, 4))),
                                          std::chrono::month(unsigned(std::stoi(key.substr(4, 2)))),
                                          std::chrono::day(unsigned(std::stoi(key.substr(6, 2))))};
    if (day.ok()) return day;
  }
  return callbacks.today();
}

Status writeEntries(const std::vector<OldRecord>& records, EntrySink& entries,
                    const ConversionCallbacks& callbacks, ConversionResult& result) {
  for (const OldRecord& record : records) {
    if (!isSafeFileStem(record.dateKey)) {
      result.unsafeKeys.push_back(record.dateKey);
      continue;
    }
    const std::string day = callbacks.formatDate(dayOfKey(record.dateKey, callbacks));
    callbacks.showProgress(kConvertingText, std::string(kProcessingEntryFor) + day);
    if (entries.enciphers()) callbacks.showProgress(kConvertingText, std::string(kEncryptingEntryFor) + day);
    if (Status written = entries.writeEntry(record.dateKey, record.entry); !written) {
      return Status(written.code(),
                    "The entry for " + record.dateKey + " could not be written: " + written.message());
    }
    result.writtenKeys.push_back(record.dateKey);
  }
  return Status::ok();
}

// Closes the progress window and removes any temporary plain file however the
// conversion ends.
class ProgressCleanup {
 public:
  ProgressCleanup(const ConversionCallbacks& callbacks, fs::path temporaryFile)
      : m_callbacks(callbacks), m_temporaryFile(std::move(temporaryFile)) {}
  ~ProgressCleanup() {
    m_callbacks.closeProgress();
    std::error_code ignored;
    fs::remove(m_temporaryFile, ignored);
  }

 private:
  const ConversionCallbacks& m_callbacks;
  fs::path m_temporaryFile;
};

}  // namespace

bool needsConversion(const fs::path& programDir) {
  std::error_code ec;
  return !fs::exists(programDir / kEntriesFolderName, ec) && fs::is_regular_file(programDir / kOldTableName, ec) &&
         fs::is_regular_file(programDir / kOldMemoName, ec);
}

ConversionResult PerformConversion(const fs::path& programDir, EntrySink& entries,
                                   const ConversionCallbacks& callbacks) {
  ConversionResult result;
  if (!callbacks.confirm(kConversionQuestion)) {
    result.declined = true;
    return result;
  }
  callbacks.showProgress(kConvertingText, kWorkingText);
  ProgressCleanup cleanup(callbacks, programDir / kTemporaryPlainFileName);

  Result<std::vector<OldRecord>> records = readOldDiary(programDir);
  if (!records) {
    result.failure = Status(records.status().code(), "The old diary " + std::string(kOldTableName) +
                                                         " cannot be converted. " + records.status().message());
    return result;
  }
  const fs::path entriesDir = programDir / kEntriesFolderName;
  std::error_code ec;
  const bool entriesExisted = fs::exists(entriesDir, ec);
  fs::create_directories(entriesDir, ec);
  if (ec) {
    result.failure = Status(ErrorCode::IoError, "Cannot create " + entriesDir.string() + ": " + ec.message());
    return result;
  }
  result.failure = writeEntries(*records, entries, callbacks, result);
  if (!result.failure && !entriesExisted) fs::remove_all(entriesDir, ec);
  result.entriesReady = result.failure.isOk() && fs::is_directory(entriesDir, ec);
  return result;
}

}  // namespace velmora::store
