/*
 * Routes every entry read and write through EntryFiles for the path and EntryScheme for the bytes.
 * readEntry and writeEntry are the checked pair: the size is tested before reading, an entry that
 * fails to open is never overwritten, and an empty entry means deletion. The window's two steps
 * first remove any leftover plain file and then handle the bytes themselves with fewer checks.
 * Every write goes through storeBytes, which creates the folder and then replaces the file
 * atomically.
 */
#include "store/core/entry_store.h"

#include "platform/fs/atomic_file.h"
#include "store/core/entry_cipher.h"

namespace velmora::store {

EntryStore::EntryStore(fs::FileSystem& fs, std::string programDir, TodayClock today)
    : m_fs(fs), m_files(fs, std::move(programDir), std::move(today)) {}

base::Result<SecretText> EntryStore::readEntry(Date day) const {
  const std::string path = m_files.entryFilePath(day);
  auto size = m_fs.fileSize(path);
  if (!size) return size.status();
  // Tested on the file size before any byte is read; 64ull << 20 shifted right by 20 shows as "64"
  // in the message.
  if (*size > kMaxEntryBytes) {
    return base::Status::refused("This entry is too large to open (over " + std::to_string(kMaxEntryBytes >> 20) +
                                 " MB).");
  }
  auto bytes = m_fs.readFile(path);
  if (!bytes) return bytes.status();
  return m_scheme.open(day, *bytes);
}

base::Status EntryStore::checkReplaceable(Date day) const {
  const auto current = readEntry(day);
  if (current || current.status().code() == base::ErrorCode::NotFound) return base::Status::ok();
  // The failed read's error code is kept; only its message is wrapped with the file's path and the
  // way out.
  return base::Status(current.status().code(), m_files.entryFilePath(day) + " is kept as it is. " +
                                                   current.status().message() + " Delete the entry to replace it.");
}

base::Status EntryStore::writeEntry(Date day, std::string_view plain) {
  if (plain.empty()) return deleteEntry(day);
  if (base::Status kept = checkReplaceable(day); !kept.isOk()) return kept;
  return storeBytes(day, m_scheme.seal(day, plain));
}

base::Status EntryStore::deleteEntry(Date day) {
  const std::string path = m_files.entryFilePath(day);
  if (!m_fs.exists(path)) return base::Status::ok();
  base::Status removed = m_fs.removeFile(path);
  // The file can vanish between the exists test and the removal, and that still counts as deleted.
  if (removed.code() == base::ErrorCode::NotFound) return base::Status::ok();
  return removed;
}

base::Result<std::optional<SecretText>> EntryStore::DecryptCurrentDatefile(Date currentDate) {
  removeLeftoverPlainFile();
  if (!m_files.EntryExists(currentDate)) return std::optional<SecretText>();
  auto bytes = m_fs.readFile(m_files.entryFilePath(currentDate));
  if (!bytes) {
    if (bytes.status().code() == base::ErrorCode::NotFound) return std::optional<SecretText>();
    return bytes.status();
  }
  // Only the strong scheme is opened with checks; for the others the bytes are deciphered under
  // password() without readEntry's size limit or its entry text test.
  if (m_scheme.protection() == Protection::Strong) {
    auto opened = m_scheme.open(currentDate, *bytes);
    if (!opened) return opened.status();
    return std::optional<SecretText>(std::move(*opened));
  }
  SecretText plain(*bytes);
  decipherInPlace(plain.data(), plain.size(), m_scheme.password());
  return std::optional<SecretText>(std::move(plain));
}

base::Status EntryStore::EncryptCurrentDatefile(Date currentDate, std::string_view plain) {
  removeLeftoverPlainFile();
  if (m_scheme.protection() == Protection::Strong) return storeBytes(currentDate, m_scheme.seal(currentDate, plain));
  return storeBytes(currentDate, encipherBytes(plain, m_scheme.password()));
}

base::Status EntryStore::storeBytes(Date day, std::string_view bytes) {
  // The entry folder may not exist yet when a diary's first entry is saved.
  if (base::Status folder = m_fs.createFolders(m_files.entryFolder()); !folder.isOk()) return folder;
  return fs::replaceFile(m_fs, m_files.entryFilePath(day), bytes);
}

void EntryStore::removeLeftoverPlainFile() {
  // A plain copy of a protected entry, left by a crash of an older version.
  const std::string leftover = m_files.programDir() + kTemporaryPlainFileName;
  // Tried again on every load and save; it is no reason to refuse the entry.
  if (m_fs.exists(leftover)) m_fs.removeFile(leftover).ignoreError();
}

}  // namespace velmora::store
