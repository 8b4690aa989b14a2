#include "store/core/entry_store_sink.h"

#include "platform/fs/atomic_file.h"
#include "store/core/password_scramble.h"

namespace velmora::store {

EntryStoreSink::EntryStoreSink(fs::FileSystem& files, const std::string& programDir)
    : m_files(files), m_store(files, programDir) {
  m_store.setPassword(readStoredPassword(files, programDir));
}

EntryStoreSink::EntryStoreSink(fs::FileSystem& files, const std::string& programDir, EntryScheme scheme)
    : m_files(files), m_store(files, programDir) {
  m_store.setScheme(std::move(scheme));
}

base::Status EntryStoreSink::writeEntry(const std::string& dateKey, std::string_view bytes) {
  if (const std::optional<Date> day = parseDateKey(dateKey)) return m_store.writeEntry(*day, bytes);
  return writeUnderText(dateKey, bytes);
}

// The old table may hold a date text that names no day; its entry is kept
// under that text, where the diary never shows it but nothing is lost.
base::Status EntryStoreSink::writeUnderText(const std::string& key, std::string_view bytes) {
  const std::string folder = m_store.files().entryFolder();
  const std::string path = folder + key + kEntryExtension;
  if (bytes.empty()) {
    base::Status removed = m_files.exists(path) ? m_files.removeFile(path) : base::Status::ok();
    return removed.code() == base::ErrorCode::NotFound ? base::Status::ok() : removed;
  }
  if (base::Status created = m_files.createFolders(folder); !created.isOk()) return created;
  // A name that is no day has no date key to bind a sealed entry to; the old
  // table's text stands in for it.
  return fs::replaceFile(m_files, path, m_store.scheme().seal(key, bytes));
}

}  // namespace velmora::store
