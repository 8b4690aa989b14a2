#pragma once
// The conversion's entries written through the diary's entry store: under the
// diary's protection, enciphered or sealed in memory (no plain temporary file),
// each file replaced atomically.

#include <string>
#include <string_view>

#include "platform/fs/file_system.h"
#include "store/core/entry_store.h"
#include "store/core/old_format_conversion.h"

namespace velmora::store {

class EntryStoreSink final : public EntrySink {
 public:
  // Reads the stored password ("Security"/"Password" of programDir + VM.INI,
  // unscrambled); none when the file or the key is missing.
  EntryStoreSink(fs::FileSystem& files, const std::string& programDir);

  // The same with the scheme of the opened diary (the strong one has no
  // password in VM.INI to read).
  EntryStoreSink(fs::FileSystem& files, const std::string& programDir, EntryScheme scheme);

  bool enciphers() const override { return m_store.scheme().protection() != Protection::None; }
  // A valid date key goes through EntryStore::writeEntry, so an empty memo
  // leaves the day without a file. Any other key names its file by its text,
  // enciphered and replaced the same way.
  base::Status writeEntry(const std::string& dateKey, std::string_view bytes) override;

  const EntryStore& store() const { return m_store; }

 private:
  base::Status writeUnderText(const std::string& key, std::string_view bytes);

  fs::FileSystem& m_files;
  EntryStore m_store;
};

}  // namespace velmora::store
