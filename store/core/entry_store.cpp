#include "store/core/entry_store.h"

#include "platform/fs/atomic_file.h"
#include "store/core/entry_cipher.h"

namespace velmora::store {

EntryStore::EntryStore(fs::FileSystem& fs, std::string programDir, TodayClock today)
    : m_fs(fs), m_files(fs, std::move(programDir), std::move(today)) {}

base::Result<std::string> EntryStore::readEntry(Date day) const {
  auto bytes = m_fs.readFile(m_files.entryFilePath(day));
  if (!bytes || m_password.empty()) return bytes;
  return decipherBytes(*bytes, m_password);
}

base::Status EntryStore::writeEntry(Date day, std::string_view plain) {
  if (plain.empty()) return deleteEntry(day);
  return storeBytes(day, m_password.empty() ? std::string(plain) : encipherBytes(plain, m_password));
}

base::Status EntryStore::deleteEntry(Date day) {
  const std::string path = m_files.entryFilePath(day);
  if (!m_fs.exists(path)) return base::Status::ok();
  base::Status removed = m_fs.removeFile(path);
  if (removed.code() == base::ErrorCode::NotFound) return base::Status::ok();
  return removed;
}

base::Result<std::optional<std::string>> EntryStore::DecryptCurrentDatefile(Date currentDate) {
  removeLeftoverPlainFile();
  if (!m_files.EntryExists(currentDate)) return std::optional<std::string>();
  auto bytes = m_fs.readFile(m_files.entryFilePath(currentDate));
  if (!bytes) {
    if (bytes.status().code() == base::ErrorCode::NotFound) return std::optional<std::string>();
    return bytes.status();
  }
  return std::optional<std::string>(decipherBytes(*bytes, m_password));
}

base::Status EntryStore::EncryptCurrentDatefile(Date currentDate, std::string_view plain) {
  removeLeftoverPlainFile();
  return storeBytes(currentDate, encipherBytes(plain, m_password));
}

base::Status EntryStore::storeBytes(Date day, std::string_view bytes) {
  if (base::Status folder = m_fs.createFolders(m_files.entryFolder()); !folder) return folder;
  return fs::replaceFile(m_fs, m_files.entryFilePath(day), bytes);
}

void EntryStore::removeLeftoverPlainFile() {
  // A plain copy of a protected entry, left by a crash of an older version.
  const std::string leftover = m_files.programDir() + kTemporaryPlainFileName;
  if (m_fs.exists(leftover)) m_fs.removeFile(leftover);
}

}  // namespace velmora::store
