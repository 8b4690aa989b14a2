#pragma once
// The one way the program reads and writes a day's entry: the diary window,
// search, printing, export, conversion and velmora-cli all come through here.
// An entry is bytes to it (RTF made by the editor). A protected diary's files
// hold the entries enciphered or sealed (entry_scheme.h) and this class turns
// them into plain text in memory, so the plain text of a protected entry is
// never written to the disk. Writes are
// atomic: a failed save leaves the previous entry byte for byte. An entry
// that cannot be read (see readEntry) is never written over: only deleting it
// removes it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/file_system.h"
#include "store/core/entry_files.h"
#include "store/core/entry_scheme.h"

namespace velmora::store {

// The plain file through which older versions passed protected entries,
// programDir + "Eraseme.rtf". It is never written; one left behind is removed.
inline constexpr char kTemporaryPlainFileName[] = "Eraseme.rtf";

// The largest entry file that is read. The diary writes nothing near it; a
// bigger file is refused rather than read into memory.
inline constexpr std::uint64_t kMaxEntryBytes = 64ull << 20;

class EntryStore {
 public:
  EntryStore(fs::FileSystem& fs, std::string programDir, TodayClock today = systemToday);

  // How the entries are protected; none at first.
  void setScheme(EntryScheme scheme) { m_scheme = std::move(scheme); }
  const EntryScheme& scheme() const { return m_scheme; }
  // The old cipher under password; empty means the entries are plain RTF.
  void setPassword(std::string password) { m_scheme = EntryScheme::oldCipher(std::move(password)); }
  const std::string& password() const { return m_scheme.password(); }

  const EntryFiles& files() const { return m_files; }

  // The plain bytes of the day's entry (deciphered or opened as the scheme
  // says). NotFound when the day has no entry file; Refused for a file over
  // kMaxEntryBytes; InvalidInput when the bytes do not come out as an entry
  // (EntryScheme::open): enciphered under another password, damaged, another
  // day's, or no entry at all. Other file errors as they come.
  base::Result<SecretText> readEntry(Date day) const;
  // Stores plain bytes as the day's entry, protected as the scheme says, creating the entry folder if needed. Empty
  // bytes delete the entry instead: an empty entry has no file. An existing entry that readEntry cannot read is kept:
  // the error of that read, naming the file.
  base::Status writeEntry(Date day, std::string_view plain);
  // Removes the day's entry file; Ok when there was none.
  base::Status deleteEntry(Date day);

  // The window's decipher step, in memory: nullopt when the day has no entry
  // file, else its bytes deciphered with the current password (opened, for
  // the strong scheme, which refuses a damaged file).
  base::Result<std::optional<SecretText>> DecryptCurrentDatefile(Date currentDate);
  // The window's encipher step, in memory: replaces (or creates) the day's
  // entry file with plain enciphered under the current scheme. Unlike
  // writeEntry it always enciphers and never deletes, as its callers expect.
  base::Status EncryptCurrentDatefile(Date currentDate, std::string_view plain);

 private:
  base::Status storeBytes(Date day, std::string_view bytes);
  // Ok when the day has no entry file or one readEntry can read.
  base::Status checkReplaceable(Date day) const;
  void removeLeftoverPlainFile();

  fs::FileSystem& m_fs;
  EntryFiles m_files;
  EntryScheme m_scheme;
};

}  // namespace velmora::store
